#include "battle/bot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "battle/ball.hpp"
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
// Among clear plans it would rather keep this much room, and pays for less. A hit costs
// the bar twice its burn (burn takes progress away), far more than a slower cook, so the
// good player keeps well clear; the weak one is bolder.
struct Comfort {
    float gap, weight;
};
constexpr Comfort good_comfort{clear_gap + 16, 4}, weak_comfort{clear_gap + 8, 1.5f};
// The plans it tries: steps of 0.1 s, ten of them, the best dozen kept at each step;
// each step is looked at in two halves.
constexpr float plan_step = 0.1f;
constexpr int plan_steps = 10;
constexpr size_t beam_width = 12;
// A boss piece is worth this many basic ones: in a boss battle the basic kinds cook
// for a tenth.
constexpr float boss_worth = 10;
// What a piece under the light is worth against being that many pixels off the target:
// the light cooks every piece it covers, so a spot that covers several at once pays, and
// a slow cook runs into the overheat.
constexpr float cover_weight = 2;
// How far a held dash carries the foxfire: after each look of 0.05 s while it lasts
// (800 px/s braking by 50 a physics step), and in how many plan steps it is over.
constexpr float dash_reach = 110;
constexpr int dash_looks = 5;
constexpr std::array<float, dash_looks> dash_path{37.5f, 67.5f, 90, 105, 112.5f};
constexpr int dash_steps = 3;

// A piece that can still hurt: ready, about to be (warning), or a waiting bullet.
bool live(const IngredientPiece* p) { return !p->done() && p->visible; }

float distance_to(Vec2 a, Vec2 b, Vec2 q) {
    Vec2 ab = b - a;
    float len2 = ab.length_squared();
    float t = len2 > 0 ? std::clamp((q - a).dot(ab) / len2, 0.f, 1.f) : 0.f;
    return (a + ab * t - q).length();
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The nearest two segments come.
float segment_gap(Vec2 p0, Vec2 p1, Vec2 a, Vec2 b) {
    const float d1 = cross(b - a, p0 - a), d2 = cross(b - a, p1 - a);
    const float d3 = cross(p1 - p0, a - p0), d4 = cross(p1 - p0, b - p0);
    if ((d1 > 0) != (d2 > 0) && (d3 > 0) != (d4 > 0) && d1 != d2 && d3 != d4) return 0;
    return std::min({distance_to(a, b, p0), distance_to(a, b, p1), distance_to(p0, p1, a), distance_to(p0, p1, b)});
}

Vec2 turned(Vec2 q, Vec2 centre, float angle) { return centre + (q - centre).rotated(angle); }

}  // namespace

// A piece as the bot sees it: its hit area's core segment and radius in the view, and
// how it moves: along v once it sets off (a ball also falls), or round the pot's centre
// with the pot.
struct Bot::Seen {
    Vec2 a, b, v;
    float r = 0, delay = 0;  // delay: seconds before it sets off along v
    float harmless = 0;      // seconds before its warning ends
    bool falls = false, turns = false;
    bool ready = false, boss = false;

    // How far it has gone from where it is now, t seconds on (not for turning pieces).
    Vec2 travel(float t) const {
        const float s = std::max(0.f, t - delay);
        Vec2 d = v * s;
        if (falls && v.y < float(Ball::max_fall)) {
            const float g = float(Ball::gravity), until = (float(Ball::max_fall) - v.y) / g;
            const float u = std::min(s, until);
            d.y += 0.5f * g * u * u + (float(Ball::max_fall) - v.y) * (s - u);  // then at the cap
        }
        return d;
    }
};

// The pot as the bot sees it: the wall round the centre, turning with the pot, and the
// pieces in it.
struct Bot::View {
    Vec2 centre;
    float turn = 0;    // rad/s
    float margin = 0;  // how far from the wall the foxfire's centre keeps
    float roomy = 0;   // within this of the centre the wall is never near
    std::vector<eng::WorldShape> wall;
    std::vector<Seen> seen;

    // The segment of s at time t.
    std::pair<Vec2, Vec2> at(const Seen& s, float t) const {
        if (s.turns) return {turned(s.a, centre, turn * t), turned(s.b, centre, turn * t)};
        const Vec2 d = s.travel(t);
        return {s.a + d, s.b + d};
    }
    float gap_now(const Seen& s, Vec2 q) const { return distance_to(s.a, s.b, q) - s.r; }

    // Where the foxfire ends up when it heads for q at time t: the wall (as it has turned
    // by then) holds it in, a little short of where its body would meet the wall;
    // `touched` tells whether the body would have met it.
    Vec2 fit(Vec2 q, float t, bool& touched) const {
        if ((q - centre).length_squared() < roomy * roomy) return q;
        Vec2 u = turned(q, centre, -turn * t);
        bool held = false;
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& w : wall) {
                const Vec2 along = (w.b - w.a).normalized();
                Vec2 out{along.y, -along.x};
                if (out.dot(centre - w.a) > 0) out = -out;
                const float over = out.dot(u - w.a) + margin;
                if (over > 0) {
                    touched = touched || over > margin - Foxfire::body_radius;
                    u -= out * over;
                    held = true;
                }
            }
        return held ? turned(u, centre, turn * t) : q;
    }
};

Bot::Bot(Battle& battle, bool weak) : battle_(battle), weak_(weak) { name = "bot"; }

Bot::~Bot() {
    auto& in = eng::input();
    for (const char* a : {"left", "right", "up", "down", "use"}) in.action_release(a, this);
}

Bot::View Bot::look() const {
    View view;
    const WaveDirector* dir = battle_.director;
    eng::WorldShape shape;
    // A layer's pieces share its placement: one transform a layer, not one a piece.
    const eng::Transform2D placed_dir = dir->global_transform();
    view.centre = dir->global_position();
    view.turn = weak_ ? 0.f : float(0.1 * dir->rotation_p);
    for (const PieceLayer* layer : dir->layers()) {
        const eng::Transform2D placed = placed_dir * layer->transform();
        const bool turning = layer == dir->pot_layer && view.turn > 0;
        layer->for_each_piece([&](const IngredientPiece* p) {
            if (!live(p) || p->hit_area->shapes.empty()) return;
            const IngredientPiece::Heading h = p->heading();
            // The image's scale is its "in" growing it: a piece is judged at its full size.
            const Vec2 k = p->image->scale;
            const eng::Transform2D image = eng::Transform2D::make(p->image->position, p->image->rotation,
                                                                  {k.x < 0 ? -1.f : 1.f, k.y < 0 ? -1.f : 1.f});
            eng::to_world(p->hit_area->shapes.front(), placed * p->transform() * image * p->hit_area->transform(),
                          shape);
            Seen s{shape.a, shape.b, {}, shape.radius};
            s.ready = p->ready;
            s.boss = p->is_boss;
            s.turns = turning;
            if (!weak_) {
                s.harmless = float(h.harmless_for);
                if (!turning) {
                    s.v = h.velocity;
                    s.delay = float(h.delay);
                    s.falls = dynamic_cast<const Ball*>(p) != nullptr;
                }
            }
            view.seen.push_back(s);
        });
    }
    if (const eng::StaticBody* w = dir->walls[size_t(std::clamp(dir->type, 1, 3) - 1)]) w->world_shapes(view.wall);
    // The body meets the wall a little before its centre would.
    view.margin = Foxfire::body_radius + 1;
    view.roomy = 1e9f;
    for (const auto& w : view.wall) view.roomy = std::min(view.roomy, distance_to(w.a, w.b, view.centre));
    view.roomy -= view.margin + 1;
    return view;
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
    const View view = look();
    // A slippery dish throws the foxfire back from the wall, out of its control: the
    // bot never touches it then.
    const bool slippery = has_tag(g.dish_tags, "明胶") || has_tag(g.dish_tags, "泡影");

    // The piece most worth cooking, as the foxfire stands now.
    const Seen* target = nullptr;
    float best_score = 0;
    for (const Seen& s : view.seen) {
        if (!s.ready) continue;
        float score = (s.boss ? boss_worth : 1) / (1 + std::max(view.gap_now(s, me), 0.f) / 100);
        if (score > best_score) best_score = score, target = &s;
    }

    // Plans of a few steps of 0.1 s (one of eight directions, or standing), searched a
    // beam at a time: the best few plans of each length go on to the next.
    const float speed = float(fox->SPEED);
    // Only what could come near within the plan's time counts.
    const float horizon = plan_step * float(plan_steps);
    const Comfort comfort = weak_ ? weak_comfort : good_comfort;
    const float reach = speed * horizon + comfort.gap;
    // What each piece that can hurt does over each look (half step) of the plans: where
    // it is at the look's start, how far it slides during it, a circle round both.
    struct Slice {
        Vec2 a, b, shift, mid;
        float r, round;
    };
    constexpr int looks = 2 * plan_steps;
    constexpr float look = plan_step / 2;
    std::array<std::vector<Slice>, looks> slices;
    for (const Seen& s : view.seen) {
        auto [a, b] = view.at(s, 0);
        if (view.gap_now(s, me) > reach + (view.at(s, horizon).first - a).length()) continue;
        for (int k = 0; k < looks; ++k) {
            const auto [a1, b1] = view.at(s, look * float(k + 1));
            const Vec2 shift = (a1 + b1 - a - b) * 0.5f;
            if (look * float(k + 1) > s.harmless)
                slices[size_t(k)].push_back(
                    {a, b, shift, (a + b) * 0.5f, s.r, (b - a).length() * 0.5f + s.r + shift.length()});
            a = a1, b = b1;
        }
    }
    // How near the core comes to a piece's edge while it goes from p0 to p1 in look k,
    // up to a little past the room it would like.
    const float far_enough = comfort.gap + speed * look;
    auto gap_along = [&](Vec2 p0, Vec2 p1, int k) {
        float least = 1e9f;
        const Vec2 mid = (p0 + p1) * 0.5f;
        for (const Slice& s : slices[size_t(k)]) {
            const float lim = s.round + far_enough;
            if ((mid - s.mid).length_squared() > lim * lim) continue;
            least = std::min(least, segment_gap(p0, p1 - s.shift, s.a, s.b) - s.r);
        }
        return least;
    };
    auto aim_at = [&](Vec2 q, float t) {
        if (!target) return 0.f;
        const auto [a, b] = view.at(*target, t);
        return std::abs(distance_to(a, b, q) - target->r - keep);
    };
    // Where each cookable piece is at the end of each plan step, and what covering it is worth.
    struct Cookable {
        Vec2 a, b;
        float r, worth;
    };
    std::array<std::vector<Cookable>, plan_steps> cookable;
    for (const Seen& s : view.seen) {
        if (view.gap_now(s, me) > reach + light) continue;
        for (int n = 0; n < plan_steps; ++n) {
            const float t = plan_step * float(n + 1);
            if (!s.ready && t < s.harmless) continue;
            const auto [a, b] = view.at(s, t);
            cookable[size_t(n)].push_back({a, b, s.r, s.boss ? boss_worth : 1});
        }
    }
    // How much the light covers from q at the end of plan step n, edges counting in part.
    auto cover_at = [&](Vec2 q, int n) {
        float c = 0;
        for (const Cookable& k : cookable[size_t(n)]) {
            const float into = light + k.r - distance_to(k.a, k.b, q);
            if (into > 0) c += k.worth * std::min(into / 12, 1.f);
        }
        return c;
    };
    struct Plan {
        Vec2 at, first;
        float aim = 0;           // how far the light is off the target, summed over the steps
        float cover = 0;         // what the light covers, summed over the steps
        int aimed = 0;           // steps summed
        float least = 1e9f;      // the nearest it comes to a piece
        float clear_for = 1e9f;  // seconds until the core comes too near; 1e9: all along
        int exposed = 0;         // looks (half steps) with the core too near
        bool straight = true;    // one direction all along
        bool clear() const { return exposed == 0; }
        float cost(Comfort c) const {
            return (aim - cover_weight * cover) / float(std::max(aimed, 1)) + c.weight * std::max(0.f, c.gap - least);
        }
    };
    // Clear plans first, best aimed with room to spare; then the least time too near,
    // the later the better, and the one that keeps the most room.
    auto better = [comfort](const Plan& x, const Plan& y) {
        if (x.exposed != y.exposed) return x.exposed < y.exposed;
        if (x.clear()) return x.cost(comfort) < y.cost(comfort);
        if (x.clear_for != y.clear_for) return x.clear_for > y.clear_for;
        return x.least > y.least;
    };
    std::array<Vec2, 9> steps;
    steps[0] = {};
    for (int i = 0; i < 8; ++i) steps[size_t(i) + 1] = Vec2::from_angle(eng::PI * float(i) / 4);
    // The best plan that goes on from `start`, from plan step `from` to the end.
    std::vector<Plan> beam, next;
    auto search = [&](const Plan& start, int from) {
        beam.assign(1, start);
        for (int n = from; n < plan_steps; ++n) {
            next.clear();
            for (const Plan& p : beam)
                for (Vec2 d : steps) {
                    Plan q = p;
                    if (n == from) q.first = d;
                    q.straight = q.straight && d == q.first;
                    for (int k = 2 * n; k < 2 * n + 2; ++k) {
                        bool touched = false;
                        const Vec2 to = view.fit(q.at + d * (speed * look), look * float(k + 1), touched);
                        const float here = gap_along(q.at, to, k);
                        q.at = to;
                        q.least = std::min(q.least, here);
                        if (here < clear_gap || (slippery && touched)) {
                            ++q.exposed;
                            q.clear_for = std::min(q.clear_for, look * float(k));
                        }
                    }
                    q.aim += aim_at(q.at, plan_step * float(n + 1));
                    if (!weak_) q.cover += cover_at(q.at, n);
                    ++q.aimed;
                    next.push_back(q);
                }
            // The best of each patch of ground: plans that meet there are alike. Trouble
            // may show only late in a plan, so the straight runs go on as well: a far
            // way out stays in reach until then.
            std::sort(next.begin(), next.end(), better);
            beam.clear();
            for (const Plan& q : next) {
                bool alike = false;
                for (const Plan& b : beam) alike = alike || (b.at - q.at).length_squared() < 36;
                if (!alike && beam.size() < beam_width) beam.push_back(q);
            }
            for (const Plan& q : next)
                if (q.straight && std::none_of(beam.begin(), beam.end(),
                                               [&](const Plan& b) { return b.straight && b.first == q.first; }))
                    beam.push_back(q);
        }
        return beam.front();
    };
    const Plan pick = search({me, {}}, 0);
    const bool cornered = !pick.clear();
    c.dir = pick.first.length_squared() > 0 ? pick.first : Vec2{};
    if (weak_ || g.skill_charge <= 0) return c;
    // A dash passes unhurt through what it meets, cooking the basic pieces: out of a
    // tight spot it cannot walk out of, when the hurt is upon it, to where it does best
    // after; or through basic pieces that stand between the light and a boss piece.
    if (cornered && pick.clear_for < plan_step) {
        std::optional<Plan> best;
        for (size_t i = 1; i < steps.size(); ++i) {
            Plan q{me, steps[i]};
            // The wall ends a dash where it meets it.
            int over = dash_looks;
            for (int k = 0; k < dash_looks && over == dash_looks; ++k) {
                bool touched = false;
                q.at = view.fit(me + steps[i] * dash_path[size_t(k)], look * float(k + 1), touched);
                if (touched) over = k + 1;
            }
            // It stands still for what is left of the step it ends in.
            for (int k = over; k < 2 * dash_steps; ++k) {
                const float here = gap_along(q.at, q.at, k);
                q.least = std::min(q.least, here);
                if (here < clear_gap) ++q.exposed, q.clear_for = std::min(q.clear_for, look * float(k));
            }
            Plan after = search(q, dash_steps);
            after.first = steps[i];
            if (!best || better(after, *best)) best = after;
        }
        if (best && better(*best, pick)) {
            c.dash = true;
            c.dir = best->first;
        }
    } else if (target && target->boss && view.gap_now(*target, me) > light) {
        const Vec2 to = (target->a + target->b) * 0.5f - me;
        const Vec2 way = to.normalized();
        for (const Seen& s : view.seen) {
            if (s.boss) continue;
            bool across = false;
            for (float d = 0; d <= dash_reach && !across; d += 10) across = view.gap_now(s, me + way * d) < clear_gap;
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
    // A step's rounding must not stretch a look by a whole step.
    if (since_look_ + 1e-6 >= (weak_ ? weak_reaction : reaction)) {
        last_ = choose();
        since_look_ = 0;
    }
    press(last_.dir, last_.dash);
    last_.dash = false;  // one tap a look
}

}  // namespace ff
