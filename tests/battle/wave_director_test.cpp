/*
 * Checks the wave director's own duties apart from the choreographies: spinning the pot, drawing
 * variants from the bags, sizing the pot, and lighting or cooking everything on it. The spin, size
 * and rice cooker tests set tags, cookware or a held item first and then call create(), so the
 * director starts from that state. The field tests share one scene with pieces in and out of the
 * light and a boss, and count burns through the director's case_dmg hook. Cooking results are read
 * from the fixture's records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/ball.hpp"
#include "battle/falling_piece.hpp"
#include "engine/scene/animation_player.hpp"
#include "tests/battle/piece_fixture.hpp"

using namespace ff;

namespace {

// A piece that differs from a plain one only in its boss flag, so the field tests can show what
// that flag alone changes.
struct BossStub : FallingPiece {
    BossStub() { is_boss = true; }
};

using DirectorTest = PotFixture;

TEST_F(DirectorTest, SpinByEggAndLiteraryTagsAndTheEggBeater) {
    struct Case {
        const char* what;
        TagList tags;
        bool beater;
        double after_two_seconds;  // radians turned
    };
    // The turn is 0.1 times the spin value per second: 蛋 2 gives a value of 6, so 1.2 radians in
    // two seconds. The beater cuts the starting value to a tenth but leaves the speed-up of 文韵
    // alone, whose share is half of 0.015 times the time squared, or 0.0075 * 4.
    const Case cases[] = {
        {"no tags", {}, false, 0},
        {"no tags, beater", {}, true, 0},
        {"蛋 2", {{"蛋", 2}}, false, 0.1 * 6 * 2},
        {"蛋 2, beater", {{"蛋", 2}}, true, 0.1 * 0.6 * 2},
        // 文韵 replaces the egg value and speeds up by 0.15 a second.
        {"蛋 3 and 文韵", {{"蛋", 3}, {"文韵", 1}}, false, 0.05 * 2 + 0.0075 * 4},
        {"文韵, beater", {{"文韵", 1}}, true, 0.005 * 2 + 0.0075 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        global().dish_tags = c.tags;
        hold("自动打蛋器", c.beater ? 1 : 0);
        // The same director serves all the cases, so the turn left by the last one has to be
        // cleared.
        director->pot->rotation = director->pot_layer->rotation = 0;
        director->create();
        run(2.0);
        EXPECT_NEAR(director->pot->rotation, c.after_two_seconds, 2e-3);
        EXPECT_FLOAT_EQ(director->pot_layer->rotation, director->pot->rotation);
    }
    // The last case left 文韵 active, so the value still climbs: it reaches 30 in about four frames,
    // and the check allows one frame's step beyond it.
    director->rotation_p = 29.99;  // the speed-up stops at 30
    run(1.0);
    EXPECT_LE(director->rotation_p, 30.0 + 0.15 / 60);
}

TEST_F(DirectorTest, BagsPlayEveryVariantOncePerCycle) {
    director->create();
    for (auto [bag, cursor, size] : {std::tuple{&director->attack_array_veg, &director->next_attack_veg, 3},
                                     std::tuple{&director->attack_array_boss, &director->next_attack_boss, 4}}) {
        for (int cycle = 0; cycle < 10; ++cycle) {
            std::set<int> seen;
            // A set drops repeats, so it reaches the bag's size only if no variant came twice in
            // the cycle.
            for (int i = 0; i < size; ++i) seen.insert(WaveDirector::take(*bag, *cursor));
            EXPECT_EQ(int(seen.size()), size);
            EXPECT_EQ(*cursor, 0);
        }
    }
    // A wave takes its variant from the bag at once; a paused game or an unknown kind takes nothing.
    director->attack("veg");
    EXPECT_EQ(director->next_attack_veg, 1);
    director->attack("soup");
    eng::scheduler().paused = true;
    director->attack("veg");
    EXPECT_EQ(director->next_attack_veg, 1);
    EXPECT_EQ(director->pot_layer->child_count(), 1u);
}

TEST_F(DirectorTest, PotSizeFollowsCookwareOrTheSizeSetting) {
    for (auto [level, debug, size] : {std::tuple{1, 0, 1.0}, {2, 0, 1.1}, {3, 0, 1.2}, {1, 3, 1.2}}) {
        global().cook_level = level;
        // Zero leaves the cookware in charge. Any other value wins and is written back to the cook
        // level, as the last row shows: level 1 with setting 3 ends at level 3 and size 1.2.
        director->size_debug = debug;
        director->create();
        EXPECT_NEAR(director->playground_size, size, 1e-9);
        if (debug) {
            EXPECT_EQ(global().cook_level, debug);
        }
    }
}

struct FieldTest : PotFixture {
    FallingPiece *lit = nullptr, *dark = nullptr;
    Ball* ball = nullptr;
    BossStub* boss = nullptr;
    int burns = 0;
    void SetUp() override {
        PotFixture::SetUp();
        director->case_dmg = [this](double rate) {
            EXPECT_EQ(rate, 1.0);
            ++burns;
        };
        lit = director->add_veg({-40, 0});
        dark = director->add_veg({40, 0});
        ball = director->add_ball({0, 40});
        ball->shot_to_direction({0, 0});
        boss = director->backdrop_layer->add_child(std::make_unique<BossStub>());
        run(1.1);
        // The light is set by hand after the pieces have run for a while; dark is left out and
        // serves as the piece outside it.
        lit->player = ball->player = boss->player = fox;  // inside the light
        // Cleared last, so a test counts only the cooking it causes itself.
        cooks.clear();
    }
};

TEST_F(FieldTest, LightAllReachesEveryLayerAndBosses) {
    director->light_all();
    for (IngredientPiece* p : director->pieces()) EXPECT_TRUE(p->cooking);
    EXPECT_EQ(cooks.size(), 4u);  // each cooks once at once
    EXPECT_EQ(director->flash->current_animation(), "light");
}

TEST_F(FieldTest, CleanAllCooksAllButBosses) {
    director->clean_all();
    for (IngredientPiece* p : {(IngredientPiece*)lit, (IngredientPiece*)dark, (IngredientPiece*)ball}) {
        EXPECT_TRUE(p->done());
        // Mark 0 is the fully cooked look; the boom tests below expect 1 on burnt pieces.
        EXPECT_EQ(p->mark_frame, 0);
    }
    EXPECT_FALSE(boss->done());
    EXPECT_EQ(full_cooks, 3);
}

TEST_F(FieldTest, BoomCooksEverythingAndBurnsWhatTheLightCoversOnce) {
    // The boom's 66.66 times 0.03 is just under 2, which takes a plain piece from 8 to about 6.
    // The marks of 1 on lit and ball therefore come from burning, and two burnt pieces still make
    // a single burn call.
    global().atk_rate = 0.03;  // 2 a piece: nothing is cooked through
    director->boom();
    EXPECT_EQ(cooks.size(), 4u);
    for (IngredientPiece* p : director->pieces()) EXPECT_LT(p->hp, p == ball ? 5.0 : 8.0);
    EXPECT_EQ(lit->mark_frame, 1);
    EXPECT_EQ(ball->mark_frame, 1);
    EXPECT_FALSE(dark->done());
    EXPECT_FALSE(boss->done());
    EXPECT_EQ(burns, 1);

    lit->player = ball->player = boss->player = nullptr;
    director->boom();
    EXPECT_EQ(burns, 1);  // nothing under the light: no burn
}

TEST_F(FieldTest, BoomAtFullPowerBurnsWhatTheLightCoversInsteadOfCookingIt) {
    // 66.66 would cook every basic piece through; under the light they give the heat's
    // progress and then burn, without the fully-cooked bonus.
    double progress = 0;
    // Summed before the boom, because the boom uses up the hp it is worked out from.
    for (IngredientPiece* p : director->pieces()) progress += p->base_cook_p * p->hp;
    director->boom();
    // All four pieces give their progress, but the bonus comes only from dark, which is outside
    // the light, and boss, which is under it yet cooks instead of burning.
    EXPECT_NEAR(cooked_total(), progress + dark->best_cook_p + boss->best_cook_p, 1e-9);
    EXPECT_EQ(lit->mark_frame, 1);
    EXPECT_EQ(ball->mark_frame, 1);
    EXPECT_EQ(dark->mark_frame, 0);
    EXPECT_EQ(full_cooks, 2);  // the piece outside the light and the boss piece
    EXPECT_EQ(burns, 1);
    director->boom();  // only leftovers remain: nothing to burn
    EXPECT_EQ(burns, 1);
}

TEST_F(FieldTest, CookRangeCooksOnlyUnderTheLight) {
    director->cook_range(2.0);
    EXPECT_DOUBLE_EQ(lit->hp, 6);
    EXPECT_DOUBLE_EQ(boss->hp, 6);
    EXPECT_DOUBLE_EQ(dark->hp, 8);
    EXPECT_EQ(burns, 0);
}

TEST_F(DirectorTest, RiceCookerStartsOnItsTickThenLightsEveryTwoSeconds) {
    struct Case {
        int start, grain;
        int tick;  // the tick on which the effect starts
    };
    // With no grain tag the count rises by one a second, so 1 needs 34 ticks to reach 35; grain
    // shortens that. A start of 60 is already past 35 and is brought to 35 on the first tick.
    for (Case c : {Case{1, 0, 34}, Case{1, 1, 30}, Case{1, 2, 25}, Case{34, 0, 1}, Case{60, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.start) + " grain " + std::to_string(c.grain));
        new_director();
        hold("机械电饭煲", c.start);
        global().dish_tags = c.grain ? TagList{{"谷物", c.grain}} : TagList{};
        director->create();
        auto* p = director->add_veg({0, 0});
        // Enough to keep the piece from being cooked through while the cooker counts and lights.
        p->hp = 1000;
        Collectible* rice = global().find_scp("机械电饭煲");
        int frames = 0;
        // Stops after 60 s, so a count that never reaches 35 fails the checks below instead of
        // hanging the test.
        while (rice->num != 35 && frames < 3600) {
            frame();
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0, c.tick, 0.05);
        EXPECT_TRUE(p->cooking);
        EXPECT_EQ(director->flash->current_animation(), "light");
        // Lit again every 2 s; the count stays at 35.
        p->cooking = false;
        // Cleared by hand just above, so the flag can only be true again if a new light came
        // within the 2 s and three spare frames.
        run(2.05);
        EXPECT_TRUE(p->cooking);
        EXPECT_EQ(rice->num, 35);
    }
}

}  // namespace
