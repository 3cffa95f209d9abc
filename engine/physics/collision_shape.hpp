#pragma once
// Collision shapes and the overlap tests between them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

// A shape in its owner's space, placed by its own offset and rotation.
struct CollisionShape {
    enum class Kind { Circle, Rectangle, Polygon, Segment, Capsule };

    // A circle, the most common shape, is all in the first few fields.
    Kind kind = Kind::Circle;
    float radius = 0;  // circle, capsule
    Vec2 offset;
    float rotation = 0;
    Vec2 size;                 // rectangle, centred on the offset
    Vec2 a, b;                 // segment and capsule ends
    std::vector<Vec2> points;  // convex polygon, either winding

    static CollisionShape circle(float r);
    static CollisionShape rectangle(Vec2 size);
    static CollisionShape polygon(std::vector<Vec2> pts);
    static CollisionShape segment(Vec2 a, Vec2 b);
    static CollisionShape capsule(Vec2 a, Vec2 b, float r);
    // A copy placed elsewhere in the owner's space.
    CollisionShape at(Vec2 off, float rot = 0) const {
        CollisionShape s = *this;
        s.offset = off;
        s.rotation = rot;
        return s;
    }
};

// A shape in world space. Circles, segments and capsules are all a core segment
// widened by a radius; rectangles and polygons become a list of corners.
struct WorldShape {
    bool is_polygon = false;
    Vec2 a, b;  // core segment (a == b for a circle)
    float radius = 0;
    std::vector<Vec2> points;
    Vec2 lo, hi;  // bounding box
    // Half the narrowest width: how far it may move in one go without passing through a wall.
    float half_thickness() const;
};

WorldShape to_world(const CollisionShape& s, const Transform2D& owner);
void placed_shape(const CollisionShape& s, const Transform2D& owner, WorldShape& out);
// Reuses out's storage. Most shapes are circles at their owner's origin, placed inline:
// every step places each one.
inline void to_world(const CollisionShape& s, const Transform2D& owner, WorldShape& out) {
    if (s.kind != CollisionShape::Kind::Circle || s.rotation != 0 || s.offset.x != 0 || s.offset.y != 0) {
        placed_shape(s, owner, out);
        return;
    }
    const float grow = std::sqrt(std::max(owner.x.length_squared(), owner.y.length_squared()));
    out.points.clear();
    out.is_polygon = false;
    out.a = out.b = owner.o;
    out.radius = std::abs(s.radius) * grow;
    const Vec2 r{out.radius, out.radius};
    out.lo = out.a - r;
    out.hi = out.a + r;
}
void translate(WorldShape& s, Vec2 d);

inline bool boxes_overlap(Vec2 alo, Vec2 ahi, Vec2 blo, Vec2 bhi) {
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y;
}

// The world box [lo, hi] as an owner sees it, through the inverse of its transform: a box
// round the corners, with room for rounding, so no shape the world box meets is lost.
inline void box_seen_by(const Transform2D& inv, Vec2 lo, Vec2 hi, Vec2& seen_lo, Vec2& seen_hi) {
    seen_lo = seen_hi = inv.apply(lo);
    for (Vec2 c : {Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) {
        const Vec2 p = inv.apply(c);
        seen_lo = {std::min(seen_lo.x, p.x), std::min(seen_lo.y, p.y)};
        seen_hi = {std::max(seen_hi.x, p.x), std::max(seen_hi.y, p.y)};
    }
    const float slack = 1e-4f * (seen_hi.x - seen_lo.x + seen_hi.y - seen_lo.y) + 1e-4f;
    seen_lo = seen_lo - Vec2{slack, slack};
    seen_hi = seen_hi + Vec2{slack, slack};
}

// How `a` sits inside `b`: moving `a` by normal * depth separates them.
struct Contact {
    Vec2 normal;
    float depth = 0;
    Vec2 point;  // on b's surface
};

// True when the shapes overlap (touching edges do not count; crossing segments do).
bool collide(const WorldShape& a, const WorldShape& b, Contact* out = nullptr);
inline bool overlaps(const WorldShape& a, const WorldShape& b) { return collide(a, b, nullptr); }

}  // namespace eng
