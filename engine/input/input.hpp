#pragma once
// Named input actions fed by keyboard, mouse, gamepad, touch and code.
//
// An action is held by any number of sources (a key, a pad button, a stick
// direction, a touch, code); it stays pressed until the last one lets go, and its
// strength is the strongest hold. "Just pressed" and "just released" are kept as
// frame numbers, so a press and a release inside one frame still count once.
// Platform events arrive between frames (the engine pumps them before the frame's
// logic), so they count for the frame that begins next; presses from code count
// for the current frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/bindings.hpp"
#include "engine/input/pointer.hpp"

union SDL_Event;

namespace eng {

class Input {
public:
    // Stick and virtual-joystick travel below this counts as centred.
    static constexpr float DEAD_ZONE = 0.2f;

    Input();
    // Called by the engine at the start of every frame.
    void begin_frame();
    uint64_t frame() const { return frame_; }

    bool is_action_pressed(std::string_view action) const;
    // True during exactly the frame in which the action was pressed.
    bool is_action_just_pressed(std::string_view action) const;
    bool is_action_just_released(std::string_view action) const;
    float get_action_strength(std::string_view action) const;
    // strength(positive) - strength(negative)
    float get_axis(std::string_view negative, std::string_view positive) const;
    void action_press(std::string_view action, float strength = 1.0f);
    void action_release(std::string_view action);
    // Holds on behalf of an owner (a widget): releasing drops only that owner's hold,
    // so a joystick letting go never cancels a key that is still down.
    void action_press(std::string_view action, float strength, const void* owner);
    void action_release(std::string_view action, const void* owner);
    // Drops every hold of one action, keys and sticks included: a key still down
    // counts again only once it is pressed anew.
    void release_action(std::string_view action);
    // The action's press has been answered: it is no longer just pressed this frame,
    // so no later reader answers it again. It stays held.
    void consume(std::string_view action);
    // Drops every hold of every action (each reports just released).
    void release_all();
    // Back to the state of a fresh Input that keeps its bindings (tests).
    void reset();

    // Declares the actions and maps the devices onto them; a key or button name that SDL
    // does not know is said once on the console and skipped.
    void set_bindings(Bindings b);
    const Bindings& bindings() const { return bindings_; }

    // Which kind of device pressed or moved last, so hints can show its buttons (the
    // pointer's until a key or pad button is pressed; presses from code change nothing).
    enum class Device { Keyboard, Pad, Pointer };
    Device last_device() const { return last_device_; }
    void set_last_device(Device d) { last_device_ = d; }

    Vec2 pointer_position() const { return pointer_; }
    // Fingers on the screen by touch index, in view pixels.
    const std::map<int, Vec2>& touches() const { return touches_; }
    // The first touch (index 0) also holds the left mouse button's action, as a click would.
    bool emulate_mouse_from_touch = true;

    // Platform side.
    void handle_event(const SDL_Event& e);
    // Maps a touch position given as 0..1 of the window to view pixels.
    std::function<Vec2(float, float)> window_to_view;
    // Pointer events of this frame for the GUI, in order.
    std::vector<PointerEvent> take_pointer_events();
    // Scripted pointer input: moves the pointer and clicks like the real mouse or finger.
    void push_pointer_event(const PointerEvent& e);

private:
    struct Source;
    void hold(std::string_view action, const Source& src, float strength, uint64_t frame);
    void unhold(std::string_view action, const Source& src, uint64_t frame);
    void route_pointer(const PointerEvent& e, uint64_t frame);
    void release_old_notches(uint64_t frame);
    Vec2 touch_to_view(float nx, float ny) const;

    uint64_t frame_ = 1;
    Bindings bindings_;
    Vec2 pointer_;
    Device last_device_ = Device::Pointer;
    std::vector<PointerEvent> pointer_events_;
    std::map<int, Vec2> touches_;
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// Inline: asked for many times a frame, and a call costs more than the answer.
inline Input& input() {
    static Input i;
    return i;
}

}  // namespace eng
