// The default controls: keyboard, mouse and wheel, and a gamepad's buttons and left stick.
#include "core/content.hpp"

namespace ff {

eng::Bindings game_bindings() {
    return {
        .actions = {"up", "down", "left", "right", "use", "exit", "ML", "MR", "shift", "zoom_in", "zoom_out"},
        .keys = {
            {"W", "up"},         {"Up", "up"},            {"S", "down"},           {"Down", "down"},
            {"A", "left"},       {"Left", "left"},        {"D", "right"},          {"Right", "right"},
            {"Space", "use"},    {"Return", "use"},       {"Keypad Enter", "use"}, {"E", "use"},
            {"Escape", "exit"},  {"Left Shift", "shift"}, {"Right Shift", "shift"},
            {"=", "zoom_in"},    {"Keypad +", "zoom_in"}, {"-", "zoom_out"},       {"Keypad -", "zoom_out"},
        },
        .buttons = {
            {"a", "use"},   {"b", "exit"},      {"start", "exit"},  {"rightshoulder", "MR"},
            {"dpup", "up"}, {"dpdown", "down"}, {"dpleft", "left"}, {"dpright", "right"},
        },
        .stick_left = "left", .stick_right = "right", .stick_up = "up", .stick_down = "down",
        .mouse_left = "ML", .mouse_right = "MR",
        .wheel_up = "zoom_in", .wheel_down = "zoom_out",
    };
}

}  // namespace ff
