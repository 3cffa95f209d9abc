#pragma once
// Flat vector shapes with fill and outline: the game's drawing style.
#include <string>
#include <vector>

#include "engine/scene/node.hpp"

namespace eng {

class Shape : public Node {
public:
    enum class Kind { Rect, RoundedRect, Circle, Polygon, Line };

    // A shape in one call: `make_child<Shape>({.kind = Kind::Circle, .radius = 8, .fill = teal})`.
    // Its defaults are the shape's defaults.
    struct Desc {
        std::string name{};
        Kind kind = Kind::Rect;
        Vec2 position{};
        Vec2 size{100, 100};  // Rect, RoundedRect; from the node's origin unless centered
        float radius = 12;    // corner radius, or the circle's radius
        bool centered = false;
        std::vector<Vec2> points{};  // Polygon, Line
        bool filled = true;
        Color fill{1, 1, 1, 1};
        float outline_width = 0;  // 0: no outline; for Line the line width
        Color outline_color = Color::rgb(0x3B2F2A);
        bool visible = true;
        int z_index = 0;
    };
    Shape() : Shape(Desc{}) {}
    explicit Shape(Desc d);

    // As in Desc, which sets them all.
    Kind kind;
    Vec2 size;
    float radius;
    bool centered;
    std::vector<Vec2> points;
    bool filled;
    Color fill;
    float outline_width;
    Color outline_color;

    bool draws() const override { return true; }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Shape>(*this); }

private:
    // The outline of the shape in local points, rebuilt only when what shapes it changes.
    const std::vector<Vec2>& outline_points(float view_scale) const;
    mutable std::vector<Vec2> pts_;
    mutable Kind pts_kind_ = Kind::Line;
    mutable Vec2 pts_size_;
    mutable float pts_radius_ = -1;
    mutable bool pts_centered_ = false;
    mutable int pts_segments_ = 0;
};

}  // namespace eng
