#pragma once
// A fresh Global on a headless tree, frames stepped by hand in the engine's order, and
// left clicks at a control's centre. Clocks and input are engine-wide, so they are
// cleared on both sides of every test.
#include <gtest/gtest.h>

#include <memory>

#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/control.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff::test {

struct GameFixture : ::testing::Test {
    static constexpr double FRAME = 1.0 / 60;
    eng::SceneTree tree;

    // Table tests call these again to start each case afresh.
    void SetUp() override {
        eng::scheduler().reset();
        eng::input().reset();
        eng::set_current_tree(&tree);
        set_global(std::make_unique<Global>(tree.root()));
    }
    void TearDown() override {
        set_global(nullptr);
        eng::set_current_tree(nullptr);
        eng::input().reset();
        eng::scheduler().reset();
    }

    // One frame: a new input frame, then the rest of it.
    void frame(double dt = FRAME) {
        eng::input().begin_frame();
        step(dt);
    }
    // A frame after input has had its turn, so presses made before it count as this
    // frame's: clocks, one physics step unless paused, processing, frees.
    void step(double dt = FRAME) {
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
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void run(double seconds) { frames(static_cast<int>(seconds / FRAME + 0.5)); }
    // A press made as the frame begins, so it is just pressed in that frame; let go after.
    void tap(const char* action) {
        eng::input().begin_frame();
        eng::input().action_press(action);
        step();
        eng::input().action_release(action);
    }

    void click(const eng::Control* c) {
        eng::PointerEvent e;
        e.button = eng::PointerEvent::Button::Left;
        e.pos = c->global_position() + c->size * c->scale / 2;
        e.type = eng::PointerEvent::Type::Down;
        tree.dispatch_pointer(e);
        e.type = eng::PointerEvent::Type::Up;
        tree.dispatch_pointer(e);
    }
    // Queued as the platform would, for whoever reads the pointer next.
    static void point_at(eng::Vec2 p) {
        eng::PointerEvent e;
        e.pos = p;
        eng::input().push_pointer_event(e);
    }
};

}  // namespace ff::test
