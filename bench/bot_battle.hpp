#pragma once
// A whole practice battle played by the bot on the real engine (headless), timed on
// the wall clock and on this thread's own CPU clock (which other work on a shared
// machine does not inflate). The bot's own thinking is timed apart, so the engine's
// share shows on its own. Shared by the battle and boss benchmarks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "app/practice.hpp"
#include "battle/battle.hpp"
#include "battle/bot.hpp"
#include "battle/practice_battle.hpp"
#include "bench/headless.hpp"
#include "core/game.hpp"
#include "core/global.hpp"
#include "engine/audio/audio.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_tree.hpp"

namespace bench {

inline double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The practice battle's bot, with the time of its physics steps added up (on the wall
// clock: the thread's CPU clock is a system call, dearer than a frame of some battles).
class TimedBot : public ff::Bot {
public:
    TimedBot(ff::Battle& b, double& spent) : Bot(b), spent_(spent) {}
    void physics_process(double dt) override {
        const auto t0 = std::chrono::steady_clock::now();
        Bot::physics_process(dt);
        spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    double& spent_;
};

inline size_t count_nodes(const eng::Node& n) {
    size_t c = 1;
    for (auto& ch : n.children()) c += count_nodes(*ch);
    return c;
}

// Runs the battle of `dish` once per benchmark iteration; `tweak` may change Global
// before the battle is made. Reports sim_s, x_realtime, x_cpu and peak_nodes, and with
// the bot's time taken out of the wall time, x_engine (simulated over the rest) and
// bot_share.
inline void run_bot_battles(benchmark::State& state, const char* dish, const std::function<void()>& tweak = {}) {
    constexpr double dt = eng::Engine::PHYSICS_STEP;
    double sim = 0, wall = 0, cpu = 0, bot = 0;
    size_t peak_nodes = 0;
    for (auto _ : state) {
        eng::Engine engine;
        if (!start_headless(engine, state)) break;
        ff::start_game(engine, seeded_settings());
        bool done = false;
        eng::Connection c = ff::global().finish_cook.connect([&] { done = true; });
        ff::PracticeOptions p;
        p.dish = dish;
        p.bot = true;
        ff::finish_practice(p);
        ff::prepare_practice(p);
        if (tweak) tweak();
        // Placed as make_practice_battle places its own bot: first, so the foxfire sees
        // its presses in the same step.
        ff::make_practice_battle(
            false, [&bot](ff::Battle& b) { b.move_child(b.add_child(std::make_unique<TimedBot>(b, bot)), 0); });
        // The battle's sounds are made on threads of their own as it starts: not timed.
        eng::audio().finish_preloads();
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = thread_cpu_seconds();
        uint64_t frames = 0;
        while (!done && frames < 60 * 1200) {
            engine.step(dt);
            // Once a simulated second: what the tree holds at its fullest (not timed).
            if (++frames % 60 == 0) {
                const double c1 = thread_cpu_seconds();
                const auto t1 = std::chrono::steady_clock::now();
                peak_nodes = std::max(peak_nodes, count_nodes(engine.tree().root()));
                cpu -= thread_cpu_seconds() - c1;
                wall -= std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
            }
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += thread_cpu_seconds() - c0;
        sim += double(frames) * dt;
        ff::stop_game();
    }
    state.counters["sim_s"] = sim / double(state.iterations());
    state.counters["x_realtime"] = wall > 0 ? sim / wall : 0;
    state.counters["x_cpu"] = cpu > 0 ? sim / cpu : 0;
    state.counters["peak_nodes"] = double(peak_nodes);
    state.counters["x_engine"] = wall > bot ? sim / (wall - bot) : 0;
    state.counters["bot_share"] = wall > 0 ? bot / wall : 0;
}

}  // namespace bench
