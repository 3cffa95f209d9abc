/*
 * Feeds touch and mouse events into a running engine and checks the strengths of the left, right,
 * up and down actions that DragController makes from them. Each event goes into the input queue
 * and is followed by one step, so the checks see the state after the frame that read it. The
 * direction comes from the gap between the finger and a follower trailing it, which is why a
 * resting finger lets the actions go. The actions live in the engine-wide input object, which one
 * test also presses directly to tell the drag's holds from others.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/drag_controller.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/engine.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

using PE = eng::PointerEvent;

struct DragControllerTest : test::EngineFixture {
    DragController* drag = nullptr;

    // The base SetUp has to run first, because the controller is created in the tree of the engine
    // it provides.
    void SetUp() override {
        EngineFixture::SetUp();
        drag = engine->tree().root().make_child<DragController>();
    }
    void finger(PE::Type type, int index, eng::Vec2 at) {
        eng::input().push_pointer_event({type, PE::Button::Left, at, {}, index});
        step();
    }
    static float strength(const char* a) { return eng::input().get_action_strength(a); }
    static bool any_pressed() {
        for (const char* a : {"left", "right", "up", "down"})
            if (eng::input().is_action_pressed(a)) return true;
        return false;
    }
};

TEST_F(DragControllerTest, WalksTheWayTheFingerMovesAndStopsWhenItRests) {
    struct Case {
        eng::Vec2 move;
        float left, right, up, down;
    };
    // The strengths are the parts of a unit vector: (-30, -40) has length 50, so left is 30 / 50 =
    // 0.6 and up is 40 / 50 = 0.8.
    const Case cases[] = {
        {{100, 0}, 0, 1, 0, 0},
        {{-30, -40}, 0.6f, 0, 0.8f, 0},
        {{0, 50}, 0, 0, 0, 1},
        {{-20, 0}, 1, 0, 0, 0},
    };
    finger(PE::Type::Down, 0, {500, 300});
    ASSERT_EQ(drag->touch_index, 0);
    EXPECT_FALSE(any_pressed());
    eng::Vec2 at{500, 300};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        at += c.move;
        // The move is read at the frame's start; the step after it steers.
        finger(PE::Type::Move, 0, at);
        EXPECT_EQ(drag->finger, at);
        EXPECT_NEAR(strength("left"), c.left, 1e-5);
        EXPECT_NEAR(strength("right"), c.right, 1e-5);
        EXPECT_NEAR(strength("up"), c.up, 1e-5);
        EXPECT_NEAR(strength("down"), c.down, 1e-5);
        // The follower catches up within a few steps and the foxfire stops.
        step(6);
        // Every case relies on this rest: with follower and finger at one point again, the next
        // direction depends on the next move alone.
        EXPECT_FALSE(any_pressed());
        EXPECT_EQ(drag->follower, drag->finger);
    }
}

TEST_F(DragControllerTest, ReleaseLetsGoAndASecondFingerIsIgnored) {
    finger(PE::Type::Down, 0, {400, 300});
    finger(PE::Type::Down, 1, {800, 300});
    EXPECT_EQ(drag->touch_index, 0);
    finger(PE::Type::Move, 1, {900, 300});
    EXPECT_FALSE(any_pressed());
    finger(PE::Type::Move, 0, {300, 300});
    EXPECT_TRUE(eng::input().is_action_pressed("left"));

    finger(PE::Type::Up, 0, {300, 300});
    EXPECT_FALSE(drag->tracking());
    EXPECT_FALSE(any_pressed());
    EXPECT_TRUE(eng::input().is_action_just_released("left"));
    EXPECT_EQ(drag->finger, (eng::Vec2{}));
    EXPECT_EQ(drag->follower, (eng::Vec2{}));

    // The finger left on the screen is still not the steering one; a new touch is.
    finger(PE::Type::Move, 1, {950, 300});
    EXPECT_FALSE(drag->tracking());
    finger(PE::Type::Down, 2, {100, 100});
    EXPECT_EQ(drag->touch_index, 2);
}

TEST_F(DragControllerTest, HeldMouseButtonSteersLikeAFinger) {
    // The mouse's events carry index -1. Its Move names no button, so the drag has to go on from
    // the earlier Down.
    eng::input().push_pointer_event({PE::Type::Down, PE::Button::Left, {200, 200}, {}, -1});
    step();
    ASSERT_EQ(drag->touch_index, DragController::MOUSE);
    eng::input().push_pointer_event({PE::Type::Move, PE::Button::None, {200, 260}, {}, -1});
    step();
    EXPECT_NEAR(strength("down"), 1, 1e-5);
    eng::input().push_pointer_event({PE::Type::Up, PE::Button::Left, {200, 260}, {}, -1});
    step();
    EXPECT_FALSE(drag->tracking());
    EXPECT_FALSE(any_pressed());
}

TEST_F(DragControllerTest, HidingLetsGoOfItsOwnHoldsOnly) {
    eng::input().action_press("up");  // a key, not the drag's
    finger(PE::Type::Down, 0, {400, 300});
    finger(PE::Type::Move, 0, {400, 200});
    finger(PE::Type::Move, 0, {500, 200});
    ASSERT_TRUE(eng::input().is_action_pressed("right"));
    drag->hide();
    step();
    EXPECT_FALSE(drag->tracking());
    EXPECT_FALSE(eng::input().is_action_pressed("right"));
    // The test's own press of up survives, although the drag also went upwards before it turned
    // right.
    EXPECT_TRUE(eng::input().is_action_pressed("up"));
}

}  // namespace
