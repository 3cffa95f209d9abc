#pragma once
// A headless pot: Global and a wave director at the view's centre.
#include <vector>

#include "battle/wave_director.hpp"
#include "engine/physics/kinematic_body.hpp"
#include "tests/game_fixture.hpp"

struct PotFixture : ff::test::GameFixture {
    ff::WaveDirector* director = nullptr;
    eng::Node* fox = nullptr;   // stands in for the foxfire: waves aim at it
    std::vector<double> cooks;  // every fight_cook amount
    int full_cooks = 0;
    eng::Connections conns;

    void SetUp() override {
        eng::rng().seed(7);
        GameFixture::SetUp();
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
        GameFixture::TearDown();
    }
    double cooked_total() const {
        double s = 0;
        for (double c : cooks) s += c;
        return s;
    }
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
