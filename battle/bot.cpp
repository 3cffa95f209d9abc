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

// A move is clear while the core keeps this far from every piece's edge.
constexpr float clear_gap = Foxfire::core_radius + 6;
// How far ahead each move is tried, and at which moments.
constexpr std::array<float, 4> horizon{0.06f, 0.12f, 0.2f, 0.3f};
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
    float r = 0;
    bool ready = false, boss = false;
    float gap(Vec2 q, float t) const { return distance_to(a + v * t, b + v * t, q) - r; }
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
    for (const PieceLayer* layer : dir->layers()) {
        const eng::Transform2D placed = placed_dir * layer->transform();
        layer->for_each_piece([&](const IngredientPiece* p) {
            if (!live(p) || p->hit_area->shapes.empty()) return;
            const eng::Transform2D at = placed * p->transform() * p->image->transform() * p->hit_area->transform();
            eng::to_world(p->hit_area->shapes.front(), at, shape);
            seen.push_back({shape.a, shape.b, weak_ ? Vec2{} : p->velocity(), shape.radius, p->ready, p->is_boss});
        });
    }
    // The wall: a convex outline round the pot's centre.
    std::vector<eng::WorldShape> wall;
    const Vec2 centre = dir->global_position();
    if (const eng::StaticBody* w = dir->walls[size_t(std::clamp(dir->type, 1, 3) - 1)]) w->world_shapes(wall);
    // A slippery dish throws the foxfire back from the wall, and a turning wall shoves it:
    // the bot keeps off the wall then.
    const bool slippery = has_tag(g.dish_tags, "明胶") || has_tag(g.dish_tags, "泡影");
    const float wall_margin = slippery || dir->rotation_p > 0 ? 14.f : 0.f;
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

    struct Move {
        Vec2 dir;
        float safety = 1e9f, aim = 0;
    };
    std::vector<Move> moves{{Vec2{}}};
    for (int i = 0; i < 16; ++i) moves.push_back({Vec2::from_angle(eng::PI * float(i) / 8)});
    const float speed = float(fox->SPEED);
    // A move walks one way and stops where it best aims, then stands there.
    std::array<Vec2, horizon.size()> path;
    for (Move& m : moves) {
        Vec2 at = me;
        size_t stop = 0;
        float best_aim = 1e9f;
        for (size_t i = 0; i < horizon.size(); ++i) {
            Vec2 next = me + m.dir * (speed * horizon[i]);
            if (inside(next)) at = next;  // at the wall it stops
            path[i] = at;
            float aim = target ? std::abs(target->gap(at, horizon[i]) - keep) : 0;
            if (aim < best_aim - 0.5f) best_aim = aim, stop = i;
        }
        m.aim = best_aim;
        for (size_t i = 0; i < horizon.size(); ++i)
            for (const Seen& s : seen) m.safety = std::min(m.safety, s.gap(path[std::min(i, stop)], horizon[i]));
    }
    // Of the clear moves the best aimed; with none clear, the one that keeps farthest.
    const Move* pick = nullptr;
    for (const Move& m : moves)
        if (m.safety >= clear_gap && (!pick || m.aim < pick->aim - 0.5f)) pick = &m;
    const bool cornered = !pick;
    if (cornered)
        for (const Move& m : moves)
            if (!pick || m.safety > pick->safety) pick = &m;
    c.dir = pick->dir;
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
