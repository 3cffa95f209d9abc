#pragma once
// The game binary as its own end-to-end harness: fixed 1/60 s frames, scripts, dumps.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/options.hpp"
#include "engine/core/math.hpp"
#include "engine/runtime/engine.hpp"

namespace eng {
class SceneTree;
}

namespace ff {

enum ExitCode : int {
    EXIT_OK = 0,
    EXIT_STARTUP = 1,  // the engine could not start, an output file could not be written, an invariant broke
    EXIT_USAGE = 2,    // bad command line or bad script
    EXIT_CAP = 3,      // a run without --frames found no end within the cap
};

// Game time after which a run with neither --frames nor a quit gives up.
constexpr double RUN_CAP_SECONDS = 600.0;
// A whole expedition of --autoplay may take this long.
constexpr double AUTOPLAY_CAP_SECONDS = 5400.0;

// How the engine starts for these options: window or not, fonts, folders, data.
eng::EngineOptions engine_options(const Options& options, const std::string& argv0);

// Starts the engine and the game as the options say and runs them; returns the exit code.
int run_game(const Options& options, const std::string& argv0);

// Writes the game state as pretty JSON; false when the file cannot be written.
bool write_state_dump(const std::string& path);

// The visible node tree: {"screen": name, "nodes": [{path, kind, text, rect, enabled,
// pressed, tip}, ...]} in drawing order, paths from the screen (or the overlay layer).
nlohmann::json dump_tree(eng::SceneTree& tree);
bool write_tree_dump(eng::SceneTree& tree, const std::string& path);

// Where a click on the first enabled node named or captioned `key` lands.
std::optional<eng::Vec2> find_node(eng::SceneTree& tree, const std::string& key);

}  // namespace ff
