#pragma once
// How the benchmarks start the real engine: headless, with a user folder of their own
// (never the real home's), and for a game, seeded so that every run plays the same battle.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/game.hpp"
#include "engine/runtime/engine.hpp"

namespace bench {

// One temporary user folder for the whole run, removed when the process ends.
inline const std::string& user_dir() {
    struct Folder {
        std::string path;
        Folder() {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/foxfire-bench-XXXXXX";
            if (mkdtemp(pattern.data())) path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

inline eng::EngineOptions headless_options() {
    eng::EngineOptions opts;
    opts.headless = true;
    opts.user_dir = user_dir();
    return opts;
}

// False, with the benchmark skipped for the engine's reason, when it cannot start.
inline bool start_headless(eng::Engine& engine, benchmark::State& state) {
    if (engine.start(headless_options())) return true;
    state.SkipWithError(engine.error().c_str());
    return false;
}

inline ff::GameSettings seeded_settings() {
    ff::GameSettings settings;
    settings.seeded = true;
    settings.seed = 1;
    return settings;
}

}  // namespace bench
