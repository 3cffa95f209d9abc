/*
 * Runs a real foxfire in an engine tree and checks its walking, dashing, charging, hits, light and
 * wall contact against worked numbers. A test first sets dish tags, held items and learned nodes
 * in Global, then creates the foxfire, presses actions and steps the engine frame by frame.
 * Results are read from the foxfire's fields, from Global's charges and points, and from recorders
 * behind its callbacks. Global and the input state are shared by all cases of one test, so the
 * loops clear tags, free the old foxfire and release keys as they go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/foxfire.hpp"
#include "battle/wave_director.hpp"
#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/area.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/particles.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

constexpr double STEP = 1.0 / 60;

// A foxfire in a running engine tree, with Global's skill and collectibles, and
// recorders on everything it calls out to.
struct FoxfireTest : test::EngineFixture {
    Foxfire* fox = nullptr;
    std::vector<double> burns, dmg_moves, cook_ranges, lights;
    int booms = 0, sads = 0;
    // One-shot: the frame hook swaps it with null before calling it, so it runs at the start of
    // the next frame only, and a callback could set a new one.
    std::function<void()> at_frame_start;
    eng::Connection frame_hook;

    void SetUp() override {
        EngineFixture::SetUp();
        // Global is built on the tree's root, so the engine has to exist first, and TearDown drops
        // Global before the engine goes.
        set_global(std::make_unique<Global>(engine->tree().root()));
        global().fighting = true;
        global().explore_difficulty = 1;  // the easy setting widens the light
        frame_hook = engine->frame_started.connect([this](double) {
            if (auto f = std::exchange(at_frame_start, nullptr)) f();
        });
    }
    void TearDown() override {
        // The tree owns the foxfire, so this only forgets the pointer.
        fox = nullptr;
        set_global(nullptr);
        EngineFixture::TearDown();
    }

    void tag(const std::string& key, int level) { global().dish_tags.push_back({key, level}); }
    // Sets the count rather than adding to it. The key has to be in Global's list, since the entry
    // found is written to directly.
    void hold(const std::string& key, int n = 1) { global().find_scp(key)->num = n; }
    void learn(const std::string& node) { global().unlocked_upgrade.push_back(node); }

    // Creates the foxfire as the battle does: placed, then answering input.
    Foxfire* make(eng::Vec2 at = {576, 324}) {
        // Tags and held items have to be in place before this call: SPEED, hit_cd_time and the
        // starting charges are checked right after it, without a step. Charges and points that a
        // test wants to choose are set after it, since it starts them afresh.
        auto f = std::make_unique<Foxfire>();
        f->position = at;
        f->visible = true;
        f->move = true;
        f->case_dmg = [this](double r) { burns.push_back(r); };
        f->add_dmg = [this](double n) { dmg_moves.push_back(n); };
        f->cook_range = [this](double n) { cook_ranges.push_back(n); };
        f->set_light = [this](double l) { lights.push_back(l); };
        f->boom = [this] { ++booms; };
        f->sad = [this] { ++sads; };
        fox = engine->tree().root().add_child(std::move(f));
        return fox;
    }
    // Presses an action so that it counts as just pressed in the next frame.
    void tap(const char* action) {
        at_frame_start = [action] { eng::input().action_press(action); };
        step();
        // Let go after the frame, so that the next tap is a new press.
        eng::input().action_release(action);
    }
    // A piece's hit area over the foxfire's core.
    eng::Area* piece_at(eng::Vec2 p) {
        auto* a = engine->tree().root().make_child<eng::Area>();
        // 96 is 32 + 64, and a hit needs both bits. Tests below cut it down to one: 32 alone does
        // nothing, and 64 alone gives points without a burn.
        a->collision_layer = 96;
        a->collision_mask = 96;
        a->position = p;
        a->shapes.push_back(eng::CollisionShape::circle(12));
        return a;
    }
    void wall(eng::Vec2 a, eng::Vec2 b) {
        auto* w = engine->tree().root().make_child<eng::StaticBody>();
        // The name lets a later case find this wall and free it before placing its own.
        w->name = "wall";
        w->collision_layer = 16;
        w->shapes.push_back(eng::CollisionShape::segment(a, b));
    }
};

TEST_F(FoxfireTest, SpeedShrinksWithDairyDownToATenth) {
    struct Case {
        int dairy;
        double speed;
    };
    // Each dairy level takes 16 px/s off 200: level 5 leaves 120 and level 11 leaves 24. Level 12
    // would leave 8, so the floor of 20 takes over from there.
    for (Case c : {Case{0, 200}, Case{5, 120}, Case{11, 24}, Case{12, 20}, Case{20, 20}}) {
        SCOPED_TRACE(c.dairy);
        global().dish_tags.clear();
        if (c.dairy) tag("乳制品", c.dairy);
        if (fox) fox->free();
        make();
        EXPECT_NEAR(fox->SPEED, c.speed, 1e-9);
        // Walking moves at exactly that speed.
        eng::input().action_press("right");
        eng::Vec2 from = fox->position;
        step(60);
        eng::input().action_release("right");
        EXPECT_NEAR(fox->position.x - from.x, c.speed, 1e-2);
    }
}

TEST_F(FoxfireTest, StartingChargesComeFromPointsAndTheJellyMould) {
    struct Case {
        double init_sp, cost;
        int max, gelatin;
        int charges;
        double sp;
    };
    // With the mould held, each jelly level is worth 3 points on top of init_sp. Whole charges are
    // then cut from the sum at cost points each, up to max, and the remainder stays in sp. The
    // mould alone adds nothing, as the first two rows show.
    const Case cases[] = {
        {0, 5, 3, 0, 0, 0},
        {3, 5, 3, 0, 0, 3},  // the learning tree's starting points
        {3, 4, 4, 4, 3, 3},  // 3 + 12 points at cost 4
        {0, 5, 3, 7, 3, 6},  // 21 points, but three charges at most: the rest waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gelatin);
        auto& s = global().skill_list[0];
        s.init_sp = c.init_sp;
        s.sp = c.cost;
        s.max_charge = c.max;
        global().dish_tags.clear();
        hold("果冻模具");
        if (c.gelatin) tag("明胶", c.gelatin);
        if (fox) fox->free();
        make();
        EXPECT_EQ(global().skill_charge, c.charges);
        EXPECT_NEAR(global().sp, c.sp, 1e-9);
    }
}

TEST_F(FoxfireTest, PointsChargeAtTheirRateAndStopAtTheMaximum) {
    struct Case {
        std::vector<std::pair<std::string, int>> held;
        int dairy;
        double rate;
    };
    // The rate starts at 1 and held items add to it. The last two rows hold the same item: dairy 3
    // adds 0.3 but dairy 6 adds 1.0, so the gain is not proportional to the level.
    const std::vector<Case> cases = {
        {{}, 0, 1.0},
        {{{"民用蓄电池", 1}, {"工业级晶砾电池", 1}, {"军用动力甲电池", 1}}, 0, 2.0},
        {{{"弥途徽章", 5}}, 0, 1.02},
        {{{"塔柯瘤奶配方", 1}}, 3, 1.3},
        {{{"塔柯瘤奶配方", 1}}, 6, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        for (auto& scp : global().scp_list) scp.num = 0;
        global().dish_tags.clear();
        for (auto& [k, n] : c.held) hold(k, n);
        if (c.dairy) tag("乳制品", c.dairy);
        if (fox) fox->free();
        make();
        EXPECT_NEAR(fox->point_rate(), c.rate, 1e-9);
        step(30);
        // Half a second of points. Nothing resets sp between the cases here, because creating the
        // foxfire starts it over.
        EXPECT_NEAR(global().sp, 0.5 * c.rate, 1e-6);
    }

    // Cost 5 at rate 1: 5 s of points, then the next step makes the charge and drops the rest.
    for (auto& scp : global().scp_list) scp.num = 0;
    fox->free();
    make();
    int steps = 0;
    while (global().skill_charge == 0 && steps < 400) {
        step();
        ++steps;
    }
    // 300 steps bring the 5 points and step 301 turns them into a charge; the slack of one step
    // covers rounding in the running sum.
    EXPECT_NEAR(steps, 301, 1);
    EXPECT_NEAR(global().sp, 0, 1e-9);
    global().skill_charge = 3;
    global().sp = 1.5;
    step(60);
    // With the charges full the points stand still, so a whole second of steps leaves the 1.5
    // exactly as it was.
    EXPECT_EQ(global().skill_charge, 3);
    EXPECT_EQ(global().sp, 1.5);
}

TEST_F(FoxfireTest, DashBrakesOverItsStepsAndCoversItsDistance) {
    struct Case {
        bool held;
        int steps;
        double distance;
    };
    // The distances are the speeds of the steps summed and divided by 60. A tap gives 800 + 650 +
    // 500 + 350 + 200 = 2500, losing 150 a step; holding the key loses only 50 a step, and the 15
    // speeds from 800 down to 100 sum to 6750.
    for (Case c : {Case{false, 5, 2500.0 / 60}, Case{true, 15, 6750.0 / 60}}) {
        SCOPED_TRACE(c.held);
        if (fox) fox->free();
        make();
        global().skill_charge = 1;
        global().sp = 0;
        eng::input().action_press("right");
        step();
        // Taken after one step of walking, so that the difference below is the dash's distance
        // alone.
        const float x0 = fox->position.x;
        at_frame_start = [] { eng::input().action_press("use"); };
        // The press and the first dash step happen in the same frame.
        step();
        // The direction key goes up after the first dash step: the dash keeps its direction
        // without it, and afterwards no key is left to make the foxfire walk.
        eng::input().action_release("right");
        if (!c.held) eng::input().action_release("use");
        EXPECT_TRUE(fox->dashing);
        EXPECT_EQ(global().skill_charge, 0);
        EXPECT_FLOAT_EQ(fox->fire->modulate.a, 0.5f);
        EXPECT_FALSE(fox->trail->is_emitting());
        // Starts at 1 for the dash step already taken. The step that ends the dash is not counted,
        // and it adds no distance either.
        int steps = 1;
        while (fox->dashing && steps < 100) {
            step();
            if (fox->dashing) ++steps;
        }
        eng::input().action_release("use");
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(fox->position.x - x0, c.distance, 0.01);
        EXPECT_EQ(fox->velocity, (eng::Vec2{}));
        EXPECT_FALSE(fox->skilling);
        EXPECT_FLOAT_EQ(fox->fire->modulate.a, 1.f);
        EXPECT_TRUE(fox->trail->is_emitting());
        // Shrunk to 0.3, and already a third of the way back within the same step.
        EXPECT_NEAR(fox->fire->scale.x, 0.3f + 0.7f / 3, 1e-5);
    }
}

TEST_F(FoxfireTest, EachPressSpendsOneChargeAndAStillPressWaitsForADirection) {
    make();
    global().skill_charge = 3;
    global().sp = 0;
    global().skill_list[0].sp = 1000;  // no recharge during the test
    // Pressed standing still: the request latches.
    tap("use");
    EXPECT_TRUE(fox->skilling);
    EXPECT_FALSE(fox->dashing);
    step(30);
    EXPECT_EQ(global().skill_charge, 3);
    eng::input().action_press("down");
    step();
    EXPECT_TRUE(fox->dashing);
    EXPECT_EQ(global().skill_charge, 2);
    EXPECT_NEAR(fox->velocity.y, 800, 1e-3);
    step(10);
    // MR asks for a dash just as use does. With down still held, a tap with a charge dashes at
    // once, and 10 steps outlast the 5 of a tapped dash, so one dash is over before the next
    // press.
    for (int expect : {1, 0, 0}) {
        tap("MR");
        step(10);
        EXPECT_EQ(global().skill_charge, expect);
    }
    EXPECT_FALSE(fox->skilling) << "a press without a charge asks for nothing";
}

TEST_F(FoxfireTest, OilMakesAnIdleAxisSlide) {
    struct Case {
        int oil;
        std::vector<float> speeds;  // in the steps after the key is let go
    };
    const std::vector<Case> cases = {
        {0, {0, 0}},
        {5, {190, 180, 170}},   // f = 0.05: 10 px/s less each step
        {10, {200, 200, 200}},  // f = 0: it keeps going
        {12, {200, 200, 200}},  // and never speeds up by itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oil);
        global().dish_tags.clear();
        if (c.oil) tag("油脂", c.oil);
        if (fox) fox->free();
        make();
        EXPECT_EQ(fox->oil_bubbles->visible, c.oil > 0);
        eng::input().action_press("left");
        step(3);
        eng::input().action_release("left");
        // The first entry is the speed after the first step without the key, so braking already
        // shows in it: 200 - 10 = 190 at level 5, and a full stop without oil.
        for (float v : c.speeds) {
            step();
            EXPECT_NEAR(fox->velocity.x, -v, 1e-3);
        }
    }
}

TEST_F(FoxfireTest, AHitChargesBurnOnceAndTheCooldownShieldsIt) {
    make();
    piece_at(fox->position);
    step();
    ASSERT_EQ(burns, (std::vector<double>{1.0}));
    EXPECT_EQ(sads, 1);
    EXPECT_TRUE(fox->hit_cd);
    EXPECT_FLOAT_EQ(fox->fire->modulate.a, 0.5f);
    EXPECT_EQ(fox->anim->current_animation(), "hit");

    // Another piece during the cooldown costs nothing.
    piece_at(fox->position);
    step(30);
    EXPECT_EQ(burns.size(), 1u);
    // At 30 steps the one-second cooldown was half over; 61 in all carry it just past its end.
    step(31);
    EXPECT_FALSE(fox->hit_cd);
    EXPECT_FLOAT_EQ(fox->fire->modulate.a, 1.f);
    piece_at(fox->position);
    step();
    EXPECT_EQ(burns.size(), 2u);
}

TEST_F(FoxfireTest, NoHitBeforeMovingOutsideFightingOrWhileDashing) {
    // Each setup runs after the foxfire is made and before the piece appears, so a single
    // condition stands between it and a burn. The last case changes nothing on the foxfire; its
    // name selects the layer change in the loop.
    const std::pair<const char*, std::function<void(Foxfire*)>> cases[] = {
        {"not moving yet", [](Foxfire* f) { f->move = false; }},
        {"battle over", [](Foxfire*) { global().fighting = false; }},
        {"dashing",
         [](Foxfire* f) {
             f->dashing = true;
             f->velocity = {800, 0};
         }},
        {"other layer", [](Foxfire*) {}},
    };
    for (auto& [what, setup] : cases) {
        SCOPED_TRACE(what);
        global().fighting = true;
        if (fox) fox->free();
        make();
        setup(fox);
        auto* a = piece_at(fox->position);
        if (std::string(what) == "other layer") a->collision_layer = 32;
        step();
        EXPECT_TRUE(burns.empty());
        EXPECT_FALSE(fox->hit_cd);
        // Freed so that it cannot hit the next case's foxfire, which starts at the same spot.
        a->free();
    }
}

TEST_F(FoxfireTest, SomethingOnTheLightLayerAloneGivesFivePoints) {
    make();
    global().sp = 1.0;
    piece_at(fox->position)->collision_layer = 64;
    step();
    // 1 + 5 = 6 points buy one charge at cost 5 and leave 1, to which the steady charging of the
    // same step adds 1 / 60.
    EXPECT_EQ(global().skill_charge, 1);
    EXPECT_NEAR(global().sp, 1.0 + 1.0 / 60, 1e-9);
    EXPECT_TRUE(burns.empty());
}

TEST_F(FoxfireTest, ScaleCloakLengthensTheCooldownWithScaledMeat) {
    // Two levels of scaled meat leave the cooldown at 1 s and three raise it to 6 s. The foxfire
    // of the second pass is the one hit below.
    for (auto [meat, cd] : {std::pair{2, 1.0}, std::pair{3, 6.0}}) {
        global().dish_tags.clear();
        hold("捕鳞蓑");
        tag("鳞肉", meat);
        if (fox) fox->free();
        make();
        EXPECT_EQ(fox->hit_cd_time, cd);
    }
    piece_at(fox->position);
    step();
    // 6 s are 360 steps: the cooldown is still on after 300 and over after 361.
    step(60 * 5);
    EXPECT_TRUE(fox->hit_cd);
    step(61);
    EXPECT_FALSE(fox->hit_cd);
}

TEST_F(FoxfireTest, BadgeDodgeNeedsMotion) {
    tag("香料", 6);
    hold("弥途徽章");
    // A cost far out of reach keeps recharging from disturbing the charge counts.
    global().skill_list[0].sp = 1000;

    // Standing still: the dodge fails and the hit costs full burn.
    make();
    global().skill_charge = 1;
    piece_at(fox->position);
    step();
    EXPECT_EQ(burns, (std::vector<double>{1.0}));
    EXPECT_FALSE(fox->skilling);

    // Moving: a tenth of the burn, and the dash it asks for starts at once.
    burns.clear();
    fox->free();
    make();
    global().skill_charge = 1;
    eng::input().action_press("up");
    // Walking covers 200 / 60 = 3.3 px a step, so a piece 4 px ahead overlaps at once. The piece
    // from the standing half is still in place too, yet the list has to hold a single burn.
    piece_at(fox->position + eng::Vec2{0, -4});
    step();
    EXPECT_EQ(burns, (std::vector<double>{0.1}));
    // The dodge only sets the request in this step; the next one turns it into a dash and spends
    // the charge.
    EXPECT_TRUE(fox->skilling);
    step();
    EXPECT_TRUE(fox->dashing);
    EXPECT_EQ(global().skill_charge, 0);
    // The dash adds 1 + 6 / 3 stacks to the badge.
    EXPECT_EQ(global().scp_count("弥途徽章"), 4);
}

TEST_F(FoxfireTest, DashingThroughPiecesRewardsWithTheLearnedNodes) {
    learn("skill0_a");
    learn("skill0_b");
    learn("skill0_c");
    // At cost 10 the three points earned below stay points instead of becoming a charge.
    global().skill_list[0].sp = 10;
    make();
    global().skill_charge = 1;
    global().sp = 0;
    eng::input().action_press("right");
    at_frame_start = [] { eng::input().action_press("use"); };
    step();
    eng::input().action_release("use");
    ASSERT_TRUE(fox->dashing);
    // A tapped dash covers 2500 / 60 = 41.7 px, of which the step already taken used 13.3. The
    // 28.3 px left are enough for the farthest piece: its centre is 32 px ahead, but its circle
    // begins at 20.
    for (float x : {20.f, 26.f, 32.f}) piece_at(fox->position + eng::Vec2{x, 0});
    while (fox->dashing) step();
    EXPECT_TRUE(burns.empty());
    EXPECT_EQ(dmg_moves, (std::vector<double>{-2.0, -2.0, -2.0}));
    // A point a piece, on top of the steady charging.
    EXPECT_GT(global().sp, 3.0);
    EXPECT_LT(global().sp, 3.2);
    // A single call for the whole dash, against one damage call for each piece.
    EXPECT_EQ(cook_ranges, (std::vector<double>{2.0}));
}

TEST_F(FoxfireTest, ExternalBrainBurstsOnDashAndMarksAReadyCharge) {
    hold("外置大脑");
    make();
    global().skill_charge = 1;
    step();
    EXPECT_TRUE(fox->boom_marker->visible);
    eng::input().action_press("left");
    at_frame_start = [] { eng::input().action_press("use"); };
    step();
    EXPECT_EQ(booms, 1);
    step();
    // The dash spent the only charge, so the marker has to go again.
    EXPECT_FALSE(fox->boom_marker->visible);
}

TEST_F(FoxfireTest, LightRadiusScaleSumsItsSources) {
    make();
    EXPECT_NEAR(fox->light_scale(), 1.0, 1e-9);
    hold("烹饪技巧概要Ⅲ", 4);
    hold("禾蔓徽章", 10);
    hold("审判提灯", 2);
    hold("一只篮球");
    tag("翎貘肉", 4);
    // light_scale reads items and tags at the time of the call, so no new foxfire is needed. The
    // sum here is 1.9, and the easy setting adds 0.5 to make 2.4, which the next step stores in
    // scope_rate.
    EXPECT_NEAR(fox->light_scale(), 1.0 + 0.2 + 0.1 + 0.4 + 0.2, 1e-9);
    global().explore_difficulty = 0;
    EXPECT_NEAR(fox->light_scale(), 2.4, 1e-9);
    step();
    EXPECT_NEAR(global().scope_rate, 2.4, 1e-9);
}

TEST_F(FoxfireTest, LightFollowsTheScaleFromOneSecondOn) {
    global().explore_difficulty = 0;  // scope_rate 1.5
    make();
    step(59);
    // 59 steps are just short of a second, so the light keeps its first size although the scale
    // already asks for 1.5.
    EXPECT_FALSE(fox->light_follow);
    EXPECT_EQ(fox->light->scale, (eng::Vec2{1, 1}));
    step(2);
    EXPECT_TRUE(fox->light_follow);
    step(60);
    EXPECT_NEAR(fox->light->scale.x, 1.5, 1e-3);
    EXPECT_NEAR(fox->light->scale.y, 1.5, 1e-3);
}

TEST_F(FoxfireTest, FizzyDrinkGlowsWhileStandingStill) {
    hold("生碳酸饮");
    make();
    step(60);
    // The bonus grows by 0.2 a second and is full after 5 s; the foxfire stands for 6 s in all to
    // show that it stops at 1. Added to the base of 1, it gives the scope_rate of 2.
    EXPECT_NEAR(fox->scope_bonus_scp, 0.2, 1e-6);
    step(300);
    EXPECT_NEAR(fox->scope_bonus_scp, 1.0, 1e-9);
    EXPECT_NEAR(global().scope_rate, 2.0, 1e-9);
    EXPECT_NEAR(lights.back(), 0.8, 1e-9);
    eng::input().action_press("right");
    step(30);
    // Half a second of walking takes away what needed 5 s to build up.
    EXPECT_LT(fox->scope_bonus_scp, 0.01);
}

TEST_F(FoxfireTest, PlainPotWallSlidesAndSlimeBouncesBack) {
    struct Case {
        const char* tag;
        int level;
        float bounce;  // 0: slides
    };
    const Case cases[] = {{"", 0, 0}, {"明胶", 2, 200}, {"明胶", 7, 400}, {"泡影", 1, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        global().dish_tags.clear();
        if (c.level) tag(c.tag, c.level);
        if (fox) fox->free();
        make({600, 300});
        if (auto* old = engine->tree().root().find("wall")) old->free();
        wall({630, 0}, {630, 600});
        eng::input().action_press("right");
        eng::input().action_press("down");
        // Walking diagonally makes 200 / 1.414 = 141 px/s on each axis, or 47 px in 20 steps. That
        // is more than the gap to the wall, and a foxfire that slides gets from y 300 to about
        // 347.
        step(20);
        eng::input().action_release("right");
        eng::input().action_release("down");
        if (c.bounce == 0) {
            EXPECT_FALSE(fox->bouncing);
            EXPECT_NEAR(fox->position.x, 630 - Foxfire::body_radius, 0.5);
            EXPECT_GT(fox->position.y, 340);  // kept going down along the wall
        } else {
            // Both keys were held all along, so moving left here shows that they do not steer
            // during a bounce. The bounce brakes as it goes, which makes c.bounce an upper limit
            // for the speed.
            EXPECT_TRUE(fox->bouncing);
            EXPECT_LT(fox->position.x, 630 - Foxfire::body_radius);
            EXPECT_LE(fox->velocity.length(), c.bounce);
            EXPECT_LT(fox->velocity.x, 0);
        }
    }
}

TEST_F(FoxfireTest, ASlimeWallCutsADashShortAndThrowsItBack) {
    tag("明胶", 2);
    make({600, 300});
    wall({640, 0}, {640, 600});
    global().skill_charge = 1;
    eng::input().action_press("right");
    at_frame_start = [] { eng::input().action_press("use"); };
    step();
    eng::input().action_release("use");
    eng::input().action_release("right");
    // This makes four steps since the press. A tapped dash lasts 5, so without the wall it would
    // still be running.
    step(3);
    EXPECT_FALSE(fox->dashing);
    EXPECT_TRUE(fox->bouncing);
    EXPECT_EQ(fox->anim->current_animation(), "hit");
    // 200 px/s back, braking 10 per step until it is down to 20.
    int steps = 0;
    while (fox->bouncing && steps < 100) {
        step();
        ++steps;
    }
    // Going from 200 to 20 by tens takes 18 steps. The bounce began somewhere inside step(3), so a
    // few of them are already gone, hence a range and not one number.
    EXPECT_GE(steps, 15);
    EXPECT_LE(steps, 19);
    EXPECT_EQ(fox->velocity, (eng::Vec2{}));
}

TEST_F(FoxfireTest, SlimeBouncesWhereItMeetsTheWall) {
    // Moving down-right at 200 px/s, 1.2 px short of the wall: it meets it half way
    // through the step, and bounces from there without sliding on down along it.
    const float per_step = float(200 / std::sqrt(2.0) / 60);
    for (const char* t : {"明胶", "泡影"}) {
        SCOPED_TRACE(t);
        global().dish_tags.clear();
        tag(t, 1);
        if (fox) fox->free();
        if (auto* old = engine->tree().root().find("wall")) old->free();
        wall({630, 0}, {630, 600});
        // Leaves room for one whole step of 2.36 px on each axis plus a gap of 1.2 px. The second
        // step closes that gap, and at 45 degrees it moves 1.2 px down while doing so.
        make({630 - Foxfire::body_radius - 1.2f - per_step, 300});
        eng::input().action_press("right");
        eng::input().action_press("down");
        step();  // the first step walks
        const eng::Vec2 before = fox->position;
        step();
        eng::input().action_release("right");
        eng::input().action_release("down");
        ASSERT_TRUE(fox->bouncing);
        EXPECT_NEAR(fox->position.y - before.y, 1.2f, 0.05f);
        const float speed = std::string(t) == "明胶" ? 150 : 300;
        // Within the same step the bounce also carries it a full step's way straight back from the
        // wall: 150 / 60 = 2.5 px or 300 / 60 = 5 px, with nothing added to y.
        EXPECT_NEAR(fox->position.x, 630 - Foxfire::body_radius - speed / 60, 0.05f);
    }
}

// The foxfire in a turning pot, pushed about by it: it never leaves the pot.
TEST_F(FoxfireTest, NeverLeavesATurningPot) {
    enum Act { STILL, WALK, DASH, SLIME, OIL };
    struct Case {
        int pot;
        double turn;  // rad/s: none, "蛋" 2, "蛋" 6, and the most "文韵" reaches
        Act act;
        double frame;
    };
    std::vector<Case> cases;
    // 3 pots, 4 turns, 5 acts and 2 frame lengths make 120 cases. In the longer frame pot and
    // foxfire move four times as far between two checks, which makes it the harder test for the
    // wall.
    for (int pot : {1, 2, 3})
        for (double turn : {0.0, 0.6, 1.8, 3.0})
            for (Act act : {STILL, WALK, DASH, SLIME, OIL})
                for (double frame : {STEP, 4 * STEP}) cases.push_back({pot, turn, act, frame});
    const char* acts[] = {"still", "walk", "dash", "slime", "oil"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pot " << c.pot << ", " << c.turn << " rad/s, " << acts[c.act] << ", frame "
                                        << c.frame);
        global().dish_tags.clear();
        if (c.act == SLIME) tag("明胶", 6);
        if (c.act == OIL) tag("油脂", 10);  // it keeps its speed without a key
        if (fox) fox->free();
        // The old pot's player pointer names the foxfire just freed, so the pot has to go as well
        // before the engine steps again.
        if (auto* old = engine->tree().root().find("wave_director")) old->free();
        auto* pot = engine->tree().root().make_child<WaveDirector>();
        pot->position = {576, 324};
        pot->pot->scale = {1.2f, 1.2f};  // the largest cookware
        pot->show_pot(c.pot);
        // rotation_p is ten times the turn in rad/s.
        pot->rotation_p = 10 * c.turn;
        pot->player = make({576, 324});
        // Into the far corner, then as the case goes on.
        eng::input().action_press("right");
        eng::input().action_press("down");
        const double seconds = 6;
        for (int f = 0; f * c.frame < seconds; ++f) {
            // After 1.5 s in the corner the still foxfire moves only as the pot pushes it. The
            // oiled one is let go at 0.2 s, while it has speed, and slides on. The other acts keep
            // both keys down for the whole 6 s.
            if ((c.act == STILL && f * c.frame >= 1.5) || (c.act == OIL && f * c.frame >= 0.2)) {
                eng::input().action_release("right");
                eng::input().action_release("down");
            }
            // The refill every 20 frames keeps charges from running out, so dashes go on against
            // the wall until the end.
            if (c.act == DASH && f % 20 == 0) {
                global().skill_charge = 3;
                at_frame_start = [] { eng::input().action_press("use"); };
            }
            engine->step(c.frame);
            eng::input().action_release("use");
            const eng::Vec2 at = pot->player_offset();
            const float wall = pot->wall_distance(at);
            // The foxfire's centre has to stay its own radius inside the wall, with 0.05 px
            // allowed for rounding. This is checked after every frame, so a brief escape counts
            // too, and the first one ends the whole test with its case named by the trace.
            ASSERT_LE(at.length(), wall - Foxfire::body_radius + 0.05f) << "at " << f * c.frame << " s";
        }
        eng::input().action_release("right");
        eng::input().action_release("down");
    }
}

}  // namespace
