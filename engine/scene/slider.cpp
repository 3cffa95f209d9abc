/*
 * Converts between a pointer's horizontal position and a value in the range, and draws the track,
 * the filled part and the grabber. A press starts a drag tied to one touch index, and moves with
 * that index update the value until its release. Dragging goes through value_at() and then
 * set_value(), which snaps, clamps and signals; drawing goes the other way through grabber_x().
 */
#include "engine/scene/slider.hpp"

#include <cmath>

#include "engine/render/canvas.hpp"
#include "engine/scene/panel.hpp"

namespace eng {

namespace {
std::array<Vec2, 16> circle_points(Vec2 c, float r) {
    std::array<Vec2, 16> pts;
    for (size_t i = 0; i < pts.size(); ++i) pts[i] = c + Vec2::from_angle(2 * PI * i / pts.size()) * r;
    return pts;
}
}  // namespace

void Slider::set_value(double v) {
    if (!std::isfinite(v)) return;
    double lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    // Steps count from the low end, not from zero: in 5 to 100 with step 10, 32 becomes 35.
    // Clamping comes after because rounding can overshoot: in 0 to 10 with step 4, 10 rounds to 12
    // and is brought back to 10.
    if (step > 0) v = lo + std::round((v - lo) / step) * step;
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    // Stored before the signal, so a listener that reads value() sees the new one.
    value_ = v;
    value_changed.emit(v);
}

float Slider::grabber_radius() const { return std::clamp(size.y / 2, 0.f, 12.f); }

double Slider::value_at(float local_x) const {
    float r = grabber_radius();
    // The grabber's centre travels between points one radius in from each end. At size 224x24 the
    // radius is 12 and the travel 200, so x = 62 in a 0 to 100 range gives 25. With no travel left
    // the result is min_value.
    float w = size.x - 2 * r;
    double t = w > 0 ? std::clamp((local_x - r) / w, 0.f, 1.f) : 0.0;
    return min_value + t * (max_value - min_value);
}

float Slider::grabber_x() const {
    float r = grabber_radius();
    double span = max_value - min_value;
    // The inverse of value_at(); equal limits would divide by zero, so they put the grabber at the
    // left end.
    double t = span != 0 ? std::clamp((value_ - min_value) / span, 0.0, 1.0) : 0.0;
    return r + static_cast<float>(t) * (size.x - 2 * r);
}

bool Slider::pointer(const PointerEvent& e) {
    using T = PointerEvent::Type;
    float x = to_local(e.pos).x;
    switch (e.type) {
        case T::Down: {
            if (dragging_ || (e.touch_index < 0 && e.button != PointerEvent::Button::Left)) return false;
            dragging_ = true;
            drag_id_ = e.touch_index;
            bool on_grabber = std::abs(x - grabber_x()) <= grabber_radius();
            // Pressing at 67 with the grabber at 62 keeps an offset of 5, so the value stays put.
            // A press elsewhere on the track has no offset and jumps there.
            grab_offset_ = on_grabber ? x - grabber_x() : 0;
            set_value(value_at(x - grab_offset_));
            return true;
        }
        case T::Move:
            if (!dragging_ || e.touch_index != drag_id_) return false;
            set_value(value_at(x - grab_offset_));
            return true;
        case T::Up:
            if (!dragging_ || e.touch_index != drag_id_) return false;
            dragging_ = false;
            return true;
        case T::Wheel: break;
    }
    return false;
}

void Slider::draw(Canvas& canvas, const Transform2D& xf, Color mod) const {
    float r = grabber_radius();
    float h = std::min(8.f, size.y);
    float y = (size.y - h) / 2;
    RoundedRect back({r, y}, {size.x - 2 * r, h}, h / 2);
    canvas.fill_polygon(back.points(), xf, track * mod);
    float gx = grabber_x();
    if (gx > r) {
        RoundedRect done({r, y}, {gx - r, h}, h / 2);
        canvas.fill_polygon(done.points(), xf, fill * mod);
    }
    canvas.polyline(back.points(), xf, 2, outline_color * mod, true);
    auto knob = circle_points({gx, size.y / 2}, r);
    canvas.fill_polygon(knob, xf, grabber * mod);
    canvas.polyline(knob, xf, 3, outline_color * mod, true);
}

}  // namespace eng
