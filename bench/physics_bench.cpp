// One physics step with N moving pieces in a round pot, watched by one foxfire light;
// and a step plus a tree walk over pieces built as a battle builds them, spread at
// constant density, so the cost per piece shows once they outgrow the cache.
// And one move of a body in a turning pot, as the foxfire moves each step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

using namespace eng;

constexpr float POT_RADIUS = 300;
constexpr int POT_SEGMENTS = 64;

void BM_PhysicsStep(benchmark::State& state) {
    rng().seed(7);
    SceneTree tree;
    auto* pot = tree.root().make_child<StaticBody>();
    pot->collision_layer = 16;
    for (int i = 0; i < POT_SEGMENTS; ++i) {
        float a0 = 2 * PI * i / POT_SEGMENTS, a1 = 2 * PI * (i + 1) / POT_SEGMENTS;
        pot->shapes.push_back(
            CollisionShape::segment(Vec2::from_angle(a0) * POT_RADIUS, Vec2::from_angle(a1) * POT_RADIUS));
    }
    auto* light = tree.root().make_child<Area>();
    light->shapes.push_back(CollisionShape::circle(100));
    light->collision_layer = 64;
    light->collision_mask = 96;

    struct Piece {
        Area* area;
        Vec2 velocity;
    };
    std::vector<Piece> pieces;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* a = tree.root().make_child<Area>();
        a->shapes.push_back(CollisionShape::circle(12));
        a->collision_layer = 96;
        a->collision_mask = 16;  // the pot wall, as it leaves
        float r = static_cast<float>(rng().randf_range(0, POT_RADIUS)),
              t = static_cast<float>(rng().randf_range(0, 2 * PI));
        a->position = Vec2::from_angle(t) * r;
        pieces.push_back({a, Vec2::from_angle(static_cast<float>(rng().randf_range(0, 2 * PI))) * 120.f});
    }

    const float dt = 1.f / 60;
    int frame = 0;
    size_t overlaps = 0;
    for (auto _ : state) {
        light->position = Vec2::from_angle(frame++ * 0.02f) * 150.f;
        for (Piece& p : pieces) {
            p.area->position += p.velocity * dt;
            if (p.area->position.length() > POT_RADIUS + 20) p.velocity = -p.velocity;
        }
        physics().step();
        overlaps += light->overlapping_areas().size();
    }
    state.counters["pieces_in_light"] = static_cast<double>(overlaps) / static_cast<double>(state.iterations());
    state.SetLabel("one iteration = one step");
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A piece that moves itself each physics frame, with a picture below it and the
// hit area below the picture, plus a ring beside it.
class Drifter : public Node {
public:
    Vec2 velocity;
    float half = 0;
    void physics_process(double dt) override {
        position += velocity * static_cast<float>(dt);
        if (std::abs(position.x) > half) velocity.x = -velocity.x;
        if (std::abs(position.y) > half) velocity.y = -velocity.y;
    }
};

void BM_ScatteredPiecesStep(benchmark::State& state) {
    rng().seed(7);
    SceneTree tree;
    auto* light = tree.root().make_child<KinematicBody>();
    light->collision_layer = 64;
    light->collision_mask = 0;
    light->shapes.push_back(CollisionShape::circle(64));
    auto* field = tree.root().make_child<Node>();
    const int64_t n = state.range(0);
    // About 40 pieces in a 400 x 400 field, as in a busy pot.
    const float half = 200.f * std::sqrt(static_cast<float>(n) / 40.f);
    for (int64_t i = 0; i < n; ++i) {
        auto* d = field->make_child<Drifter>();
        d->half = half;
        d->position = {static_cast<float>(rng().randf_range(-half, half)),
                       static_cast<float>(rng().randf_range(-half, half))};
        d->velocity = Vec2::from_angle(static_cast<float>(rng().randf_range(0, 2 * PI))) * 150.f;
        auto* picture = d->make_child<Node>();
        auto* hit = picture->make_child<Area>();
        hit->shapes.push_back(CollisionShape::circle(14));
        hit->collision_layer = 96;
        hit->collision_mask = 64;
        d->make_child<Node>();
    }
    int frame = 0;
    double stepping = 0;
    for (auto _ : state) {
        light->position = Vec2::from_angle(frame++ * 0.03f) * (half * 0.5f);
        const auto t0 = std::chrono::steady_clock::now();
        physics().step();
        stepping += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        tree.physics_process(1.0 / 60);
    }
    // How much of it the physics step takes, to tell it from the walk.
    state.counters["step_us"] = 1e6 * stepping / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel("one iteration = one step and one walk");
}
BENCHMARK(BM_ScatteredPiecesStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One move of a body in a round pot of 36 sides turning at a pot's fastest: resting in the
// middle (0) or walking into the side (1), so that each move the turned wall must bring it
// back in before it slides along.
void BM_BodyInTurningPot(benchmark::State& state) {
    SceneTree tree;
    auto* pot = tree.root().make_child<StaticBody>();
    pot->encloses = true;
    pot->position = {576, 324};
    for (int i = 0; i < 36; ++i)
        pot->shapes.push_back(
            CollisionShape::segment(Vec2::from_angle(2 * PI * static_cast<float>(i) / 36) * 92.f,
                                    Vec2::from_angle(2 * PI * static_cast<float>(i + 1) / 36) * 92.f));
    auto* body = tree.root().make_child<KinematicBody>();
    body->position = pot->position;
    body->shapes.push_back(CollisionShape::circle(8));
    const bool walking = state.range(0) != 0;
    for (auto _ : state) {
        pot->rotation += 3.0f / 60;
        benchmark::DoNotOptimize(body->move_and_slide(walking ? Vec2{0, 300} : Vec2{}, 1.0 / 60));
    }
    state.SetLabel(walking ? "walking into the side" : "resting in the middle");
}
BENCHMARK(BM_BodyInTurningPot)->Arg(0)->Arg(1);

}  // namespace
