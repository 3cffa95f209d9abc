// From nothing to the first presented frame, headless: the engine alone, then with the
// game's start-up (Global, its overlays, the main menu) on top.
#include <benchmark/benchmark.h>

#include "bench/headless.hpp"

namespace {

void start_to_first_frame(benchmark::State& state, bool with_game) {
    for (auto _ : state) {
        eng::Engine engine;
        if (!bench::start_headless(engine, state)) break;
        if (with_game) ff::start_game(engine, ff::GameSettings{});
        engine.frame(1.0 / 60);
        benchmark::DoNotOptimize(engine.frame_count());
        if (with_game) ff::stop_game();
    }
}

void BM_EngineStartToFirstFrame(benchmark::State& state) { start_to_first_frame(state, false); }
void BM_GameStartToFirstFrame(benchmark::State& state) { start_to_first_frame(state, true); }

}  // namespace

BENCHMARK(BM_EngineStartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStartToFirstFrame)->Unit(benchmark::kMillisecond);
