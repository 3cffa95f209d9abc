/*
 * Puts ingredient pieces of four kinds into a headless pot, steps it frame by frame and checks
 * their capacity, timing, movement, payouts and looks. Several tests walk a table: a row sets the
 * global dish, difficulty or upgrades, a piece is added through the director, and the outcome is
 * read from the piece or from the amounts the fixture collects in cooks and full_cooks. Globals go
 * in before the piece is added, and cooks is cleared before a measurement because it keeps growing
 * across the rows of one test. Number formatting is checked on its own, without a pot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "battle/ball.hpp"
#include "battle/bullet.hpp"
#include "battle/falling_piece.hpp"
#include "battle/foxfire.hpp"
#include "battle/line_piece.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/battle/piece_fixture.hpp"

using namespace ff;

namespace {

// The order matters: name_of uses the value as an index into its table of names, so a new kind
// needs an entry at the same place there.
enum class Kind { Veg, Ball, Bullet, Line };

struct PiecesTest : PotFixture {
    IngredientPiece* add(Kind k) {
        switch (k) {
            case Kind::Veg: return director->add_veg({0, 0});
            case Kind::Ball: return director->add_ball({0, 0});
            case Kind::Bullet: return director->add_bullet({0, 0});
            case Kind::Line: return director->add_line({0, 0});
        }
        return nullptr;
    }
    // Adds a piece and waits until it is ready (balls and bullets launched at rest).
    IngredientPiece* add_ready(Kind k) {
        IngredientPiece* p = add(k);
        // The casts pick out the two kinds that need a launch; for a veg or a line both give null
        // and its warning runs without one.
        if (auto* b = dynamic_cast<Ball*>(p)) b->shot_to_direction({0, 0});
        if (auto* b = dynamic_cast<Bullet*>(p)) b->shot_to_direction(0, 100, 0, {1, 0});
        // The bound of 200 frames, about 3.3 seconds, exceeds the longest untagged warning here (2
        // seconds for a line), so a piece that never gets ready fails the check below instead of
        // hanging the run.
        for (int i = 0; i < 200 && !p->ready; ++i) frame();
        EXPECT_TRUE(p->ready);
        return p;
    }
};

// The cooking numbers read as printf's "%0.1f" writes them, halves, signs and extremes
// included: the shown amounts must not drift by a digit, asked again at once (kept) or
// after many others.
TEST(PieceNumbers, ReadAsPrintfWritesThem) {
    // Decimal halves are mostly not exact in binary: 0.15 is stored slightly low and prints 0.1,
    // 0.05 slightly high and prints 0.1, while 0.25 is a true tie and goes to the even 0.2. Zero
    // and -0.0 stand side by side because they compare equal yet print differently, and NaN does
    // not even equal itself, which matters for any kept result.
    const double values[] = {0,     -0.0,    0.05,     0.15,     0.25,      0.35,        0.75,      -0.04,
                             -2.25, 9.95,    99.95,    1.5e-3,   5e-324,    123.456,     123456.75, 1e21,
                             -1e21, DBL_MAX, -DBL_MAX, HUGE_VAL, -HUGE_VAL, std::nan("")};
    for (int pass = 0; pass < 2; ++pass)
        for (double v : values) {
            // DBL_MAX has 309 digits before the point; with sign, point, one decimal and the
            // terminator that makes 313 characters, so 400 holds every value.
            char want[400];
            std::snprintf(want, sizeof want, "%0.1f", v);
            EXPECT_EQ(one_decimal(v), want) << v;
            EXPECT_EQ(one_decimal(v), want) << v;
        }
}

std::string name_of(Kind k) {
    const char* names[] = {"veg", "ball", "bullet", "line"};
    return names[int(k)];
}

// Checks a piece straight after it is added, with no frame run, so the row's globals must be in
// place before add.
TEST_F(PiecesTest, CapacityAndRatesFollowKindDishLevelAndTags) {
    struct Case {
        Kind kind;
        int level;
        TagList tags;
        int boss;
        double hp, hp_max, base_cook_p, best_cook_p;
    };
    const Case cases[] = {
        {Kind::Veg, 1, {}, 0, 8, 9, 0.5, 1.0},
        // Only the tint reference grows with the dish and "水产".
        {Kind::Veg, 3, {{"水产", 2}}, 0, 8, 11 * 1.4, 0.5, 1.0},
        {Kind::Veg, 2, {}, 1, 8, 10, 0.05, 1.0},
        {Kind::Ball, 2, {}, 0, 5, 5, 2.0, 2.0},
        {Kind::Ball, 1, {{"水产", 1}, {"■■", 1}}, 0, 4 * 2.2, 4 * 2.2, 2.0, 2.0},
        {Kind::Ball, 3, {}, 2, 6, 6, 0.2, 2.0},
        {Kind::Bullet, 1, {}, 0, 2, 2, 1.0, 2.0},
        {Kind::Bullet, 3, {{"■■", 1}, {"文韵", 1}}, 0, 4 * 6, 4 * 6, 1.0, 2.0},
        {Kind::Line, 1, {{"水产", 2}}, 0, 17 * 1.4, 17 * 1.4, 0.1, 8.0},
        {Kind::Line, 2, {{"泡影", 1}}, 3, 18 * 3, 18 * 3, 0.01, 8.0},
    };
    for (const Case& c : cases) {
        global().difficulty = c.level;
        global().dish_tags = c.tags;
        global().boss = c.boss;
        IngredientPiece* p = add(c.kind);
        SCOPED_TRACE(name_of(c.kind) + " level " + std::to_string(c.level));
        EXPECT_NEAR(p->hp, c.hp, 1e-9);
        EXPECT_NEAR(p->hp_max, c.hp_max, 1e-9);
        EXPECT_NEAR(p->base_cook_p, c.base_cook_p, 1e-9);
        EXPECT_DOUBLE_EQ(p->best_cook_p, c.best_cook_p);
        EXPECT_FALSE(p->ready);
    }
}

// Cooks each piece to the end by direct calls, so the tick count depends on capacity and strength
// and not on frame timing.
TEST_F(PiecesTest, TicksCookThroughCapacityThenAddTheBonus) {
    struct Case {
        Kind kind;
        int level;
        double atk_rate;
        int boss;
        int ticks;        // (whole part of capacity / a) + 1
        double progress;  // base_cook_p x capacity, without the bonus
    };
    const Case cases[] = {
        {Kind::Ball, 2, 1.0, 0, 6, 10},  // five of 2.0, the sixth finds nothing left
        {Kind::Veg, 3, 1.5, 0, 6, 4},    // 8 / 1.5: five ticks, the sixth credits 0.5
        {Kind::Line, 1, 1.0, 0, 18, 1.7}, {Kind::Bullet, 2, 2.0, 0, 2, 3},
        {Kind::Veg, 1, 1.0, 1, 9, 0.4},  // a boss battle gives a tenth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name_of(c.kind));
        global().difficulty = c.level;
        global().atk_rate = c.atk_rate;
        global().boss = c.boss;
        IngredientPiece* p = add_ready(c.kind);
        cooks.clear();
        full_cooks = 0;
        int ticks = 0;
        while (!p->done() && ticks < 100) {
            p->cook(p->base_atk);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks);
        // Each tick reports one amount, even the ball's sixth that finds nothing left, and the
        // bonus adds one more: 6 ticks give 7 entries. This is an ASSERT because back() below must
        // not run on an empty vector.
        ASSERT_EQ(cooks.size(), size_t(c.ticks + 1));
        EXPECT_NEAR(cooked_total() - cooks.back(), c.progress, 1e-9);
        EXPECT_DOUBLE_EQ(cooks.back(), p->best_cook_p);  // the bonus comes last
        EXPECT_EQ(full_cooks, 1);
        // Frame 0 is the cooked mark; a burnt piece shows frame 1.
        EXPECT_EQ(p->mark_frame, 0);
        p->cook(1);  // done: nothing more
        EXPECT_EQ(cooks.size(), size_t(c.ticks + 1));
    }
}

// Each "鳞肉" multiplies the warning by 0.85: three give 0.85³ = 0.614125 of a second for a veg, two
// give 0.7225 of a line's 2 seconds.
TEST_F(PiecesTest, WarningsShortenWithScaleMeat) {
    struct Case {
        Kind kind;
        int scale_meat;
        double warn;  // seconds until ready
    };
    const Case cases[] = {
        {Kind::Veg, 0, 1.0},           {Kind::Veg, 3, 0.614125},  {Kind::Line, 0, 2.0},
        {Kind::Line, 2, 2.0 * 0.7225}, {Kind::Ball, 3, 0.614125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name_of(c.kind) + " 鳞肉 " + std::to_string(c.scale_meat));
        global().dish_tags = {{"鳞肉", c.scale_meat}};
        IngredientPiece* p = add(c.kind);
        if (auto* b = dynamic_cast<Ball*>(p)) b->shot_to_direction({0, -500});
        // Stops just short of the deadline: 0.614125 s is 36.8 frames, so 36 run and the piece
        // must still be warning. Two more frames then pass the deadline with room for rounding.
        int before = int(std::floor(c.warn * 60 - 0.5));
        frames(before);
        EXPECT_FALSE(p->ready);
        EXPECT_TRUE(p->warning->visible);  // the warning shows before the piece is ready
        frame();
        frame();
        EXPECT_TRUE(p->ready);
        p->cooked();
    }
}

TEST_F(PiecesTest, BallRisesFallsAtMostFiveHundredAndLeavesAfterFourSeconds) {
    auto* b = static_cast<Ball*>(add(Kind::Ball));
    b->position = {0, 250};
    b->shot_to_direction({0, -500});
    while (!b->ready) frame();
    float top = b->position.y, prev_v = b->direction.y;
    double flown = 0;
    while (b->ready) {
        frame();
        flown += 1.0 / 60;
        if (!b->ready) break;
        EXPECT_LE(b->direction.y, 500.f);
        // Near the cap a step may be cut short, so the fixed gain of 300 / 60 = 5 per frame is
        // checked only below 495.
        if (prev_v < 495) {  // 300 px/s²
            EXPECT_NEAR(b->direction.y - prev_v, 5.f, 1e-3);
        }
        prev_v = b->direction.y;
        top = std::min(top, b->position.y);
    }
    // From -500 to 500 at 300 px/s² takes 3.3 seconds, so the ball is at its cap well before it
    // leaves at 4.
    EXPECT_FLOAT_EQ(b->direction.y, 500.f);
    EXPECT_NEAR(flown, 4.0, 1.5 / 60);
    // 500² / 600 is about 417, so the top lies near y = -167. Moving in whole frames shifts it by
    // roughly half a frame at launch speed, about 4 px, which the tolerance of 6 covers.
    EXPECT_NEAR(top, 250 - 500 * 500 / 600.f, 6);  // v² / 2g
    EXPECT_EQ(full_cooks, 0);                      // leaving is silent
    // The ball stops being ready at once, but its node stays in the layer for a while and is gone
    // about a second later.
    ASSERT_EQ(director->ball_layer->child_count(), 1u);
    run(1.05);
    EXPECT_EQ(director->ball_layer->child_count(), 0u);
}

TEST_F(PiecesTest, BulletSpeedAndLifeByTags) {
    struct Case {
        const char* what;
        TagList tags;
        bool handbook, dark;
        double speed, life;
    };
    // Speed and life mostly trade off so that the reach stays 300 x 3.5 = 1050 px: 390 x 3.5 / 1.3
    // for grain, 210 x 5 for light "■■". The mushroom handbook breaks this, as it lowers both: 240
    // x 3.5 / 1.2 = 700 px.
    const Case cases[] = {
        {"plain", {}, false, false, 300, 3.5},
        {"grain 2", {{"谷物", 2}}, false, false, 390, 3.5 / 1.3},
        {"mushroom handbook", {{"菌类", 4}}, true, false, 240, 3.5 / 1.2},
        {"mushroom, no handbook", {{"菌类", 4}}, false, false, 300, 3.5},
        {"■■ light", {{"■■", 1}}, false, false, 210, 5.0},
        {"■■ dark", {{"■■", 1}}, false, true, 510, 3.5 / 1.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        global().dish_tags = c.tags;
        hold("食用蘑菇图鉴", c.handbook ? 1 : 0);
        auto* b = static_cast<Bullet*>(add(Kind::Bullet));
        // With "■■" in the dish add may pick dark at random, so the row's value overrides it
        // before the launch.
        b->dark = c.dark;
        b->shot_to_direction(0.5, 3.5, 300, {0, 1});
        EXPECT_TRUE(b->hit_area->monitoring);  // it can hit before it moves
        run(0.45);
        EXPECT_FALSE(b->ready);
        run(0.1);
        ASSERT_TRUE(b->ready);
        EXPECT_NEAR(b->speed, c.speed, 1e-9);
        // The bullet has been flying for about 0.05 s by now, which the tolerance of 0.1 allows
        // for.
        EXPECT_NEAR(b->life_timer.time_left(), c.life, 0.1);
        float y = b->position.y;
        frame();
        EXPECT_NEAR(b->position.y - y, c.speed / 60, 1e-3);
        b->end();
    }
}

TEST_F(PiecesTest, LightCooksWhileItCoversAndHoldsWithTheSteamer) {
    for (bool steamer : {false, true}) {
        SCOPED_TRACE(steamer ? "洋红蒸锅" : "plain");
        hold("洋红蒸锅", steamer ? 1 : 0);
        global().difficulty = 3;
        auto* p = static_cast<FallingPiece*>(director->add_veg({0, 0}));
        p->hp = 100;  // enough for a long stay
        run(1.1);
        cooks.clear();
        auto* light = body(layer_foxfire_light, {576, 324}, 40);
        frame();
        ASSERT_EQ(p->player, light);
        EXPECT_EQ(cooks.size(), 1u);  // at once on contact
        run(1.0);
        size_t under = cooks.size();
        // One tick on contact plus one per interval over the second; the margin of one tick allows
        // for where the last one falls.
        EXPECT_NEAR(double(under), 1 + 1.0 / IngredientPiece::cook_interval, 1.0);
        light->position = {2000, 2000};
        frame();
        EXPECT_EQ(p->player, nullptr);
        // Losing the light clears player at once, but with the steamer cooking goes on for a
        // while: ticks still come during the next 0.9 s and have stopped after 0.3 s more.
        EXPECT_EQ(p->cooking, steamer);
        run(0.9);
        if (steamer) {
            EXPECT_GT(cooks.size(), under + 2);
        }
        run(0.3);
        EXPECT_FALSE(p->cooking);
        size_t after = cooks.size();
        run(1.0);
        EXPECT_EQ(cooks.size(), after);
        light->free();
        p->cooked();
    }
}

TEST_F(PiecesTest, CoreBurnsUnlessDashingAndWarningsIgnoreContact) {
    auto* p = director->add_veg({0, 0});
    auto* core = body(layer_foxfire_core, {576, 324}, 9);
    run(0.5);
    EXPECT_FALSE(p->done());  // still warning: contact is ignored
    // The first core is removed during the warning, so the burn below comes from a fresh contact
    // made once the piece is ready.
    core->free();
    run(0.6);
    core = body(layer_foxfire_core, {576, 324}, 9);
    frame();
    EXPECT_TRUE(p->done());
    EXPECT_EQ(p->mark_frame, 1);
    EXPECT_TRUE(cooks.empty());             // a burnt piece gives nothing
    EXPECT_TRUE(p->hit_area->monitorable);  // kept a moment for the foxfire's own report
    run(0.55);
    EXPECT_FALSE(p->hit_area->monitorable);
    run(0.5);
    EXPECT_EQ(director->pot_layer->child_count(), 0u);
    core->free();

    // This foxfire is never put in the tree; its core is handed to player_entered directly, so the
    // dash is tested without physics contact.
    Foxfire fox;
    fox.dashing = true;
    auto* q = director->add_veg({0, 0});
    run(1.1);
    q->player_entered(fox.core);
    EXPECT_EQ(q->mark_frame, 0);
    EXPECT_EQ(cooks, std::vector<double>{1.0});  // the bonus only
    // Cooked once: a clear-all right after gives nothing more.
    director->clean_all();
    // full_cooks is not reset in this test, so 1 also shows that the burnt piece before did not
    // count as cooked.
    EXPECT_EQ(full_cooks, 1);
}

TEST_F(PiecesTest, TintReddensAsThePieceCooks) {
    global().difficulty = 3;
    global().dish_tags = {{"水产", 2}};
    auto* p = add_ready(Kind::Veg);
    auto green = [&] { return p->image->tint.g; };
    // The reference is hp_max = 11 x 1.4 = 15.4 while hp starts at 8, so green begins near 0.904
    // and drops to about 0.852 once 4 are cooked.
    EXPECT_NEAR(green(), 0.8 + 0.2 * 8 / 15.4, 1e-5);  // starts below white
    p->cook(4);
    frame();
    EXPECT_NEAR(green(), 0.8 + 0.2 * 4 / 15.4, 1e-5);
    EXPECT_FLOAT_EQ(p->image->tint.r, 1.f);
    EXPECT_FLOAT_EQ(p->image->tint.b, p->image->tint.g);
}

}  // namespace

namespace {

TEST_F(PiecesTest, LearnedStrengthMakesSomeTicksHalfAgainAsStrong) {
    struct Case {
        std::vector<std::string> nodes;
        double share;  // of ticks at 1.5
    };
    // The strongest node counts and shares do not add up: "crt1" with "crt3" gives 0.15, not 0.20.
    const Case cases[] = {
        {{}, 0}, {{"crt1"}, 0.05}, {{"crt2"}, 0.10}, {{"crt3"}, 0.15}, {{"crt1", "crt3"}, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes.empty() ? "none" : c.nodes.back());
        global().unlocked_upgrade = c.nodes;
        IngredientPiece* p = add_ready(Kind::Veg);
        // Capacity far beyond 2000 ticks, so no tick is cut short and every amount is a full 0.5
        // or 0.75. Both are exact in binary, which lets count compare with ==.
        p->hp = 1e9;
        cooks.clear();
        const int n = 2000;
        for (int i = 0; i < n; ++i) p->cook(1);
        int strong = int(std::count(cooks.begin(), cooks.end(), 0.75));
        EXPECT_EQ(strong + int(std::count(cooks.begin(), cooks.end(), 0.5)), n);
        EXPECT_NEAR(double(strong) / n, c.share, 0.03);
        p->end();
    }
}

TEST_F(PiecesTest, DarkAndMushroomLooksOfBallsAndBullets) {
    global().dish_tags = {{"■■", 1}, {"菌类", 4}};
    int dark = 0;
    const int n = 1000;
    for (int i = 0; i < n; ++i) {
        IngredientPiece* p = add(i % 2 ? Kind::Ball : Kind::Bullet);
        EXPECT_NEAR(p->image->size.x, (i % 2 ? 34 : 24) * 1.2f, 1e-3);  // picture and hit area grow together
        EXPECT_NEAR(p->hit_area->shapes[0].radius, (i % 2 ? 15 : 9) * 1.2f, 1e-3);
        if (p->dark) {
            ++dark;
            frame();
            EXPECT_LT(p->image->tint.r, 0.2f);  // drawn black, never tinted
            EXPECT_NE(p->find("dark"), nullptr);
        }
        p->free();
    }
    // Over 1000 pieces the share strays by about 0.013 as a standard deviation, so 0.04 is some
    // three of them.
    EXPECT_NEAR(double(dark) / n, 0.2, 0.04);
}

// The mark is a child of the piece, so its own turn must cancel those above it. A cooked line
// undoes layer and piece, -0.7 - 1.57; the other cases undo the layer alone. Mirroring reverses
// the sense of a turn inside the piece, so there the sign becomes positive.
TEST_F(PiecesTest, ResultMarksReadUprightInTheTurningPot) {
    const float layer = 0.7f, own = eng::PI / 2;
    struct Case {
        Kind kind;
        bool burnt;
        float mark;  // the mark's turn inside the piece
        bool mirrored = false;
    };
    for (Case c : {Case{Kind::Veg, false, -layer}, Case{Kind::Veg, true, -layer}, Case{Kind::Line, false, -layer - own},
                   Case{Kind::Line, true, -layer}, Case{Kind::Line, false, layer + own, true}}) {
        director->pot_layer->rotation = layer;
        IngredientPiece* p = add_ready(c.kind);
        p->rotation = own;
        if (c.mirrored) p->scale.x = -1;
        if (c.burnt) p->burn();
        else p->cooked();
        frame();
        EXPECT_NEAR(p->mark->rotation, c.mark, 1e-5) << name_of(c.kind) << (c.burnt ? " burnt" : " cooked");
        if (c.kind == Kind::Line && !c.burnt) {
            // A line's cooked mark reads upright and unflipped on screen, mirrored or not.
            eng::Transform2D xf = p->mark->child(0)->global_transform();
            EXPECT_NEAR(xf.rotation(), 0, 1e-4);
            // The cross product of the two axes turns negative when one is flipped, so this
            // catches a mirrored mark that the rotation check alone could miss.
            EXPECT_GT(xf.x.cross(xf.y), 0);
        }
    }
}

}  // namespace
