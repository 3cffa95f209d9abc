#include "shell/walk_screen_controls.hpp"

#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff {

eng::Label* make_keyboard_hint(eng::Node& ui) {
    auto* hint = ui.make_child<eng::Label>();
    hint->name = "hint";
    hint->text = "WASD 移动   Shift 奔跑   E 互动   +/- 缩放";
    hint->font_size = 14;
    hint->color = eng::Color::rgb(0xFFF7E8);
    hint->outline = 2;
    hint->size = {520, 24};
    hint->position = {20, eng::SceneTree::VIEW_SIZE.y - 20 - 24};
    return hint;
}

eng::Button* make_settings_button(eng::Node& ui) {
    auto* button = ui.make_child<eng::Button>();
    button->name = "settings";
    button->size = {52, 52};
    button->position = {20, 20};
    button->set_text("设置");
    return button;
}

}  // namespace ff
