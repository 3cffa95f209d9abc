#pragma once
// The corner controls the camp and the home hub share: the keyboard hint at the bottom
// left and the 设置 button at the top left, so both walkable screens read alike.

namespace eng {
class Button;
class Label;
class Node;
}  // namespace eng

namespace ff {

eng::Label* make_keyboard_hint(eng::Node& ui);
eng::Button* make_settings_button(eng::Node& ui);

}  // namespace ff
