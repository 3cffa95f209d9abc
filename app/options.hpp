#pragma once
// The game binary's command line.
#include <cstdint>
#include <string>
#include <vector>

#include "app/practice.hpp"
#include "core/game.hpp"

namespace ff {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    uint64_t frames = 0;  // 0: no frame limit
    std::string script;
    std::string screenshot;
    std::string dump_state;
    std::string dump_tree;
    std::string user_dir;
    std::string font;
    GameSettings game;  // developer switches and the seed
    // ---- Practice battle ----
    PracticeOptions practice;
    // ---- Start an expedition at once (until the home hub offers it) ----
    bool new_game = false;  // with game.style: skip the menus, start through new_game
    // ---- The autoplayer and the balance simulator ----
    bool autoplay = false;
    uint64_t draw_every = 0;  // --draw-every: a headless run draws every Nth frame (0: none)
    int difficulty = -1;      // --difficulty: 0 to 2, -1 all (the simulator) or the profile's
    uint64_t simulate = 0;    // expeditions per strategy and difficulty; 0: no simulation
    bool all_styles = false;  // --style all
    unsigned jobs = 0;        // worker processes; 0: one per core
    std::string csv;
};

// Either options or one line naming what is wrong.
struct ParsedOptions {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

// args: the command line without the program name.
ParsedOptions parse_options(const std::vector<std::string>& args);
std::string usage();
std::string version_line();

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool valid_utf8(std::string_view s);

}  // namespace ff
