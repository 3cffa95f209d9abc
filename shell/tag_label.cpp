/*
 * Turns a tag's id, level and type into a coloured label sized to its text. The fields are plain
 * data: setting them changes nothing on screen until init() reads them and rebuilds text, size,
 * colour and tip. The two children are looked up by the names "text" and "body", so those names
 * must stay as the constructor sets them.
 */
#include "shell/tag_label.hpp"

#include <cmath>

#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/hover_panel.hpp"

namespace ff {

namespace {

constexpr float PAD_X = 8;
// The label's own saturation and brightness; only the hue comes from the tag.
constexpr float SATURATION = 0.42f, BRIGHTNESS = 0.95f;

// An id that isn't in the catalogue gets hue 0.
int hue_of(const std::string& id) {
    const Tag* t = find_tag(id);
    return t ? t->hue : 0;
}

// Width of a text before a font is open (headless tests): CJK glyphs are square, the rest half.
float estimated_width(const std::string& text, int px) {
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 character tells its length. At 14 px one ASCII letter and one
        // Chinese character make 7.7 + 14 = 21.7.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        w += len >= 3 ? static_cast<float>(px) : px * 0.55f;
        i += static_cast<size_t>(len);
    }
    return w;
}

}  // namespace

TagLabel::TagLabel() {
    size = {40, HEIGHT};
    make_child<eng::Shape>({.name = "body", .kind = eng::Shape::Kind::RoundedRect, .radius = 8, .outline_width = 2});
    make_child<eng::Label>({
        .name = "text",
        .font_size = FONT_SIZE,
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });
    connect_hover(*this, connections_);
}

TagLabel::TagLabel(const TagLabel& o) : eng::Control(o), id(o.id), level(o.level), type(o.type), achive(o.achive) {
    // The connections aren't taken over from the source, so the copy has to hook up its own hover
    // handling.
    connect_hover(*this, connections_);
}

eng::Label* TagLabel::text_label() const { return find_as<eng::Label>("text"); }
eng::Shape* TagLabel::body() const { return find_as<eng::Shape>("body"); }
eng::Color TagLabel::tint() const { return body()->fill; }

void TagLabel::init() {
    eng::Label* text = text_label();
    text->text = tag_label_text(id, level, type);
    float w = text->text_size().x;
    if (w <= 0) w = estimated_width(text->text, text->font_size);
    // Rounded up before padding: 21.7 becomes 22 + 16 = 38 wide.
    size = {std::ceil(w) + 2 * PAD_X, HEIGHT};
    text->size = size;
    eng::Shape* b = body();
    b->size = size;
    // Brings a hue in degrees, 0 to 359, into the range 0 to 1.
    b->fill = achive ? eng::Color::hsv(static_cast<float>(hue_of(id)) / 359.f, SATURATION, BRIGHTNESS)
                     : eng::Color(0.5f, 0.5f, 0.5f);
    const Tag* t = find_tag(id);
    tip = tag_card_text(t ? t->info : std::string());
    show();
}

void TagLabel::_on_mouse_entered() {
    const Tag* t = find_tag(id);
    // Without a Global there is no panel to open, so hovering does nothing; an unknown tag passes
    // hue 0 and no text.
    if (has_global()) global().show_tag_info(t ? t->hue : 0, t ? t->info : std::string(), id);
}

void TagLabel::_on_mouse_exited() {
    if (has_global()) global().hide_tag_info();
}

}  // namespace ff
