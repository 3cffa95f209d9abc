// Boss battles played whole by the bot on the real engine (headless), as simulated
// time over wall time. Boss 3's waves hold the most pieces at once; boss 2 runs two
// waves a tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/practice.hpp"
#include "core/game.hpp"
#include "core/global.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

size_t count_nodes(const eng::Node& n) {
    size_t c = 1;
    for (auto& ch : n.children()) c += count_nodes(*ch);
    return c;
}

void BM_BossBattle(benchmark::State& state, const char* dish) {
    constexpr double dt = eng::Engine::PHYSICS_STEP;
    double sim = 0, wall = 0;
    size_t peak_nodes = 0;
    for (auto _ : state) {
        eng::Engine engine;
        eng::EngineOptions opts;
        opts.headless = true;
        if (!engine.start(opts)) {
            state.SkipWithError(engine.error().c_str());
            break;
        }
        ff::GameSettings settings;  // seeded: every run measures the same battle
        settings.seeded = true;
        settings.seed = 1;
        ff::start_game(engine, settings);
        bool done = false;
        eng::Connection c = ff::global().finish_cook.connect([&] { done = true; });
        ff::PracticeOptions p;
        p.dish = dish;
        p.bot = true;
        ff::finish_practice(p);
        ff::prepare_practice(p);
        ff::make_practice_battle(true);
        auto t0 = std::chrono::steady_clock::now();
        uint64_t frames = 0;
        while (!done && frames < 60 * 1200) {
            engine.step(dt);
            // Once a simulated second: what the tree holds at its fullest.
            if (++frames % 60 == 0) peak_nodes = std::max(peak_nodes, count_nodes(engine.tree().root()));
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        sim += double(frames) * dt;
        ff::stop_game();
    }
    state.counters["sim_s"] = sim / double(state.iterations());
    state.counters["x_realtime"] = wall > 0 ? sim / wall : 0;
    state.counters["peak_nodes"] = double(peak_nodes);
}

}  // namespace

BENCHMARK_CAPTURE(BM_BossBattle, boss1, "■米■■粥")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BossBattle, boss2, "大群之殇")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BossBattle, boss3, "涌动之餐")->Unit(benchmark::kMillisecond)->Iterations(1);
