// One frame (physics step and walks) of a pot with N live pieces, and the physics step
// of that frame alone: bullets and balls in flight and falling pieces at rest, under a
// moving foxfire light. Pieces are spread at the density of a busy pot, so the field
// grows with N and the cost per piece shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/ball.hpp"
#include "battle/bullet.hpp"
#include "battle/falling_piece.hpp"
#include "battle/ingredient_piece.hpp"
#include "battle/wave_director.hpp"
#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

using namespace ff;

// A whole frame as the engine runs it (drawing aside): the cooking numbers the light
// raises float and vanish on the frame's own walk. Returns how long the physics step
// of the frame took, in seconds.
double frame(eng::SceneTree& tree) {
    const double dt = 1.0 / 60;
    eng::scheduler().advance(dt);
    const auto t0 = std::chrono::steady_clock::now();
    eng::physics().step();
    const double step = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    tree.physics_process(dt);
    eng::scheduler().physics_step_done();
    tree.process(dt);
    eng::scheduler().frame_done();
    tree.flush_free();
    return step;
}
// The measured frames apart from the warm-up ones, for a profiler to count alone.
[[gnu::noinline]] double measured_frame(eng::SceneTree& tree) { return frame(tree); }

// Times whole frames, or with `step_only` the physics step of each frame alone.
void run_pieces(benchmark::State& state, bool crowded, bool step_only = false) {
    eng::scheduler().reset();
    eng::rng().seed(7);
    eng::SceneTree tree;
    eng::set_current_tree(&tree);
    set_global(std::make_unique<Global>(tree.root()));
    global().fighting = true;
    auto* director = tree.root().make_child<WaveDirector>();
    director->create();
    director->show_pot(2);

    auto* light = tree.root().make_child<eng::KinematicBody>();
    light->collision_layer = layer_foxfire_light;
    light->collision_mask = 0;
    light->shapes.push_back(eng::CollisionShape::circle(64));

    const int64_t n = state.range(0);
    // A busy pot holds about 40 pieces in a 400 x 400 field.
    const float half = crowded ? 200.f : 200.f * std::sqrt(static_cast<float>(n) / 40.f);
    auto where = [&] {
        return eng::Vec2{static_cast<float>(eng::rng().randf_range(-half, half)),
                         static_cast<float>(eng::rng().randf_range(-half, half))};
    };
    std::vector<IngredientPiece*> pieces;
    std::vector<Ball*> balls;
    for (int64_t i = 0; i < n; ++i) {
        IngredientPiece* p = nullptr;
        switch (i % 3) {
            case 0: p = director->add_veg(where()); break;
            case 1: {
                auto* b = director->add_bullet(where());
                b->shot_to_direction(0, 1e9, 150, eng::Vec2::from_angle(float(eng::rng().randf_range(0, 6.28))));
                p = b;
                break;
            }
            default: {
                auto* b = director->add_ball(where());
                b->shot_to_direction({0, -300});
                balls.push_back(b);
                p = b;
            }
        }
        pieces.push_back(p);
    }
    // Let warnings and the pop-in after them pass (balls are ready after 1 s, then pop
    // in for 0.25 s); make every piece last, and keep flyers inside the field.
    for (int i = 0; i < 90; ++i) frame(tree);
    for (IngredientPiece* p : pieces) p->hp = p->hp_max = 1e12;
    int turn = 0;
    for (auto _ : state) {
        light->position = eng::Vec2::from_angle(turn++ * 0.03f) * (half * 0.5f);
        for (IngredientPiece* p : pieces) {
            if (std::abs(p->position.x) > half) p->position.x = -p->position.x * 0.99f;
            if (std::abs(p->position.y) > half) p->position.y = -p->position.y * 0.99f;
        }
        // Balls leave after their life; restart it a few at a time so the count holds.
        for (size_t i = size_t(turn) % 60; i < balls.size(); i += 60)
            if (balls[i]->life_timer.time_left() < 2) balls[i]->life_timer.start(Ball::life);
        const double step = measured_frame(tree);
        if (step_only) state.SetIterationTime(step);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(step_only ? "one iteration = the physics step of a frame" : "one iteration = one frame");
    director->free();
    set_global(nullptr);
    eng::set_current_tree(nullptr);
    eng::scheduler().reset();
}

void BM_PiecePhysicsStep(benchmark::State& state) { run_pieces(state, false); }
void BM_PiecePhysicsStepCrowded(benchmark::State& state) { run_pieces(state, true); }
void BM_PiecePhysicsStepAlone(benchmark::State& state) { run_pieces(state, false, true); }

BENCHMARK(BM_PiecePhysicsStep)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PiecePhysicsStepAlone)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PiecePhysicsStepCrowded)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
