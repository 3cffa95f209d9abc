#pragma once
// The corner controls the camp and the home hub share: the controls hint at the bottom
// left (the keyboard's keys or the pad's buttons) and the 设置 button at the top left, so
// both walkable screens read alike.

namespace eng {
class Button;
class Node;
}  // namespace eng

namespace ff {

class ControlsHint;

ControlsHint* make_controls_hint(eng::Node& ui);
eng::Button* make_settings_button(eng::Node& ui);

}  // namespace ff
