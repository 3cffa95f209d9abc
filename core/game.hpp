#pragma once
// The game's entry points for the app: start-up, the state dump, shut-down.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace ff {

// Developer switches and run settings taken from the command line.
struct GameSettings {
    bool debug = false;
    bool clean_save = false;
    bool skip_fight = false;
    bool mobile = false;
    bool sfw = true;
    bool super_sfw = true;
    std::string style = " ";
    bool seeded = false;
    uint64_t seed = 0;
};

// Creates Global, runs its start-up and opens the first screen.
void start_game(eng::Engine& engine, const GameSettings& settings);
// Global's fields and what the current screen shows, for --dump-state.
nlohmann::json dump_state();
// Drops every screen and Global's overlays before the engine closes.
void stop_game();

}  // namespace ff
