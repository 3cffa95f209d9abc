/*
 * Lays out a label's text and draws it aligned in its box; drawing goes through the cached
 * measurement, so text is measured again only after an input to its layout changes.
 */
#include "engine/scene/label.hpp"

#include <cmath>
#include <utility>

#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"

namespace eng {

Label::Label(Desc d)
    : text(std::move(d.text)),
      font_size(d.font_size),
      color(d.color),
      outline(d.outline),
      outline_color(d.outline_color),
      align(d.align),
      valign(d.valign),
      autowrap(d.autowrap),
      min_width(d.min_width) {
    name = std::move(d.name);
    position = d.position;
    size = d.size;
    visible = d.visible;
    mouse_filter = MouseFilter::Ignore;
}

Vec2 Label::text_size() const {
    float wrap = wrap_width();
    // The cheap number comparisons come first, so the strings are compared only when those match.
    if (measured_px_ == font_size && measured_outline_ == outline && measured_wrap_ == wrap && measured_text_ == text)
        return measured_;
    Vec2 s = measure_text(text, font_size, outline, wrap);
    // Caching here would keep the fontless size after a font opens, since no key would have
    // changed.
    if (!fonts().ready()) return s;  // nothing to remember until a font is open
    measured_text_ = text;
    measured_px_ = font_size;
    measured_outline_ = outline;
    measured_wrap_ = wrap;
    measured_ = s;
    return s;
}

void Label::draw(Canvas& canvas, const Transform2D& xf, Color mod) const {
    Vec2 ts = text_size();
    if (ts.x <= 0) return;
    // An unset axis takes the text's own extent, so its alignment offset is 0.
    Vec2 box{size.x > 0 ? size.x : ts.x, size.y > 0 ? size.y : ts.y};
    auto place = [](float room, float used, int how) {  // 0 start, 1 middle, 2 end
        // Flooring keeps centred text on whole local pixels: room 101, used 50 gives 25, not 25.5.
        return how == 0 ? 0.f : how == 1 ? std::floor((room - used) / 2) : room - used;
    };
    Vec2 at{place(box.x, ts.x, static_cast<int>(align)), place(box.y, ts.y, static_cast<int>(valign))};
    TextStyle style{font_size, color, outline, outline_color};
    canvas.draw_text(text, style, wrap_width(), align, xf * Transform2D{{1, 0}, {0, 1}, at}, mod);
}

}  // namespace eng
