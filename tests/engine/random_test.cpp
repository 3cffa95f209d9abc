/*
 * Checks that seeding rng() also restarts visual_rng() on a different sequence, and that draws
 * from visual_rng() leave rng() undisturbed; both generators keep state between calls, so each
 * check reseeds first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.hpp"

using namespace eng;

namespace {

// Takes the generator by reference, so the caller's stream advances; n of 0 leaves it untouched.
std::vector<double> draws(Random& r, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(r.randf());
    return out;
}

TEST(RandomTest, SeedingTheGameGeneratorReseedsTheLooksOnAStreamOfTheirOwn) {
    auto looks_after = [](uint64_t seed) {
        rng().seed(seed);
        return draws(visual_rng(), 4);
    };
    const auto looks = looks_after(42);
    visual_rng().seed(1);  // whatever the looks drew in between
    EXPECT_EQ(looks_after(42), looks);
    EXPECT_NE(looks_after(43), looks);

    // The last looks_after call seeded 43, so 42 is set again to compare like with like.
    rng().seed(42);
    EXPECT_NE(draws(rng(), 4), looks);  // not an echo of the game's draws
}

TEST(RandomTest, LooksDrawnBetweenGameDrawsLeaveTheGameStreamAsItWas) {
    auto game_draws = [](int looks_between) {
        rng().seed(9);
        std::vector<double> out;
        for (int i = 0; i < 3; ++i) {
            out.push_back(rng().randf());
            draws(visual_rng(), looks_between);
        }
        return out;
    };
    EXPECT_EQ(game_draws(5), game_draws(0));
}

}  // namespace
