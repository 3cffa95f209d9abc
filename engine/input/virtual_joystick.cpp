#include "engine/input/virtual_joystick.hpp"

#include <array>
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/render/canvas.hpp"

namespace eng {

namespace {
// The stick's actions, in the order of feed's amounts.
std::array<const std::string*, 4> directions() {
    const Bindings& b = input().bindings();
    return {&b.stick_left, &b.stick_right, &b.stick_up, &b.stick_down};
}

constexpr int CIRCLE_SEGMENTS = 40;

std::array<Vec2, CIRCLE_SEGMENTS> circle(Vec2 c, float r) {
    std::array<Vec2, CIRCLE_SEGMENTS> pts;
    for (int i = 0; i < CIRCLE_SEGMENTS; ++i)
        pts[static_cast<size_t>(i)] = c + Vec2::from_angle(2 * PI * static_cast<float>(i) / CIRCLE_SEGMENTS) * r;
    return pts;
}
}  // namespace

VirtualJoystick::VirtualJoystick() {
    // Touch in the Input first, so it outlives every joystick that releases into it.
    input();
    size = {radius * 2, radius * 2};
    // Overlays keep working while the game is paused.
    process_mode = ProcessMode::Always;
}

// A copy has grabbed and pressed nothing yet.
VirtualJoystick::VirtualJoystick(const VirtualJoystick& o)
    : Control(o),
      radius(o.radius),
      knob_radius(o.knob_radius),
      dead_zone(o.dead_zone),
      mouse_enabled(o.mouse_enabled),
      base_color(o.base_color),
      knob_color(o.knob_color),
      outline_color(o.outline_color),
      feeding_(o.feeding_) {}

VirtualJoystick::~VirtualJoystick() { release_fed(); }

void VirtualJoystick::set_feeding(bool on) {
    feeding_ = on;
    if (!on) release_fed();
}

void VirtualJoystick::follow(Vec2 view_pos) {
    Vec2 off = to_local(view_pos) - center();
    float len = off.length();
    knob_ = len > radius ? off * (radius / len) : off;
}

void VirtualJoystick::let_go() {
    grab_ = NONE;
    knob_ = {};
}

bool VirtualJoystick::pointer(const PointerEvent& e) {
    using T = PointerEvent::Type;
    const bool mouse = e.touch_index < 0;
    if (mouse && !mouse_enabled) return false;
    if (e.type == T::Down) {
        if (grabbed() || (mouse && e.button != PointerEvent::Button::Left)) return grabbed();
        // Only a press inside the base circle takes the stick, not the square around it.
        if ((to_local(e.pos) - center()).length() > radius) return false;
        grab_ = e.touch_index;
        follow(e.pos);
        return true;
    }
    if (e.touch_index != grab_) return false;
    if (e.type == T::Move) follow(e.pos);
    if (e.type == T::Up) let_go();
    return true;
}

void VirtualJoystick::process(double) {
    // The tree sends a finger's moves to the control it pressed last, so with two
    // fingers down ours may go elsewhere: follow the touch table instead.
    if (grab_ >= 0) {
        auto& t = input().touches();
        if (auto it = t.find(grab_); it != t.end()) follow(it->second);
        else let_go();
    } else if (grab_ == -1 && !input().is_action_pressed(input().bindings().mouse_left)) {
        let_go();
    }
    if (feeding_ && is_visible_in_tree()) feed();
    else release_fed();
}

void VirtualJoystick::exit_tree() {
    let_go();
    release_fed();
}

void VirtualJoystick::feed() {
    Vec2 o = output();
    const std::array<float, 4> amount{-o.x, o.x, -o.y, o.y};
    Input& in = input();
    const auto dirs = directions();
    for (size_t i = 0; i < dirs.size(); ++i) {
        if (amount[i] > dead_zone) in.action_press(*dirs[i], std::min(amount[i], 1.f), this);
        else in.action_release(*dirs[i], this);
    }
    fed_ = true;
}

void VirtualJoystick::release_fed() {
    if (!fed_) return;
    for (const std::string* d : directions()) input().action_release(*d, this);
    fed_ = false;
}

void VirtualJoystick::draw(Canvas& canvas, const Transform2D& xf, Color mod) const {
    const Color m = mod;  // already carries self_modulate
    auto base = circle(center(), radius);
    canvas.fill_polygon(base, xf, base_color * m);
    canvas.polyline(base, xf, 3, outline_color * m, true);
    auto knob = circle(center() + knob_, knob_radius);
    canvas.fill_polygon(knob, xf, knob_color * m);
    canvas.polyline(knob, xf, 3, outline_color * m, true);
}

}  // namespace eng
