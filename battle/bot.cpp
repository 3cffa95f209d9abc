#include "battle/bot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "battle/battle.hpp"
#include "battle/foxfire.hpp"
#include "battle/ingredient_piece.hpp"
#include "battle/wave_director.hpp"
#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/area.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

namespace {

using eng::Vec2;

// A plan is clear while the core keeps this far from every piece's edge (the core's own
// radius and a little: a bolder bot is cornered less often, and is hit less).
constexpr float clear_gap = Foxfire::core_radius + 1.5f;
// The plans it tries: steps of 0.1 s, six of them, the best dozen kept at each step.
constexpr float plan_step = 0.1f;
constexpr int plan_steps = 6;
constexpr size_t beam_width = 12;
// A boss piece is worth this many basic ones: in a boss battle the basic kinds cook
// for a tenth.
constexpr float boss_worth = 10;
// How far a held dash carries the foxfire.
constexpr float dash_reach = 110;

// A piece that can still hurt: ready, about to be (warning), or a waiting bullet.
bool live(const IngredientPiece* p) { return !p->done() && p->visible; }

float distance_to(Vec2 a, Vec2 b, Vec2 q) {
    Vec2 ab = b - a;
    float len2 = ab.length_squared();
    float t = len2 > 0 ? std::clamp((q - a).dot(ab) / len2, 0.f, 1.f) : 0.f;
    return (a + ab * t - q).length();
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// A piece as the bot sees it: its hit area's core segment and radius in the view, and
// where it is heading.
struct Bot::Seen {
    Vec2 a, b, v;
    float r = 0, delay = 0;  // delay: seconds before it sets off along v
    bool ready = false, boss = false;
    float gap(Vec2 q, float t) const {
        Vec2 d = v * std::max(0.f, t - delay);
        return distance_to(a + d, b + d, q) - r;
    }
};

Bot::Bot(Battle& battle, bool weak) : battle_(battle), weak_(weak) { name = "bot"; }

Bot::~Bot() {
    auto& in = eng::input();
    for (const char* a : {"left", "right", "up", "down", "use"}) in.action_release(a, this);
}

Bot::Choice Bot::choose() const {
    Choice c;
    const Foxfire* fox = battle_.foxfire;
    const WaveDirector* dir = battle_.director;
    if (!fox || !dir || !fox->move) return c;
    const Vec2 me = fox->global_position();
    const auto& g = global();
    const float light = Foxfire::light_radius * float(g.scope_rate);
    // Where the light covers a piece's edge while the core stays clear of it.
    const float keep = std::clamp(0.55f * light, clear_gap + 6, light - 6);

    std::vector<Seen> seen;
    eng::WorldShape shape;
    // A layer's pieces share its placement: one transform a layer, not one a piece.
    const eng::Transform2D placed_dir = dir->global_transform();
    const Vec2 centre = dir->global_position();
    // The pot layer turns: what sits in it is carried round the centre.
    const float turn = float(0.1 * dir->rotation_p);
    for (const PieceLayer* layer : dir->layers()) {
        const eng::Transform2D placed = placed_dir * layer->transform();
        const bool turning = layer == dir->pot_layer && turn > 0;
        layer->for_each_piece([&](const IngredientPiece* p) {
            if (!live(p) || p->hit_area->shapes.empty()) return;
            const eng::Transform2D at = placed * p->transform() * p->image->transform() * p->hit_area->transform();
            eng::to_world(p->hit_area->shapes.front(), at, shape);
            Seen s{shape.a, shape.b, {}, shape.radius, 0, p->ready, p->is_boss};
            if (!weak_) {
                const IngredientPiece::Heading h = p->heading();
                s.v = h.velocity;
                s.delay = float(h.delay);
                if (turning) {
                    const Vec2 off = (s.a + s.b) * 0.5f - centre;
                    s.v += Vec2{-off.y, off.x} * turn;
                }
            }
            seen.push_back(s);
        });
    }
    // The wall: a convex outline round the pot's centre.
    std::vector<eng::WorldShape> wall;
    if (const eng::StaticBody* w = dir->walls[size_t(std::clamp(dir->type, 1, 3) - 1)]) w->world_shapes(wall);
    // A slippery dish throws the foxfire back from the wall, and a turning wall shoves it:
    // the bot keeps off the wall then.
    const bool slippery = has_tag(g.dish_tags, "明胶") || has_tag(g.dish_tags, "泡影");
    const float wall_margin = slippery ? 9.f : dir->rotation_p > 0 ? 14.f : 0.f;
    auto inside = [&](Vec2 q) {
        if (wall_margin > 0 && (q - centre).length() > 1) q += (q - centre).normalized() * wall_margin;
        for (const auto& s : wall)
            if (cross(s.b - s.a, q - s.a) * cross(s.b - s.a, centre - s.a) < 0) return false;
        return true;
    };

    // The piece most worth cooking, as the foxfire stands now.
    const Seen* target = nullptr;
    float best_score = 0;
    for (const Seen& s : seen) {
        if (!s.ready) continue;
        float score = (s.boss ? boss_worth : 1) / (1 + std::max(s.gap(me, 0), 0.f) / 100);
        if (score > best_score) best_score = score, target = &s;
    }

    // Plans of a few steps of 0.1 s (one of eight directions, or standing), searched a
    // beam at a time: the best few plans of each length go on to the next.
    const float speed = float(fox->SPEED);
    // Only what could come near within the plan's time counts.
    const float reach = speed * plan_step * float(plan_steps) + clear_gap;
    std::vector<const Seen*> near;
    for (const Seen& s : seen) {
        float sweep = s.v.length() * plan_step * float(plan_steps);
        if (s.gap(me, 0) < reach + sweep) near.push_back(&s);
    }
    auto gap_at = [&](Vec2 q, float t) {
        float g2 = 1e9f;
        for (const Seen* s : near) g2 = std::min(g2, s->gap(q, t));
        return g2;
    };
    auto aim_at = [&](Vec2 q, float t) { return target ? std::abs(target->gap(q, t) - keep) : 0.f; };
    struct Plan {
        Vec2 at, first;
        float aim = 0;
        float end_gap = 0;  // how clear it ends
        float clear_for = 1e9f;  // seconds until the core comes too near; 1e9: all along
        bool clear() const { return clear_for > 1e8f; }
    };
    // Clear plans first, best aimed; then the longest clear, and the one that ends
    // clearest (a way out of a warning it stands in).
    auto better = [](const Plan& x, const Plan& y) {
        if (x.clear() != y.clear()) return x.clear();
        if (x.clear()) return x.aim < y.aim;
        if (x.clear_for != y.clear_for) return x.clear_for > y.clear_for;
        return x.end_gap > y.end_gap;
    };
    std::array<Vec2, 9> steps;
    steps[0] = {};
    for (int i = 0; i < 8; ++i) steps[size_t(i) + 1] = Vec2::from_angle(eng::PI * float(i) / 4);
    std::vector<Plan> beam{{me, {}, aim_at(me, 0), gap_at(me, 0)}}, next;
    for (int n = 0; n < plan_steps; ++n) {
        const float t0 = plan_step * float(n);
        next.clear();
        for (const Plan& p : beam)
            for (Vec2 d : steps) {
                Plan q = p;
                if (n == 0) q.first = d;
                for (float half : {0.5f, 1.f}) {
                    Vec2 to = p.at + d * (speed * plan_step * half);
                    if (inside(to)) q.at = to;  // at the wall it stops
                    float t = t0 + plan_step * half;
                    float here = gap_at(q.at, t);
                    q.end_gap = here;
                    if (here < clear_gap && q.clear_for > t) q.clear_for = t;
                }
                q.aim = aim_at(q.at, t0 + plan_step);
                next.push_back(q);
            }
        // The best of each patch of ground: plans that meet there are alike.
        std::sort(next.begin(), next.end(), better);
        beam.clear();
        for (const Plan& q : next) {
            bool alike = false;
            for (const Plan& b : beam) alike = alike || (b.at - q.at).length_squared() < 36;
            if (!alike) beam.push_back(q);
            if (beam.size() >= beam_width) break;
        }
    }
    const Plan& pick = beam.front();
    const bool cornered = !pick.clear();
    c.dir = pick.first.length_squared() > 0 ? pick.first : Vec2{};
    if (weak_ || g.skill_charge <= 0) return c;
    // A dash passes unhurt through what it meets, cooking the basic pieces: out of a
    // tight spot, or through basic pieces that stand between the light and a boss piece.
    if (cornered) {
        c.dash = true;
        if (c.dir.length_squared() == 0) c.dir = (me - centre).length() > 1 ? (centre - me).normalized() : Vec2{1, 0};
    } else if (target && target->boss && target->gap(me, 0) > light) {
        const Vec2 to = (target->a + target->b) * 0.5f - me;
        const Vec2 way = to.normalized();
        for (const Seen& s : seen) {
            if (s.boss) continue;
            bool across = false;
            for (float d = 0; d <= dash_reach && !across; d += 10) across = s.gap(me + way * d, 0) < clear_gap;
            if (across) {
                c.dash = true;
                c.dir = way;
                break;
            }
        }
    }
    return c;
}

void Bot::press(Vec2 dir, bool dash) {
    auto& in = eng::input();
    auto hold = [&](const char* action, float v) {
        if (v > 0.01f) in.action_press(action, v, this);
        else in.action_release(action, this);
    };
    hold("right", dir.x);
    hold("left", -dir.x);
    hold("down", dir.y);
    hold("up", -dir.y);
    // Held through the dash, which carries it farther; released after, so each dash
    // is a fresh press.
    const bool dashing = battle_.foxfire && battle_.foxfire->dashing;
    if (use_held_ && !dashing && !dash) {
        in.action_release("use", this);
        use_held_ = false;
    } else if (dash && !use_held_) {
        in.action_press("use", 1.0f, this);
        use_held_ = true;
    }
}

void Bot::physics_process(double dt) {
    since_look_ += dt;
    if (!weak_ || since_look_ >= weak_reaction) {
        last_ = choose();
        since_look_ = 0;
    }
    press(last_.dir, last_.dash);
    last_.dash = false;  // one tap a look
}

}  // namespace ff
