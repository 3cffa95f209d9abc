#pragma once
// A battle screen under a fresh Global, stepped like the engine does: clocks, one
// physics step, processing, frees.
#include <gtest/gtest.h>

#include "battle/battle.hpp"
#include "battle/end_sequence.hpp"
#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff::test {

struct BattleFixture : ::testing::Test {
    eng::SceneTree tree;
    Battle* battle = nullptr;

    void SetUp() override {
        eng::scheduler().reset();
        eng::input().reset();
        eng::set_current_tree(&tree);
        set_global(std::make_unique<Global>(tree.root()));
        global().rng.seed(7);
        global().cur_dish = "家常小炒";
        global().difficulty = 1;
        global().explore_difficulty = 1;
    }
    void TearDown() override {
        set_global(nullptr);
        eng::scheduler().reset();
        eng::input().reset();
    }

    // The screen without its creation steps: the bar alone.
    Battle& bare(double hp_max = 100) {
        battle = global().screen_holder().add_child(std::make_unique<Battle>());
        battle->hp_max = hp_max;
        return *battle;
    }
    // The screen as the camp makes it.
    Battle& started() {
        battle = global().screen_holder().add_child(std::make_unique<Battle>());
        battle->start();
        return *battle;
    }

    void frame(double dt = 1.0 / 60) {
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
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) frame();
    }

    static void hold(const char* scp, int num = 1) {
        if (auto* c = global().find_scp(scp)) c->num = num;
    }
    static void tags(TagList t) { global().dish_tags = std::move(t); }
};

}  // namespace ff::test
