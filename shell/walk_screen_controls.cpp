/*
 * Builds the two corner controls and adds them to the UI node passed in. That node keeps them; the
 * returned pointers let the caller connect or adjust them. Both controls sit 20 in from the edges
 * of the view.
 */
#include "shell/walk_screen_controls.hpp"

#include "engine/scene/button.hpp"
#include "engine/scene/scene_tree.hpp"
#include "shell/controls_hint.hpp"
#include "shell/palette.hpp"

namespace ff {

ControlsHint* make_controls_hint(eng::Node& ui) {
    using K = HintGlyph::Kind;
    const eng::Color a = eng::Color::rgb(0x5E9E4A), b = palette::EMBER;
    std::vector<ControlsHint::Entry> keys{
        {{{K::Key, "W"}, {K::Key, "A"}, {K::Key, "S"}, {K::Key, "D"}}, "移动"},
        {{{K::Key, "Shift"}}, "奔跑"},
        {{{K::Key, "E"}}, "互动"},
        {{{K::Key, "+"}, {K::Key, "-"}}, "缩放"},
    };
    // Shorter than the keyboard list: it has no entries for running or zooming, and it names a
    // button for the settings instead.
    std::vector<ControlsHint::Entry> pad{
        {{{K::Stick, ""}, {K::DPad, ""}}, "移动"},
        {{{K::FaceButton, "A", a}}, "互动"},
        {{{K::FaceButton, "B", b}}, "设置"},
    };
    auto* hint = ui.add_child(std::make_unique<ControlsHint>(std::move(keys), std::move(pad)));
    hint->name = "hint";
    hint->position = {20, eng::SceneTree::VIEW_SIZE.y - 20 - HintGlyph::HEIGHT};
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
