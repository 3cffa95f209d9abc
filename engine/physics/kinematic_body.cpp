#include "engine/physics/kinematic_body.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/physics/physics_world.hpp"

namespace eng {

namespace {
constexpr int MAX_SUBSTEPS = 512;
constexpr int MAX_PUSHES = 4;  // per substep, for corners where walls meet
// How far inside an enclosure's margin counts as out, in its own units: what a slide
// leaves after pushing out of a segment is rounding, not a way out.
constexpr float OUT_BY = 1e-3f;

// One side of an enclosing outline, in the wall's own space: inside where n . p >= c.
struct Side {
    Vec2 n;
    float c;
};

// What the body needs of an enclosing wall's outline, in the wall's own space.
struct Outline {
    Vec2 centre;  // of its corners
    float reach;  // from the centre to the farthest corner
    // A body within either of these round the centre is inside every side: a circle to the
    // nearest side's line, and a box in proportion to the corners' span.
    float inner;
    Vec2 inner_box;  // half its size
    // Likewise no box round a side, as the walls near a body are sought, comes within these;
    // none while the wall has other shapes.
    float clear;
    Vec2 clear_box;
    std::vector<Side> sides;
};

// An enclosing wall as the body sees it this move.
struct Enclosure : Outline {
    StaticBody* wall;
    Transform2D xf, inv;
    float shrink;  // own units per world unit, the larger of the two axes
};

// Where a side's box lies from the outline's centre: the distance, and the largest scale of
// `span` round the centre that the box still misses.
void clear_of_side(Vec2 a, Vec2 b, Vec2 centre, Vec2 span, float& distance, float& scale) {
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 out{std::max({lo.x - centre.x, 0.f, centre.x - hi.x}),
                   std::max({lo.y - centre.y, 0.f, centre.y - hi.y})};
    distance = out.length();
    scale = std::max({(lo.x - centre.x) / span.x, (centre.x - hi.x) / span.x, (lo.y - centre.y) / span.y,
                      (centre.y - hi.y) / span.y});
}

// False for an outline of fewer than three sides, or one that is flat.
bool make_outline(const StaticBody& wall, Outline& e) {
    e.sides.clear();
    thread_local std::vector<Vec2> corners;
    corners.clear();
    float area2 = 0;
    for (const CollisionShape& s : wall.shapes) {
        if (s.kind != CollisionShape::Kind::Segment) continue;
        const Transform2D t = Transform2D::make(s.offset, s.rotation, {1, 1});
        const Vec2 a = t.apply(s.a), b = t.apply(s.b);
        area2 += a.cross(b);
        corners.push_back(a);
        const Vec2 d = b - a;
        const float l = d.length();
        if (l <= 0) continue;
        const Vec2 n = Vec2{-d.y, d.x} / l;
        e.sides.push_back({n, n.dot(a)});
    }
    if (e.sides.size() < 3 || area2 == 0) return false;
    if (area2 < 0)  // wound the other way: the inside is on the right of each side
        for (Side& s : e.sides) s = {-s.n, -s.c};
    e.centre = {};
    for (Vec2 c : corners) e.centre += c;
    e.centre = e.centre / static_cast<float>(corners.size());
    e.reach = 0;
    Vec2 span;
    for (Vec2 c : corners) {
        e.reach = std::max(e.reach, (c - e.centre).length());
        span = {std::max(span.x, std::abs(c.x - e.centre.x)), std::max(span.y, std::abs(c.y - e.centre.y))};
    }
    // The shortcuts are kept a little inside what they work out, for rounding.
    constexpr float SAFE = 1 - 1e-4f;
    e.inner = std::numeric_limits<float>::max();
    float fits = std::numeric_limits<float>::max();
    for (const Side& s : e.sides) {
        const float d = s.n.dot(e.centre) - s.c;
        e.inner = std::min(e.inner, d);
        fits = std::min(fits, d / (std::abs(s.n.x) * span.x + std::abs(s.n.y) * span.y));
    }
    const bool spans = span.x > 0 && span.y > 0;
    e.inner_box = spans && fits > 0 ? span * (fits * SAFE) : Vec2{-1, -1};
    e.clear = std::numeric_limits<float>::max();
    float misses = std::numeric_limits<float>::max();
    for (const CollisionShape& s : wall.shapes) {
        if (s.kind != CollisionShape::Kind::Segment || s.rotation != 0 || !spans) {
            e.clear = misses = -1;
            break;
        }
        float distance, scale;
        clear_of_side(s.a + s.offset, s.b + s.offset, e.centre, span, distance, scale);
        e.clear = std::min(e.clear, distance);
        misses = std::min(misses, scale);
    }
    e.clear_box = misses > 0 ? span * (misses * SAFE) : Vec2{-1, -1};
    return true;
}

// A wall's outline depends on its shapes alone, and a body asks for it every step:
// kept for a few walls, while their shapes stay as they were.
bool outline(const StaticBody& wall, Outline& e) {
    struct Kept {
        const StaticBody* wall = nullptr;
        std::vector<CollisionShape> shapes;  // as they were
        bool ok = false;
        Outline outline;
    };
    // Every field but the corner list, byte for byte: a few wide loads a shape, where
    // comparing float by float costs several times that for a pot's many sides.
    static_assert(std::is_standard_layout_v<CollisionShape>);
    constexpr size_t fields = offsetof(CollisionShape, b) + sizeof(Vec2);
    static_assert(fields == 11 * sizeof(float), "no padding among the fields");
    auto same = [](const CollisionShape& a, const CollisionShape& b) { return std::memcmp(&a, &b, fields) == 0; };
    thread_local std::array<Kept, 4> kept;
    thread_local size_t next = 0;
    Kept* k = nullptr;
    for (Kept& c : kept)
        if (c.wall == &wall) k = &c;
    if (!k || !std::equal(k->shapes.begin(), k->shapes.end(), wall.shapes.begin(), wall.shapes.end(), same)) {
        if (!k) k = &kept[next++ % kept.size()];
        k->wall = &wall;
        k->shapes.assign(wall.shapes.begin(), wall.shapes.end());
        k->ok = make_outline(wall, k->outline);
    }
    e = k->outline;
    return k->ok;
}

// The shortest shift, in the enclosure's space, that brings every point of the body (a
// core point and its radius) inside: the point nearest the origin of the region where
// n . t >= need for every side, cut out of a square by each side in turn.
Vec2 way_in(const Enclosure& e, const std::vector<float>& need, Vec2 fallback) {
    // Plain buffers that only grow: a cut writes at most two corners for each it reads.
    thread_local std::vector<Vec2> poly_buf, cut_buf;
    thread_local std::vector<float> above_buf;    // of each corner, over the side's line
    thread_local std::vector<size_t> starts_buf;  // where each run of corners on one side of it begins
    const float big = 4 * (e.reach + e.centre.length()) + 4 * *std::max_element(need.begin(), need.end()) + 1;
    size_t m = 4;
    if (poly_buf.size() < 2 * m) poly_buf.resize(2 * m);
    Vec2* poly = poly_buf.data();
    poly[0] = {-big, -big};
    poly[1] = {big, -big};
    poly[2] = {big, big};
    poly[3] = {-big, big};
    for (size_t i = 0; i < e.sides.size() && m > 0; ++i) {
        const Vec2 n = e.sides[i].n;
        if (above_buf.size() < m) above_buf.resize(2 * m);
        if (starts_buf.size() < m + 1) starts_buf.resize(2 * m + 1);
        float* above = above_buf.data();
        size_t* starts = starts_buf.data();
        above[0] = n.dot(poly[0]) - need[i];
        bool was_in = above[0] >= 0;
        size_t runs = 0;
        starts[runs++] = 0;
        for (size_t k = 1; k < m; ++k) {
            above[k] = n.dot(poly[k]) - need[i];
            const bool in = above[k] >= 0;
            if (in != was_in) starts[runs++] = k;
            was_in = in;
        }
        if (runs == 1 && was_in) continue;  // the side cuts nothing off
        starts[runs] = m;
        if (cut_buf.size() < 2 * m) cut_buf.resize(2 * m);
        Vec2* cut = cut_buf.data();
        size_t out = 0;
        // Corner by corner, each kept one and then where the edge from it crosses the line;
        // a run of corners on one side has no crossing inside it, so it is copied whole.
        for (size_t r = 0; r < runs; ++r) {
            const size_t k = starts[r], end = starts[r + 1];
            const bool in = above[k] >= 0;
            if (in) out = static_cast<size_t>(std::copy(poly + k, poly + end, cut + out) - cut);
            const size_t last = end - 1, next = end == m ? 0 : end;
            if ((above[next] >= 0) != in) {
                const Vec2 p = poly[last], q = poly[next];
                const float dp = above[last], dq = above[next];
                cut[out++] = p + (q - p) * (dp / (dp - dq));
            }
        }
        std::swap(poly_buf, cut_buf);
        poly = poly_buf.data();
        m = out;
    }
    if (m == 0) return fallback;  // the body is wider than the outline
    Vec2 best = poly[0];
    float best2 = best.length_squared();
    for (size_t k = 0; k < m; ++k) {
        const Vec2 a = poly[k], d = poly[k + 1 == m ? 0 : k + 1] - a;
        const float l2 = d.length_squared();
        const Vec2 c = l2 > 0 ? a + d * std::clamp(-a.dot(d) / l2, 0.f, 1.f) : a;
        const float c2 = c.length_squared();
        if (c2 < best2) {
            best = c;
            best2 = c2;
        }
    }
    return best;
}

// The core points of a world shape and the radius around them.
template <class F>
void for_each_core_point(const WorldShape& s, F&& f) {
    if (s.is_polygon) {
        for (Vec2 p : s.points) f(p, 0.f);
    } else {
        f(s.a, s.radius);
        if (!(s.b == s.a)) f(s.b, s.radius);
    }
}

// True when every point of the body is so far within the outline's inner circle or box that
// no side could ask for a push: the margin is far wider than the rounding of the full test.
bool well_inside(const Enclosure& e, const std::vector<WorldShape>& body) {
    bool all = true;
    for (const WorldShape& s : body)
        for_each_core_point(s, [&](Vec2 world, float radius) {
            const Vec2 p = e.inv.apply(world), q = p - e.centre;
            const float off = q.length(), r = radius * e.shrink;
            const float margin = 1e-5f * (e.centre.length() + e.reach + off + r);
            all = all && (off + r <= e.inner - margin ||
                          (std::abs(q.x) + r <= e.inner_box.x - margin && std::abs(q.y) + r <= e.inner_box.y - margin));
        });
    return all;
}

// True when no side of the enclosure reaches into the world box [lo, hi] as the walls near
// it are sought: the whole box, seen from the wall, is well within the clear circle or box.
bool clear_of(const Enclosure& e, Vec2 lo, Vec2 hi) {
    const Transform2D& xf = e.xf;
    if (!(e.clear > 0) || xf.x.x * xf.y.y - xf.y.x * xf.x.y == 0) return false;
    Vec2 seen_lo, seen_hi;
    box_seen_by(e.inv, lo, hi, seen_lo, seen_hi);
    const Vec2 far{std::max(std::abs(seen_lo.x - e.centre.x), std::abs(seen_hi.x - e.centre.x)),
                   std::max(std::abs(seen_lo.y - e.centre.y), std::abs(seen_hi.y - e.centre.y))};
    return far.length() < e.clear * (1 - 1e-4f) - 1e-4f ||
           (far.x < e.clear_box.x - 1e-4f && far.y < e.clear_box.y - 1e-4f);
}

// The world shift that puts the body back inside the enclosure, and the side it came
// in across; zero when it is inside.
Vec2 keep_inside(const Enclosure& e, const std::vector<WorldShape>& body, Vec2& normal) {
    if (well_inside(e, body)) return {};
    thread_local std::vector<float> need;
    need.assign(e.sides.size(), std::numeric_limits<float>::lowest());
    float worst = 0;
    Vec2 first;
    bool any = false;
    for (const WorldShape& s : body)
        for_each_core_point(s, [&](Vec2 world, float radius) {
            const Vec2 p = e.inv.apply(world);
            if (!any) first = p;
            any = true;
            const float r = radius * e.shrink;
            for (size_t i = 0; i < e.sides.size(); ++i) {
                need[i] = std::max(need[i], e.sides[i].c + r - e.sides[i].n.dot(p));
                worst = std::max(worst, need[i]);
            }
        });
    if (!any || worst <= OUT_BY) return {};
    const Vec2 t = way_in(e, need, e.centre - first);
    const Vec2 shift = e.xf.apply_basis(t);
    normal = shift.normalized();
    return shift;
}

}  // namespace

Vec2 KinematicBody::move_and_slide(Vec2 velocity, double dt) { return move(velocity, dt, true); }

bool KinematicBody::move_and_collide(Vec2 velocity, double dt) {
    move(velocity, dt, false);
    return is_on_wall();
}

Vec2 KinematicBody::move(Vec2 velocity, double dt, bool slide) {
    collisions_.clear();
    Vec2 motion = velocity * static_cast<float>(dt);
    if (!(dt > 0) || !std::isfinite(motion.x) || !std::isfinite(motion.y)) return velocity;  // nowhere sensible to go
    thread_local std::vector<WorldShape> body, walls;
    thread_local std::vector<StaticBody*> owners, enclosing;
    thread_local std::vector<PhysicsWorld::PlacedWall> placed;
    thread_local std::vector<Enclosure> enclosures;
    // Nothing moves the body's node until the end, so its place now is its place then.
    const Transform2D xf = global_transform();
    body.resize(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) to_world(shapes[i], xf, body[i]);
    if (body.empty()) {
        set_global_position(xf.o + motion);
        return velocity;
    }

    Vec2 v = velocity, moved;
    thread_local std::vector<size_t> met;  // what each entry of collisions_ is: a wall shape, or an enclosure
    met.clear();
    auto shift = [&](Vec2 d) {
        for (WorldShape& s : body) translate(s, d);
        moved += d;
    };
    // One entry per wall shape, holding its latest contact; a push takes the velocity into it.
    auto touch = [&](size_t key, Vec2 normal, Vec2 point, Node* wall) {
        float into = v.dot(normal);
        if (into < 0) v -= normal * into;
        auto known = std::find(met.begin(), met.end(), key);
        if (known != met.end()) {
            collisions_[static_cast<size_t>(known - met.begin())] = {normal, point, wall};
        } else {
            met.push_back(key);
            collisions_.push_back({normal, point, wall});
        }
    };
    // Enclosures are keyed after every wall shape, whatever their number.
    constexpr size_t ENCLOSURE = std::numeric_limits<size_t>::max() / 2;
    auto stay_inside = [&] {
        for (size_t k = 0; k < enclosures.size(); ++k) {
            Vec2 normal;
            const Vec2 d = keep_inside(enclosures[k], body, normal);
            if (d == Vec2{}) continue;
            shift(d);
            const WorldShape& s = body.front();
            touch(ENCLOSURE + k, normal, (s.is_polygon ? s.points.front() : s.a) - normal * s.radius,
                  enclosures[k].wall);
        }
    };

    // A wall that moved since the last step may have turned past the body: back inside first.
    physics().enclosures(collision_mask, enclosing);
    enclosures.resize(enclosing.size());
    size_t kept = 0;
    for (StaticBody* wall : enclosing) {
        Enclosure& e = enclosures[kept];
        e.wall = wall;
        e.xf = wall->global_transform();
        const float grow = std::min(e.xf.x.length(), e.xf.y.length());
        if (!(grow > 0) || !outline(*wall, e)) continue;
        e.inv = e.xf.inverse();
        e.shrink = 1 / grow;
        ++kept;
    }
    enclosures.resize(kept);
    stay_inside();
    const bool pushed_in = !collisions_.empty();

    Vec2 lo = body[0].lo, hi = body[0].hi;
    float half = body[0].half_thickness();
    for (const WorldShape& s : body) {
        lo = {std::min(lo.x, s.lo.x), std::min(lo.y, s.lo.y)};
        hi = {std::max(hi.x, s.hi.x), std::max(hi.y, s.hi.y)};
        half = std::min(half, s.half_thickness());
    }
    // Sliding can turn the motion, so look for walls all round within its length.
    Vec2 reach{motion.length() + 1, motion.length() + 1};
    placed.clear();
    for (const Enclosure& e : enclosures) placed.push_back({e.wall, e.xf, clear_of(e, lo - reach, hi + reach)});
    physics().walls_near(lo - reach, hi + reach, collision_mask, walls, owners, placed);

    if (!slide && pushed_in) {
        // A bounce starts from the wall that pushed it.
    } else if (walls.empty()) {
        shift(v * static_cast<float>(dt));
    } else {
        // Each step moves at most half the body's thickness, so its centre never gets past a wall.
        float max_step = std::max(half * 0.5f, 0.25f);
        int steps = std::clamp(static_cast<int>(std::ceil(motion.length() / max_step)), 1, MAX_SUBSTEPS);
        float sub = static_cast<float>(dt) / static_cast<float>(steps);
        // Out of every wall it overlaps, each along its normal; true if it was in one.
        auto push_out = [&] {
            bool hit = false;
            for (int push = 0; push < MAX_PUSHES; ++push) {
                bool pushed = false;
                for (size_t w = 0; w < walls.size(); ++w)
                    for (WorldShape& s : body) {
                        Contact c;
                        if (!collide(s, walls[w], &c) || c.depth <= 0) continue;
                        shift(c.normal * c.depth);
                        touch(w, c.normal, c.point, owners[w]);
                        pushed = true;
                    }
                if (!pushed) break;
                hit = true;
            }
            return hit;
        };
        auto overlap = [&](Contact& c, size_t& which) {
            for (size_t w = 0; w < walls.size(); ++w)
                for (const WorldShape& s : body)
                    if (collide(s, walls[w], &c) && c.depth > 0) {
                        which = w;
                        return true;
                    }
            return false;
        };
        for (int i = 0; i < steps; ++i) {
            if (i > 0 && v == Vec2{}) break;  // stopped dead; the first pass still pushes it out of walls
            const Vec2 d = v * sub;
            shift(d);
            if (slide) {
                push_out();
                continue;
            }
            Contact c;
            size_t w = 0;
            if (!overlap(c, w)) continue;
            // Back along its path to where it first touched, which a bounce starts from.
            shift(-d);
            if (push_out()) break;  // it was in the wall already
            float free = 0, in = 1, at = 0;
            for (int k = 0; k < 12; ++k) {
                const float mid = (free + in) / 2;
                shift(d * (mid - at));
                at = mid;
                Contact cm;
                size_t wm = 0;
                if (overlap(cm, wm)) {
                    in = mid;
                    c = cm;
                    w = wm;
                } else {
                    free = mid;
                }
            }
            shift(d * (free - at));
            touch(w, c.normal, c.point, owners[w]);
            break;
        }
    }
    // Whatever the slide could not settle in a corner, or a step longer than the walls it
    // looked for: never out.
    stay_inside();
    set_global_position(xf.o + moved);
    return v;
}

}  // namespace eng
