#pragma once
// The game's sounds, songs and default bindings: the engine draws, plays and maps them, and
// is handed them at start-up.
#include <vector>

#include "engine/audio/sample.hpp"
#include "engine/audio/sequencer.hpp"
#include "engine/input/bindings.hpp"

namespace ff {

// Every sound effect by name (a content pack may replace any with sounds/<name>.wav).
eng::SoundBook game_sounds();
// The seven songs in play order: Bgm1..Bgm4, Boss1..Boss3.
std::vector<eng::Song> game_songs();
// Keys, pad, mouse and wheel.
eng::Bindings game_bindings();

// Hands all three to eng::audio() and eng::input().
void register_content();

}  // namespace ff
