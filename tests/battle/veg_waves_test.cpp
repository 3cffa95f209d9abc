/*
 * Plays single "veg" waves on a pot without a screen and checks when and where each piece lands
 * and how it is turned. Each case puts the wanted variant on top of the bag, starts the wave and
 * steps the game frame by frame, while the pot layer's children are read as they appear. The
 * results are compared with written tables for the fixed variants 0 and 1 and with a clamped
 * foxfire position for the aimed variant 2. The last tests cover a battle that ends mid-wave and a
 * pot that is already turned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/falling_piece.hpp"
#include "tests/battle/piece_fixture.hpp"

using namespace ff;

namespace {

struct Spawn {
    double time;
    eng::Vec2 pos;
    float rotation;
};

struct VegWavesTest : PotFixture {
    // Plays one "veg" wave with the given variant on top of the bag and records
    // every piece: when it came, where and how it was turned.
    std::vector<Spawn> play(int pot, int variant, double seconds = 10) {
        director->type = pot;
        // The remaining variants follow in order, so variant 1 gives {1, 2, 0}: the bag stays a
        // full set of three while the cursor at 0 makes the wave take the first.
        director->attack_array_veg = {variant, (variant + 1) % 3, (variant + 2) % 3};
        director->next_attack_veg = 0;
        std::vector<Spawn> out;
        size_t seen = 0;
        auto collect = [&](double t) {
            // Reading by index works because new pieces go to the end of the list and none leaves
            // the layer while a wave is recorded.
            auto& kids = director->pot_layer->children();
            for (; seen < kids.size(); ++seen) out.push_back({t, kids[seen]->position, kids[seen]->rotation});
        };
        director->attack("veg");
        // The first step lands inside attack() itself, before any frame has run, so it is stamped
        // 0.
        collect(0);
        for (int f = 1; f <= int(seconds * 60); ++f) {
            frame();
            collect(f / 60.0);
        }
        return out;
    }
};

struct Expect {
    double time;
    eng::Vec2 base;    // before jitter and size
    eng::Vec2 jitter;  // amplitude of J on each axis
    float rotation;
};

TEST_F(VegWavesTest, FixedChoreographiesOfTheThreePots) {
    const float q = eng::PI / 2;
    // Piece i sits 72 degrees further round a circle of radius 75 and is turned a quarter past its
    // own angle: piece 1 comes at 1.5 s, at 72 degrees, turned 162.
    auto ring = [&](int i) {
        float a = 2 * eng::PI / 5 * float(i);
        return Expect{1.5 * i, eng::Vec2::from_angle(a) * 75.f, {0, 0}, a + q};
    };
    struct Case {
        int pot, variant;
        std::vector<Expect> pieces;
    };
    const Case cases[] = {
        {1, 0, {{0, {-60, -60}, {5, 5}, 0}, {0, {60, 60}, {5, 5}, 0}, {3, {60, -60}, {5, 5}, 0},
                {3, {-60, 60}, {5, 5}, 0}, {6, {-60, -60}, {5, 5}, 0}, {6, {60, 60}, {5, 5}, 0}}},
        {1, 1, {{0, {-60, -60}, {5, 5}, 0}, {1.5, {60, -60}, {5, 5}, 0}, {3, {60, 60}, {5, 5}, 0},
                {4.5, {-60, 60}, {5, 5}, 0}, {6, {-60, -60}, {5, 5}, 0}}},
        {2, 0, {{0, {0, -65}, {5, 5}, 0}, {0, {65, 0}, {5, 5}, 0}, {3, {-65, 0}, {5, 5}, 0},
                {3, {0, 65}, {5, 5}, 0}, {6, {0, -65}, {5, 5}, 0}, {6, {65, 0}, {5, 5}, 0}}},
        {2, 1, {ring(0), ring(1), ring(2), ring(3), ring(4)}},
        {3, 0, {{0, {-70, 0}, {15, 15}, 0}, {0, {70, 0}, {15, 15}, 0}, {3, {-70, 0}, {15, 15}, 0},
                {3, {70, 0}, {15, 15}, 0}, {6, {-70, 0}, {15, 15}, 0}, {6, {70, 0}, {15, 15}, 0}}},
        {3, 1, {{0, {-80, 0}, {5, 15}, 0}, {1.5, {-40, 0}, {5, 15}, 0}, {3, {0, 0}, {5, 15}, 0},
                {4.5, {40, 0}, {5, 15}, 0}, {6, {80, 0}, {5, 15}, 0}}},
    };
    // Once with no jitter at cookware 1, once with the largest jitter at cookware 3:
    // the jitter is added before the size, so it grows with the pot too.
    for (auto [level, full_jitter] : {std::pair{1, false}, std::pair{3, true}}) {
        // Set before create(), which derives the pot size from it: level 1 gives 1.0 and level 3
        // gives 1.2.
        global().cook_level = level;
        for (const Case& c : cases) {
            SCOPED_TRACE("pot " + std::to_string(c.pot) + " variant " + std::to_string(c.variant) + " cookware " +
                         std::to_string(level));
            new_director();
            director->create();
            if (full_jitter) director->jitter = [](double a) { return a; };
            float s = float(director->playground_size);
            auto got = play(c.pot, c.variant);
            ASSERT_EQ(got.size(), c.pieces.size());
            for (size_t i = 0; i < got.size(); ++i) {
                const Expect& e = c.pieces[i];
                // At cookware 3 a base of -60 with jitter 5 gives (-60 + 5) * 1.2 = -66; scaling
                // the base alone would give -67.
                eng::Vec2 want = (e.base + (full_jitter ? e.jitter : eng::Vec2{})) * s;
                EXPECT_NEAR(got[i].time, e.time, 1.5 / 60) << i;
                EXPECT_NEAR(got[i].pos.x, want.x, 1e-3) << i;
                EXPECT_NEAR(got[i].pos.y, want.y, 1e-3) << i;
                EXPECT_NEAR(got[i].rotation, e.rotation, 1e-5) << i;
            }
        }
    }
}

TEST_F(VegWavesTest, AimedPiecesFollowTheFoxfireWithinThePot) {
    struct Case {
        int pot;
        eng::Vec2 fox;   // offset from the pot centre
        eng::Vec2 want;  // at cookware 1, no jitter
        float rotation;
    };
    // Pot 1 holds each axis within 65, pot 2 shortens the offset to radius 65 and pot 3 allows 85
    // across and 30 down. An offset already inside, such as {20, 10}, is kept as it is.
    const Case cases[] = {
        {1, {100, -30}, {65, -30}, 0},
        {1, {-200, 200}, {-65, 65}, 0},
        {2, {90, 0}, {65, 0}, eng::PI / 2},        // radius 65, turned outward
        {2, {0, -90}, {0, -65}, 0},
        {2, {20, 10}, {20, 10}, std::atan2(10.f, 20.f) + eng::PI / 2},
        {3, {0, 50}, {0, 30}, 0},                  // pinned to the flat band
        {3, {-120, -10}, {-85, -10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pot " + std::to_string(c.pot));
        new_director();
        director->create();
        fox->position = eng::Vec2{576, 324} + c.fox;
        auto got = play(c.pot, 2, 8);
        ASSERT_EQ(got.size(), 6u);
        const double times[] = {0, 1, 3, 4, 6, 7};
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].time, times[i], 1.5 / 60);
            EXPECT_NEAR(got[i].pos.x, c.want.x, 1e-3);
            EXPECT_NEAR(got[i].pos.y, c.want.y, 1e-3);
            EXPECT_NEAR(got[i].rotation, c.rotation, 1e-5);
        }
    }
    // Each step aims where the foxfire is at that moment; only the jitter is scaled.
    global().cook_level = 3;
    new_director();
    director->create();
    director->jitter = [](double a) { return a; };
    fox->position = {576 + 10, 324};
    director->type = 1;
    director->attack_array_veg = {2, 0, 1};
    director->attack("veg");
    // Moved after the first piece has landed, so the second shows whether the aim is taken afresh.
    fox->position = {576 - 30, 324 + 20};
    // Just past the second step at 1 s and well before the third at 3 s.
    run(1.01);
    ASSERT_EQ(director->pot_layer->child_count(), 2u);
    // The jitter of 5 grows to 5 * 1.2 = 6, while the foxfire's offset of 10 stays 10.
    EXPECT_NEAR(director->pot_layer->child(0)->position.x, 10 + 6, 1e-3);
    EXPECT_NEAR(director->pot_layer->child(1)->position.x, -30 + 6, 1e-3);
    EXPECT_NEAR(director->pot_layer->child(1)->position.y, 20 + 6, 1e-3);
}

TEST_F(VegWavesTest, AWaveStopsAtTheFirstWaitAfterTheBattleEnds) {
    director->create();
    // The last two numbers are the pieces out when the battle ends and the final count. Pot 2
    // variant 0 drops pairs, so its one remaining step takes it from 2 to 4.
    for (auto [pot, variant, before, total] : {std::tuple{1, 1, 2, 3}, {2, 0, 2, 4}, {3, 2, 1, 2}}) {
        SCOPED_TRACE("pot " + std::to_string(pot) + " variant " + std::to_string(variant));
        new_director();
        director->create();
        global().fighting = true;
        director->type = pot;
        director->attack_array_veg = {variant, (variant + 1) % 3, (variant + 2) % 3};
        director->attack("veg");
        while (int(director->pot_layer->child_count()) < before) frame();
        global().fighting = false;  // the battle ends during a wait
        run(10);
        EXPECT_EQ(int(director->pot_layer->child_count()), total);
    }
}

TEST_F(VegWavesTest, PiecesLandTurnedWithTheSpinningPot) {
    director->create();
    director->pot_layer->rotation = eng::PI / 2;
    // A tenth of a second lets only the opening piece through, as the next is due at 1.5 s.
    auto got = play(1, 1, 0.1);
    ASSERT_EQ(got.size(), 1u);
    // The piece's own position is still (-60, -60); the layer's turn shows only in global
    // coordinates, taken here from the pot centre.
    eng::Vec2 at = director->pot_layer->child(0)->global_position() - director->global_position();
    EXPECT_NEAR(at.x, 60, 1e-3);  // (-60, -60) turned a quarter
    EXPECT_NEAR(at.y, -60, 1e-3);
}

}  // namespace
