#include <gtest/gtest.h>

#include <optional>

#include "core/game.hpp"
#include "core/global.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/engine.hpp"

namespace {

// The game's first draw after a start-up with the given seed, or with none, from the
// state a new process's generator is in.
int64_t first_draw(std::optional<uint64_t> seed) {
    eng::rng().seed(0);
    eng::Engine engine;
    ff::GameSettings settings;
    settings.seeded = seed.has_value();
    settings.seed = seed.value_or(0);
    ff::start_game(engine, settings);
    const int64_t d = ff::global().rng.randi_range(0, INT64_MAX);
    ff::stop_game();
    return d;
}

TEST(GameStart, ASeedReplaysTheDrawsAndNoSeedGivesEachLaunchItsOwn) {
    EXPECT_EQ(first_draw(3), first_draw(3));
    EXPECT_NE(first_draw(std::nullopt), first_draw(std::nullopt));
}

}  // namespace
