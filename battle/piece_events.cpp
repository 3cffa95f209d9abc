#include "battle/piece_events.hpp"

#include "battle/foxfire.hpp"
#include "core/global.hpp"

namespace ff {

// Until Global's end-of-cooking operations land, raise their events directly.
void piece_emit_fight_cook(double num) { global().fight_cook.emit(num); }

void piece_emit_fight_cooked(double cook_p) {
    global().fight_cooked.emit();
    global().fight_cook.emit(cook_p);
}

bool foxfire_dashing(const eng::Node* core) {
    auto* f = core ? dynamic_cast<const Foxfire*>(core->parent()) : nullptr;
    return f && f->dashing;
}

}  // namespace ff
