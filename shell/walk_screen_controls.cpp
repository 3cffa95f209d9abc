#include "shell/walk_screen_controls.hpp"

#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff {

eng::Label* make_keyboard_hint(eng::Node& ui) {
    return ui.make_child<eng::Label>({
        .name = "hint",
        .text = "WASD 移动   Shift 奔跑   E 互动   +/- 缩放",
        .font_size = 14,
        .color = eng::Color::rgb(0xFFF7E8),
        .outline = 2,
        .position = {20, eng::SceneTree::VIEW_SIZE.y - 20 - 24},
        .size = {520, 24},
    });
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
