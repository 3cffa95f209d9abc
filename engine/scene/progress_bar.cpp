/*
 * Turns a value into a share of its range, that share into a rectangle, and draws it over a
 * rounded background, with the outline last so the fill cannot cover it.
 */
#include "engine/scene/progress_bar.hpp"

#include <cmath>

#include "engine/render/canvas.hpp"
#include "engine/scene/panel.hpp"

namespace eng {

double ProgressBar::ratio() const {
    double span = max_value - min_value;
    // Negated so that a NaN span gives 0 too, as an empty or reversed range does.
    if (!(span > 0)) return 0;
    double r = (value - min_value) / span;
    // Clamp would let NaN through.
    return std::isnan(r) ? 0 : std::clamp(r, 0.0, 1.0);
}

Rect ProgressBar::fill_rect() const {
    float r = static_cast<float>(ratio());
    switch (fill_mode) {
        case FillMode::LeftToRight: return {{0, 0}, {size.x * r, size.y}};
        // Width 200 at ratio 0.25: starts at 150, 50 wide.
        case FillMode::RightToLeft: return {{size.x * (1 - r), 0}, {size.x * r, size.y}};
        case FillMode::BottomToTop: return {{0, size.y * (1 - r)}, {size.x, size.y * r}};
        case FillMode::TopToBottom: break;
    }
    return {{0, 0}, {size.x, size.y * r}};
}

void ProgressBar::draw(Canvas& canvas, const Transform2D& xf, Color mod) const {
    RoundedRect back({0, 0}, size, radius);
    canvas.fill_polygon(back.points(), xf, background * mod);
    Rect f = fill_rect();
    if (f.size.x > 0 && f.size.y > 0) {
        // A sliver gets a smaller radius: 4 wide, at most 2.
        RoundedRect bar(f.pos, f.size, radius);
        canvas.fill_polygon(bar.points(), xf, fill * mod);
    }
    if (outline_width > 0) canvas.polyline(back.points(), xf, outline_width, outline_color * mod, true);
}

}  // namespace eng
