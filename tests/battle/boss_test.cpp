#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/big_ingredient_piece.hpp"
#include "battle/boss_figure.hpp"
#include "battle/bullet.hpp"
#include "battle/end_sequence.hpp"
#include "battle/foxfire.hpp"
#include "battle/line_piece.hpp"
#include "battle/piece_layer.hpp"
#include "battle/wave_director.hpp"
#include "catalog/tags.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/canvas.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/cinematic_bars.hpp"
#include "tests/battle/battle_fixture.hpp"
#include "tests/battle/piece_fixture.hpp"
#include "tests/battle/wave_recorder.hpp"

using namespace ff;
using eng::Vec2;

namespace {

constexpr float pi = eng::PI;

using test::Spawn;

struct BossWavesTest : test::WaveRecorder {
    void fresh(int cook_level = 1) {
        global().boss = 1;
        pot_at(cook_level);
    }
    // `variant` next in the boss bag.
    void next_variant(const std::string& kind, int variant) {
        director->attack_array_boss = {variant, (variant + 1) % 4, (variant + 2) % 4, (variant + 3) % 4};
        director->next_attack_boss = kind == "boss2" && variant > 0 ? variant : 0;
        if (kind == "boss2" && variant > 0) director->attack_array_boss = {0, 1, 2, 3};
    }
    // Plays one wave of `kind` with `variant` next in the bag and records every piece.
    std::vector<Spawn> play(const std::string& kind, int variant, double seconds = 10) {
        next_variant(kind, variant);
        record(kind, seconds);
        return got;
    }
};

std::vector<Spawn> only(const std::vector<Spawn>& all, const std::string& kind) {
    std::vector<Spawn> out;
    for (const Spawn& s : all)
        if (s.kind == kind) out.push_back(s);
    return out;
}

void near(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// What a row of the tables says of one piece; unset fields are not checked.
struct Want {
    double t;
    const char* kind;
    const char* layer;
    Vec2 pos;
    double wait = -1, stay = -1;
    float rot = 0;
    bool mirrored = false;
    Vec2 dir{};         // bullets: launch direction
    double lwait = -1;  // bullets: launch wait
};

void check(const Spawn& s, const Want& w, const std::string& what) {
    EXPECT_NEAR(s.time, w.t, 1.5 / 60) << what;
    EXPECT_EQ(s.kind, w.kind) << what;
    EXPECT_STREQ(test::layer_name(s.layer), w.layer) << what;
    near(s.kind == "attack_boss3" ? s.from : s.at, w.pos, what);
    if (w.wait >= 0) {
        EXPECT_NEAR(s.wait, w.wait, 1e-9) << what;
    }
    if (w.stay >= 0) {
        EXPECT_NEAR(s.stay, w.stay, 1e-9) << what;
    }
    EXPECT_NEAR(s.rotation, w.rot, 1e-5) << what;
    EXPECT_EQ(s.mirrored, w.mirrored) << what;
    if (w.lwait >= 0) {
        EXPECT_NEAR(s.launch.wait, w.lwait, 1e-9) << what;
        near(s.launch.dir, w.dir, what);
    }
}

Vec2 unit(Vec2 v) { return v.normalized(); }

TEST_F(BossWavesTest, Boss1VariantsMatchTheirTables) {
    // Variant 0: the figure in the middle, then the twenty-bullet spiral.
    fresh();
    auto v0 = play("boss1", 0);
    ASSERT_EQ(v0.size(), 21u);
    check(v0[0], {0, "attack_boss1", "pot", {0, 0}, 0.8, 5.0}, "v0 figure");
    for (int i = 0; i < 20; ++i) {
        Vec2 r = Vec2::from_angle((-90 + 30.f * i) * pi / 180);
        check(v0[size_t(i) + 1], {0.2 * i, "attack_bullet", "bullet", r * 200.f, -1, -1, 0, false, -r, 0.5},
              "v0 bullet " + std::to_string(i));
        EXPECT_EQ(v0[size_t(i) + 1].launch.life, 5);
        EXPECT_EQ(v0[size_t(i) + 1].launch.speed, 200);
    }

    // Variant 1 from the right each time: figures 1.8 s apart, columns of six.
    fresh();
    picks = {2};
    auto v1 = play("boss1", 1);
    ASSERT_EQ(v1.size(), 21u);
    for (int r = 0; r < 3; ++r) {
        check(v1[size_t(r) * 7], {1.8 * r, "attack_boss1", "bullet", {125, 0}, 0.4, 1.5}, "v1 figure on the rim");
        for (int k = 0; k < 6; ++k)
            check(v1[size_t(r) * 7 + 1 + size_t(k)],
                  {1.8 * r + 0.3 * k, "attack_bullet", "bullet", {200, 0}, -1, -1, 0, false, {-1, 0}, 0.5},
                  "v1 bullet");
    }

    // Variant 2 from the upper right corner, aimed at a foxfire below the centre.
    fresh(3);
    fox->position = {576, 324 + 60};
    auto v2 = play("boss1", 2);
    ASSERT_EQ(v2.size(), 24u);
    for (int r = 0; r < 3; ++r) {
        double t0 = 2.1 * r;
        size_t at = size_t(r) * 8;
        // The figures stand on the rim, which grows with the pot; the bullets are scaled.
        check(v2[at], {t0, "attack_boss1", "bullet", Vec2{1, -1}.normalized() * 150.f, 0, 0.5},
              "v2 first figure on the rim");
        Vec2 b = Vec2{180, -180} * 1.2f;
        for (int k = 0; k < 6; ++k)
            check(v2[at + 1 + size_t(k)],
                  {t0 + 0.1 * k, "attack_bullet", "bullet", b, -1, -1, 0, false, unit(Vec2{0, 60} - b), 0.5},
                  "v2 bullet");
        check(v2[at + 7], {t0 + 0.6, "attack_boss1", "bullet", {0, -150}, 0, 1.3}, "v2 second figure on the rim");
    }
}

TEST_F(BossWavesTest, Boss1LinesCrossTheFoxfiresRowAndColumn) {
    struct Case {
        std::vector<int> picks;  // shuffles {right, down, left, up}
        Vec2 fox;
        Vec2 o[4];
    };
    const Case cases[] = {
        // down, left, up, then right.
        {{0}, {50, 30}, {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}},
        // The fourth axis negative: the foxfire's column is mirrored, 50 right stands at -50.
        {{2, 0}, {50, 0}, {{0, 1}, {0, -1}, {1, 0}, {-1, 0}}},
        // At the centre the first three lines pass through it.
        {{0}, {0, 0}, {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fox.x) + "," + std::to_string(c.fox.y));
        fresh();
        picks = c.picks;
        fox->position = Vec2{576, 324} + c.fox;
        play("boss1", 3);
        ASSERT_EQ(got.size(), 21u);
        for (int n = 0; n < 4; ++n) {
            Vec2 o = c.o[n];
            Vec2 across =
                n < 3 ? Vec2{c.fox.x * std::abs(o.x), c.fox.y * std::abs(o.y)} : Vec2{c.fox.x * o.x, c.fox.y * o.y};
            for (int j = 0; j < 5; ++j) {
                float step = float(n < 3 ? j - 2 : j - 3) * 60;
                check(got[size_t(n * 5 + j)],
                      {0.9 * n + 0.1 * j, "attack_boss1", "pot", across + Vec2{o.y, o.x} * step, 0.5, 0.2},
                      "line " + std::to_string(n) + " figure " + std::to_string(j));
            }
        }
        Vec2 o4 = c.o[3];
        check(got[20],
              {3.2, "attack_boss1", "pot", Vec2{c.fox.x * o4.x, c.fox.y * o4.y} + Vec2{o4.y, o4.x} * 30.f, 0.5, 2.0},
              "last figure");
    }
}

TEST_F(BossWavesTest, Boss2VariantsMatchTheirTables) {
    const float q = pi / 2;
    const double arm_stay = 24.0 - 1.0;  // the head's stay less the arms' warning
    // Variant 0 from the top: four upright arms left and right of the middle (50 unscaled).
    fresh(3);
    auto up = play("boss2", 0, 2);
    auto heads = only(up, "attack_boss2");
    auto arms = only(up, "attack_line");
    ASSERT_EQ(heads.size(), 1u);
    ASSERT_EQ(arms.size(), 4u);
    check(heads[0], {0, "attack_boss2", "backdrop", Vec2{0, -150} * 1.2f, -1, 24.0}, "head");
    const float ys[4] = {25, 45, 65, 85};
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{i % 2 ? 50.f : -50.f, -ys[i] * 1.2f};
        check(arms[size_t(i)], {0, "attack_line", "pot", at, -1, arm_stay, 0, i % 2 == 1}, "up arm");
        EXPECT_EQ(arms[size_t(i)].warn, 1.0);
    }
    // From the right: turned arms along the side.
    fresh();
    picks = {1};
    auto side = play("boss2", 0, 2);
    heads = only(side, "attack_boss2");
    arms = only(side, "attack_line");
    ASSERT_EQ(heads.size(), 1u);
    ASSERT_EQ(arms.size(), 4u);
    check(heads[0], {0, "attack_boss2", "backdrop", {200, 0}, -1, 24.0}, "head");
    const float xs[4] = {40, 70, 100, 130};
    for (int i = 0; i < 4; ++i)
        check(arms[size_t(i)], {0, "attack_line", "pot", {xs[i], 0}, -1, arm_stay, q, i % 2 == 1}, "side arm");

    // Variant 1: slaps at the foxfire's column, kept within 140.
    fresh();
    fox->position = {576 + 200, 324};
    auto slaps = play("boss2", 1);
    const double times[8] = {0, 0.5, 1, 1.5, 4, 4.5, 5, 5.5};
    ASSERT_EQ(slaps.size(), 8u);
    for (int i = 0; i < 8; ++i)
        check(slaps[size_t(i)], {times[i], "attack_line", "pot", {140, 0}, -1, 0.2, q, i % 2 == 1}, "slap");

    // Variant 2: a sweep of four steps of three.
    fresh();
    auto sweep = play("boss2", 2);
    ASSERT_EQ(sweep.size(), 12u);
    for (int i = 0; i < 4; ++i)
        for (int n = 0; n < 3; ++n)
            check(sweep[size_t(i * 3 + n)],
                  {0.6 * i, "attack_line", "pot", {(-5.5f + n + 3.f * i) * 25, 0}, -1, 0.15 + 0.05 * n, -q}, "sweep");

    // Variant 3: the lattice's two forms; rows stand at 85 unscaled.
    fresh(3);
    auto lattice = play("boss2", 3);
    ASSERT_EQ(lattice.size(), 13u + 12u + 13u + 12u);
    const float k = 1.2f;
    std::vector<Want> even;
    for (float x : {-7.f, -6.f, -5.f}) even.push_back({0, "attack_line", "pot", {x * 20 * k, 0}, -1, 0.2, -q, true});
    for (float x : {-1.f, 0.f, 1.f}) even.push_back({0, "attack_line", "pot", {x * 20 * k, 0}, -1, 0.2, -q, false});
    for (float x : {5.f, 6.f, 7.f}) even.push_back({0, "attack_line", "pot", {x * 20 * k, 0}, -1, 0.2, -q, true});
    for (float y : {-2.5f, -1.5f}) even.push_back({0, "attack_line", "pot", {-85, y * 20 * k}, -1, 0.2, 0, false});
    for (float y : {1.5f, 2.5f}) even.push_back({0, "attack_line", "pot", {85, y * 20 * k}, -1, 0.2, 0, true});
    for (size_t i = 0; i < even.size(); ++i) check(lattice[i], even[i], "even step");
    std::vector<Want> odd;
    for (float x : {-4.f, -3.f, -2.f}) odd.push_back({1.5, "attack_line", "pot", {x * 20 * k, 0}, -1, 0.2, -q, true});
    for (float x : {2.f, 3.f, 4.f}) odd.push_back({1.5, "attack_line", "pot", {x * 20 * k, 0}, -1, 0.2, -q, false});
    for (float y : {-4.5f, -3.5f}) odd.push_back({1.5, "attack_line", "pot", {-85, y * 20 * k}, -1, 0.2, 0, false});
    for (float y : {-0.5f, 0.5f}) odd.push_back({1.5, "attack_line", "pot", {85, y * 20 * k}, -1, 0.2, 0, true});
    for (float y : {3.5f, 4.5f}) odd.push_back({1.5, "attack_line", "pot", {-85, y * 20 * k}, -1, 0.2, 0, false});
    for (size_t i = 0; i < odd.size(); ++i) check(lattice[13 + i], odd[i], "odd step");
}

// Boss 3's fish swims the table's trips, held within the ring that the light reaches
// from the square pot's wall (84 out, the foxfire's body 7 in, its light 40 beyond).
Vec2 on_rim(Vec2 p) { return clamp_box(p, 117, 117); }

TEST_F(BossWavesTest, Boss3VariantsMatchTheirTables) {
    // Variant 0 with gap 6: j = 6 and 7 missing, 8 and 9 still fire; the big piece first.
    fresh();
    picks = {4};
    auto walls = play("boss3", 0);
    check(walls[0], {0, "attack_veg_boss_3", "pot", Vec2{-96, -96} * 0.48f}, "big piece");
    auto figs = only(walls, "attack_boss3");
    auto bullets = only(walls, "attack_bullet");
    ASSERT_EQ(figs.size(), 8u);
    ASSERT_EQ(bullets.size(), 64u);
    const int js[8] = {0, 1, 2, 3, 4, 5, 8, 9};
    for (int r = 0; r < 8; ++r) {
        float dir = r % 2 ? 1.f : -1.f;
        check(figs[size_t(r)], {0.7 * r, "attack_boss3", "bullet", on_rim({-150 * dir, -150}), -1, 0.5},
              "sweep figure");
        near(figs[size_t(r)].to, on_rim({150 * dir, -150}), "sweep target");
        for (int b = 0; b < 8; ++b) {
            int j = js[b];
            check(bullets[size_t(r * 8 + b)],
                  {0.7 * r + 0.05 * j,
                   "attack_bullet",
                   "bullet",
                   {-dir * (150 - 30.f * j), -150},
                   -1,
                   -1,
                   0,
                   false,
                   {0, 1},
                   0.5 - 0.05 * j},
                  "wall bullet " + std::to_string(j));
        }
    }

    // Variant 1 downward on the right: bullets every even step, pairs in the second half of eight.
    fresh();
    auto right = play("boss3", 1);
    figs = only(right, "attack_boss3");
    bullets = only(right, "attack_bullet");
    ASSERT_EQ(figs.size(), 1u);
    check(figs[0], {0, "attack_boss3", "bullet", on_rim({250, -100}), -1, 4.0}, "figure");
    near(figs[0].to, on_rim({250, 100}), "target");
    ASSERT_EQ(bullets.size(), 40u);
    size_t b = 0;
    for (int j = 0; j < 40; ++j) {
        int n = (j % 8 >= 4) + (j % 2 == 0);
        Vec2 at{250, -100 + 5.f * j};
        for (int i = 0; i < n; ++i, ++b)
            check(bullets[b], {0.1 * j, "attack_bullet", "bullet", at, -1, -1, 0, false, unit(-at), 0.1},
                  "step " + std::to_string(j));
    }

    // Variant 2 without the top side: left, bottom, right, fifteen bullets moving off together.
    fresh();
    auto three = play("boss3", 2);
    figs = only(three, "attack_boss3");
    bullets = only(three, "attack_bullet");
    ASSERT_EQ(figs.size(), 9u);
    ASSERT_EQ(bullets.size(), 45u);
    const Vec2 ds[3] = {{-1, 0}, {0, 1}, {1, 0}};
    for (int j = 0; j < 3; ++j) {
        Vec2 d = ds[j];
        const Vec2 from{160 * d.x - 160 * d.y, 150 * d.y - 150 * d.x};
        check(figs[size_t(j)], {0.3 * j, "attack_boss3", "bullet", on_rim(from), -1, 0.3}, "side");
        near(figs[size_t(j)].to, on_rim({160 * d.x + 160 * d.y, 150 * d.y + 150 * d.x}), "side target");
        for (int k = 0; k < 5; ++k) {
            const Spawn& s = bullets[size_t(j * 5 + k)];
            Vec2 at{160 * d.x - (125 - 60.f * k) * d.y, 160 * d.y - (125 - 60.f * k) * d.x};
            check(s,
                  {0.3 * j + 0.06 * k, "attack_bullet", "bullet", at, -1, -1, 0, false, unit(-at),
                   0.9 - 0.3 * j - 0.06 * k},
                  "side bullet");
            EXPECT_NEAR(s.time + s.launch.wait, 0.9, 1.5 / 60);  // all fifteen go at once
        }
    }
    EXPECT_NEAR(figs[3].time, 2.4, 1.5 / 60);

    // Variant 3: up the right edge, down the left, six times.
    fresh();
    auto cols = play("boss3", 3);
    figs = only(cols, "attack_boss3");
    bullets = only(cols, "attack_bullet");
    ASSERT_EQ(figs.size(), 12u);
    ASSERT_EQ(bullets.size(), 60u);
    check(figs[0], {0, "attack_boss3", "bullet", on_rim({150, 0}), -1, 0.4}, "right");
    near(figs[0].to, on_rim({150, -150}), "right target");
    check(figs[1], {0.4, "attack_boss3", "bullet", on_rim({-150, 0}), -1, 0.4}, "left");
    near(figs[1].to, on_rim({-150, 150}), "left target");
    for (int j = 0; j < 5; ++j) {
        check(bullets[size_t(j)],
              {0.08 * j, "attack_bullet", "bullet", {150, -5 - 30.f * j}, -1, -1, 0, false, {-1, 0}, 0.4 - 0.08 * j},
              "right");
        check(
            bullets[size_t(5 + j)],
            {0.4 + 0.08 * j, "attack_bullet", "bullet", {-150, 5 + 30.f * j}, -1, -1, 0, false, {1, 0}, 0.4 - 0.08 * j},
            "left");
    }
}

TEST_F(BossWavesTest, EachBoss3WaveReplacesTheBigPieceInsideTheSquarePot) {
    // The draw's far corner puts the piece's edge on the wall (84 x s out), at every size.
    for (auto [level, k] : {std::pair{1, 1.0f}, {3, 1.2f}}) {
        SCOPED_TRACE(level);
        fresh(level);
        picks = {200};
        director->attack_array_boss = {0, 1, 2, 3};
        director->attack("boss3");
        run(0.1);
        ASSERT_EQ(director->pot_layer->child_count(), 1u);
        auto* first = dynamic_cast<BigIngredientPiece*>(director->pot_layer->child(0));
        ASSERT_TRUE(first);
        near(first->position, Vec2{48, 48} * k, "big piece");
        EXPECT_LE(first->position.x + first->hit_area->shapes[0].radius, 84 * k);
        director->attack("boss3");
        EXPECT_TRUE(first->done());
        run(1.1);
        ASSERT_EQ(director->pot_layer->child_count(), 1u);
        EXPECT_NE(director->pot_layer->child(0), first);
        EXPECT_TRUE(full_cooks == 0 && cooks.empty());  // sent away, not cooked
    }
}

TEST_F(BossWavesTest, EveryFishCanBeCookedFromInsideThePot) {
    // A light held against the wall at the spot nearest the fish covers every fish of
    // every variant for at least a cooking tick of its trip, at the smallest and largest
    // pot. Its bullets are not drawn in: they still start outside (above).
    for (int level : {1, 3})
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE("cookware " + std::to_string(level) + " variant " + std::to_string(v));
            fresh(level);
            director->pot->scale = Vec2{1, 1} * float(director->s());  // as the battle sizes it
            const float inside = 84 * float(director->s()) - Foxfire::body_radius;
            // The foxfire's reach toward p: along the axes to the wall, and in by the corners.
            auto reach = [&](Vec2 p) {
                p = clamp_box(p, inside, inside);
                return clamp_radius(p, director->wall_distance(p) - Foxfire::body_radius);
            };
            std::map<const Boss3Figure*, std::pair<eng::KinematicBody*, double>> swimming;  // lamp, time lit
            std::vector<double> trips;  // how long each fish was lit
            next_variant("boss3", v);
            start("boss3");
            while (now < 10) {
                for (auto& c : director->bullet_layer->children())
                    if (auto* f = dynamic_cast<const Boss3Figure*>(c.get()); f && f->ready && !swimming.count(f))
                        swimming[f] = {body(layer_foxfire_light, {}, Foxfire::light_radius), 0};
                // A fish is done with once it leaves, before its memory can go to the next.
                for (auto it = swimming.begin(); it != swimming.end();) {
                    auto& [lamp, lit] = it->second;
                    if (it->first->ready) {
                        lit += it->first->player ? FRAME : 0;
                        lamp->position = director->position + reach(it->first->position);
                        ++it;
                    } else {
                        trips.push_back(lit);
                        lamp->free();
                        it = swimming.erase(it);
                    }
                }
                record_frame();
            }
            EXPECT_TRUE(swimming.empty());
            EXPECT_EQ(trips.size(), only(got, "attack_boss3").size());
            for (double lit : trips) EXPECT_GE(lit, boss_cook_interval);
        }
}

TEST_F(BossWavesTest, Boss1FiguresBeyondThePotStandOnItsRim) {
    // Variant 1 from the right, variant 2 from the upper right: every figure stands where
    // the light reaches it from the wall; the bullets keep their places.
    for (int v : {1, 2}) {
        SCOPED_TRACE(v);
        fresh();
        picks = {v == 1 ? 2 : 0};
        play("boss1", v);
        auto figs = only(got, "attack_boss1");
        ASSERT_EQ(figs.size(), v == 1 ? 3u : 6u);
        for (const Spawn& f : figs) EXPECT_NEAR(f.at.length(), 125, 1e-3);
        near(figs[0].at, v == 1 ? Vec2{125, 0} : Vec2{1, -1}.normalized() * 125.f, "first figure");
        EXPECT_NEAR(only(got, "attack_bullet")[0].at.length(), v == 1 ? 200 : 180 * std::sqrt(2.f), 1e-3);
    }
}

TEST_F(BossWavesTest, Boss2sArmsGoWithItsHead) {
    // From the top, the right and the left: the four arms stay through the head's 24 s,
    // and leave as it leaves.
    for (int side = 0; side < 3; ++side) {
        SCOPED_TRACE(side);
        fresh();
        picks = {side};
        next_variant("boss2", 0);
        director->attack("boss2");
        run(23.9);
        std::vector<const IngredientPiece*> arms;
        for (auto& c : director->pot_layer->children()) arms.push_back(static_cast<const IngredientPiece*>(c.get()));
        ASSERT_EQ(arms.size(), 4u);
        auto* head = static_cast<const IngredientPiece*>(director->backdrop_layer->child(0));
        EXPECT_TRUE(head->ready);
        for (auto* a : arms) EXPECT_TRUE(a->ready);
        run(0.15);
        EXPECT_TRUE(head->done());
        for (auto* a : arms) EXPECT_TRUE(a->done());
        run(1.1);
        EXPECT_EQ(director->pot_layer->child_count(), 0u);
        EXPECT_EQ(director->backdrop_layer->child_count(), 0u);
    }
}

TEST_F(BossWavesTest, Boss2OpensEveryRoundWithVariantZero) {
    fresh();
    for (int round = 0; round < 3; ++round) {
        std::set<int> rest;
        EXPECT_EQ(director->take_boss2(), 0);
        for (int i = 0; i < 3; ++i) rest.insert(director->take_boss2());
        EXPECT_EQ(rest, (std::set<int>{1, 2, 3}));
    }
    // The practice view fixes a variant by filling the bag with it: no opening 0 then.
    director->attack_array_boss = {2, 2, 2, 2};
    director->next_attack_boss = 0;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(director->take_boss2(), 2);
    // A boss 2 tick's ball wave draws from its own bag.
    fresh();
    director->attack("boss2");
    director->attack("ball0");
    EXPECT_EQ(director->next_attack_boss, 1);
    EXPECT_EQ(director->next_attack_ball, 1);
}

TEST_F(BossWavesTest, AWaveEndsAfterTheStepThatFollowsTheBattlesEnd) {
    // For every boss variant, the battle ends 0.25 s in: at most the one step after the
    // wait it was in comes, then nothing.
    for (const char* kind : {"boss1", "boss2", "boss3"})
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(std::string(kind) + " variant " + std::to_string(v));
            fresh();
            global().fighting = true;
            next_variant(kind, v);
            start(kind);
            record_until(0.25 - FRAME);
            global().fighting = false;
            record_until(8);
            std::set<int> late;
            for (const Spawn& s : got)
                if (s.time >= 0.25) late.insert(int(std::lround(s.time * 60)));
            EXPECT_LE(late.size(), 1u);
        }
}

// ---- The figures themselves ----

struct BossPiecesTest : PotFixture {
    template <class T>
    T* add(eng::Node* layer, Vec2 at) {
        return add<T>(layer, at, [](T&) {});
    }
    // Fields a spawner sets go in before the piece enters.
    template <class T, class Set>
    T* add(eng::Node* layer, Vec2 at, Set set) {
        auto p = std::make_unique<T>();
        p->position = at;
        set(*p);
        return layer->add_child(std::move(p));
    }
};

TEST_F(BossPiecesTest, AFigureTickGivesProgressAtTheCookingRate) {
    auto& g = global();
    g.boss = 1;
    g.atk_rate = 1.0;
    g.cook_rate = 0.85;
    auto* f = add<Boss2Figure>(director->backdrop_layer, {});
    run(0.1);
    ASSERT_TRUE(f->ready);
    for (int i = 0; i < 5; ++i) f->cook(1.0);
    ASSERT_EQ(cooks.size(), 5u);
    for (double c : cooks) EXPECT_NEAR(c, 1.02, 1e-9);
    EXPECT_EQ(full_cooks, 0);  // never used up
    EXPECT_TRUE(f->ready);
}

TEST_F(BossPiecesTest, TheDashAndTheCore) {
    struct Case {
        const char* kind;
        bool dashing, leaves;
    };
    const Case cases[] = {{"boss1", true, true},   {"boss1", false, true}, {"boss2", true, false},
                          {"boss2", false, false}, {"boss3", true, true},  {"boss3", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.dashing ? " dash" : " touch"));
        new_director();
        cooks.clear();
        full_cooks = 0;
        BossFigure* f = nullptr;
        if (c.kind == std::string("boss1")) {
            auto b = std::make_unique<Boss1Figure>();
            b->wait_time = 0;
            b->stay_time = 5;
            f = director->pot_layer->add_child(std::move(b));
        } else if (c.kind == std::string("boss2")) {
            f = add<Boss2Figure>(director->backdrop_layer, {});
        } else {
            auto b = std::make_unique<Boss3Figure>();
            b->from_position = {0, 0};
            b->target_position = {100, 0};
            b->stay_time = 5;
            f = director->bullet_layer->add_child(std::move(b));
        }
        run(0.1);
        ASSERT_TRUE(f->ready);
        f->core_touched(c.dashing);
        EXPECT_EQ(f->done(), c.leaves);
        EXPECT_EQ(full_cooks, 0);  // no bonus from a figure
        EXPECT_TRUE(cooks.empty());
    }
}

TEST_F(BossPiecesTest, WholePotActionsSpareTheBossPieces) {
    global().boss = 3;
    auto* fig = add<Boss2Figure>(director->backdrop_layer, {}, [](Boss2Figure& f) { f.stay_time = 9; });
    auto* big = add<BigIngredientPiece>(director->pot_layer, {});
    run(1.1);
    ASSERT_TRUE(fig->ready && big->ready);
    director->clean_all();
    EXPECT_FALSE(fig->done());
    EXPECT_FALSE(big->done());
    EXPECT_EQ(full_cooks, 0);
    // light_all reaches them: each cooks once at once.
    director->light_all();
    EXPECT_EQ(cooks.size(), 2u);
}

TEST_F(BossPiecesTest, TheBigPieceGives72AndTheBonus) {
    global().boss = 3;
    global().atk_rate = 1.0;
    auto* big = add<BigIngredientPiece>(director->pot_layer, {});
    run(1.1);
    ASSERT_TRUE(big->ready);
    while (!big->done()) big->cook(7.0);
    EXPECT_EQ(full_cooks, 1);
    EXPECT_NEAR(cooked_total(), 1.2 * 60 + 15.0, 1e-9);
}

TEST_F(BossPiecesTest, FiguresCookFasterThanBasicPieces) {
    // The tick on contact, then one every interval while the light stays.
    for (double interval : {boss_cook_interval, boss2_cook_interval}) {
        SCOPED_TRACE(interval);
        new_director();
        cooks.clear();
        global().boss = interval == boss_cook_interval ? 1 : 2;
        if (global().boss == 1) {
            add<Boss1Figure>(director->pot_layer, {}, [](Boss1Figure& f) {
                f.wait_time = 0;
                f.stay_time = 9;
            });
        } else {
            add<Boss2Figure>(director->backdrop_layer, {}, [](Boss2Figure& f) { f.stay_time = 9; });
        }
        run(0.1);
        auto* lamp = body(layer_foxfire_light, {576, 324}, 40);
        run(1.0);
        EXPECT_NEAR(double(cooks.size()), 1 + 1.0 / interval, 1.0);
        lamp->free();
    }
}

TEST_F(BossPiecesTest, Boss3TravelsLeaningIntoItsTrip) {
    auto b = std::make_unique<Boss3Figure>();
    b->from_position = {150, -150};
    b->target_position = {-150, -150};
    b->stay_time = 0.5;
    auto* f = director->bullet_layer->add_child(std::move(b));
    near(f->position, {150, -150}, "start");
    run(0.25);
    EXPECT_NEAR(f->position.x, 0, 600.0 / 60 + 1e-3);  // 600 px/s
    EXPECT_NEAR(f->target_rotation, -0.1f * pi, 1e-5);
    EXPECT_NEAR(f->image->rotation, -0.1f * pi, 0.03);
    run(0.3);
    EXPECT_TRUE(f->done());
    EXPECT_NEAR(f->position.x, -150, 1e-3);
}

TEST_F(BossPiecesTest, Boss1WaitsWarnsStaysAndLeavesAtTheEnd) {
    add_tag(global().dish_tags, "鳞肉", 2);
    auto b = std::make_unique<Boss1Figure>();
    b->wait_time = 1.0;
    b->stay_time = 1.0;
    auto* f = director->pot_layer->add_child(std::move(b));
    EXPECT_NEAR(f->wait_time, 0.7225, 1e-9);
    EXPECT_TRUE(f->warning->visible);
    run(0.7);
    EXPECT_FALSE(f->ready);
    run(0.05);
    EXPECT_TRUE(f->ready);
    run(0.9);
    EXPECT_TRUE(f->ready);
    run(0.15);
    EXPECT_TRUE(f->done());  // its stay is over

    // At the battle's end a warned figure leaves; a finale figure without a warning stays.
    auto warned = std::make_unique<Boss1Figure>();
    warned->wait_time = 0;
    warned->stay_time = 9;
    auto unwarned = std::make_unique<Boss1Figure>();
    unwarned->wait_time = 0;
    unwarned->stay_time = 9;
    unwarned->warn = false;
    auto* w = director->pot_layer->add_child(std::move(warned));
    auto* u = director->pot_layer->add_child(std::move(unwarned));
    run(0.1);
    global().fighting = false;
    run(0.05);
    EXPECT_TRUE(w->done());
    EXPECT_FALSE(u->done());
}

// ---- The finale ----

struct BossFinaleTest : test::BattleFixture {
    template <class T>
    std::vector<T*> figures() {
        std::vector<T*> out;
        if (eng::Node* f = battle->end_node->finale)
            for (auto& c : f->children())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
};

TEST_F(BossFinaleTest, ABossDishStartsABossBattle) {
    struct Case {
        const char* dish;
        int boss, pot;
        const char* track;
    };
    for (Case c : {Case{"■米■■粥", 1, 2, "Boss1"}, Case{"大群之殇", 2, 3, "Boss2"}, Case{"涌动之餐", 3, 1, "Boss3"}}) {
        SCOPED_TRACE(c.dish);
        SetUp();
        global().cur_dish = c.dish;
        Battle& b = started();
        EXPECT_EQ(global().boss, c.boss);
        EXPECT_EQ(b.type, c.pot);
        EXPECT_EQ(b.fever_p_max, 180);
        EXPECT_TRUE(eng::audio().is_muted("BGM"));  // quiet until the foxfire is placed
        run(2.15);
        EXPECT_FALSE(eng::audio().is_muted("BGM"));
        EXPECT_EQ(global().bgm_list, std::vector<std::string>{c.track});
        // The first tick asks for the boss's own wave (and boss 2's balls), not the dish's.
        auto count = [](eng::Node* layer, const char* kind) {
            int n = 0;
            for (auto& ch : layer->children()) n += ch->name == kind;
            return n;
        };
        WaveDirector& d = *b.director;
        if (c.boss == 1) {
            EXPECT_GE(count(d.pot_layer, "attack_boss1") + count(d.bullet_layer, "attack_boss1"), 1);
        }
        if (c.boss == 2) {  // it always opens with the head
            EXPECT_EQ(count(d.backdrop_layer, "attack_boss2"), 1);
        }
        if (c.boss == 2) {
            EXPECT_GT(d.ball_layer->child_count(), 0u);
        }
        if (c.boss == 3) {
            EXPECT_EQ(count(d.pot_layer, "attack_veg_boss_3"), 1);
        }
        b.add_hp(b.hp_max);
        run(15);  // the finale and the close
        EXPECT_EQ(global().boss, 0);
        TearDown();
    }
}

TEST_F(BossFinaleTest, TheBigPieceUnderTheLightIsCookedBeforeTheNextWave) {
    // Boss 3's own dish, at fire power 1: a light held on each big piece from the moment
    // it lands cooks it through (72 and the bonus 15) before the next wave sends it away.
    global().cur_dish = "涌动之餐";
    global().difficulty = 3;
    tags({{"文韵", 6}});
    Battle& b = started();
    ASSERT_EQ(global().atk_rate, 1.0);
    b.foxfire->collision_mask = 0;   // not held in by the pot's wall,
    b.foxfire->position = {80, 80};  // so its own light stays far from the pot
    auto* lamp = global().screen_holder().make_child<eng::KinematicBody>();
    lamp->collision_layer = layer_foxfire_light;
    lamp->collision_mask = 0;
    lamp->shapes.push_back(eng::CollisionShape::circle(Foxfire::light_radius));
    BigIngredientPiece* big = nullptr;  // the one on the field, until it is done
    double landed = 0;
    int cooked = 0;
    for (double t = 0; t < 2.2 + 3 * b.wave_interval; t += 1 / 60.0) {
        if (!big) {
            for (auto& ch : b.director->pot_layer->children())
                if (auto* p = dynamic_cast<BigIngredientPiece*>(ch.get()); p && !p->done()) big = p, landed = t;
        } else if (big->done()) {
            EXPECT_EQ(big->mark_frame, 0);  // cooked through, not sent away
            cooked += big->mark_frame == 0;
            big = nullptr;
        } else {
            lamp->position = big->global_position();
            EXPECT_LT(t - landed, b.wave_interval);
        }
        frame();
    }
    EXPECT_EQ(cooked, 3);
}

TEST_F(BossFinaleTest, TheFiguresPlayThroughThePause) {
    global().boss = 1;
    bare(100).add_hp(100);
    run(0.1);
    ASSERT_TRUE(eng::scheduler().paused);
    // The first shade blinks in after its 0.1 s although the battle is paused.
    run(0.2);
    auto first = figures<Boss1Figure>();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0]->ready);
    EXPECT_FALSE(first[0]->warn);
    EXPECT_TRUE(first[0]->shaking);
    // Ten shades in 3 s, then the dying one at the stage, leaving after its 1.5 s.
    run(2.9);
    auto all = figures<Boss1Figure>();
    ASSERT_FALSE(all.empty());
    Boss1Figure* last = all.back();
    EXPECT_TRUE(last->die);
    EXPECT_EQ(last->position.x, 950);
    EXPECT_EQ(last->position.y, 300);
    EXPECT_TRUE(last->ready);
    run(1.6);
    EXPECT_TRUE(last->done());
    run(6);  // the screen closes itself
}

TEST_F(BossFinaleTest, TheSecondBossDiesAtTheStage) {
    global().boss = 2;
    bare(100).add_hp(100);
    run(0.1 + 0.7);
    auto head = figures<Boss2Figure>();
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]->animation(), "die");
    run(10);
}

// What is filled, in drawing order.
struct FillOrder : eng::Canvas {
    std::vector<eng::Color> fills;
    const eng::Texture* texture(std::string_view) override { return nullptr; }
    eng::Vec2 texture_size(const eng::Texture*) const override { return {}; }
    void draw_texture(const eng::Texture*, eng::Rect, const eng::Transform2D&, eng::Vec2, eng::Color, bool,
                      bool) override {}
    void fill_polygon(std::span<const eng::Vec2>, const eng::Transform2D&, eng::Color c) override {
        fills.push_back(c);
    }
    void polyline(std::span<const eng::Vec2>, const eng::Transform2D&, float, eng::Color, bool) override {}
    void triangles(std::span<const eng::Vec2>, std::span<const eng::Color>, const eng::Transform2D&) override {}
    void set_clip(const eng::Rect*) override {}
};

TEST_F(BossFinaleTest, TheBarStaysInSightAndTheFrozenPiecesGo) {
    global().cur_dish = "涌动之餐";
    Battle& b = started();
    run(2.5);  // the first wave is in
    ASSERT_GT(b.director->pieces().size(), 0u);
    b.add_hp(b.hp_max);
    run(1.0);  // the bars are in
    ASSERT_TRUE(global().movie->visible);
    FillOrder canvas;
    tree.draw(canvas);
    auto at = [&](eng::Color c) {
        return std::find(canvas.fills.begin(), canvas.fills.end(), c) - canvas.fills.begin();
    };
    const auto bars = at(global().movie->top_bar()->fill);
    const auto frame = at(static_cast<eng::Shape*>(b.end_node->progress_bar->parent()->find("frame"))->fill);
    ASSERT_LT(bars, std::ssize(canvas.fills));
    ASSERT_LT(frame, std::ssize(canvas.fills));
    EXPECT_GT(frame, bars) << "the cinematic bar hides the bar";
    for (PieceLayer* layer : b.director->layers()) EXPECT_FALSE(layer->is_visible_in_tree());
    run(15);
}

}  // namespace
