#pragma once
// How the benchmarks start the real engine: headless, and for a game, seeded so that
// every run plays the same battle.
#include <benchmark/benchmark.h>

#include "core/game.hpp"
#include "engine/runtime/engine.hpp"

namespace bench {

// False, with the benchmark skipped for the engine's reason, when it cannot start.
inline bool start_headless(eng::Engine& engine, benchmark::State& state) {
    eng::EngineOptions opts;
    opts.headless = true;
    if (engine.start(opts)) return true;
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
