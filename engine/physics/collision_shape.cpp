/*
 * Places shapes in world space and tests pairs of them for overlap, with the push that parts them.
 * A local shape first becomes a WorldShape with its bounding box, which must stay in step with its
 * geometry because collide rejects on boxes before anything else. Pairs without corners are then
 * solved by the distance between their cores, and pairs with a polygon by projecting both onto
 * candidate axes. The contact describes how to move the first shape, so collide flips the answer
 * when it has to swap the two.
 */
#include "engine/physics/collision_shape.hpp"

#include <limits>

namespace eng {

CollisionShape CollisionShape::circle(float r) {
    CollisionShape s;
    s.kind = Kind::Circle;
    s.radius = r;
    return s;
}

CollisionShape CollisionShape::rectangle(Vec2 size) {
    CollisionShape s;
    s.kind = Kind::Rectangle;
    s.size = size;
    return s;
}

CollisionShape CollisionShape::polygon(std::vector<Vec2> pts) {
    CollisionShape s;
    s.kind = Kind::Polygon;
    s.points = std::move(pts);
    return s;
}

CollisionShape CollisionShape::segment(Vec2 a, Vec2 b) {
    CollisionShape s;
    s.kind = Kind::Segment;
    s.a = a;
    s.b = b;
    return s;
}

CollisionShape CollisionShape::capsule(Vec2 a, Vec2 b, float r) {
    CollisionShape s = segment(a, b);
    s.kind = Kind::Capsule;
    s.radius = r;
    return s;
}

namespace {

constexpr float EPS = 1e-4f;

// Reads points[0], so a shape marked as a polygon must have corners; placed_shape sets the mark
// only with three or more.
void bound(WorldShape& w) {
    if (w.is_polygon) {
        w.lo = w.hi = w.points[0];
        for (Vec2 p : w.points) {
            w.lo = {std::min(w.lo.x, p.x), std::min(w.lo.y, p.y)};
            w.hi = {std::max(w.hi.x, p.x), std::max(w.hi.y, p.y)};
        }
    } else {
        Vec2 r{w.radius, w.radius};
        w.lo = Vec2{std::min(w.a.x, w.b.x), std::min(w.a.y, w.b.y)} - r;
        w.hi = Vec2{std::max(w.a.x, w.b.x), std::max(w.a.y, w.b.y)} + r;
    }
}

Vec2 closest_on_segment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 d = b - a;
    float l2 = d.length_squared();
    // A segment this short counts as a point, which also keeps the division below away from zero.
    if (l2 <= EPS * EPS) return a;
    float t = std::clamp((p - a).dot(d) / l2, 0.f, 1.f);
    return a + d * t;
}

// Closest points between segments p1q1 and p2q2.
void closest_between_segments(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2, Vec2& c1, Vec2& c2) {
    Vec2 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.length_squared(), e = d2.length_squared(), f = d2.dot(r);
    float s = 0, t = 0;
    if (a <= EPS * EPS && e <= EPS * EPS) {
        // both points
    } else if (a <= EPS * EPS) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = d1.dot(r);
        if (e <= EPS * EPS) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments give no single answer, so s starts at 0 and t follows from it. For
            // (0,0)-(10,0) and (4,3)-(4,1), a = 100, b = 0, c = -40, e = 4 and f = 6, so s = 0.4
            // and t = 1.5. That t is past the end, so it becomes 1 and s is solved again for that
            // end, still 0.4: the closest points are (4,0) and (4,1).
            s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vec2 perp(Vec2 v) { return {-v.y, v.x}; }

Vec2 centre(const WorldShape& s) { return (s.lo + s.hi) * 0.5f; }

struct Interval {
    float lo, hi;
};

// The axis must have unit length, or the radius and the overlaps measured from these intervals
// would be in different units.
Interval project(const WorldShape& s, Vec2 n) {
    if (s.is_polygon) {
        Interval iv{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
        for (Vec2 p : s.points) {
            float d = p.dot(n);
            iv.lo = std::min(iv.lo, d);
            iv.hi = std::max(iv.hi, d);
        }
        return iv;
    }
    float da = s.a.dot(n), db = s.b.dot(n);
    return {std::min(da, db) - s.radius, std::max(da, db) + s.radius};
}

// The deepest point of s along -n (averaged over a flat side).
Vec2 support_against(const WorldShape& s, Vec2 n) {
    if (!s.is_polygon) {
        float da = s.a.dot(n), db = s.b.dot(n);
        // With both ends about equally deep the middle is taken, so a capsule lying flat reports a
        // contact halfway along instead of jumping between its ends.
        Vec2 p = std::abs(da - db) < 1e-3f ? (s.a + s.b) * 0.5f : (da < db ? s.a : s.b);
        return p - n * s.radius;
    }
    float best = std::numeric_limits<float>::max();
    for (Vec2 p : s.points) best = std::min(best, p.dot(n));
    Vec2 sum;
    int count = 0;
    for (Vec2 p : s.points)
        if (p.dot(n) <= best + 1e-3f) {
            sum += p;
            ++count;
        }
    return sum / static_cast<float>(count);
}

void add_edge_axes(const WorldShape& poly, std::vector<Vec2>& axes) {
    size_t n = poly.points.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = poly.points[(i + 1) % n] - poly.points[i];
        // A repeated corner makes an edge with no direction to normalize, so it adds no axis.
        if (e.length_squared() > EPS * EPS) axes.push_back(perp(e).normalized());
    }
}

// Separating axes: smallest overlap gives the way out.
bool sat(const WorldShape& a, const WorldShape& b, const std::vector<Vec2>& axes, Contact* out) {
    float best = std::numeric_limits<float>::max();
    Vec2 normal;
    for (Vec2 n : axes) {
        Interval ia = project(a, n), ib = project(b, n);
        float back = ia.hi - ib.lo;     // moving a by -n
        float forward = ib.hi - ia.lo;  // moving a by +n
        // One axis with a gap, or with edges just touching, proves the shapes apart. If a spans
        // 0..10 and b spans 8..20, back is 2 and forward is 20, so the cheaper way out is 2 along
        // -n.
        if (back <= 0 || forward <= 0) return false;
        if (back < best) {
            best = back;
            normal = -n;
        }
        if (forward < best) {
            best = forward;
            normal = n;
        }
    }
    if (out) {
        out->normal = normal;
        out->depth = best;
        // The deepest point of a, carried out by the full depth, ends on b's surface.
        out->point = support_against(a, normal) + normal * best;
    }
    return true;
}

bool capsule_capsule(const WorldShape& a, const WorldShape& b, Contact* out) {
    Vec2 ca, cb;
    closest_between_segments(a.a, a.b, b.a, b.b, ca, cb);
    Vec2 d = ca - cb;
    float dist = d.length(), rs = a.radius + b.radius;
    // Two bare segments have rs = 0, so the distance test alone would reject them even when they
    // cross; the EPS test lets them through. Their depth is then zero or a hair below, so a caller
    // that pushes must check it.
    if (dist >= rs && dist > EPS) return false;
    if (!out) return true;
    Vec2 n;
    if (dist > EPS) {
        n = d / dist;
    } else {
        // Cores cross: push out across b's segment, toward a's side of it.
        Vec2 axis = (b.b - b.a).length_squared() > EPS * EPS ? b.b - b.a : a.b - a.a;
        // Two coinciding points offer no direction at all, so a fixed one is used.
        n = axis.length_squared() > EPS * EPS ? perp(axis).normalized() : Vec2{0, -1};
        if (n.dot(centre(a) - centre(b)) < 0) n = -n;
    }
    out->normal = n;
    out->depth = rs - dist;
    out->point = cb + n * b.radius;
    return true;
}

bool capsule_polygon(const WorldShape& cap, const WorldShape& poly, Contact* out) {
    thread_local std::vector<Vec2> axes;
    axes.clear();
    add_edge_axes(poly, axes);
    Vec2 core = cap.b - cap.a;
    if (core.length_squared() > EPS * EPS) axes.push_back(perp(core).normalized());
    // A rounded end can meet a corner along a line that no edge is square to, so each corner also
    // adds the direction from the nearest core point to it.
    for (Vec2 v : poly.points) {
        Vec2 d = v - closest_on_segment(cap.a, cap.b, v);
        if (d.length_squared() > EPS * EPS) axes.push_back(d.normalized());
    }
    return sat(cap, poly, axes, out);
}

bool polygon_polygon(const WorldShape& a, const WorldShape& b, Contact* out) {
    thread_local std::vector<Vec2> axes;
    axes.clear();
    add_edge_axes(a, axes);
    add_edge_axes(b, axes);
    return sat(a, b, axes, out);
}

}  // namespace

// For polygons, takes each edge's distance to the farthest corner and halves the smallest. A 40 by
// 10 rectangle gives 40 and 10, hence 5. The absolute value makes winding irrelevant, and a
// polygon with no usable edge gives 0.
float WorldShape::half_thickness() const {
    if (!is_polygon) return radius;
    float best = std::numeric_limits<float>::max();
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = points[(i + 1) % n] - points[i];
        if (e.length_squared() <= EPS * EPS) continue;
        Vec2 nrm = perp(e).normalized();
        float base = points[i].dot(nrm), far = 0;
        for (Vec2 p : points) far = std::max(far, std::abs(p.dot(nrm) - base));
        best = std::min(best, far * 0.5f);
    }
    return best == std::numeric_limits<float>::max() ? 0.f : best;
}

void placed_shape(const CollisionShape& s, const Transform2D& owner, WorldShape& w) {
    // Most shapes sit unturned at their owner's origin: the owner's transform is theirs.
    const bool own = s.rotation == 0 && s.offset.x == 0 && s.offset.y == 0;
    const Transform2D t = own ? owner : owner * Transform2D::make(s.offset, s.rotation, {1, 1});
    // Round shapes stay round under uneven scale by growing with the longer axis: radius 10 under
    // scale (2, 3) becomes 30.
    const float grow = std::sqrt(std::max(t.x.length_squared(), t.y.length_squared()));
    // The output may still hold another shape, so whatever the cases below don't set must be reset
    // here.
    w.points.clear();
    w.radius = 0;
    w.is_polygon = false;
    switch (s.kind) {
        case CollisionShape::Kind::Circle:
            w.a = w.b = t.o;
            w.radius = std::abs(s.radius) * grow;
            break;
        case CollisionShape::Kind::Rectangle: {
            Vec2 h{std::abs(s.size.x) * 0.5f, std::abs(s.size.y) * 0.5f};
            w.is_polygon = true;
            // Corners go round in order, because the edge code joins each to the next and the last
            // to the first.
            for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
                w.points.push_back(t.apply(c));
            break;
        }
        case CollisionShape::Kind::Polygon:
            if (s.points.size() >= 3) {
                w.is_polygon = true;
                for (Vec2 p : s.points) w.points.push_back(t.apply(p));
            } else {
                // Too few corners for an area: a point or a segment.
                w.a = t.apply(s.points.empty() ? Vec2{} : s.points.front());
                w.b = t.apply(s.points.empty() ? Vec2{} : s.points.back());
            }
            break;
        case CollisionShape::Kind::Segment:
        case CollisionShape::Kind::Capsule:
            w.a = t.apply(s.a);
            w.b = t.apply(s.b);
            if (s.kind == CollisionShape::Kind::Capsule) w.radius = std::abs(s.radius) * grow;
            break;
    }
    // Has to come last, since it reads the corners, ends and radius set above.
    bound(w);
}

WorldShape to_world(const CollisionShape& s, const Transform2D& owner) {
    WorldShape w;
    to_world(s, owner, w);
    return w;
}

void translate(WorldShape& s, Vec2 d) {
    s.a += d;
    s.b += d;
    for (Vec2& p : s.points) p += d;
    s.lo += d;
    s.hi += d;
}

bool collide(const WorldShape& a, const WorldShape& b, Contact* out) {
    // Touching boxes pass, so flat ones, such as those of crossing horizontal and vertical
    // segments, still reach the exact test.
    if (!boxes_overlap(a.lo, a.hi, b.lo, b.hi)) return false;
    if (!a.is_polygon && !b.is_polygon) return capsule_capsule(a, b, out);
    if (a.is_polygon && b.is_polygon) return polygon_polygon(a, b, out);
    if (!a.is_polygon) return capsule_polygon(a, b, out);
    // Polygon against capsule: solve the other way round and turn the answer over.
    Contact c;
    if (!capsule_polygon(b, a, out ? &c : nullptr)) return false;
    if (out) {
        out->normal = -c.normal;
        out->depth = c.depth;
        // c.point lies on the polygon, which is a here. Going back by the depth gives the
        // capsule's own deepest point, which is on b as Contact promises.
        out->point = c.point - c.normal * c.depth;
    }
    return true;
}

}  // namespace eng
