#pragma once
// A mouse or touch event in view coordinates, as the GUI sees it.
#include "engine/core/math.hpp"

namespace eng {

struct PointerEvent {
    enum class Type { Move, Down, Up, Wheel };
    enum class Button { None, Left, Right, Middle };
    Type type = Type::Move;
    Button button = Button::None;
    Vec2 pos;
    Vec2 wheel;            // Wheel events: +y away from the user
    int touch_index = -1;  // -1 for the mouse
};

}  // namespace eng
