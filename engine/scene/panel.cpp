/*
 * Builds the outline of a rounded rectangle and paints a card with it. The constructor copies its
 * description into the fields, and each draw works the outlines out again from them, so a changed
 * size or radius shows at the next draw. Layers go on back to front: shadow, fill, inner line,
 * outline.
 */
#include "engine/scene/panel.hpp"

#include <utility>

#include "engine/render/canvas.hpp"

namespace eng {

Panel::Panel(Desc d)
    : radius(d.radius),
      fill(d.fill),
      outline_color(d.outline_color),
      outline_width(d.outline_width),
      inner_line(d.inner_line),
      shadow_offset(d.shadow_offset),
      shadow_color(d.shadow_color) {
    name = std::move(d.name);
    position = d.position;
    size = d.size;
    mouse_filter = d.mouse_filter;
    visible = d.visible;
}

RoundedRect::RoundedRect(Vec2 pos, Vec2 size, float radius) {
    // At most half the shorter side: 40 by 10 with radius 12 gets 5. A negative radius or size
    // gives 0.
    float r = std::clamp(radius, 0.f, std::max(0.f, std::min(size.x, size.y) / 2));
    // Corner centres clockwise from the top left, each arc a quarter turn.
    const Vec2 centres[4] = {pos + Vec2{r, r}, pos + Vec2{size.x - r, r}, pos + size - Vec2{r, r},
                             pos + Vec2{r, size.y - r}};
    size_t k = 0;
    for (int c = 0; c < 4; ++c) {
        float start = PI + c * (PI / 2);
        // Both ends of the arc count, so 7 points a corner fill pts exactly.
        for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
            float a = start + (PI / 2) * static_cast<float>(i) / CORNER_SEGMENTS;
            pts[k++] = centres[c] + Vec2::from_angle(a) * r;
        }
    }
}

void Panel::draw(Canvas& canvas, const Transform2D& xf, Color mod) const {
    RoundedRect body({0, 0}, size, radius);
    if (shadow_color.a > 0) {
        RoundedRect shadow(shadow_offset, size, radius);
        canvas.fill_polygon(shadow.points(), xf, shadow_color * mod);
    }
    canvas.fill_polygon(body.points(), xf, fill * mod);
    float inset = outline_width + 2;
    // An outline of 3 makes the inset 5: a side of 10 or less has no room for the line.
    if (inner_line.a > 0 && size.x > 2 * inset && size.y > 2 * inset) {
        // Just inside the outline, so the card reads as having a lip.
        RoundedRect inner({inset, inset}, size - Vec2{inset, inset} * 2, radius - inset);
        canvas.polyline(inner.points(), xf, 2, inner_line * mod, true);
    }
    if (outline_width > 0) canvas.polyline(body.points(), xf, outline_width, outline_color * mod, true);
}

}  // namespace eng
