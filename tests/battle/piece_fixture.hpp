#pragma once
// A headless pot: Global, a wave director at the view's centre, and a clock that
// steps whole 1/60 s frames the way the engine does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/wave_director.hpp"
#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/physics/kinematic_body.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_tree.hpp"

struct PotFixture : ::testing::Test {
    eng::SceneTree tree;
    ff::WaveDirector* director = nullptr;
    eng::Node* fox = nullptr;  // stands in for the foxfire: waves aim at it
    std::vector<double> cooks;  // every fight_cook amount
    int full_cooks = 0;
    eng::Connections conns;

    void SetUp() override {
        eng::scheduler().reset();
        eng::rng().seed(7);
        eng::set_current_tree(&tree);
        ff::set_global(std::make_unique<ff::Global>(tree.root()));
        ff::global().fighting = true;
        conns += ff::global().fight_cook.connect([this](double n) { cooks.push_back(n); });
        conns += ff::global().fight_cooked.connect([this] { ++full_cooks; });
        fox = tree.root().make_child<eng::Node>();
        fox->position = {576, 324};
        new_director();
    }
    // A fresh pot for the next case of a table.
    void new_director() {
        if (director) director->free();
        director = tree.root().make_child<ff::WaveDirector>();
        director->position = {576, 324};
        director->player = fox;
        director->jitter = [](double) { return 0.0; };
    }
    void TearDown() override {
        conns.clear();
        ff::set_global(nullptr);
        eng::scheduler().reset();
    }
    void frame() {
        const double dt = 1.0 / 60;
        eng::scheduler().advance(dt);
        if (!eng::scheduler().paused) {
            eng::physics().step();
            tree.physics_process(dt);
            eng::scheduler().physics_step_done();
        }
        tree.process(dt);
        eng::scheduler().frame_done();
        tree.flush_free();
    }
    void run(double seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) frame();
    }
    double cooked_total() const {
        double s = 0;
        for (double c : cooks) s += c;
        return s;
    }
    void hold(const char* scp, int num = 1) { ff::global().find_scp(scp)->num = num; }
    // A body of the foxfire's light or core at a view position.
    eng::KinematicBody* body(uint32_t layer, eng::Vec2 at, float r) {
        auto* b = tree.root().make_child<eng::KinematicBody>();
        b->collision_layer = layer;
        b->collision_mask = 0;
        b->shapes.push_back(eng::CollisionShape::circle(r));
        b->position = at;
        return b;
    }
};
