#pragma once
// The game's entry points for the app: start-up, the state dump, shut-down.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // Collectibles of debug mode; unset keeps Global's list, empty gives every one.
    std::optional<std::vector<std::string>> scp_debug;
    bool seeded = false;
    uint64_t seed = 0;
};

// Hands the engine the game's sounds, songs and bindings, creates Global, registers its console commands, runs its
// start-up and opens the first screen.
void start_game(eng::Engine& engine, const GameSettings& settings);
// Global's fields by name, plus "screen" and "screen_changes", for --dump-state.
nlohmann::json dump_state();
// Drops every screen and Global's overlays before the engine closes.
void stop_game();

}  // namespace ff
