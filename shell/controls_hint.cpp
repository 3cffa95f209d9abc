/*
 * Lays out a row of key or button glyphs with captions and rebuilds it when the kind of input
 * device changes. process maps the last used device through shows_for and calls build when the
 * result differs from shown_. Each build frees the children, so pointers to glyphs or captions do
 * not outlive a change.
 */
#include "shell/controls_hint.hpp"

#include "engine/scene/label.hpp"

namespace ff {

ControlsHint::ControlsHint(std::vector<Entry> keyboard, std::vector<Entry> pad, bool keys_for_pointer)
    : keyboard_(std::move(keyboard)), pad_(std::move(pad)), keys_for_pointer_(keys_for_pointer) {
    build(shows_for(eng::input().last_device()));
}

eng::Input::Device ControlsHint::shows_for(eng::Input::Device d) const {
    using D = eng::Input::Device;
    return d == D::Pointer && keys_for_pointer_ ? D::Keyboard : d;
}

void ControlsHint::build(eng::Input::Device d) {
    using D = eng::Input::Device;
    shown_ = d;
    while (child_count() > 0) child(child_count() - 1)->free();
    float x = 0;
    const std::vector<Entry> none;
    for (const Entry& e : d == D::Pad ? pad_ : d == D::Keyboard ? keyboard_ : none) {
        for (const Glyph& g : e.glyphs) {
            auto* glyph = add_child(std::make_unique<HintGlyph>(g.kind, g.text, g.face));
            glyph->position = {x, 0};
            x += glyph->size.x + GLYPH_GAP;
        }
        // x already includes one GLYPH_GAP, which is taken back here. A glyph 20 wide leaves x at
        // 23 and the caption starts at 26, 6 past the glyph.
        auto* caption = make_child<eng::Label>({
            .name = "caption",
            .text = e.caption,
            .font_size = 14,
            .color = caption_color_,
            .outline = caption_outline_,
            .position = {x + CAPTION_GAP - GLYPH_GAP, 0},
            .size = {0, HintGlyph::HEIGHT},
            .valign = eng::VAlign::Center,
        });
        caption->size.x = caption->text_size().x;
        x = caption->position.x + caption->size.x + ENTRY_GAP;
    }
    // Drops the gap after the last entry; an empty set has width 0.
    width_ = x > 0 ? x - ENTRY_GAP : 0;
}

void ControlsHint::set_caption_style(eng::Color color, int outline) {
    caption_color_ = color;
    caption_outline_ = outline;
    // Colour and outline are applied when captions are made, so the same set is built again.
    build(shown_);
}

void ControlsHint::process(double) {
    const auto d = shows_for(eng::input().last_device());
    if (d != shown_) build(d);
}

}  // namespace ff
