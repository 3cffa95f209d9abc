/*
 * Checks every wave kind of the director against written tables: when each piece comes, in which
 * layer, where, how it is turned and how it is launched. Tests make a fresh pot with fixed answers
 * to the random picks, place the foxfire, play one wave through the recorder and compare the
 * pieces in order with a list built for that pot size. That order matters, since a new pot brings
 * a new director with its own bags, hooks and cursors. Further tests cover jitter, uneven frame
 * times, bags shared by two kinds and a battle that ends mid-wave.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle.hpp"
#include "battle/ingredient_piece.hpp"
#include "battle/wave_director.hpp"
#include "tests/battle/battle_fixture.hpp"
#include "tests/battle/wave_recorder.hpp"

using namespace ff;
using eng::Vec2;

namespace {

using test::Layer;
using test::Spawn;

float rad(float d) { return d * eng::PI / 180; }
// The turn of a piece that faces outward on the round pot: a quarter past its angle from the
// centre, so a piece at (55, -55), at -45 degrees, is turned 45.
float out(Vec2 p) { return p.angle() + eng::PI / 2; }

Spawn veg(double t, Vec2 at, float rot = 0) { return {.time = t, .layer = Layer::pot, .at = at, .rotation = rot}; }
// Lines land in the pot layer like veg pieces, so they are compared by turn and mirroring and not
// by launch.
Spawn line(double t, Vec2 at, float rot = 0, bool mirrored = false) {
    return {.time = t, .layer = Layer::pot, .at = at, .rotation = rot, .mirrored = mirrored};
}
Spawn bullet(double t, Vec2 at, double w, double life, double v, Vec2 d) {
    return {.time = t, .layer = Layer::bullet, .at = at, .launch = {w, life, v, d}};
}
// The velocity goes in the launch direction and the other three values stay 0. They are compared
// too, so a ball recorded with a wait, life or speed would fail.
Spawn ball(double t, Vec2 at, Vec2 vel) {
    return {.time = t, .layer = Layer::ball, .at = at, .launch = {0, 0, 0, vel}};
}

struct WavesTest : test::WaveRecorder {
    // Plays one wave with `variant` on top of its bag, recording every piece, in frames
    // of `dt` seconds.
    void play(const std::string& kind, int pot, int variant, double seconds = 9, double dt = FRAME) {
        director->type = pot;
        // All four bags get the same order, so the kind played does not matter here. The cursors
        // are not touched: call pot_at() first, whose new director starts them at 0.
        std::vector<int> bag{variant, (variant + 1) % 3, (variant + 2) % 3};
        for (auto* b : {&director->attack_array_veg, &director->attack_array_bullet, &director->attack_array_ball,
                        &director->attack_array_line})
            *b = bag;
        record(kind, seconds, dt);
    }
};

void expect_same(const std::vector<Spawn>& got, const std::vector<Spawn>& want) {
    // Stops this helper before the loop could index past the shorter list; the calling test itself
    // goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const Spawn &g = got[i], &w = want[i];
        SCOPED_TRACE("piece " + std::to_string(i) + " (" + layer_name(w.layer) + ")");
        EXPECT_EQ(g.layer, w.layer);
        // A step comes on the first frame at or after its due time, so a frame and a half leaves
        // room for that and for rounding.
        EXPECT_NEAR(g.time, w.time, 1.5 / 60);
        EXPECT_NEAR(g.at.x, w.at.x, 1e-3);
        EXPECT_NEAR(g.at.y, w.at.y, 1e-3);
        if (w.layer == Layer::pot) {
            // Angles a full turn apart are the same pose, so the difference is first brought into
            // the range of half a turn either way.
            EXPECT_NEAR(std::remainder(g.rotation - w.rotation, 2 * eng::PI), 0, 1e-4);
            EXPECT_EQ(g.mirrored, w.mirrored);
        } else {
            // Outside the pot layer the launch is what counts; the turn and mirroring of bullets
            // and balls are not compared.
            EXPECT_NEAR(g.launch.wait, w.launch.wait, 1e-6);
            EXPECT_NEAR(g.launch.life, w.launch.life, 1e-6);
            EXPECT_NEAR(g.launch.speed, w.launch.speed, 1e-6);
            EXPECT_NEAR(g.launch.dir.x, w.launch.dir.x, 1e-4);
            EXPECT_NEAR(g.launch.dir.y, w.launch.dir.y, 1e-4);
        }
    }
}

struct Row {
    std::string kind;
    int pot;  // 0: the same on every pot shape
    int variant;
    // The recorder lowers the answer to n - 1 when a pick has fewer choices, and repeats it for
    // every later pick of the wave.
    int choice;  // what every random pick answers
    Vec2 fox;    // the foxfire's offset from the pot centre
    // The pieces expected at pot size s with no jitter.
    std::function<std::vector<Spawn>(float s, Vec2 fox)> want;
};

// A pick that always answers 0 shuffles 0, 1, 2, 3 into 1, 2, 3, 0.
constexpr int shuffled_by_zero[3] = {1, 2, 3};
// The picks number the sides 0 up, 1 down, 2 right, 3 left, so the shuffled 1, 2, 3 become these
// three. y grows downward.
const Vec2 sides_by_zero[3] = {{0, 1}, {1, 0}, {-1, 0}};  // down, right, left

std::vector<Spawn> veg2_corners(float s) {
    std::vector<Spawn> w;
    for (int g = 0; g < 3; ++g) {
        // Bit 0 of the corner picks the side in x and bit 1 the side in y: corner 1 is (60, -60).
        // The group fills that corner and its two neighbours and leaves the opposite one, here
        // (-60, 60), empty.
        int c = shuffled_by_zero[g];
        float x = (c & 1) ? 1.f : -1.f, y = (c & 2) ? 1.f : -1.f;
        for (Vec2 p : {Vec2{60 * x, 60 * y}, Vec2{-60 * x, 60 * y}, Vec2{60 * x, -60 * y}})
            w.push_back(veg(2.5 * g, p * s));
    }
    return w;
}

std::vector<Spawn> veg2_lines(float s, float x, float y) {
    std::vector<Spawn> w;
    // x and y are opposite signs, so one factor is 0 and the other 70. With 1 and -1 the wave
    // opens with a level row at 70, 0 and -70, drops the two diagonals and closes at 6 s with an
    // upright row; with the signs swapped the two rows trade places.
    for (Vec2 p : {Vec2{(x + 1) * 35, (y + 1) * 35}, Vec2{}, Vec2{-(x + 1) * 35, -(y + 1) * 35}})
        w.push_back(veg(0, p * s));
    for (Vec2 p : {Vec2{55 * x, 55 * y}, Vec2{-55 * x, -55 * y}}) w.push_back(veg(2, p * s, out(p)));
    for (Vec2 p : {Vec2{55 * x, -55 * y}, Vec2{-55 * x, 55 * y}}) w.push_back(veg(4, p * s, out(p)));
    for (Vec2 p : {Vec2{(y + 1) * 35, (x + 1) * 35}, Vec2{}, Vec2{-(y + 1) * 35, -(x + 1) * 35}})
        w.push_back(veg(6, p * s));
    return w;
}

std::vector<Spawn> aimed_veg(int n, double gap, Vec2 at, float rot) {
    std::vector<Spawn> w;
    // One spot serves for all the pieces because the foxfire stands still in these rows.
    for (int i = 0; i < n; ++i) w.push_back(veg(gap * i, at, rot));
    return w;
}

std::vector<Spawn> bullet_round(float s, int r) {
    std::vector<Spawn> w;
    // Thirteen bullets 30 degrees apart make a full circle, the last starting where the first did.
    for (int i = 0; i < 13; ++i) {
        Vec2 radial = Vec2::from_angle(rad(-90 + 30.f * i));
        // The added 100 lies at right angles to the bullet's path, so each one passes 100 to the
        // side of the centre; r = 1 moves it to the other side. Bullet 0 with r = 0 starts at
        // (100, -200) and flies straight down.
        Vec2 at = (radial * 200.f + Vec2::from_angle(rad(30.f * i + 180.f * r)) * 100.f) * s;
        w.push_back(bullet(0.5 * i, at, 0.5, 3.5, 300, -radial));
    }
    return w;
}

std::vector<Spawn> bullet2_spiral(float s) {
    std::vector<Spawn> w;
    for (int i = 0; i < 20; ++i) {
        // Same turning start as the round above but with no sideways shift, so these fly through
        // the centre. Twenty bullets go round once and then eight steps more.
        Vec2 radial = Vec2::from_angle(rad(-90 + 30.f * i));
        w.push_back(bullet(0.2 * i, radial * 200.f * s, 0.5, 5, 200, -radial));
    }
    return w;
}

// A wavy column entering from side f, bullet i off its middle line by amp × sin(step × i).
std::vector<Spawn> wavy(float s, Vec2 f, int n, double gap, float step_deg, float amp, double life, double v) {
    std::vector<Spawn> w;
    for (int i = 0; i < n; ++i) {
        // At a step of 45 degrees bullet 2 is at the crest, with k equal to the full amplitude.
        float k = amp * std::sin(rad(step_deg * i));
        // f also turns the wave across the path. From the top, f = (0, -1) puts the bullet at (-k,
        // -200); from the right it is at (200, k) and from the left at (-200, -k), so the sign of
        // the wave depends on the side.
        w.push_back(bullet(gap * i, Vec2{200 * f.x + k * f.y, 200 * f.y + k * f.x} * s, 0.5, life, v, -f));
    }
    return w;
}

std::vector<Spawn> volleys(float s, Vec2 fox, Vec2 c, int n, int per, double period, double gap) {
    std::vector<Spawn> w;
    for (int v = 0; v < n; ++v)
        for (int j = 0; j < per; ++j) {
            // The start point grows with the pot but the foxfire's offset does not, so the aim has
            // to be worked out from the scaled point. c is a corner or a side and is not
            // normalized: (1, -1) means (200, -200).
            Vec2 at = c * 200.f * s;
            w.push_back(bullet(period * v + gap * j, at, 0.5, 3.5, 300, (fox - at).normalized()));
        }
    return w;
}

std::vector<Spawn> fans(float s, int per, float spread, double period, double w0) {
    std::vector<Spawn> w;
    for (int f = 0; f < 3; ++f)
        for (int j = 0; j < per; ++j) {
            // The bullets are 22.5 degrees apart, so the spread must be 22.5 * (per - 1) to centre
            // the fan on its side: 90 for 5 bullets, 180 for 9.
            Vec2 at = Vec2::from_angle(sides_by_zero[f].angle() + rad(-spread / 2 + 22.5f * j)) * 200.f * s;
            // Each bullet is placed 0.1 s after the one before and waits 0.1 s less, so the whole
            // fan lets go at once: 0 + 0.5 for the first and 0.4 + 0.1 for the fifth.
            w.push_back(bullet(period * f + 0.1 * j, at, w0 - 0.1 * j, 3.5, 175, -at.normalized()));
        }
    return w;
}

// Each group fires its row from the right end, then the mirrored row from the left.
std::vector<Spawn> rows(float s, int groups, std::vector<float> right_ys) {
    std::vector<Spawn> w;
    for (int g = 0; g < groups; ++g) {
        for (float y : right_ys) w.push_back(bullet(g, Vec2{200, y} * s, 0.5, 3.5, 200, {-1, 0}));
        // The left row is the right one turned half round: y = -80 on the right becomes 80 on the
        // left. Both are placed in the same step, and the groups follow a second apart.
        for (float y : right_ys) w.push_back(bullet(g, Vec2{-200, -y} * s, 0.5, 3.5, 200, {1, 0}));
    }
    return w;
}

// Near enough to the centre that no pot shape has to hold it back.
const Vec2 fox0{30, -20};
// Outside the veg2 limits of pots 1 and 2 even at size 1.2, so the aimed rows show the clamp at
// both cookware levels.
const Vec2 far_fox{100, 80};

const std::vector<Row>& rows_table() {
    // Built once, on the first call. The pot size is not known yet at that point, so each row
    // keeps a function and not a finished list.
    static const std::vector<Row> t = {
        // ---- "veg2" ----
        {"veg2", 1, 0, 0, fox0, [](float s, Vec2) { return veg2_corners(s); }},
        {"veg2", 1, 1, 0, fox0,
         [](float s, Vec2) {
             // Four pieces near the rim come first. Three seconds later one diagonal gets an outer
             // pair at 60 and the other an inner pair at 30; the pick decides which is which, as
             // the next row shows with answer 1.
             return std::vector<Spawn>{veg(0, Vec2{-12, -60} * s), veg(0, Vec2{12, 60} * s),  veg(0, Vec2{-60, 12} * s),
                                       veg(0, Vec2{60, -12} * s),  veg(3, Vec2{60, -60} * s), veg(3, Vec2{-60, 60} * s),
                                       veg(3, Vec2{-30, -30} * s), veg(3, Vec2{30, 30} * s)};
         }},
        {"veg2", 1, 1, 1, fox0,
         [](float s, Vec2) {
             return std::vector<Spawn>{veg(0, Vec2{-12, -60} * s), veg(0, Vec2{12, 60} * s),  veg(0, Vec2{-60, 12} * s),
                                       veg(0, Vec2{60, -12} * s),  veg(3, Vec2{30, -30} * s), veg(3, Vec2{-30, 30} * s),
                                       veg(3, Vec2{-60, -60} * s), veg(3, Vec2{60, 60} * s)};
         }},
        {"veg2", 1, 2, 0, far_fox,
         [](float s, Vec2) {
             // The limit grows with the pot, to 65 * 1.2 = 78 at cookware 3, which is still inside
             // the foxfire's 80, so both axes stay pinned.
             return aimed_veg(6, 1.2, Vec2{65, 65} * s, 0);
         }},
        {"veg2", 2, 0, 0, fox0, [](float s, Vec2) { return veg2_lines(s, 1, -1); }},
        {"veg2", 2, 0, 1, fox0, [](float s, Vec2) { return veg2_lines(s, -1, 1); }},
        {"veg2", 2, 1, 0, fox0,
         [](float s, Vec2) {
             std::vector<Spawn> w;
             // Same layout as the square pot in outline, but turned outward, and the second step
             // is an inner ring of four whatever the pick.
             for (Vec2 p : {Vec2{-14, -70}, Vec2{14, 70}, Vec2{-70, 14}, Vec2{70, -14}})
                 w.push_back(veg(0, p * s, out(p)));
             for (Vec2 p : {Vec2{30, -30}, Vec2{-30, 30}, Vec2{-30, -30}, Vec2{30, 30}})
                 w.push_back(veg(3, p * s, out(p)));
             return w;
         }},
        {"veg2", 2, 2, 0, far_fox,
         [](float s, Vec2 f) { return aimed_veg(6, 1.2, f.normalized() * 70.f * s, out(f)); }},
        {"veg2", 3, 0, 0, fox0,
         [](float s, Vec2) {
             std::vector<Spawn> w;
             for (int g = 0; g < 3; ++g)
                 for (float x : {-30.f, 30.f, 90.f}) w.push_back(veg(2.5 * g, Vec2{x, 0} * s));
             return w;
         }},
        {"veg2", 3, 0, 3, fox0,
         [](float s, Vec2) {
             std::vector<Spawn> w;
             for (int g = 0; g < 3; ++g)
                 for (float x : {-90.f, -30.f, 30.f}) w.push_back(veg(2.5 * g, Vec2{x, 0} * s));
             return w;
         }},
        {"veg2", 3, 1, 0, fox0,
         [](float s, Vec2) {
             // The first five pieces come 0.5 s apart and the last three 0.75 s apart, running
             // along the lower edge to the right and back along the upper one.
             const double t[8] = {0, 0.5, 1, 1.5, 2, 2.75, 3.5, 4.25};
             const Vec2 p[8] = {{-90, 35}, {-30, 35}, {30, 35}, {90, 35}, {90, -35}, {30, -35}, {-30, -35}, {-90, -35}};
             std::vector<Spawn> w;
             for (int i = 0; i < 8; ++i) w.push_back(veg(t[i], p[i] * s));
             return w;
         }},
        {"veg2",
         3,
         2,
         0,
         {130, 80},
         [](float s, Vec2) {
             // The veg2 limit on this pot is 95 by 40, wider than the 85 by 30 of "veg". The
             // foxfire at (130, 80) is beyond it at size 1.2 as well, where it is 114 by 48.
             return aimed_veg(6, 1.2, Vec2{95, 40} * s, 0);
         }},
        // ---- "bullet" ----
        {"bullet", 1, 0, 0, fox0, [](float s, Vec2) { return bullet_round(s, 0); }},
        {"bullet", 1, 0, 1, fox0, [](float s, Vec2) { return bullet_round(s, 1); }},
        {"bullet", 1, 1, 0, fox0,
         [](float s, Vec2) {
             // Answer 0 sends the column in from the top, and answer 2 in the next row from the
             // right.
             return wavy(s, {0, -1}, 13, 0.5, 45, 90, 3.5, 300);
         }},
        {"bullet", 1, 1, 2, fox0,
         [](float s, Vec2) {
             return wavy(s, {1, 0}, 13, 0.5, 45, 90, 3.5, 300);
         }},
        {"bullet", 1, 2, 0, fox0,
         [](float s, Vec2 f) {
             return volleys(s, f, {1, -1}, 4, 3, 1.5, 0.2);
         }},
        {"bullet", 1, 2, 1, fox0,
         [](float s, Vec2 f) {
             return volleys(s, f, {-1, -1}, 4, 3, 1.5, 0.2);
         }},
        {"bullet", 2, 0, 0, fox0, [](float s, Vec2) { return bullet_round(s, 0); }},
        {"bullet", 2, 1, 0, fox0, [](float s, Vec2) { return fans(s, 5, 90, 2, 0.5); }},
        {"bullet", 2, 2, 0, fox0,
         [](float s, Vec2 f) {
             return volleys(s, f, {1, 0}, 4, 3, 1.5, 0.2);
         }},
        {"bullet", 2, 2, 1, fox0,
         [](float s, Vec2 f) {
             return volleys(s, f, {-1, 0}, 4, 3, 1.5, 0.2);
         }},
        {"bullet", 3, 0, 0, fox0,
         [](float s, Vec2) {
             return rows(s, 2, {-80, -50, -20});
         }},
        {"bullet", 3, 1, 0, fox0,
         [](float s, Vec2) {
             return wavy(s, {1, 0}, 13, 0.5, 45, 80, 3.5, 300);
         }},
        // From the left the wave keeps its shape: y does not flip with the side as on pot 1.
        {"bullet", 3, 1, 1, fox0,
         [](float s, Vec2) {
             // The negative amplitude cancels the flip that wavy() gives the left side: bullet 2
             // has k = -80 and so lands at y = 80, as it does from the right.
             return wavy(s, {-1, 0}, 13, 0.5, 45, -80, 3.5, 300);
         }},
        {"bullet", 3, 2, 0, fox0,
         [](float s, Vec2 f) {
             return volleys(s, f, {1, -1}, 4, 3, 1.5, 0.2);
         }},
        // ---- "bullet2" ----
        {"bullet2", 1, 0, 0, fox0, [](float s, Vec2) { return bullet2_spiral(s); }},
        {"bullet2", 1, 1, 0, fox0,
         [](float s, Vec2) {
             // A step of 30 degrees takes twelve bullets per full wave, against eight in the
             // "bullet" rows.
             return wavy(s, {0, -1}, 20, 0.3, 30, 90, 4.5, 250);
         }},
        {"bullet2", 1, 1, 3, fox0,
         [](float s, Vec2) {
             return wavy(s, {-1, 0}, 20, 0.3, 30, 90, 4.5, 250);
         }},
        {"bullet2", 1, 2, 0, fox0,
         [](float s, Vec2 f) {
             return volleys(s, f, {1, -1}, 3, 6, 2.6, 0.1);
         }},
        {"bullet2", 2, 0, 0, fox0, [](float s, Vec2) { return bullet2_spiral(s); }},
        {"bullet2", 2, 1, 0, fox0, [](float s, Vec2) { return fans(s, 9, 180, 1.9, 1.0); }},
        {"bullet2", 2, 2, 0, fox0,
         [](float s, Vec2 f) {
             return volleys(s, f, {1, 0}, 3, 6, 2.6, 0.1);
         }},
        {"bullet2", 3, 0, 0, fox0,
         [](float s, Vec2) {
             // Same rows as for "bullet", but with three groups and a spacing of 60 in place of
             // 30.
             return rows(s, 3, {-80, -20, 40});
         }},
        {"bullet2", 3, 1, 0, fox0,
         [](float s, Vec2) {
             return wavy(s, {1, 0}, 20, 0.2, 30, 80, 3.5, 250);
         }},
        {"bullet2", 3, 2, 0, fox0,
         [](float s, Vec2 f) {
             return volleys(s, f, {1, -1}, 3, 6, 2.6, 0.1);
         }},
        // ---- "ball" and "ball0": never scaled, the same on every pot ----
        {"ball", 0, 0, 0, fox0,
         [](float, Vec2) {
             std::vector<Spawn> w;
             const double t[6] = {0, 0.5, 1, 3, 3.5, 4};
             // The second run of three mirrors the first: -135, -15, 105 and then 135, 15, -105.
             const float x[6] = {-135, -15, 105, 135, 15, -105};
             for (int i = 0; i < 6; ++i) w.push_back(ball(t[i], {x[i], 250}, {0, -500}));
             return w;
         }},
        {"ball", 0, 1, 20, fox0,
         [](float, Vec2) {
             // The pick is added to the upward speed of -500, so answer 20 gives -480; the "ball0"
             // row with answer 7 gives -493.
             std::vector<Spawn> w;
             for (int g = 0; g < 3; ++g)
                 for (float x : {60.f, 120.f}) w.push_back(ball(2.5 * g, {x, 250}, {0, -480}));
             return w;
         }},
        {"ball",
         0,
         1,
         0,
         {0, 0},  // the foxfire at the centre counts as right of it
         [](float, Vec2) {
             std::vector<Spawn> w;
             for (int g = 0; g < 3; ++g)
                 for (float x : {60.f, 120.f}) w.push_back(ball(2.5 * g, {x, 250}, {0, -500}));
             return w;
         }},
        {"ball",
         0,
         2,
         0,
         {-30, 0},
         [](float, Vec2) {
             std::vector<Spawn> w;
             // The foxfire is left of the centre, so the balls come from the far right and fly
             // left, their sideways speed rising by 25 a ball from 75 to 175.
             for (int i = 0; i < 5; ++i) w.push_back(ball(i, {300, 250}, {-(50 + 25.f * (i + 1)), -500}));
             return w;
         }},
        {"ball0", 0, 0, 0, fox0,
         [](float, Vec2) {
             // Two pairs, the second mirroring the first in x, against the two runs of three that
             // "ball" plays.
             return std::vector<Spawn>{ball(0, {-135, 250}, {0, -500}), ball(0.5, {45, 250}, {0, -500}),
                                       ball(3, {135, 250}, {0, -500}), ball(3.5, {-45, 250}, {0, -500})};
         }},
        {"ball0",
         0,
         1,
         7,
         {-30, 0},
         [](float, Vec2) {
             std::vector<Spawn> w;
             for (int i = 0; i < 3; ++i) w.push_back(ball(2.5 * i, {-150, 250}, {0, -493}));
             return w;
         }},
        {"ball0", 0, 2, 0, fox0,
         [](float, Vec2) {
             std::vector<Spawn> w;
             // Here the foxfire is on the right and the balls come from the left, at 87.5, 112.5
             // and 137.5.
             for (int i = 0; i < 3; ++i) w.push_back(ball(i, {-300, 250}, {87.5f + 25.f * i, -500}));
             return w;
         }},
        // ---- "line" ----
        {"line", 1, 0, 0, fox0,
         [](float, Vec2 f) {
             // A level line through the foxfire's height, then half a second later an upright one
             // through its x. The offset is inside the limits, so the pot size plays no part.
             return std::vector<Spawn>{line(0, {0, f.y}), line(0.5, {f.x, 0}, eng::PI / 2)};
         }},
        {"line",
         1,
         0,
         0,
         {-100, 80},
         [](float s, Vec2) {
             // Both axes are pinned at 65 times the size. At cookware 3 that is 78, which the
             // foxfire's 80 still exceeds.
             return std::vector<Spawn>{line(0, {0, 65 * s}), line(0.5, {-65 * s, 0}, eng::PI / 2)};
         }},
        {"line", 1, 1, 0, fox0,  // up
         [](float s, Vec2) {
             return std::vector<Spawn>{line(0, {0, -30 * s}), line(0, {0, -90 * s}, 0, true)};
         }},
        {"line", 1, 1, 2, fox0,  // right: turned
         [](float s, Vec2) {
             // The side picked up or down leaves the lines level and left or right turns them a
             // quarter. The second line of the pair is the mirrored one.
             return std::vector<Spawn>{line(0, {30 * s, 0}, eng::PI / 2), line(0, {90 * s, 0}, eng::PI / 2, true)};
         }},
        {"line", 1, 2, 0, fox0,
         [](float, Vec2) {
             return std::vector<Spawn>{line(0, {0, -15}), line(0, {0, 15}, 0, true)};
         }},
        // A pot value other than 2 or 3 plays the square pot's patterns.
        {"line", 7, 2, 0, fox0,
         [](float, Vec2) {
             return std::vector<Spawn>{line(0, {0, -15}), line(0, {0, 15}, 0, true)};
         }},
        {"line", 1, 2, 3, fox0,
         [](float, Vec2) {
             return std::vector<Spawn>{line(0, {-15, 0}, eng::PI / 2), line(0, {15, 0}, eng::PI / 2, true)};
         }},
        {"line", 2, 0, 0, fox0,
         [](float s, Vec2 f) {
             Vec2 u = f.normalized();
             // The lines lie 25 from the centre towards the foxfire, turned half round from its
             // direction, and the same line comes again after 2 s because the foxfire has not
             // moved.
             return std::vector<Spawn>{line(0, u * 25.f * s, eng::PI + u.angle()),
                                       line(2, u * 25.f * s, eng::PI + u.angle())};
         }},
        {"line",
         2,
         0,
         0,
         {0, 0},
         [](float, Vec2) {
             // A foxfire right on the centre has no direction: the line stays at the centre and
             // its angle counts as 0, which leaves the half turn.
             return std::vector<Spawn>{line(0, {0, 0}, eng::PI), line(2, {0, 0}, eng::PI)};
         }},
        {"line", 2, 1, 1, fox0,  // down
         [](float s, Vec2) {
             return std::vector<Spawn>{line(0, {0, 60 * s}), line(0, {0, 90 * s}, 0, true)};
         }},
        {"line", 2, 2, 0, fox0,  // up: slid left and right
         [](float, Vec2) {
             return std::vector<Spawn>{line(0, {-50, -10}), line(0, {50, 10}, 0, true)};
         }},
        {"line", 2, 2, 2, fox0,  // right: turned, slid up and down
         [](float, Vec2) {
             // This is the layout for up turned a quarter: (-50, -10) becomes (10, -50) and (50,
             // 10) becomes (-10, 50).
             return std::vector<Spawn>{line(0, {10, -50}, eng::PI / 2), line(0, {-10, 50}, eng::PI / 2, true)};
         }},
        {"line", 3, 0, 0, fox0,
         [](float, Vec2) {
             return std::vector<Spawn>{line(0, {-60, -10}), line(0, {60, 10}, 0, true)};
         }},
        {"line", 3, 1, 1, fox0,
         [](float, Vec2) {
             // The pick swaps which line is higher: answer 0 puts the left one at -10 and answer 1
             // at 10.
             return std::vector<Spawn>{line(0, {-60, 10}), line(0, {60, -10}, 0, true)};
         }},
        {"line", 3, 2, 0, far_fox,
         [](float, Vec2) { return std::vector<Spawn>{line(0, {-60, -10}), line(0, {60, 10}, 0, true)}; }},
    };
    return t;
}

// Every row at cookware 1 and 3: scaled rows grow with the pot, the others stay put.
TEST_F(WavesTest, EveryChoreographyMatchesItsTable) {
    for (const Row& r : rows_table()) {
        for (int pot : r.pot == 0 ? std::vector<int>{1, 2, 3} : std::vector<int>{r.pot}) {
            for (int level : {1, 3}) {
                SCOPED_TRACE(r.kind + " pot " + std::to_string(pot) + " variant " + std::to_string(r.variant) +
                             " pick " + std::to_string(r.choice) + " cookware " + std::to_string(level));
                pot_at(level, r.choice);
                // Placed after pot_at() and before play(), since an aimed first step reads the
                // foxfire as soon as the wave starts.
                fox->position = director->position + r.fox;
                play(r.kind, pot, r.variant);
                expect_same(got, r.want(float(director->playground_size), r.fox));
            }
        }
    }
}

// Every jitter at its largest: each row's amplitudes, and that they grow with the pot
// while the spread of an aim at the foxfire does not.
TEST_F(WavesTest, JitterAmplitudesOfEachRow) {
    struct Case {
        const char* kind;
        int pot, variant;
        Vec2 base, jitter;  // the first piece: base + J on each axis, both scaled
        Vec2 aim;           // for aimed bullets, the spread added to the foxfire's spot
    };
    const Case cases[] = {
        {"veg2", 1, 0, {60, -60}, {5, 5}, {}},  // the first corner of the shuffle
        {"veg2", 2, 0, {70, 0}, {5, 5}, {}},
        {"veg2", 3, 0, {-30, 0}, {5, 30}, {}},  // column -90 is the empty one
        {"bullet", 1, 1, {0, -200}, {5, 5}, {}},
        {"bullet", 1, 2, {200, -200}, {20, 20}, {100, 100}},
        {"bullet", 2, 2, {200, 0}, {20, 20}, {100, 100}},
        {"bullet", 3, 0, {200, -80}, {5, 5}, {}},
        {"bullet2", 1, 0, {0, -200}, {5, 5}, {}},
        {"bullet2", 1, 2, {200, -200}, {50, 50}, {150, 150}},
        {"bullet2", 3, 1, {200, 0}, {5, 5}, {}},
    };
    for (int level : {1, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + " pot " + std::to_string(c.pot) + " variant " +
                         std::to_string(c.variant) + " cookware " + std::to_string(level));
            pot_at(level, 0);
            // Returns the amplitude itself, the top of the range, so every J becomes an exact
            // number that can be checked.
            director->jitter = [](double a) { return a; };
            fox->position = director->position + fox0;
            // Three frames are enough, since only the first piece is looked at.
            play(c.kind, c.pot, c.variant, 0.05);
            ASSERT_FALSE(got.empty());
            // For the first veg2 row this is (65, -55) at cookware 1 and (78, -66) at cookware 3.
            Vec2 want = (c.base + c.jitter) * float(director->playground_size);
            EXPECT_NEAR(got[0].at.x, want.x, 1e-3);
            EXPECT_NEAR(got[0].at.y, want.y, 1e-3);
            // A zero aim marks a row whose bullets do not follow the foxfire, so there is no
            // direction to check.
            if (c.aim.x != 0) {
                // The spread is added unscaled while the start point is scaled. For "bullet" on
                // pot 1 at cookware 3 the start is (264, -216) and the target (130, 80), so the
                // direction is that of (-134, 296).
                Vec2 d = (fox0 + c.aim - want).normalized();
                EXPECT_NEAR(got[0].launch.dir.x, d.x, 1e-4);
                EXPECT_NEAR(got[0].launch.dir.y, d.y, 1e-4);
            }
        }
        // Aimed pieces: only the jitter is scaled, not the foxfire's offset.
        pot_at(level, 0);
        director->jitter = [](double a) { return a; };
        fox->position = director->position + fox0;
        play("line", 1, 0, 0.05);
        ASSERT_EQ(got.size(), 1u);
        // At cookware 3 this is -20 + 6 = -14; if the foxfire's offset were scaled too it would be
        // -18.
        EXPECT_NEAR(got[0].at.y, fox0.y + 5 * float(director->playground_size), 1e-3);
    }
}

// The times count from the wave's start: frames that do not divide the gaps hold each
// piece back by less than a frame, and the delays do not add up along the wave.
TEST_F(WavesTest, UnevenFramesKeepTheTableTimes) {
    // The gap of 0.2 is not a whole number of these frames: a piece due at 0.2 comes at 0.21. Were
    // each wait counted from the last piece, the twentieth would be 0.19 s late; counted from the
    // start, it is due at 3.8 and comes at 3.815.
    const double dt = 0.035;
    auto every = [](int n, double gap) {
        std::vector<double> t;
        for (int i = 0; i < n; ++i) t.push_back(gap * i);
        return t;
    };
    std::vector<double> fans;
    // Three fans 2 s apart, each of five bullets 0.1 s apart.
    for (double start : {0.0, 2.0, 4.0})
        for (int j = 0; j < 5; ++j) fans.push_back(start + 0.1 * j);
    struct Case {
        const char* kind;
        int pot, variant;
        std::vector<double> times;
    };
    const Case cases[] = {
        {"bullet2", 1, 0, every(20, 0.2)},
        {"bullet", 2, 1, fans},
        {"veg2", 3, 1, {0, 0.5, 1, 1.5, 2, 2.75, 3.5, 4.25}},
        {"ball", 0, 2, every(5, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " pot " + std::to_string(c.pot) + " variant " + std::to_string(c.variant));
        pot_at(1, 0);
        play(c.kind, c.pot, c.variant, 9, dt);
        ASSERT_EQ(got.size(), c.times.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Never early, and less than one frame late; the tiny allowance is for rounding in the
            // sum of gaps.
            EXPECT_GE(got[i].time, c.times[i] - 1e-9) << i;
            EXPECT_LT(got[i].time, c.times[i] + dt) << i;
        }
    }
}

// ---- "veg": its rows checked whole, with no jitter and with the largest ----

// A "veg" piece: its time, its offset before jitter and size, the amplitude of J on
// each axis, and its turn.
struct VegPiece {
    double time;
    Vec2 base, jitter;
    float rotation;
};

TEST_F(WavesTest, VegChoreographiesOfTheThreePots) {
    const float q = eng::PI / 2;
    auto ring = [&](int i) {
        // The five pieces divide the circle evenly, so the last, at 6 s, sits at 288 degrees.
        float a = 2 * eng::PI / 5 * float(i);
        return VegPiece{1.5 * i, Vec2::from_angle(a) * 75.f, {0, 0}, a + q};
    };
    struct Case {
        int pot, variant;
        std::vector<VegPiece> pieces;
    };
    const Case cases[] = {
        {1,
         0,
         {{0, {-60, -60}, {5, 5}, 0},
          {0, {60, 60}, {5, 5}, 0},
          {3, {60, -60}, {5, 5}, 0},
          {3, {-60, 60}, {5, 5}, 0},
          {6, {-60, -60}, {5, 5}, 0},
          {6, {60, 60}, {5, 5}, 0}}},
        {1,
         1,
         {{0, {-60, -60}, {5, 5}, 0},
          {1.5, {60, -60}, {5, 5}, 0},
          {3, {60, 60}, {5, 5}, 0},
          {4.5, {-60, 60}, {5, 5}, 0},
          {6, {-60, -60}, {5, 5}, 0}}},
        {2,
         0,
         {{0, {0, -65}, {5, 5}, 0},
          {0, {65, 0}, {5, 5}, 0},
          {3, {-65, 0}, {5, 5}, 0},
          {3, {0, 65}, {5, 5}, 0},
          {6, {0, -65}, {5, 5}, 0},
          {6, {65, 0}, {5, 5}, 0}}},
        {2, 1, {ring(0), ring(1), ring(2), ring(3), ring(4)}},
        {3,
         0,
         {{0, {-70, 0}, {15, 15}, 0},
          {0, {70, 0}, {15, 15}, 0},
          {3, {-70, 0}, {15, 15}, 0},
          {3, {70, 0}, {15, 15}, 0},
          {6, {-70, 0}, {15, 15}, 0},
          {6, {70, 0}, {15, 15}, 0}}},
        {3,
         1,
         {{0, {-80, 0}, {5, 15}, 0},
          {1.5, {-40, 0}, {5, 15}, 0},
          {3, {0, 0}, {5, 15}, 0},
          {4.5, {40, 0}, {5, 15}, 0},
          {6, {80, 0}, {5, 15}, 0}}},
    };
    // Once with no jitter at cookware 1, once with the largest jitter at cookware 3:
    // the jitter is added before the size, so it grows with the pot too.
    for (auto [level, full_jitter] : {std::pair{1, false}, std::pair{3, true}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("pot " + std::to_string(c.pot) + " variant " + std::to_string(c.variant) + " cookware " +
                         std::to_string(level));
            pot_at(level, 0);
            // Replaced after pot_at(), which makes a new director and so would lose a hook set
            // earlier.
            if (full_jitter) director->jitter = [](double a) { return a; };
            const float s = float(director->playground_size);
            play("veg", c.pot, c.variant, 10);
            std::vector<Spawn> want;
            // Jitter is added before the size is applied, so -60 with 5 becomes -66 at cookware 3.
            for (const VegPiece& p : c.pieces)
                want.push_back(veg(p.time, (p.base + (full_jitter ? p.jitter : Vec2{})) * s, p.rotation));
            expect_same(got, want);
        }
    }
}

TEST_F(WavesTest, AimedVegFollowsTheFoxfireWithinThePot) {
    struct Case {
        int pot;
        Vec2 fox;   // offset from the pot centre
        Vec2 want;  // at cookware 1, no jitter
        float rotation;
    };
    const Case cases[] = {
        {1, {100, -30}, {65, -30}, 0},      {1, {-200, 200}, {-65, 65}, 0},
        {2, {90, 0}, {65, 0}, eng::PI / 2},  // radius 65, turned outward
        {2, {0, -90}, {0, -65}, 0},         {2, {20, 10}, {20, 10}, std::atan2(10.f, 20.f) + eng::PI / 2},
        {3, {0, 50}, {0, 30}, 0},  // pinned to the flat band
        {3, {-120, -10}, {-85, -10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pot " + std::to_string(c.pot));
        pot_at(1, 0);
        fox->position = director->position + c.fox;
        // The last piece is due at 7 s, so 8 s also shows that no seventh follows it.
        play("veg", c.pot, 2, 8);
        std::vector<Spawn> want;
        for (double t : {0, 1, 3, 4, 6, 7}) want.push_back(veg(t, c.want, c.rotation));
        expect_same(got, want);
    }
    // Each step aims where the foxfire is at that moment; only the jitter is scaled.
    pot_at(3, 0);
    director->jitter = [](double a) { return a; };
    fox->position = director->position + Vec2{10, 0};
    director->type = 1;
    // Started by hand, because play() runs the whole wave in one go and the foxfire has to move
    // between two steps.
    director->attack_array_veg = {2, 0, 1};
    director->attack("veg");
    fox->position = director->position + Vec2{-30, 20};
    // Past the second step at 1 s, while the third is not due until 3 s.
    run(1.01);
    ASSERT_EQ(director->pot_layer->child_count(), 2u);
    EXPECT_NEAR(director->pot_layer->child(0)->position.x, 10 + 6, 1e-3);
    EXPECT_NEAR(director->pot_layer->child(1)->position.x, -30 + 6, 1e-3);
    EXPECT_NEAR(director->pot_layer->child(1)->position.y, 20 + 6, 1e-3);
}

TEST_F(WavesTest, PiecesLandTurnedWithTheSpinningPot) {
    pot_at(1, 0);
    director->pot_layer->rotation = eng::PI / 2;
    play("veg", 1, 1, 0.1);
    ASSERT_EQ(got.size(), 1u);
    // The recorder keeps positions as the pot layer sees them, which the turn does not change, so
    // the turned spot is read from global coordinates relative to the pot.
    Vec2 at = director->pot_layer->child(0)->global_position() - director->global_position();
    EXPECT_NEAR(at.x, 60, 1e-3);  // (-60, -60) turned a quarter
    EXPECT_NEAR(at.y, -60, 1e-3);
}

// Kinds that share a bag take turns in its cycle; the line bag is its own.
TEST_F(WavesTest, SharedBagsCycleAcrossTheirKinds) {
    director->create();
    // Pointers to members name the bag and cursor without tying them to one director, since a new
    // one is made for every pot.
    struct Pair {
        const char *a, *b;
        std::vector<int> WaveDirector::*bag;
        int WaveDirector::*cursor;
    };
    const Pair pairs[] = {{"veg", "veg2", &WaveDirector::attack_array_veg, &WaveDirector::next_attack_veg},
                          {"bullet", "bullet2", &WaveDirector::attack_array_bullet, &WaveDirector::next_attack_bullet},
                          {"ball", "ball0", &WaveDirector::attack_array_ball, &WaveDirector::next_attack_ball},
                          {"line", "line", &WaveDirector::attack_array_line, &WaveDirector::next_attack_line}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " and " + p.b);
        for (int pot : {1, 2, 3}) {
            new_director();
            director->create();
            director->type = pot;
            director->attack(p.a);
            director->attack(p.b);
            EXPECT_EQ(director->*p.cursor, 2);
            director->attack(p.a);  // ends the cycle: a fresh shuffle of the same three
            EXPECT_EQ(director->*p.cursor, 0);
            // A copy, so sorting it leaves the director's own order alone.
            auto bag = director->*p.bag;
            std::sort(bag.begin(), bag.end());
            EXPECT_EQ(bag, (std::vector<int>{0, 1, 2}));
            int others = 0;
            // Sums the cursors of the other three bags; a wave that drew from the wrong bag would
            // leave one of them above 0.
            for (int WaveDirector::*c : {&WaveDirector::next_attack_veg, &WaveDirector::next_attack_bullet,
                                         &WaveDirector::next_attack_ball, &WaveDirector::next_attack_line})
                if (c != p.cursor) others += director->*c;
            EXPECT_EQ(others, 0);
        }
    }
}

// Which variant plays is the bag's, whichever kind of the pair asks: a "veg" wave
// on variant 1 then "veg2" gets variant 2 (four pieces, then four more 3 s on).
TEST_F(WavesTest, TheSecondKindOfABagPlaysTheNextVariant) {
    pot_at(1, 0);
    director->type = 1;
    // "veg" takes the 1 and "veg2" the 2, which on this pot is the aimed wave of single pieces 1.2
    // s apart.
    director->attack_array_veg = {1, 2, 0};
    director->attack("veg");
    director->attack("veg2");
    run(0.05);
    // "veg" variant 1 drops one piece, "veg2" variant 2 one aimed piece.
    EXPECT_EQ(director->pot_layer->child_count(), 2u);
    // This makes 3.05 s in all, short of the next steps at 3.6 s for "veg2" and 4.5 s for "veg".
    run(3.0);
    // 1.5 s and 3 s of "veg" 1; 1.2 s and 2.4 s of "veg2" 2.
    EXPECT_EQ(director->pot_layer->child_count(), 6u);
}

struct WaveTickTest : ff::test::BattleFixture {};

// At dish level 2 every kind of the list plays each tick, each drawing from its bag.
TEST_F(WaveTickTest, DishLevelTwoTakesTwoVariantsOfOneBagPerTick) {
    Battle& b = started();
    global().difficulty = 2;
    b.cur_attack_type_list = {"veg", "veg2"};
    // Starts the count from a known place, as the battle may have drawn from the bag already.
    b.director->next_attack_veg = 0;
    b.wave_tick();
    EXPECT_EQ(b.director->next_attack_veg, 2);
    // At level 1 one kind plays per tick. Both kinds in the list use the same bag, so the cursor
    // moves on by one whichever is chosen.
    global().difficulty = 1;
    b.wave_tick();
    EXPECT_EQ(b.director->next_attack_veg, 0);  // one more: the cycle of three is done
}

// The battle ends during a wait: the step right after it still comes, then nothing.
TEST_F(WavesTest, AWaveStopsAtTheFirstWaitAfterTheBattleEnds) {
    struct Case {
        const char* kind;
        int pot, variant;
        size_t before;  // pieces out when the battle ends
        size_t total;   // pieces there will ever be
    };
    const Case cases[] = {
        {"veg", 1, 1, 2, 3},     {"veg", 2, 0, 2, 4},  {"veg", 3, 2, 1, 2},
        {"veg2", 2, 0, 3, 5},    // mid-wave: the next step of two, then stop
        {"veg2", 3, 1, 4, 5},    // the step that ends the quick run
        {"bullet", 1, 2, 3, 4},  // between volleys: the next volley's first bullet only
        {"bullet", 2, 1, 5, 5},  // a fan's last wait, then the wait between fans: nothing more
        {"bullet2", 1, 0, 1, 2}, {"ball", 0, 0, 3, 4}, {"ball0", 0, 2, 1, 2},
        {"line", 1, 0, 1, 2},    {"line", 2, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " pot " + std::to_string(c.pot) + " variant " + std::to_string(c.variant));
        pot_at(1, 0);
        global().fighting = true;
        // The ball rows use 0 for any pot, and the square one stands in for it.
        director->type = c.pot == 0 ? 1 : c.pot;
        for (auto* bag : {&director->attack_array_veg, &director->attack_array_bullet, &director->attack_array_ball,
                          &director->attack_array_line})
            *bag = {c.variant, (c.variant + 1) % 3, (c.variant + 2) % 3};
        // Recorded in two parts, not with play(), because the battle has to end at a chosen piece.
        start(c.kind);
        while (got.size() < c.before) record_frame();
        // Pieces of one step arrive together, so a "before" that falls inside a step would be
        // overshot; it has to be the count at the end of one.
        ASSERT_EQ(got.size(), c.before);
        global().fighting = false;
        // Ten seconds is longer than the waves in this table last, so a wave that kept going would
        // show its extra pieces. The record counts every piece placed, even one that has since
        // left the pot.
        record_until(now + 10);
        EXPECT_EQ(got.size(), c.total);
    }
}

}  // namespace
