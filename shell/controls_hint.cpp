#include "shell/controls_hint.hpp"

#include "engine/scene/label.hpp"

namespace ff {

ControlsHint::ControlsHint(std::vector<Entry> keyboard, std::vector<Entry> pad)
    : keyboard_(std::move(keyboard)), pad_(std::move(pad)) {
    build(eng::input().last_device() == eng::Input::Device::Pad);
}

void ControlsHint::build(bool pad) {
    pad_shown_ = pad;
    while (child_count() > 0) child(child_count() - 1)->free();
    float x = 0;
    for (const Entry& e : pad ? pad_ : keyboard_) {
        for (const Glyph& g : e.glyphs) {
            auto* glyph = add_child(std::make_unique<HintGlyph>(g.kind, g.text, g.face));
            glyph->position = {x, 0};
            x += glyph->size.x + GLYPH_GAP;
        }
        auto* caption = eng::add_label(*this, "caption", 14, {x + CAPTION_GAP - GLYPH_GAP, 0}, {0, HintGlyph::HEIGHT});
        caption->text = e.caption;
        caption->color = eng::Color::rgb(0xFFF7E8);
        caption->outline = 2;
        caption->valign = eng::VAlign::Center;
        caption->size.x = caption->text_size().x;
        x = caption->position.x + caption->size.x + ENTRY_GAP;
    }
}

void ControlsHint::process(double) {
    const bool pad = eng::input().last_device() == eng::Input::Device::Pad;
    if (pad != pad_shown_) build(pad);
}

}  // namespace ff
