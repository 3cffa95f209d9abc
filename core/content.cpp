/*
 * Loads sounds, songs and controls into the engine before start_game builds Global.
 */
#include "core/content.hpp"

#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"

namespace ff {

void register_content() {
    eng::audio().set_sounds(game_sounds());
    eng::audio().set_songs(game_songs());
    eng::input().set_bindings(game_bindings());
}

}  // namespace ff
