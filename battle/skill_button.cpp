#include "battle/skill_button.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/input/input.hpp"
#include "engine/input/pointer.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
constexpr float radius = 44;
}

SkillButton::SkillButton() {
    name = "skill_button";
    size = {2 * radius, 2 * radius};
    base = make_child<eng::Shape>({
        .name = "base",
        .kind = eng::Shape::Kind::Circle,
        .position = {radius, radius},
        .radius = radius,
        .fill = palette::UMBER_DEEP,
        .outline_width = 3,
    });
    ring = make_child<eng::Shape>({
        .name = "ring",
        .kind = eng::Shape::Kind::Line,
        .position = {radius, radius},
        .outline_width = 5,
        .outline_color = palette::FOXFIRE_LIGHT,
    });
    // The skill's icon: a small foxfire flame.
    icon = make_child<eng::Shape>({
        .name = "icon",
        .kind = eng::Shape::Kind::Polygon,
        .position = {radius, radius - 6},
        .points = {{0, -22}, {9, -6}, {13, 6}, {7, 15}, {0, 18}, {-7, 15}, {-13, 6}, {-9, -6}},
        .fill = palette::FOXFIRE_LIGHT,
        .outline_width = 2,
    });
    text = make_child<eng::Label>({
        .name = "text",
        .font_size = 14,
        .color = palette::CREAM,
        .outline = 2,
        .position = {0, 2 * radius + 4},
        .size = {2 * radius, 20},
        .align = eng::HAlign::Center,
    });
    charge_count = make_child<eng::Label>({
        .name = "charge_count",
        .font_size = 18,
        .color = palette::CREAM,
        .outline = 2,
        .position = {2 * radius - 22, 2 * radius - 24},
        .size = {24, 24},
        .align = eng::HAlign::Center,
    });
}

void SkillButton::set_skill(int /*skill*/) {
    // One skill so far; its icon is the flame.
}

void SkillButton::refresh(int charges, double sp, double cost, int max_charge) {
    // Called every frame; the text and ring change only now and then.
    const Shown now{charges, sp, cost, max_charge};
    if (now == shown_) return;
    if (charges < max_charge) {
        ring_value = cost > 0 ? std::min(1000.0, 1000.0 * sp / cost) : 0;
        // The text shows whole points: rewritten when they change, or when it said "MAX".
        const bool said_max = shown_.charges >= shown_.max_charge && shown_.charges >= 0;
        if (static_cast<int>(sp) != static_cast<int>(shown_.sp) || cost != shown_.cost || said_max ||
            shown_.charges < 0) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "%d / %.1f", static_cast<int>(sp), cost);
            text->text = buf;
        }
    } else {
        ring_value = 1000;
        text->text = "MAX";
    }
    // The ring from the top, clockwise: a 48th of a turn a step, ending exactly where
    // the charge is. The steps come from a table: sp changes every frame.
    static const std::array<eng::Vec2, 48> steps = [] {
        std::array<eng::Vec2, 48> a;
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = eng::Vec2::from_angle(static_cast<float>(-eng::PI / 2 + 2 * eng::PI * i / 48));
        return a;
    }();
    const double turn = ring_value / 1000;
    const int n = static_cast<int>(std::ceil(48 * turn));
    // Within one step only the exact end moves: the whole steps before it stay.
    auto& pts = ring->points;
    const size_t whole = static_cast<size_t>(std::max(n, 0));
    if (n <= 0 || pts.size() != whole + 1) {
        pts.clear();
        for (size_t i = 0; i < whole; ++i) pts.push_back(steps[i] * (radius - 4));
        if (n > 0) pts.emplace_back();
    }
    if (n > 0) pts.back() = eng::Vec2::from_angle(static_cast<float>(-eng::PI / 2 + 2 * eng::PI * turn)) * (radius - 4);
    bool ready = charges > 0;
    charge_count->visible = ready;
    if (charges != shown_.charges) charge_count->text = std::to_string(charges);
    icon->visible = ready;
    base->self_modulate = eng::Color(1, 1, 1, ready ? 1.f : 0.5f);
    shown_ = now;
}

bool SkillButton::pointer(const eng::PointerEvent& e) {
    using T = eng::PointerEvent::Type;
    if (e.type == T::Down && press_id_ == -2) {
        press_id_ = e.touch_index;
        eng::input().action_press("use", 1.0f);
        return true;
    }
    if (e.type == T::Up && e.touch_index == press_id_) {
        press_id_ = -2;
        eng::input().action_release("use");
        return true;
    }
    return e.type != T::Move;
}

}  // namespace ff
