// Boss battles played whole by the bot on the real engine (headless), as simulated
// time over wall time (and over the thread's CPU time). Boss 3's waves hold the most pieces at once; boss 2 runs two
// waves a tick.
#include "bench/bot_battle.hpp"

namespace {

void BM_BossBattle(benchmark::State& state, const char* dish) { bench::run_bot_battles(state, dish); }

}  // namespace

BENCHMARK_CAPTURE(BM_BossBattle, boss1, "■米■■粥")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BossBattle, boss2, "大群之殇")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BossBattle, boss3, "涌动之餐")->Unit(benchmark::kMillisecond)->Iterations(1);
