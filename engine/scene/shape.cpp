/*
 * Builds a point list for the shape's kind and hands it to the canvas, filled first and outlined
 * on top. Rectangles, rounded rectangles and circles get their points from outline_points(), which
 * caches them and picks the number of curve segments from the drawn scale. Polygons and lines use
 * the caller's own points directly.
 */
#include "engine/scene/shape.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/canvas.hpp"

namespace eng {

Shape::Shape(Desc d)
    : kind(d.kind),
      size(d.size),
      radius(d.radius),
      centered(d.centered),
      points(std::move(d.points)),
      filled(d.filled),
      fill(d.fill),
      outline_width(d.outline_width),
      outline_color(d.outline_color) {
    // These belong to the Node base, so they are assigned here; an initializer list can only name
    // the class's own members.
    name = std::move(d.name);
    position = d.position;
    visible = d.visible;
    z_index = d.z_index;
}

namespace {
// Enough segments that the curve's steps stay about 3 view pixels long.
int arc_segments(float radius, float view_scale, float turn) {
    // The turn is the fraction of a full circle to cover. At radius 12 and scale 1 a full circle
    // is about 75.4 long and gets 26 segments, a quarter gets 7.
    float len = 2 * PI * radius * view_scale * turn;
    return std::clamp(static_cast<int>(std::ceil(len / 3)), 3, 128);
}
}  // namespace

const std::vector<Vec2>& Shape::outline_points(float view_scale) const {
    int segs = 0;
    if (kind == Kind::Circle) segs = std::max(12, arc_segments(radius, view_scale, 1));
    if (kind == Kind::RoundedRect) segs = arc_segments(radius, view_scale, 0.25f);
    // The segment count is part of the key, so zooming rebuilds the points only when it changes
    // that count. The result refers to the cached member and is overwritten by the next rebuild.
    if (pts_kind_ == kind && pts_size_ == size && pts_radius_ == radius && pts_centered_ == centered &&
        pts_segments_ == segs)
        return pts_;
    pts_kind_ = kind;
    pts_size_ = size;
    pts_radius_ = radius;
    pts_centered_ = centered;
    pts_segments_ = segs;
    pts_.clear();
    Vec2 o = centered ? size / -2 : Vec2{};
    switch (kind) {
        case Kind::Rect: pts_ = {o, o + Vec2{size.x, 0}, o + size, o + Vec2{0, size.y}}; break;
        case Kind::RoundedRect: {
            // The radius stops at half the shorter side, or the corner arcs would overlap: a
            // 100x20 shape with radius 12 uses 10.
            float r = std::clamp(radius, 0.f, std::min(size.x, size.y) / 2);
            if (r <= 0) {
                pts_ = {o, o + Vec2{size.x, 0}, o + size, o + Vec2{0, size.y}};
                break;
            }
            // Corners clockwise on screen from the top-left, each a quarter turn.
            const Vec2 centres[4] = {o + Vec2{r, r}, o + Vec2{size.x - r, r}, o + size - Vec2{r, r},
                                     o + Vec2{r, size.y - r}};
            // Angle PI points left, so the first arc runs from the left edge to the top one. Each
            // corner adds both its end points, and the straight sides are just the gaps between
            // arcs: 7 segments give 8 points a corner, 32 in all.
            for (int c = 0; c < 4; ++c) {
                float start = PI + static_cast<float>(c) * PI / 2;
                for (int i = 0; i <= segs; ++i)
                    pts_.push_back(centres[c] +
                                   Vec2::from_angle(start + PI / 2 * static_cast<float>(i) / static_cast<float>(segs)) *
                                       r);
            }
            break;
        }
        case Kind::Circle:
            for (int i = 0; i < segs; ++i)
                pts_.push_back(Vec2::from_angle(2 * PI * static_cast<float>(i) / static_cast<float>(segs)) * radius);
            break;
        case Kind::Polygon:
        case Kind::Line: break;
    }
    return pts_;
}

void Shape::draw(Canvas& canvas, const Transform2D& xf, Color mod) const {
    if (kind == Kind::Line) {
        canvas.polyline(points, xf, outline_width > 0 ? outline_width : 1, outline_color * mod, false);
        return;
    }
    // The cross product of the two axes is the area scale, and its root is an average length
    // scale: stretching by 2 and 8 gives 4.
    float view_scale = std::sqrt(std::abs(xf.x.cross(xf.y)));
    const std::vector<Vec2>& pts = kind == Kind::Polygon ? points : outline_points(view_scale);
    if (filled) canvas.fill_polygon(pts, xf, fill * mod);
    if (outline_width > 0) canvas.polyline(pts, xf, outline_width, outline_color * mod, true);
}

}  // namespace eng
