#pragma once
// Which keys, pad buttons, stick directions, mouse buttons and wheel notches hold which
// actions. Keys and pad buttons go by SDL's own names ("W", "Left Shift", "Keypad Enter";
// "a", "dpup", "rightshoulder"), so a table needs no SDL header. An empty action binds
// nothing. A key or button may hold several actions.
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct Bindings {
    // Every action there is: asking for any other is a typo, said once on the console.
    std::vector<std::string> actions;
    std::vector<std::pair<std::string, std::string>> keys;     // key name, action
    std::vector<std::pair<std::string, std::string>> buttons;  // pad button name, action
    // The left stick; the on-screen joystick feeds the same four.
    std::string stick_left, stick_right, stick_up, stick_down;
    // The first touch holds mouse_left too, as a click would.
    std::string mouse_left, mouse_right;
    // A notch holds its action for one frame.
    std::string wheel_up, wheel_down;
    // The actions that move the focus among a page's buttons, press the focused one and
    // press it the other way (a right click's), as the mouse would.
    std::string focus_up, focus_down, focus_left, focus_right, focus_use, focus_take;
};

}  // namespace eng
