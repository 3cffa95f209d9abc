/*
 * Checks that a seeded battle does not depend on what ran earlier in the same process. Each dish
 * is played twice, on a new engine each time, and the frame count and the result line must agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/practice.hpp"
#include "battle/battle.hpp"
#include "core/game.hpp"
#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/engine.hpp"

namespace {

struct Outcome {
    uint64_t frames = 0;
    std::string result;
};

// One seeded bot battle of the dish on a fresh engine, to its finish. The engine-wide
// clocks are left running from whatever came before, as in a long game.
Outcome play(const char* dish) {
    // A local engine, so each battle gets its own. The game is started on it before anything is
    // prepared and stopped before it goes out of scope.
    eng::Engine engine;
    ff::GameSettings settings;
    settings.seeded = true;
    settings.seed = 1;
    ff::start_game(engine, settings);
    ff::PracticeOptions p;
    p.dish = dish;
    p.bot = true;
    // EXPECT and not ASSERT, because ASSERT works only in functions that return void.
    EXPECT_EQ(ff::finish_practice(p), "");
    ff::prepare_practice(p);
    const double hp_max = ff::make_practice_battle(true)->hp_max;
    Outcome o;
    eng::Connection c = ff::global().finish_cook.connect([&] { o.result = ff::practice_result_line(hp_max); });
    // The callback fills in the result and so ends the loop. The limit of 36,000 steps ends a
    // battle that never finishes, leaving the result empty.
    while (o.result.empty() && o.frames < 60 * 600) {
        engine.step(eng::Engine::PHYSICS_STEP);
        ++o.frames;
    }
    ff::stop_game();
    return o;
}

struct PracticeRepeat : ::testing::Test {
    void SetUp() override {
        // Reset around the whole test but not between its two battles, as the second must start
        // with the clocks already advanced.
        eng::scheduler().reset();
        eng::input().reset();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(PracticeRepeat, ASeededBattlePlaysTheSameLaterInTheProcess) {
    for (const char* dish : {"四季团圆", "大群之殇"}) {
        SCOPED_TRACE(dish);
        const Outcome first = play(dish);
        // Without this, two battles that both ran into the limit would compare as equal.
        ASSERT_FALSE(first.result.empty()) << "did not finish";
        const Outcome again = play(dish);
        EXPECT_EQ(again.frames, first.frames);
        EXPECT_EQ(again.result, first.result);
    }
}

}  // namespace
