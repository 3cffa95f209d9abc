/*
 * Passes cooking reports to Global's signals; a full cook emits fight_cooked first, then its
 * amount through fight_cook.
 */
#include "battle/piece_events.hpp"

#include "core/global.hpp"

namespace ff {

void piece_emit_fight_cook(double num) { global().fight_cook.emit(num); }

void piece_emit_fight_cooked(double cook_p) {
    global().fight_cooked.emit();
    global().fight_cook.emit(cook_p);
}

bool foxfire_dashing(const eng::Node*) { return false; }

}  // namespace ff
