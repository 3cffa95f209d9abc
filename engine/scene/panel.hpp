#pragma once
// The cream card every screen puts its content on.
#include <array>
#include <span>
#include <string>

#include "engine/scene/control.hpp"

namespace eng {

// Outline of a rounded rectangle at `pos` of `size`; the radius shrinks to fit.
// Shared by the widgets that draw rounded bodies.
struct RoundedRect {
    static constexpr int CORNER_SEGMENTS = 6;
    std::array<Vec2, 4 * (CORNER_SEGMENTS + 1)> pts;
    RoundedRect(Vec2 pos, Vec2 size, float radius);
    std::span<const Vec2> points() const { return pts; }
};

class Panel : public Control {
public:
    // A card in one call: `make_child<Panel>({.name = "card", .position = at, .size = box})`.
    // Its defaults are the panel's defaults.
    struct Desc {
        std::string name{};
        Vec2 position{};
        Vec2 size{};
        float radius = 12;
        Color fill = Color::rgb(0xF6EEDF);
        Color outline_color = Color::rgb(0x3B2F2A);
        float outline_width = 3;
        Color inner_line = Color::rgb(0xE2D3BC);  // alpha 0 hides it
        Vec2 shadow_offset{0, 4};
        Color shadow_color{0, 0, 0, 0.25f};  // alpha 0 hides it
        MouseFilter mouse_filter = MouseFilter::Stop;
        bool visible = true;
    };
    Panel() : Panel(Desc{}) {}
    explicit Panel(Desc d);

    // As in Desc, which sets them all.
    float radius;
    Color fill;
    Color outline_color;
    float outline_width;
    Color inner_line;
    Vec2 shadow_offset;
    Color shadow_color;

    bool draws() const override { return size.x > 0 && size.y > 0; }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Panel>(*this); }
};

}  // namespace eng
