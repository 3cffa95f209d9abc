#pragma once
// Named input actions fed by keyboard, mouse, gamepad, touch and code.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/pointer.hpp"

union SDL_Event;

namespace eng {

class Input {
public:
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

    Vec2 pointer_position() const { return pointer_; }

    // Platform side.
    void handle_event(const SDL_Event& e);
    // Maps a touch position given as 0..1 of the window to view pixels.
    std::function<Vec2(float, float)> window_to_view;
    // Pointer events of this frame for the GUI, in order.
    std::vector<PointerEvent> take_pointer_events();
    void push_pointer_event(const PointerEvent& e);

private:
    uint64_t frame_ = 1;
    Vec2 pointer_;
    std::vector<PointerEvent> pointer_events_;
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

Input& input();

}  // namespace eng
