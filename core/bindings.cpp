// The default controls: keyboard, mouse and wheel, and a gamepad's buttons and left stick.
// The directions and "use" also move and press the focus on a page; "take" is the pot's
// take-back (a right click's), on the right shoulder beside the foxfire's skill.
#include "core/content.hpp"

namespace ff {

eng::Bindings game_bindings() {
    return {
        .actions = {"up", "down", "left", "right", "use", "take", "exit", "ML", "MR", "shift", "zoom_in", "zoom_out",
                    "fullscreen"},
        .keys =
            {
                {"W", "up"},
                {"Up", "up"},
                {"S", "down"},
                {"Down", "down"},
                {"A", "left"},
                {"Left", "left"},
                {"D", "right"},
                {"Right", "right"},
                {"Space", "use"},
                {"Return", "use"},
                {"Keypad Enter", "use"},
                {"E", "use"},
                {"Q", "take"},
                {"Backspace", "take"},
                {"Escape", "exit"},
                {"Left Shift", "shift"},
                {"Right Shift", "shift"},
                {"=", "zoom_in"},
                {"Keypad +", "zoom_in"},
                {"-", "zoom_out"},
                {"Keypad -", "zoom_out"},
                {"F11", "fullscreen"},
            },
        .buttons =
            {
                {"a", "use"},
                {"b", "exit"},
                {"start", "exit"},
                {"rightshoulder", "MR"},
                {"rightshoulder", "take"},
                {"x", "take"},
                {"dpup", "up"},
                {"dpdown", "down"},
                {"dpleft", "left"},
                {"dpright", "right"},
            },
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
        .focus_take = "take",
    };
}

}  // namespace ff
