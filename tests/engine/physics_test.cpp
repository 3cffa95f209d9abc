#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_tree.hpp"

using namespace eng;

namespace {

struct PhysicsTest : ::testing::Test {
    std::unique_ptr<SceneTree> tree = std::make_unique<SceneTree>();

    Area* area(Vec2 at, float r, uint32_t layer = 1, uint32_t mask = 1, const std::string& name = "") {
        auto* a = tree->root().make_child<Area>();
        a->name = name;
        a->position = at;
        a->shapes.push_back(CollisionShape::circle(r));
        a->collision_layer = layer;
        a->collision_mask = mask;
        return a;
    }
    StaticBody* wall(CollisionShape s, uint32_t layer = 1) {
        auto* w = tree->root().make_child<StaticBody>();
        w->shapes.push_back(std::move(s));
        w->collision_layer = layer;
        return w;
    }
    // An enclosing pot at (300, 200): a regular outline of `sides`, `long_by` times as long as
    // it is wide in its own space, turned and scaled by its node.
    StaticBody* pot(int sides, float long_by, float turn, float scale) {
        auto* w = tree->root().make_child<StaticBody>();
        w->encloses = true;
        w->position = {300, 200};
        w->rotation = turn;
        w->scale = {scale, scale};
        const float side = 2 * PI / static_cast<float>(sides);
        auto corner = [&](int i) { return Vec2::from_angle(side * static_cast<float>(i)) * Vec2{92 * long_by, 92}; };
        for (int i = 0; i < sides; ++i) w->shapes.push_back(CollisionShape::segment(corner(i), corner(i + 1)));
        return w;
    }
    KinematicBody* body(Vec2 at, CollisionShape s) {
        auto* b = tree->root().make_child<KinematicBody>();
        b->position = at;
        b->shapes.push_back(std::move(s));
        return b;
    }
};

// Records every report as "who+what" / "who-what" by node name.
struct Log {
    std::vector<std::string> lines;
    Connections conns;
    void watch(Area* a) {
        std::string me = a->name;
        conns += a->area_entered.connect([this, me](Area* o) { lines.push_back(me + "+" + o->name); });
        conns += a->area_exited.connect([this, me](Area* o) { lines.push_back(me + "-" + o->name); });
        conns += a->body_entered.connect([this, me](Node* o) { lines.push_back(me + "+" + o->name); });
        conns += a->body_exited.connect([this, me](Node* o) { lines.push_back(me + "-" + o->name); });
    }
};

void expect_near(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

TEST(CollisionShapeTest, OverlapForEveryPairOfKinds) {
    using S = CollisionShape;
    const auto at = [](Vec2 p, float rot = 0, Vec2 scl = {1, 1}) { return Transform2D::make(p, rot, scl); };
    struct Case {
        const char* what;
        S a;
        Transform2D ta;
        S b;
        Transform2D tb;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"circles apart", S::circle(5), at({0, 0}), S::circle(5), at({10.5f, 0}), false},
        {"circles overlap", S::circle(5), at({0, 0}), S::circle(5), at({9.5f, 0}), true},
        {"circle by box corner, inside the bounds", S::rectangle({20, 20}), at({0, 0}), S::circle(5), at({14, 14}),
         false},
        {"circle on box edge", S::rectangle({20, 20}), at({0, 0}), S::circle(5), at({14, 0}), true},
        {"circle inside box", S::rectangle({20, 20}), at({0, 0}), S::circle(1), at({0, 0}), true},
        {"turned box corner misses", S::rectangle({20, 20}), at({0, 0}, PI / 4), S::rectangle({20, 20}), at({20, 20}),
         false},
        {"turned box corner reaches", S::rectangle({20, 20}), at({0, 0}, PI / 4), S::rectangle({20, 20}), at({15, 15}),
         true},
        {"triangle gap along its slope", S::polygon({{0, 0}, {10, 0}, {0, 10}}), at({0, 0}), S::circle(1),
         at({6.5f, 6.5f}), false},
        {"triangle hit", S::polygon({{0, 0}, {10, 0}, {0, 10}}), at({0, 0}), S::circle(1), at({5.5f, 5.5f}), true},
        {"segments cross", S::segment({-10, 0}, {10, 0}), at({0, 0}), S::segment({0, -10}, {0, 10}), at({0, 0}), true},
        {"segments parallel", S::segment({-10, 0}, {10, 0}), at({0, 0}), S::segment({-10, 1}, {10, 1}), at({0, 0}),
         false},
        {"segment through box, no corner inside", S::segment({-50, 0}, {50, 0}), at({0, 0}), S::rectangle({4, 4}),
         at({0, 0}), true},
        {"segment beside box", S::segment({-50, 3}, {50, 3}), at({0, 0}), S::rectangle({4, 4}), at({0, 0}), false},
        {"capsule end reaches circle", S::capsule({0, 0}, {20, 0}, 3), at({0, 0}), S::circle(3), at({25, 0}), true},
        {"capsule side misses circle", S::capsule({0, 0}, {20, 0}, 3), at({0, 0}), S::circle(3), at({10, 6.5f}), false},
        {"capsule against box", S::capsule({0, -20}, {0, 20}, 5), at({0, 0}), S::rectangle({10, 10}), at({9, 18}),
         true},
        {"capsules side by side", S::capsule({0, 0}, {0, 20}, 2), at({0, 0}), S::capsule({5, -5}, {5, 25}, 2),
         at({0, 0}), false},
        {"circle grows by the larger scale", S::circle(10), at({0, 0}, 0, {1, 3}), S::circle(6), at({0, 35}), true},
        {"box stretched by scale", S::rectangle({10, 10}), at({0, 0}, 0, {4, 1}), S::circle(2), at({21, 0}), true},
        {"shape offset and turn", S::rectangle({40, 2}).at({100, 0}, PI / 2), at({0, 0}), S::circle(2), at({100, 18}),
         true},
    };
    for (const Case& c : cases) {
        WorldShape a = to_world(c.a, c.ta), b = to_world(c.b, c.tb);
        EXPECT_EQ(overlaps(a, b), c.hit) << c.what;
        EXPECT_EQ(overlaps(b, a), c.hit) << c.what << " (swapped)";
    }
}

TEST_F(PhysicsTest, AreasReportByLayerAndMask) {
    struct Case {
        uint32_t a_layer, a_mask, b_layer, b_mask;
        bool b_monitorable;
        std::vector<std::string> enter, exit;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, 1, true, {"a+b", "b+a"}, {"a-b", "b-a"}},
        {32, 64 | 16, 96, 32, true, {"a+b", "b+a"}, {"a-b", "b-a"}},  // core and light against a piece
        {32, 0, 64, 32, true, {"b+a"}, {"b-a"}},                      // only b looks for a
        {2, 4, 2, 4, true, {}, {}},                                   // neither looks for the other
        {1, 1, 1, 1, false, {"b+a"}, {"b-a"}},                        // a may not report b
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        tree = std::make_unique<SceneTree>();
        Area* a = area({0, 0}, 10, c.a_layer, c.a_mask, "a");
        Area* b = area({15, 0}, 10, c.b_layer, c.b_mask, "b");
        b->monitorable = c.b_monitorable;
        Log log;
        log.watch(a);
        log.watch(b);
        physics().step();
        EXPECT_EQ(log.lines, c.enter) << "case " << i;
        EXPECT_EQ(a->overlapping_areas().size(), c.enter.empty() || c.enter[0] != "a+b" ? 0u : 1u) << "case " << i;
        physics().step();  // still overlapping: nothing new
        EXPECT_EQ(log.lines, c.enter) << "case " << i;
        log.lines.clear();
        b->position = {25, 0};
        physics().step();
        EXPECT_EQ(log.lines, c.exit) << "case " << i;
        EXPECT_TRUE(a->overlapping_areas().empty());
    }
}

TEST_F(PhysicsTest, ReportsFollowRegistrationOrderNotPlace) {
    // Big enough next to the pieces to be checked outside the grid, as is the sky.
    Area* hub = area({0, 0}, 1000, 1, 1, "hub");
    std::vector<std::string> want;
    // Registered left to right but placed right to left, so the grid meets them backwards.
    for (int i = 0; i < 40; ++i) {
        area({600.f - 30.f * i, 0}, 5, 1, 0, "p" + std::to_string(i));
        want.push_back("p" + std::to_string(i));
    }
    area({0, 0}, 900, 1, 0, "sky");
    want.push_back("sky");
    Log log;
    log.watch(hub);
    physics().step();
    std::vector<std::string> entered, listed;
    for (auto& line : log.lines) entered.push_back(line.substr(4));  // drop "hub+"
    for (Area* a : hub->overlapping_areas()) listed.push_back(a->name);
    EXPECT_EQ(entered, want);
    EXPECT_EQ(listed, want);
}

TEST_F(PhysicsTest, OneStepReportsAllExitsThenAllEntersInRegistrationOrder) {
    Area* a = area({0, 0}, 10, 0, 1, "a");
    Area* b = area({1000, 0}, 10, 0, 1, "b");
    Area* t1 = area({0, 0}, 5, 1, 0, "t1");
    Area* t2 = area({1000, 0}, 5, 1, 0, "t2");
    area({0, 0}, 5, 1, 0, "t3");
    Area* t4 = area({5000, 0}, 5, 1, 0, "t4");
    physics().step();
    Log log;
    log.watch(a);
    log.watch(b);
    // Changes interleave with a pair that stays (a, t3) in both orders.
    t1->position = {1000, 0};
    t2->position = {0, 0};
    t4->position = {1000, 0};
    physics().step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a-t1", "b-t2", "a+t2", "b+t1", "b+t4"}));
    physics().step();
    EXPECT_EQ(log.lines.size(), 5u);
}

// Objects that left leave gaps among those registered: reports past the gaps still find
// their objects.
TEST_F(PhysicsTest, ReportsFindTheirObjectsPastOnesThatLeft) {
    Area* hub = area({0, 0}, 50, 0, 1, "hub");
    std::vector<Area*> pieces;
    for (int i = 0; i < 6; ++i) pieces.push_back(area({static_cast<float>(i), 0}, 5, 1, 0, "p" + std::to_string(i)));
    physics().step();
    for (int i : {0, 2, 3}) pieces[i]->free();
    physics().step();
    Log log;
    log.watch(hub);
    hub->position = {1000, 0};
    physics().step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"hub-p1", "hub-p4", "hub-p5"}));
}

// The grids must find exactly what testing every pair by the rule finds: shapes of
// every size (some far larger than the rest), objects with several shapes, areas
// that watch only one kind, and objects that nothing watches.
TEST_F(PhysicsTest, ReportsMatchATestOfEveryPair) {
    std::mt19937 gen(11);
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    auto coord = [&] { return static_cast<float>(pick(2000)) / 4 - 250; };
    auto shape = [&]() -> CollisionShape {
        switch (pick(6)) {
            case 0: return CollisionShape::segment({coord(), coord()}, {coord(), coord()});
            case 1: return CollisionShape::rectangle({10.f + pick(40), 10.f + pick(40)}).at({0, 0}, 0.3f * pick(10));
            case 2: return CollisionShape::circle(pick(8) == 0 ? 400.f : 30.f);
            default: return CollisionShape::circle(4.f + pick(20));
        }
    };
    std::vector<CollisionObject*> all;
    for (int i = 0; i < 300; ++i) {
        CollisionObject* o = nullptr;
        switch (pick(3)) {
            case 0: o = tree->root().make_child<StaticBody>(); break;
            case 1: o = tree->root().make_child<KinematicBody>(); break;
            default: {
                auto* a = tree->root().make_child<Area>();
                a->monitoring = pick(4) != 0;
                a->monitorable = pick(4) != 0;
                a->monitor_areas = pick(3) != 0;
                a->monitor_bodies = pick(3) != 0;
                o = a;
            }
        }
        o->collision_layer = 1u << pick(3);
        o->collision_mask = static_cast<uint32_t>(pick(8));
        for (int k = pick(3) == 0 ? 2 : 1; k > 0; --k) o->shapes.push_back(shape());
        all.push_back(o);
    }
    auto rule = [](const Area& a, const CollisionObject& b) {
        if (&a == &b || !a.monitoring || !(a.collision_mask & b.collision_layer)) return false;
        if (b.kind() == CollisionObject::Kind::Area) return a.monitor_areas && static_cast<const Area&>(b).monitorable;
        if (b.kind() == CollisionObject::Kind::Static && !static_cast<const StaticBody&>(b).enabled) return false;
        return a.monitor_bodies;
    };
    auto touch = [](const CollisionObject& a, const CollisionObject& b) {
        std::vector<WorldShape> sa, sb;
        a.world_shapes(sa);
        b.world_shapes(sb);
        for (auto& x : sa)
            for (auto& y : sb)
                if (overlaps(x, y)) return true;
        return false;
    };
    for (int round = 0; round < 3; ++round) {
        for (CollisionObject* o : all) o->position = {coord(), coord()};
        physics().step();
        size_t reported = 0;
        for (CollisionObject* o : all) {
            if (o->kind() != CollisionObject::Kind::Area) continue;
            auto* a = static_cast<Area*>(o);
            std::vector<CollisionObject*> want;
            for (CollisionObject* b : all)
                if (rule(*a, *b) && touch(*a, *b)) want.push_back(b);
            EXPECT_EQ(physics().overlaps_of(a), want) << "round " << round;
            reported += want.size();
        }
        EXPECT_GT(reported, 100u);  // the scene is dense enough to mean something
    }
}

// What a sliding body may meet: every shape of the walls in its mask that reaches into
// the box, and only shapes whose bounds touch it, whether the walls are turned, scaled,
// offset or made of other shapes than segments.
TEST_F(PhysicsTest, WallsNearABoxAreAllThoseThatReachIntoIt) {
    std::mt19937 gen(5);
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    auto coord = [&] { return static_cast<float>(pick(800)) - 400; };
    std::vector<StaticBody*> walls;
    for (int i = 0; i < 12; ++i) {
        StaticBody* w = wall(CollisionShape::segment({coord(), coord()}, {coord(), coord()}), pick(3) ? 1 : 2);
        w->position = {coord() / 4, coord() / 4};
        w->rotation = 0.4f * static_cast<float>(pick(16));
        w->scale = pick(3) ? Vec2{1, 1} : Vec2{0.5f + pick(3), -1};
        w->enabled = pick(6) != 0;
        for (int k = 0; k < 20; ++k) {
            CollisionShape seg = CollisionShape::segment({coord(), coord()}, {coord(), coord()});
            w->shapes.push_back(pick(4) ? seg : seg.at({coord() / 8, coord() / 8}, pick(2) * 0.5f));
        }
        w->shapes.push_back(CollisionShape::capsule({coord(), 0}, {coord(), 0}, 20));
        w->shapes.push_back(CollisionShape::rectangle({40, 60}).at({coord(), coord()}, 0.7f));
        walls.push_back(w);
    }
    size_t met = 0;
    for (int q = 0; q < 40; ++q) {
        Vec2 lo{coord(), coord()};
        Vec2 size{10.f + pick(200), 10.f + pick(200)};
        Vec2 hi = lo + size;
        const WorldShape box = to_world(CollisionShape::rectangle(size).at(lo + size * 0.5f), {});
        std::vector<WorldShape> got;
        std::vector<StaticBody*> owners;
        physics().walls_near(lo, hi, 1, got, owners);
        for (const WorldShape& s : got) EXPECT_TRUE(boxes_overlap(lo, hi, s.lo, s.hi)) << "query " << q;
        for (StaticBody* w : walls) {
            std::vector<WorldShape> placed;
            w->world_shapes(placed);
            for (const WorldShape& s : placed) {
                if (!w->enabled || !(w->collision_layer & 1) || !overlaps(box, s)) continue;
                ++met;
                bool found = false;
                for (size_t i = 0; i < got.size(); ++i)
                    found = found || (owners[i] == w && std::abs(got[i].lo.x - s.lo.x) < 1e-3f &&
                                      std::abs(got[i].lo.y - s.lo.y) < 1e-3f);
                EXPECT_TRUE(found) << "query " << q;
            }
        }
    }
    EXPECT_GT(met, 40u);  // the queries meet enough walls to mean something
}

TEST_F(PhysicsTest, AreaReportsBodiesAndSwitchedOffWalls) {
    Area* a = area({0, 0}, 10, 1, 16, "a");
    StaticBody* w = wall(CollisionShape::segment({5, -50}, {5, 50}), 16);
    w->name = "wall";
    KinematicBody* k = body({0, 8}, CollisionShape::circle(4));
    k->name = "body";
    k->collision_layer = 16;
    Log log;
    log.watch(a);
    physics().step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a+wall", "a+body"}));
    EXPECT_EQ(a->overlapping_bodies(), (std::vector<Node*>{w, k}));
    log.lines.clear();
    w->enabled = false;
    physics().step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a-wall"}));
}

TEST_F(PhysicsTest, BodySlidesAlongWallAndReportsItsNormal) {
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* what;
        CollisionShape wall, body;
        Vec2 velocity, normal;
    };
    const std::vector<Case> cases = {
        {"upright segment",
         CollisionShape::segment({100, -500}, {100, 500}),
         CollisionShape::circle(10),
         {300, 100},
         {-1, 0}},
        {"slanted segment",
         CollisionShape::segment({0, -100}, {300, 200}),
         CollisionShape::circle(10),
         {300, 0},
         {-s, s}},
        {"box floor under a box",
         CollisionShape::rectangle({400, 20}).at({0, 100}),
         CollisionShape::rectangle({20, 20}),
         {50, 300},
         {0, -1}},
        {"capsule against a turned box",
         CollisionShape::rectangle({40, 1000}).at({120, 0}, 0.3f),
         CollisionShape::capsule({0, -10}, {0, 10}, 5),
         {300, 0},
         {-std::cos(0.3f), -std::sin(0.3f)}},
    };
    for (const Case& c : cases) {
        tree = std::make_unique<SceneTree>();
        StaticBody* w = wall(c.wall);
        KinematicBody* b = body({0, 0}, c.body);
        Vec2 v = c.velocity;
        for (int i = 0; i < 60 && !b->is_on_wall(); ++i) v = b->move_and_slide(c.velocity, 1.0 / 60);
        ASSERT_TRUE(b->is_on_wall()) << c.what;
        const SlideCollision& hit = b->slide_collisions().front();
        EXPECT_EQ(hit.collider, w) << c.what;
        expect_near(hit.normal, c.normal);
        // Slides: what is left runs along the wall, and a bounce leaves it.
        EXPECT_NEAR(v.dot(hit.normal), 0, 1e-3) << c.what;
        EXPECT_GT(v.length(), 1) << c.what;
        EXPECT_GT(KinematicBody::bounce(c.velocity, hit.normal).dot(hit.normal), 0) << c.what;
        // Never inside the wall, and the contact point is on it.
        std::vector<WorldShape> mine, its;
        b->world_shapes(mine);
        w->world_shapes(its);
        Contact in;
        EXPECT_FALSE(collide(mine[0], its[0], &in) && in.depth > 1e-3f) << c.what;
        Vec2 probe = hit.position - hit.normal * 0.05f;
        EXPECT_TRUE(overlaps(to_world(CollisionShape::circle(0.1f), Transform2D::make(probe, 0, {1, 1})), its[0]))
            << c.what;
        // Keep pushing: it goes on along the wall instead of sticking.
        Vec2 before = b->global_position();
        b->move_and_slide(c.velocity, 1.0 / 60);
        EXPECT_GT(b->global_position().distance_to(before), 0.5f) << c.what;
    }
}

TEST_F(PhysicsTest, FastBodyCannotPassThinWall) {
    wall(CollisionShape::segment({60, -100}, {60, 100}));
    wall(CollisionShape::polygon({{0, 120}, {10, 120}, {10, 500}}));  // a sliver
    KinematicBody* b = body({0, 0}, CollisionShape::circle(4));
    b->move_and_slide({12000, 0}, 1.0 / 60);  // 200 px in one step
    EXPECT_NEAR(b->global_position().x, 56, 1e-2);
    expect_near(b->slide_collisions().at(0).normal, {-1, 0});
    b->position = {5, 0};
    b->move_and_slide({0, 30000}, 1.0 / 60);
    EXPECT_LT(b->global_position().y, 120);
}

TEST_F(PhysicsTest, AnEnclosingWallPutsABodyThatGotOutBackInside) {
    // A 200 x 200 box round the origin, wound either way, turned and scaled by its node.
    struct Case {
        const char* what;
        bool clockwise;
        float turn, scale;
        CollisionShape body;
        Vec2 at, velocity, back;  // where the body's centre ends
    };
    const float s = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {"resting, the wall swept past it", false, 0, 1, CollisionShape::circle(10), {104, 0}, {}, {90, 0}},
        {"far out, off the side", true, 0, 1, CollisionShape::circle(10), {0, 600}, {}, {0, 90}},
        {"far out, off a corner", false, 0, 1, CollisionShape::circle(10), {500, 500}, {}, {90, 90}},
        {"turned box", false, PI / 4, 1, CollisionShape::circle(10), {200, 0}, {}, {(100 - 10) / s, 0}},
        {"scaled box", true, 0, 1.5f, CollisionShape::circle(10), {0, -400}, {}, {0, -140}},
        {"a box body", false, 0, 1, CollisionShape::rectangle({20, 40}), {150, 150}, {}, {90, 80}},
        {"a step far longer than the box", false, 0, 1, CollisionShape::circle(10), {0, 0}, {60000, 0}, {90, 0}},
        {"pushed, and still walking into the side",
         false,
         0,
         1,
         CollisionShape::circle(10),
         {104, 0},
         {200, 50},
         {90, 50.f / 60}},
    };
    for (const Case& c : cases) {
        tree = std::make_unique<SceneTree>();
        auto* w = tree->root().make_child<StaticBody>();
        w->collision_layer = 1;
        w->encloses = true;
        w->rotation = c.turn;
        w->scale = {c.scale, c.scale};
        std::vector<Vec2> corners{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
        if (c.clockwise) std::reverse(corners.begin(), corners.end());
        for (size_t i = 0; i < 4; ++i) w->shapes.push_back(CollisionShape::segment(corners[i], corners[(i + 1) % 4]));
        KinematicBody* b = body(c.at, c.body);
        const Vec2 v = b->move_and_slide(c.velocity, 1.0 / 60);
        expect_near(b->global_position(), c.back);
        ASSERT_TRUE(b->is_on_wall()) << c.what;
        EXPECT_EQ(b->slide_collisions().back().collider, w) << c.what;
        EXPECT_LE(v.dot(b->slide_collisions().back().normal), 1e-3f) << c.what << ": still moving out";
        // Inside, it stays where it is: the outline is no wall in its way.
        const Vec2 in = b->global_position();
        b->move_and_slide({}, 1.0 / 60);
        expect_near(b->global_position(), in);
        EXPECT_FALSE(b->is_on_wall()) << c.what;
    }
}

// An enclosure's outline follows its shapes, however often the body has asked before.
TEST_F(PhysicsTest, AnEnclosingWallThatChangesShapeHoldsTheBodyInItsNewOutline) {
    auto* w = tree->root().make_child<StaticBody>();
    w->encloses = true;
    auto square = [&](float h) {
        w->shapes.clear();
        const std::vector<Vec2> c{{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        for (size_t i = 0; i < 4; ++i) w->shapes.push_back(CollisionShape::segment(c[i], c[(i + 1) % 4]));
    };
    square(100);
    KinematicBody* b = body({80, 0}, CollisionShape::circle(10));
    for (int i = 0; i < 3; ++i) b->move_and_slide({}, 1.0 / 60);
    expect_near(b->global_position(), {80, 0});
    square(50);
    b->move_and_slide({}, 1.0 / 60);
    expect_near(b->global_position(), {40, 0});
    w->shapes[1].a.x = w->shapes[1].b.x = 30;  // one side moved in
    b->move_and_slide({}, 1.0 / 60);
    expect_near(b->global_position(), {20, 0});
}

TEST_F(PhysicsTest, MoveAndCollideStopsWhereItFirstTouches) {
    StaticBody* w = wall(CollisionShape::segment({50, -100}, {50, 100}));
    KinematicBody* b = body({0, 0}, CollisionShape::circle(10));
    // 60 px right and 60 down in one step: it touches after 40 across, 40 down.
    EXPECT_TRUE(b->move_and_collide({3600, 3600}, 1.0 / 60));
    expect_near(b->global_position(), {40, 40}, 0.05f);
    EXPECT_EQ(b->slide_collisions().at(0).collider, w);
    expect_near(b->slide_collisions().at(0).normal, {-1, 0});
    // Away from the wall there is nothing to meet.
    EXPECT_FALSE(b->move_and_collide({-600, 0}, 1.0 / 60));
    expect_near(b->global_position(), {30, 40});
}

TEST_F(PhysicsTest, SwitchedOffWallLetsBodiesThrough) {
    StaticBody* w = wall(CollisionShape::segment({50, -100}, {50, 100}));
    KinematicBody* b = body({0, 0}, CollisionShape::circle(5));
    w->enabled = false;
    Vec2 v = b->move_and_slide({6000, 0}, 1.0 / 60);
    EXPECT_FLOAT_EQ(b->global_position().x, 100);
    EXPECT_EQ(v, Vec2(6000, 0));
    EXPECT_FALSE(b->is_on_wall());
    // Masks too: a wall on a layer the body does not look for is not there.
    w->enabled = true;
    w->collision_layer = 16;
    b->position = {0, 0};
    b->move_and_slide({6000, 0}, 1.0 / 60);
    EXPECT_FLOAT_EQ(b->global_position().x, 100);
}

TEST_F(PhysicsTest, NodeFreedByListenerIsReportedExitedAndNeverDangles) {
    // The watcher is told about the piece either before the burner frees it, or not at all.
    for (bool watcher_first : {true, false}) {
        tree = std::make_unique<SceneTree>();
        Area* watcher = watcher_first ? area({0, 0}, 10, 1, 1, "watcher") : nullptr;
        Area* burner = area({0, 0}, 10, 1, 1, "burner");
        if (!watcher) watcher = area({0, 0}, 10, 1, 1, "watcher");
        Area* piece = area({5, 0}, 10, 1, 1, "piece");
        Log log;
        log.watch(watcher);
        log.watch(piece);
        Connection burn = burner->area_entered.connect([](Area* o) {
            if (o->name == "piece") o->free();
        });
        physics().step();
        const std::vector<std::string> want =
            watcher_first ? std::vector<std::string>{"watcher+burner", "watcher+piece", "watcher-piece"}
                          : std::vector<std::string>{"watcher+burner"};
        EXPECT_EQ(log.lines, want) << watcher_first;
        physics().step();
        EXPECT_EQ(log.lines, want) << watcher_first;
        EXPECT_EQ(watcher->overlapping_areas(), std::vector<Area*>{burner});
        EXPECT_EQ(tree->root().child_count(), 2u);
    }
}

// While a step is being delivered, a listener sees the overlaps as delivered so far,
// and one that takes out what just entered hears it leave at once.
TEST_F(PhysicsTest, ListenersSeeOverlapsAsDeliveredSoFar) {
    Area* a = area({0, 0}, 10, 1, 1, "a");
    Area* b = area({5, 0}, 10, 1, 1, "b");
    Area* c = area({100, 0}, 10, 1, 1, "c");
    b->monitoring = c->monitoring = false;
    Log log;
    log.watch(a);
    physics().step();
    std::vector<Area*> seen;
    std::unique_ptr<Node> held;
    bool take = true;
    Connection look = a->area_entered.connect([&](Area* o) {
        seen = a->overlapping_areas();
        if (o == c && take) held = c->detach();
    });
    b->position = {100, 0};
    c->position = {5, 0};
    physics().step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a+b", "a-b", "a+c", "a-c"}));
    EXPECT_EQ(seen, std::vector<Area*>{c});
    EXPECT_TRUE(a->overlapping_areas().empty());
    physics().step();
    EXPECT_EQ(log.lines.size(), 4u);
    take = false;
    tree->root().add_child(std::move(held));  // back in: a new object that enters anew
    physics().step();
    EXPECT_EQ(log.lines.back(), "a+c");
    EXPECT_EQ(a->overlapping_areas(), std::vector<Area*>{c});
}

TEST_F(PhysicsTest, LeavingTreeReportsAndDyingTreeForgets) {
    Area* a = area({0, 0}, 10, 1, 1, "a");
    Area* b = area({5, 0}, 10, 1, 1, "b");
    KinematicBody* k = body({0, 0}, CollisionShape::circle(3));
    StaticBody* w = wall(CollisionShape::segment({8, -50}, {8, 50}), 2);
    k->collision_layer = 2;
    k->collision_mask = 2;
    k->move_and_slide({600, 0}, 1.0 / 60);
    ASSERT_TRUE(k->is_on_wall());
    Log log;
    log.watch(a);
    log.watch(b);
    physics().step();
    log.lines.clear();
    // Taken out but kept alive: both sides hear at once, and it can come back.
    auto held = b->detach();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a-b", "b-a"}));
    tree->root().add_child(std::move(held));
    physics().step();
    EXPECT_EQ(a->overlapping_areas(), std::vector<Area*>{b});
    // A wall taken out and put back blocks again; a freed one takes its contacts with
    // it and blocks nothing more.
    auto wall_held = w->detach();
    k->position = {0, 0};
    k->move_and_slide({600, 0}, 1.0 / 60);
    EXPECT_FALSE(k->is_on_wall());
    tree->root().add_child(std::move(wall_held));
    k->position = {0, 0};
    k->move_and_slide({600, 0}, 1.0 / 60);
    EXPECT_TRUE(k->is_on_wall());
    w->free();
    EXPECT_FALSE(k->is_on_wall());
    k->position = {0, 0};
    k->move_and_slide({600, 0}, 1.0 / 60);
    EXPECT_FALSE(k->is_on_wall());
    EXPECT_FLOAT_EQ(k->global_position().x, 10);
    // The whole tree going at once: nothing is reported and nothing is left behind.
    log.lines.clear();
    tree.reset();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(physics().object_count(), 0u);
    physics().step();
}

TEST_F(PhysicsTest, CloneIsANewObject) {
    Area* a = area({0, 0}, 10, 3, 5, "a");
    a->monitorable = false;
    auto copy = a->clone_as<Area>();
    EXPECT_EQ(copy->shapes.size(), 1u);
    EXPECT_EQ(copy->collision_mask, 5u);
    EXPECT_FALSE(copy->monitorable);
    Area* placed = tree->root().add_child(std::move(copy));
    Log log;
    placed->name = "copy";
    log.watch(placed);
    physics().step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{}));  // mask 5 & layer 3 but a is not monitorable
    a->monitorable = true;
    physics().step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"copy+a"}));
}

// Bodies right at the edge of a many-sided pot, turned and scaled: any that got out comes
// back in, and any that is clearly in stays exactly where it is. A point body meets no side
// as a wall, so the outline alone holds it.
TEST_F(PhysicsTest, AnEnclosingPotHoldsBodiesRightAtItsEdge) {
    struct Case {
        const char* what;
        int sides;
        float long_by;  // the pot's own length over its width
        float turn, scale;
        CollisionShape body;
    };
    const std::vector<Case> cases = {
        {"a round body", 36, 1, 0, 1, CollisionShape::circle(10)},
        {"a turned, scaled pot", 36, 1, 0.3f, 2.5f, CollisionShape::circle(10)},
        {"a box body, whose corners reach out first", 36, 1, 2.0f, 1, CollisionShape::rectangle({12, 30})},
        {"a square pot, whose sides sweep far as it turns", 4, 1, 0.1f, 1, CollisionShape::circle(10)},
        {"a point body", 36, 1, 0, 1, CollisionShape::circle(0)},
        {"a point body in a long platter", 20, 2.5f, 0.4f, 1, CollisionShape::circle(0)},
    };
    // How far the body is inside the wall's sides, from their world ends: negative when out.
    auto inside_by = [](const StaticBody* w, const KinematicBody* b) {
        std::vector<WorldShape> sides, body;
        w->world_shapes(sides);
        b->world_shapes(body);
        float least = std::numeric_limits<float>::max();
        for (const WorldShape& side : sides) {
            Vec2 n = Vec2{side.a.y - side.b.y, side.b.x - side.a.x}.normalized();
            if (n.dot(w->global_position() - side.a) < 0) n = -n;
            for (const WorldShape& s : body) {
                const std::vector<Vec2> core = s.is_polygon ? s.points : std::vector<Vec2>{s.a};
                for (Vec2 p : core) least = std::min(least, n.dot(p - side.a) - s.radius);
            }
        }
        return least;
    };
    for (const Case& c : cases) {
        tree = std::make_unique<SceneTree>();
        StaticBody* w = pot(c.sides, c.long_by, c.turn, c.scale);
        const float side = 2 * PI / static_cast<float>(c.sides);
        KinematicBody* b = body({}, c.body);
        // Put out from the middle along `dir` until it is `want` inside, near enough.
        auto place = [&](Vec2 dir, float want) {
            float in = 0, out = 500 * c.scale;
            for (int i = 0; i < 40; ++i) {
                const float mid = (in + out) / 2;
                b->set_global_position(w->position + dir * mid);
                (inside_by(w, b) > want ? in : out) = mid;
            }
            b->set_global_position(w->position + dir * in);
        };
        const float rounding = 1e-3f * c.scale;  // what counts as out, in world units
        // Towards the middle of a side, where the outline comes nearest, near it, and a corner.
        for (float at_side : {0.f, 7.3f, 14.45f, 21.2f, 28.5f, 35.5f}) {
            const Vec2 dir = Vec2::from_angle(c.turn + side * at_side);
            // Out with its middle past the side, just out, just in and well in.
            for (float want : {-10.5f, -0.5f * c.scale, -0.01f * c.scale, -0.003f * c.scale, 0.0001f * c.scale,
                               0.003f * c.scale, 0.01f * c.scale, 0.5f * c.scale}) {
                place(dir, want);
                const float before = inside_by(w, b);
                const Vec2 at = b->global_position();
                b->move_and_slide({}, 1.0 / 60);
                const std::string where =
                    std::string(c.what) + " at " + std::to_string(at_side) + ", " + std::to_string(want);
                EXPECT_GE(inside_by(w, b), -rounding - 1e-4f) << where;
                if (before > 2 * rounding) {
                    EXPECT_EQ(b->global_position(), at) << where;
                    EXPECT_FALSE(b->is_on_wall()) << where;
                } else if (before < -2 * rounding) {
                    EXPECT_TRUE(b->is_on_wall()) << where;
                }
            }
        }
        // Turning half a side a step under a body that rests in a corner, the pot sweeps it along.
        place(Vec2::from_angle(c.turn), 0.01f);
        for (int step = 0; step < 30; ++step) {
            w->rotation += side / 2;
            b->move_and_slide({}, 1.0 / 60);
            EXPECT_GE(inside_by(w, b), -rounding - 1e-4f) << c.what << " turning, step " << step;
        }
    }
}

// A pot's wall may hold more than its outline: a body far from every side still meets the
// rest of its shapes, however the pot is turned and scaled.
TEST_F(PhysicsTest, ABodyInsideAPotMeetsThePotsOtherShapes) {
    for (float scale : {1.f, 2.f}) {
        tree = std::make_unique<SceneTree>();
        auto* w = tree->root().make_child<StaticBody>();
        w->encloses = true;
        w->position = {300, 200};
        w->rotation = scale == 1 ? 0 : 0.7f;
        w->scale = {scale, scale};
        const std::vector<Vec2> c{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
        for (size_t i = 0; i < 4; ++i) w->shapes.push_back(CollisionShape::segment(c[i], c[(i + 1) % 4]));
        w->shapes.push_back(CollisionShape::circle(10).at({40, 0}));  // a post in the middle
        const Vec2 toward = Vec2::from_angle(w->rotation);
        KinematicBody* b = body(w->position, CollisionShape::circle(5));
        for (int i = 0; i < 60; ++i) b->move_and_slide(toward * 120.f, 1.0 / 60);
        expect_near(b->global_position(), w->position + toward * (30 * scale - 5), 0.01f);
        ASSERT_TRUE(b->is_on_wall()) << scale;
    }
}

// Inside a pot a body meets its sides as walls, as it would meet the same sides not enclosing:
// every move, sliding or bouncing, ends at the very same place.
TEST_F(PhysicsTest, ABodyInsideAPotMovesAsAmongPlainWalls) {
    struct Case {
        const char* what;
        int sides;
        float long_by, turn, scale;
        bool bounce;
    };
    const std::vector<Case> cases = {
        {"sliding round a round pot", 36, 1, 0.2f, 1, false},
        {"bouncing round a round pot", 36, 1, 0.7f, 2, true},
        {"bouncing round a long platter", 20, 2.5f, 0.4f, 1.5f, true},
        {"sliding round a long platter", 20, 2.5f, 1.1f, 1, false},
    };
    for (const Case& c : cases) {
        tree = std::make_unique<SceneTree>();
        KinematicBody* bodies[2];
        for (int k = 0; k < 2; ++k) {
            StaticBody* w = pot(c.sides, c.long_by, c.turn, c.scale);
            w->encloses = k == 0;
            w->collision_layer = 1u << k;
            bodies[k] = body(w->position, CollisionShape::circle(6));
            bodies[k]->collision_mask = 1u << k;
        }
        Vec2 v[2] = {{410, 170}, {410, 170}};
        for (int step = 0; step < 600; ++step) {
            for (int k = 0; k < 2; ++k) {
                KinematicBody* b = bodies[k];
                if (!c.bounce) {
                    v[k] = Vec2::from_angle(0.05f * static_cast<float>(step)) * 400.f;
                    b->move_and_slide(v[k], 1.0 / 60);
                } else if (b->move_and_collide(v[k], 1.0 / 60)) {
                    v[k] = KinematicBody::bounce(v[k], b->slide_collisions().front().normal);
                }
            }
            ASSERT_EQ(bodies[0]->global_position(), bodies[1]->global_position()) << c.what << ", step " << step;
        }
    }
}

}  // namespace
