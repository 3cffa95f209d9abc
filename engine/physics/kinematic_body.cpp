#include "engine/physics/kinematic_body.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.hpp"

namespace eng {

namespace {
constexpr int MAX_SUBSTEPS = 512;
constexpr int MAX_PUSHES = 4;  // per substep, for corners where walls meet
}  // namespace

Vec2 KinematicBody::move_and_slide(Vec2 velocity, double dt) {
    collisions_.clear();
    Vec2 motion = velocity * static_cast<float>(dt);
    if (!(dt > 0) || !std::isfinite(motion.x) || !std::isfinite(motion.y)) return velocity;  // nowhere sensible to go
    thread_local std::vector<WorldShape> body, walls;
    thread_local std::vector<StaticBody*> owners;
    world_shapes(body);
    if (body.empty()) {
        set_global_position(global_position() + motion);
        return velocity;
    }

    Vec2 lo = body[0].lo, hi = body[0].hi;
    float half = body[0].half_thickness();
    for (const WorldShape& s : body) {
        lo = {std::min(lo.x, s.lo.x), std::min(lo.y, s.lo.y)};
        hi = {std::max(hi.x, s.hi.x), std::max(hi.y, s.hi.y)};
        half = std::min(half, s.half_thickness());
    }
    // Sliding can turn the motion, so look for walls all round within its length.
    Vec2 reach{motion.length() + 1, motion.length() + 1};
    physics().walls_near(lo - reach, hi + reach, collision_mask, walls, owners);
    if (walls.empty()) {
        set_global_position(global_position() + motion);
        return velocity;
    }

    // Each step moves at most half the body's thickness, so its centre never gets past a wall.
    float max_step = std::max(half * 0.5f, 0.25f);
    int steps = std::clamp(static_cast<int>(std::ceil(motion.length() / max_step)), 1, MAX_SUBSTEPS);
    float sub = static_cast<float>(dt) / static_cast<float>(steps);
    Vec2 v = velocity, moved;
    std::vector<size_t> met;  // wall shapes in collisions_, in the same order
    auto shift = [&](Vec2 d) {
        for (WorldShape& s : body) translate(s, d);
        moved += d;
    };

    for (int i = 0; i < steps; ++i) {
        if (i > 0 && v == Vec2{}) break;  // stopped dead; the first pass still pushes it out of walls
        shift(v * sub);
        for (int push = 0; push < MAX_PUSHES; ++push) {
            bool hit = false;
            for (size_t w = 0; w < walls.size(); ++w)
                for (WorldShape& s : body) {
                    Contact c;
                    if (!collide(s, walls[w], &c) || c.depth <= 0) continue;
                    shift(c.normal * c.depth);
                    float into = v.dot(c.normal);
                    if (into < 0) v -= c.normal * into;
                    hit = true;
                    // One entry per wall shape, holding its latest contact.
                    auto known = std::find(met.begin(), met.end(), w);
                    if (known != met.end()) {
                        collisions_[static_cast<size_t>(known - met.begin())] = {c.normal, c.point, owners[w]};
                    } else {
                        met.push_back(w);
                        collisions_.push_back({c.normal, c.point, owners[w]});
                    }
                }
            if (!hit) break;
        }
    }
    set_global_position(global_position() + moved);
    return v;
}

}  // namespace eng
