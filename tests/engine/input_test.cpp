/*
 * Feeds hand-built SDL events, direct action calls and scripted pointer events into Input and
 * checks the action states, strengths and pointer events that come out. A small binding table
 * turns keys, pad buttons, stick, mouse and wheel into action names. Platform events are handed
 * over before begin_frame and code acts after it, yet both must count as just pressed in that same
 * frame. The action and pointer tests use an Input of their own, while the engine and joystick
 * tests work through the global scheduler() and input(), and so put back the state they share.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/virtual_joystick.hpp"
#include "engine/runtime/engine.hpp"

using namespace eng;

namespace {

// The event is zeroed first, so repeat stays 0 and the press counts as a fresh one. Only the
// scancode is filled in, so bindings have to match on the scancode and not on the key symbol.
SDL_Event key(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    return e;
}

// A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks the copies SDL makes of
// touches.
SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Positive y turns the wheel up and negative y turns it down; the size is the number of notches.
SDL_Event wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

// Fingers are given in view pixels and sent as 0..1 of the window.
SDL_Event finger(Uint32 type, SDL_FingerID id, Vec2 view_pos) {
    // The division undoes the scaling by VIEW_SIZE that Input applies while window_to_view is
    // unset, so {100, 100} arrives as {100, 100} apart from rounding. That rounding is why the
    // touch tests compare with EXPECT_NEAR.
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = view_pos.x / SceneTree::VIEW_SIZE.x;
    e.tfinger.y = view_pos.y / SceneTree::VIEW_SIZE.y;
    return e;
}

// The pad's id goes along with the button, because two pads may hold the same action and each must
// let go only of its own hold.
SDL_Event pad_button(Uint32 type, SDL_JoystickID pad, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

// SDL gives axis values from -32768 to 32767, with positive y pointing down.
SDL_Event pad_axis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// A small table of our own, in the shape a game hands over.
Bindings test_bindings() {
    // Several actions have two sources on purpose: W and Up for up, both shift keys for shift, and
    // b and start for exit. The tests about shared holds depend on these pairs. The empty
    // focus_take binds that role to nothing.
    return {.actions = {"up", "down", "left", "right", "use", "exit", "ML", "MR", "shift", "zoom_in", "zoom_out"},
            .keys = {{"W", "up"},
                     {"Up", "up"},
                     {"Left", "left"},
                     {"Space", "use"},
                     {"Left Shift", "shift"},
                     {"Right Shift", "shift"}},
            .buttons = {{"a", "use"}, {"b", "exit"}, {"start", "exit"}},
            .stick_left = "left",
            .stick_right = "right",
            .stick_up = "up",
            .stick_down = "down",
            .mouse_left = "ML",
            .mouse_right = "MR",
            .wheel_up = "zoom_in",
            .wheel_down = "zoom_out",
            .focus_up = "up",
            .focus_down = "down",
            .focus_left = "left",
            .focus_right = "right",
            .focus_use = "use",
            .focus_take = ""};
}

Input bound_input() {
    Input in;
    in.set_bindings(test_bindings());
    return in;
}

// One way to press and let go of an action, so that the same frame rules can be checked for every
// kind of source. The action must be the one test_bindings gives for that source.
struct PressWay {
    const char* name;
    const char* action;
    // Platform events arrive before the frame begins; code acts inside the frame.
    bool platform;
    // Both must name the same source, such as the same key, pad id or finger id; otherwise the
    // release would leave the press held.
    std::function<void(Input&)> press, release;
};

std::vector<PressWay> press_ways() {
    // Fingers are numbered from 0, so an index of -1 says that the event comes from the mouse.
    auto mouse_left = [](PointerEvent::Type t) { return PointerEvent{t, PointerEvent::Button::Left, {5, 6}, {}, -1}; };
    return {
        {"keyboard", "up", true, [](Input& in) { in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_W)); },
         [](Input& in) { in.handle_event(key(SDL_KEYUP, SDL_SCANCODE_W)); }},
        {"code", "up", false, [](Input& in) { in.action_press("up"); }, [](Input& in) { in.action_release("up"); }},
        {"mouse", "ML", true,
         [](Input& in) { in.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6)); },
         [](Input& in) { in.handle_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6)); }},
        {"pad", "use", true,
         [](Input& in) { in.handle_event(pad_button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A)); },
         [](Input& in) { in.handle_event(pad_button(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_A)); }},
        {"first touch", "ML", true,
         [](Input& in) {
             // With no other finger down this one gets index 0, and the first touch doubles as the
             // left mouse button.
             in.handle_event(finger(SDL_FINGERDOWN, 42, {10, 10}));
         },
         [](Input& in) {
             in.handle_event(finger(SDL_FINGERUP, 42, {10, 10}));
         }},
        {"scripted click", "ML", false, [=](Input& in) { in.push_pointer_event(mouse_left(PointerEvent::Type::Down)); },
         [=](Input& in) { in.push_pointer_event(mouse_left(PointerEvent::Type::Up)); }},
    };
}

// Runs one frame with act on the side of begin_frame where this kind of input arrives; a null act
// gives an idle frame. begin_frame must run exactly once either way, since it is what ends the
// just pressed and just released states.
void frame(Input& in, const PressWay& w, const std::function<void(Input&)>& act) {
    if (w.platform && act) act(in);
    in.begin_frame();
    if (!w.platform && act) act(in);
}

}  // namespace

// Four frames in a row: press, hold, release, idle. The just pressed state may show only in the
// first and just released only in the third, whichever side of begin_frame the input came from.
TEST(InputActions, JustPressedAndJustReleasedLastExactlyOneFrame) {
    for (auto& w : press_ways()) {
        SCOPED_TRACE(w.name);
        Input in = bound_input();
        frame(in, w, w.press);
        EXPECT_TRUE(in.is_action_pressed(w.action));
        EXPECT_TRUE(in.is_action_just_pressed(w.action));
        EXPECT_FLOAT_EQ(in.get_action_strength(w.action), 1.f);
        frame(in, w, nullptr);
        EXPECT_TRUE(in.is_action_pressed(w.action));
        EXPECT_FALSE(in.is_action_just_pressed(w.action));
        frame(in, w, w.release);
        EXPECT_FALSE(in.is_action_pressed(w.action));
        EXPECT_TRUE(in.is_action_just_released(w.action));
        frame(in, w, nullptr);
        EXPECT_FALSE(in.is_action_just_released(w.action));
    }
}

// A tap shorter than a frame must not get lost: both edges are reported although the action is no
// longer held, and the next begin_frame clears both.
TEST(InputActions, PressAndReleaseInsideOneFrameCountOnce) {
    for (auto& w : press_ways()) {
        SCOPED_TRACE(w.name);
        Input in = bound_input();
        frame(in, w, [&](Input& i) {
            w.press(i);
            w.release(i);
        });
        EXPECT_TRUE(in.is_action_just_pressed(w.action));
        EXPECT_TRUE(in.is_action_just_released(w.action));
        EXPECT_FALSE(in.is_action_pressed(w.action));
        in.begin_frame();
        EXPECT_FALSE(in.is_action_just_pressed(w.action));
        EXPECT_FALSE(in.is_action_just_released(w.action));
    }
}

TEST(InputActions, ActionStaysHeldUntilEverySourceLetsGo) {
    Input in = bound_input();
    in.begin_frame();
    // Three sources now hold up: code at 0.3 and two keys at full strength. The result is the
    // maximum and not a sum, so 1 is expected here.
    in.action_press("up", 0.3f);
    in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    in.begin_frame();
    EXPECT_FLOAT_EQ(in.get_action_strength("up"), 1.f);  // the strongest holder

    // The Up key still holds the action at full strength, so letting go of W changes nothing.
    in.handle_event(key(SDL_KEYUP, SDL_SCANCODE_W));
    in.begin_frame();
    EXPECT_TRUE(in.is_action_pressed("up"));
    EXPECT_FLOAT_EQ(in.get_action_strength("up"), 1.f);

    in.handle_event(key(SDL_KEYUP, SDL_SCANCODE_UP));
    in.begin_frame();
    // Only the hold from code is left, so the strength falls to 0.3 without any release being
    // reported.
    EXPECT_TRUE(in.is_action_pressed("up"));
    EXPECT_FALSE(in.is_action_just_released("up"));
    EXPECT_FLOAT_EQ(in.get_action_strength("up"), 0.3f);

    // The last holder lets go and the release shows at once, with no begin_frame in between.
    in.action_release("up");
    EXPECT_FALSE(in.is_action_pressed("up"));
    EXPECT_TRUE(in.is_action_just_released("up"));
    EXPECT_FLOAT_EQ(in.get_action_strength("up"), 0.f);

    // A key repeat is no new press.
    SDL_Event repeat = key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    // Space was never pressed before, so if the repeat were taken for a press, use would now be
    // held.
    repeat.key.repeat = 1;
    in.handle_event(repeat);
    EXPECT_FALSE(in.is_action_pressed("use"));
}

TEST(InputActions, StickGivesAnalogStrengthPastTheDeadZone) {
    struct Case {
        Uint8 axis;
        Sint16 value;
        float axis_value;  // get_axis along that stick axis
    };
    // Past the dead zone the strength is the plain share of the full travel, not rescaled from the
    // zone's edge: 16384 of 32767 gives 0.5. A value of 3000 is about 0.09 of the travel and
    // counts as 0. The tolerance of 1e-3 absorbs the difference between dividing by 32767 and by
    // 32768.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, 0.f},  // inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, 0.5f},   {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.f},
        {SDL_CONTROLLER_AXIS_LEFTY, -16384, -0.5f}, {SDL_CONTROLLER_AXIS_LEFTY, 32767, 1.f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0.f},  // not a movement stick
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << int(c.axis) << " value " << c.value);
        Input in = bound_input();
        in.handle_event(pad_axis(0, c.axis, c.value));
        in.begin_frame();
        // Both horizontal axes are read through left and right, so the right stick's case proves
        // that it does not leak into movement.
        float got = c.axis == SDL_CONTROLLER_AXIS_LEFTY ? in.get_axis("up", "down") : in.get_axis("left", "right");
        EXPECT_NEAR(got, c.axis_value, 1e-3);
        // An action counts as held exactly when its strength is not zero, so a stick resting
        // inside the dead zone holds nothing.
        EXPECT_EQ(in.is_action_pressed("left") || in.is_action_pressed("right") || in.is_action_pressed("up") ||
                      in.is_action_pressed("down"),
                  c.axis_value != 0.f);
    }

    // Moving the stick back to the centre, or unplugging the pad, lets go.
    Input in = bound_input();
    in.handle_event(pad_axis(7, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    in.handle_event(pad_axis(7, SDL_CONTROLLER_AXIS_LEFTX, 100));
    EXPECT_FALSE(in.is_action_pressed("right"));
    in.handle_event(pad_axis(7, SDL_CONTROLLER_AXIS_LEFTX, -32767));
    in.handle_event(pad_button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_START));
    // Both pads now hold exit, pad 7 by start and pad 8 by b. Removing pad 7 sends no button or
    // axis events, so Input itself has to drop what that pad held and leave the other pad's hold
    // alone.
    in.handle_event(pad_button(SDL_CONTROLLERBUTTONDOWN, 8, SDL_CONTROLLER_BUTTON_B));
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 7;
    in.handle_event(gone);
    in.begin_frame();
    EXPECT_FALSE(in.is_action_pressed("left"));
    EXPECT_TRUE(in.is_action_pressed("exit"));  // still held by the other pad
}

TEST(InputActions, WheelNotchIsAOneFramePress) {
    Input in = bound_input();
    // SDL sends no release for the wheel, so Input has to let go by itself in a later frame.
    in.handle_event(wheel(1));
    in.begin_frame();
    EXPECT_TRUE(in.is_action_just_pressed("zoom_in"));
    EXPECT_FALSE(in.is_action_pressed("zoom_out"));
    // The action is still held from the first notch, yet the new notch must count as a new press,
    // or fast scrolling would lose steps.
    in.handle_event(wheel(1));  // the next notch comes before the frame is over
    in.begin_frame();
    EXPECT_TRUE(in.is_action_just_pressed("zoom_in"));
    EXPECT_TRUE(in.is_action_pressed("zoom_in"));
    // No notch came in before this frame, so the press ends here.
    in.begin_frame();
    EXPECT_FALSE(in.is_action_pressed("zoom_in"));
    EXPECT_TRUE(in.is_action_just_released("zoom_in"));

    SDL_Event down = wheel(-2);
    in.handle_event(down);
    in.begin_frame();
    EXPECT_TRUE(in.is_action_just_pressed("zoom_out"));
    auto events = in.take_pointer_events();
    // Pointer events pile up across frames until they are taken: two notches up and this one down
    // make three, the last at index 2.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].type, PointerEvent::Type::Wheel);
    // One event may carry several notches; the action is pressed once, but the pointer event keeps
    // the full amount.
    EXPECT_EQ(events[2].wheel.y, -2);
}

TEST(InputActions, UnknownActionsAreHarmless) {
    Input in = bound_input();
    logged_lines().clear();
    in.action_press("jump");
    in.action_press("jump");
    in.action_release("jump");
    EXPECT_FALSE(in.is_action_pressed("jump"));
    EXPECT_FALSE(in.is_action_just_pressed("jump"));
    // An unknown action has strength 0, so the axis is 0 too. The question about "fly" adds no
    // line to the log count checked below.
    EXPECT_EQ(in.get_axis("jump", "fly"), 0.f);
    EXPECT_EQ(logged_lines().size(), 1u);  // said once, not every frame
    in.release_all();
}

TEST(InputActions, BindingsNameTheirKeysAndButtonsAsSdlDoes) {
    Input in;
    logged_lines().clear();
    Bindings b = test_bindings();
    b.keys.push_back({"Nokey", "use"});
    b.buttons.push_back({"bigred", "use"});
    b.wheel_up.clear();  // bound to nothing
    in.set_bindings(b);
    // Unknown names are reported while the bindings are set, keys before buttons, and only those
    // entries are dropped.
    EXPECT_EQ(logged_lines(), (std::vector<std::string>{"input: no key is called \"Nokey\"",
                                                        "input: no pad button is called \"bigred\""}));
    // Entries from the same table whose names are known must still work.
    in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    in.handle_event(pad_button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_START));
    in.handle_event(wheel(1));
    in.begin_frame();
    EXPECT_TRUE(in.is_action_pressed("use"));
    EXPECT_TRUE(in.is_action_pressed("exit"));
    EXPECT_FALSE(in.is_action_pressed("zoom_in"));
    EXPECT_EQ(logged_lines().size(), 2u);  // nothing bound is no unknown action

    // A reset keeps the bindings.
    in.reset();
    in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    in.begin_frame();
    EXPECT_TRUE(in.is_action_pressed("up"));
    in.release_all();
}

// One buffer naming one action, then another: each name finds its own action.
TEST(InputActions, ANameReusingAnotherNamesStorageFindsItsOwnAction) {
    Input in = bound_input();
    in.action_press("up");
    std::string name = "left";  // short: kept inside the string, at the same address
    // The answer for one name must not be reused for another just because the text sits at the
    // same address; the characters have to be compared as well.
    EXPECT_FALSE(in.is_action_pressed(name));
    name = "up";
    EXPECT_TRUE(in.is_action_pressed(name));
    // This name begins with the held one, so comparing only the first two characters would match
    // wrongly.
    name = "upx";
    EXPECT_FALSE(in.is_action_pressed(name));
    in.release_all();

    // Names side by side in one table, asked for over and over, each keep their own.
    const auto names = test_bindings().actions;
    // Every second action is pressed, so neighbours in the table always have opposite answers and
    // a mix-up between them shows. Asking three times also checks answers that may have been
    // remembered from an earlier pass.
    for (size_t i = 0; i < names.size(); i += 2) in.action_press(names[i]);
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(in.is_action_pressed(names[i]), i % 2 == 0) << names[i];
    in.release_all();
}

TEST(InputActions, ReleaseAllLetsGoOfEverySource) {
    Input in = bound_input();
    in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    // Two keys hold shift, so letting go of just one holder per action would leave it pressed.
    in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT));
    in.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0));
    in.begin_frame();
    in.action_press("exit");
    in.release_all();
    for (const char* a : {"shift", "MR", "exit"}) {
        EXPECT_FALSE(in.is_action_pressed(a)) << a;
        // The releases are visible in the frame in which release_all was called.
        EXPECT_TRUE(in.is_action_just_released(a)) << a;
    }
    // The key's own release later is no second release.
    in.begin_frame();
    in.handle_event(key(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
    in.begin_frame();
    EXPECT_FALSE(in.is_action_just_released("shift"));
}

TEST(InputActions, ReleaseActionLetsGoOfOneActionOnly) {
    Input in = bound_input();
    // Only the address of this variable matters: passed as the source, it makes a second hold on
    // left, separate from the key's.
    int stick = 0;
    in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    in.begin_frame();
    in.action_press("left", 0.5f, &stick);
    // Drops both holds on left, the key's and the stick's, and leaves up alone.
    in.release_action("left");
    EXPECT_FALSE(in.is_action_pressed("left"));
    EXPECT_TRUE(in.is_action_just_released("left"));
    EXPECT_TRUE(in.is_action_pressed("up"));
    // The key, still down, does not take the action back until pressed anew.
    in.begin_frame();
    in.handle_event(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
    in.begin_frame();
    EXPECT_FALSE(in.is_action_pressed("left"));
    EXPECT_FALSE(in.is_action_just_released("left"));
    // After a real key up, the next key down is a new press and takes the action again.
    in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    in.begin_frame();
    EXPECT_TRUE(in.is_action_pressed("left"));
}

TEST(InputPointer, TouchIndicesFollowArrivalAndAreReused) {
    Input in = bound_input();
    // SDL's finger ids are arbitrary, so Input gives out small indices in order of arrival: 900
    // gets 0, 17 gets 1 and 5 gets 2.
    in.handle_event(finger(SDL_FINGERDOWN, 900, {100, 100}));
    in.handle_event(finger(SDL_FINGERDOWN, 17, {200, 200}));
    in.handle_event(finger(SDL_FINGERDOWN, 5, {300, 300}));
    in.handle_event(finger(SDL_FINGERUP, 17, {200, 210}));
    in.handle_event(finger(SDL_FINGERDOWN, 64, {400, 400}));  // takes the freed index
    in.handle_event(finger(SDL_FINGERMOTION, 5, {320, 330}));
    in.handle_event(finger(SDL_FINGERMOTION, 1234, {1, 1}));  // never landed: ignored

    ASSERT_EQ(in.touches().size(), 3u);
    EXPECT_NEAR(in.touches().at(0).x, 100, 1e-3);
    EXPECT_NEAR(in.touches().at(1).x, 400, 1e-3);
    EXPECT_NEAR(in.touches().at(2).y, 330, 1e-3);
    // The position comes from the last motion of a known finger; the ignored finger at {1, 1} must
    // not move it.
    EXPECT_NEAR(in.pointer_position().x, 320, 1e-3);

    auto events = in.take_pointer_events();
    std::vector<int> indices;
    for (auto& e : events) indices.push_back(e.touch_index);
    // In order: three fingers land as 0, 1 and 2, index 1 lifts, the new finger lands as 1, and
    // index 2 moves. The unknown finger adds nothing.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 1, 1, 2}));
    EXPECT_TRUE(in.take_pointer_events().empty());

    // A second finger is no mouse click; lifting the first one is.
    EXPECT_TRUE(in.is_action_pressed("ML"));
    in.handle_event(finger(SDL_FINGERUP, 900, {100, 100}));
    // Finger 900 has index 0 and alone held the click, so the two fingers still down do not keep
    // it pressed.
    EXPECT_FALSE(in.is_action_pressed("ML"));

    // The engine's letterbox mapping is used when set.
    in.window_to_view = [](float x, float y) { return Vec2{x * 10, y * 20}; };
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    in.handle_event(e);
    // The mapping gets the raw 0..1 shares, not pixels: 0.5 * 10 and 0.25 * 20 both give 5. The
    // new finger has index 0 because lifting finger 900 freed it.
    EXPECT_EQ(in.touches().at(0), (Vec2{5, 5}));
}

TEST(InputPointer, MousePositionAndSdlTouchCopiesIgnored) {
    Input in = bound_input();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 640;
    move.motion.y = 360;
    in.handle_event(move);
    EXPECT_EQ(in.pointer_position(), (Vec2{640, 360}));

    // SDL's mouse copies of a touch would click twice.
    in.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    move.motion.which = SDL_TOUCH_MOUSEID;
    move.motion.x = 1;
    in.handle_event(move);
    EXPECT_FALSE(in.is_action_pressed("ML"));
    EXPECT_EQ(in.pointer_position(), (Vec2{640, 360}));
    // Only the real mouse motion is queued; the copied click and the copied motion leave no event.
    EXPECT_EQ(in.take_pointer_events().size(), 1u);

    // A scripted event takes effect like a real one: it moves the pointer, presses the mouse
    // action and is queued.
    in.push_pointer_event({PointerEvent::Type::Down, PointerEvent::Button::Left, {30, 40}, {}, -1});
    EXPECT_EQ(in.pointer_position(), (Vec2{30, 40}));
    EXPECT_TRUE(in.is_action_just_pressed("ML"));
    EXPECT_EQ(in.take_pointer_events().size(), 1u);
}

TEST(EngineFocusTest, LosingTheWindowPausesOnlyWhatWasRunning) {
    struct Case {
        bool option, paused_before;
        bool paused_while_away;
    };
    // The second case was paused before the window lost focus and must stay paused afterwards, so
    // the engine has to remember whether the pause was its own. In the third the option is off and
    // nothing may change.
    const Case cases[] = {{true, false, true}, {true, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        Engine engine;
        engine.pause_on_focus_loss = c.option;
        scheduler().paused = c.paused_before;
        engine.window_focus(false);
        EXPECT_EQ(scheduler().paused, c.paused_while_away) << c.option << c.paused_before;
        engine.window_focus(true);
        // A pause the game set itself (a menu) outlasts the focus coming back.
        EXPECT_EQ(scheduler().paused, c.paused_before) << c.option << c.paused_before;
        // The scheduler is shared, and the second case ends paused, which would otherwise carry
        // over into later tests.
        scheduler().paused = false;
    }
}

// The joystick in a running engine tree, fed by synthetic fingers.
struct VirtualJoystickTest : ::testing::Test {
    Engine engine;
    // The tree holds the node and this is only a pointer to it, so it must be cleared once the
    // stick has been freed.
    VirtualJoystick* stick = nullptr;
    static constexpr Vec2 CENTER{190, 490};  // radius 90, placed at (100, 400)

    void SetUp() override {
        input().set_bindings(test_bindings());
        input().reset();
        // Without a mapping, the shares that finger() computes from VIEW_SIZE land back on the
        // intended view position.
        input().window_to_view = nullptr;
        stick = engine.tree().root().make_child<VirtualJoystick>();
        stick->position = {100, 400};
    }
    void TearDown() override { input().reset(); }
    void step() { engine.step(1.0 / 60); }
    // Takes an offset from the stick's centre, sends the event and runs a whole engine step,
    // because the stick reacts and feeds its actions only as the tree runs.
    void touch(Uint32 type, Vec2 offset, SDL_FingerID id = 1) {
        input().handle_event(finger(type, id, CENTER + offset));
        step();
    }
};

TEST_F(VirtualJoystickTest, FeedsStrengthsProportionalToTheKnob) {
    struct Case {
        Vec2 offset;
        float left, right, up, down;
    };
    // Each strength is the offset divided by the radius of 90, per axis: 45 gives 0.5, and {-36,
    // -54} gives left 0.4 and up 0.6. {10, -10} is about 14 px out, or 0.16 of the radius, and
    // feeds nothing. 300 is cut back to the rim and gives 1.
    const Case cases[] = {
        {{45, 0}, 0, 0.5f, 0, 0},       {{10, -10}, 0, 0, 0, 0},  // inside the dead zone
        {{300, 0}, 0, 1, 0, 0},                                   // the knob stops at the rim
        {{-36, -54}, 0.4f, 0, 0.6f, 0}, {{0, 89}, 0, 0, 0, 89.f / 90},
    };
    Input& in = input();
    // The finger has to land on the stick first; only then do its motions move the knob.
    touch(SDL_FINGERDOWN, {0, 0});
    ASSERT_TRUE(stick->grabbed());
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        touch(SDL_FINGERMOTION, c.offset);
        EXPECT_NEAR(in.get_action_strength("left"), c.left, 1e-3);
        EXPECT_NEAR(in.get_action_strength("right"), c.right, 1e-3);
        EXPECT_NEAR(in.get_action_strength("up"), c.up, 1e-3);
        EXPECT_NEAR(in.get_action_strength("down"), c.down, 1e-3);
        EXPECT_EQ(in.is_action_pressed("right"), c.right > 0);
    }

    // Lifting the finger recentres the knob and lets go.
    touch(SDL_FINGERUP, {0, 89});
    EXPECT_FALSE(stick->grabbed());
    EXPECT_EQ(stick->output(), (Vec2{}));
    EXPECT_FALSE(in.is_action_pressed("down"));
    EXPECT_TRUE(in.is_action_just_released("down"));

    // A touch on the square's corner, outside the base circle, does not take it.
    touch(SDL_FINGERDOWN, {85, 85});
    // 85 on each axis lies inside the 90 px half side of the square, but the distance is about 120
    // px, beyond the radius.
    EXPECT_FALSE(stick->grabbed());
}

TEST_F(VirtualJoystickTest, KeepsFollowingItsFingerWhileAnotherTapsElsewhere) {
    auto* button = engine.tree().root().make_child<Control>();
    button->position = {900, 400};
    button->size = {100, 100};
    touch(SDL_FINGERDOWN, {0, 0}, 1);
    // touch adds CENTER to the offset, so subtracting it here puts the finger at {950, 450}, the
    // middle of the button.
    touch(SDL_FINGERDOWN, CENTER * -1 + Vec2{950, 450}, 2);
    touch(SDL_FINGERMOTION, {-90, 0}, 1);
    EXPECT_FLOAT_EQ(input().get_action_strength("left"), 1.f);
    touch(SDL_FINGERUP, CENTER * -1 + Vec2{950, 450}, 2);
    // Lifting the second finger must not end the first one's grab, so the stick has to compare the
    // finger and not just the event type.
    EXPECT_TRUE(stick->grabbed());
}

TEST_F(VirtualJoystickTest, LetsGoOfWhatItPressedWhenItStopsFeeding) {
    const std::pair<const char*, std::function<void(VirtualJoystick*)>> ways[] = {
        {"switched off", [](VirtualJoystick* s) { s->set_feeding(false); }},
        {"hidden", [](VirtualJoystick* s) { s->hide(); }},
        {"freed", [](VirtualJoystick* s) { s->free(); }},
    };
    for (auto& [name, stop] : ways) {
        SCOPED_TRACE(name);
        input().reset();
        // Each round starts with a new stick, so whatever the last way did to the old one cannot
        // affect it.
        if (stick) stick->free();
        stick = engine.tree().root().make_child<VirtualJoystick>();
        stick->position = {100, 400};
        // 80 px is well past the dead zone, so one touch both grabs the stick and presses right.
        touch(SDL_FINGERDOWN, {80, 0});
        input().handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));  // not the stick's to release
        step();
        ASSERT_TRUE(input().is_action_pressed("right"));
        stop(stick);
        // The node is gone, and without this the code after the stop would be left with a dangling
        // pointer.
        if (std::string_view(name) == "freed") stick = nullptr;
        step();
        EXPECT_FALSE(input().is_action_pressed("right"));
        EXPECT_TRUE(input().is_action_pressed("left"));
        // Lifts the finger, so that the next round can put the same id down as a new touch.
        input().handle_event(finger(SDL_FINGERUP, 1, CENTER));
        step();
    }
    // Back on, it feeds again from where the knob is.
    stick = engine.tree().root().make_child<VirtualJoystick>();
    stick->position = {100, 400};
    stick->set_feeding(false);
    // While feeding is off the stick still takes the finger and moves its knob; it just presses
    // nothing.
    touch(SDL_FINGERDOWN, {0, 60});
    EXPECT_FALSE(input().is_action_pressed("down"));
    stick->set_feeding(true);
    step();
    // The finger has not moved since, so the strength comes from the kept knob position: 60 of 90
    // px, about 0.67.
    EXPECT_NEAR(input().get_action_strength("down"), 60.f / 90, 1e-3);
}

TEST_F(VirtualJoystickTest, MouseDrivesItOnlyWhenAllowed) {
    // The click lands 72 px right of the centre, which would give 72 / 90 = 0.8 if the mouse were
    // allowed.
    input().handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 190 + 72, 490));
    step();
    EXPECT_FALSE(input().is_action_pressed("right"));
    // The button is let go before the mouse is enabled, so that the next click arrives as a new
    // press.
    input().handle_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 190 + 72, 490));
    step();

    stick->mouse_enabled = true;
    input().handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 190 + 72, 490));
    step();
    EXPECT_FLOAT_EQ(input().get_action_strength("right"), 0.8f);
    input().handle_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 190 + 72, 490));
    step();
    EXPECT_FALSE(stick->grabbed());
    EXPECT_FALSE(input().is_action_pressed("right"));
}
