// From nothing to the first presented frame, headless.
#include <benchmark/benchmark.h>

#include "engine/runtime/engine.hpp"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        eng::Engine engine;
        eng::EngineOptions opts;
        opts.headless = true;
        if (!engine.start(opts)) {
            state.SkipWithError(engine.error().c_str());
            break;
        }
        engine.frame(1.0 / 60);
        benchmark::DoNotOptimize(engine.frame_count());
    }
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);
