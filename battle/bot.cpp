#include "battle/bot.hpp"

#include <cmath>

#include "battle/battle.hpp"
#include "battle/foxfire.hpp"
#include "battle/ingredient_piece.hpp"
#include "battle/wave_director.hpp"
#include "core/global.hpp"
#include "engine/input/input.hpp"

namespace ff {

namespace {

// Where the light covers a piece while the core stays clear of it.
constexpr float keep_distance = 40;
// Closer than this, a piece is about to touch the core.
constexpr float danger_distance = 34;
// How far ahead a moving piece is looked for.
constexpr float look_ahead = 0.2f;

// A piece that can still hurt: ready, or about to be (warning), or a waiting bullet.
bool live(const IngredientPiece* p) { return p->hp > 0 && p->visible; }

}  // namespace

Bot::Bot(Battle& battle) : battle_(battle) { name = "bot"; }

Bot::~Bot() {
    auto& in = eng::input();
    for (const char* a : {"left", "right", "up", "down", "use"}) in.action_release(a, this);
}

Bot::Choice Bot::choose() const {
    Choice c;
    if (!battle_.foxfire || !battle_.director || !battle_.foxfire->move) return c;
    const eng::Vec2 me = battle_.foxfire->global_position();
    const IngredientPiece* nearest = nullptr;
    float nearest_d2 = 1e18f;
    eng::Vec2 nearest_at;
    eng::Vec2 repel;
    auto look_at = [&](const IngredientPiece* p, eng::Vec2 at) {
        if (!live(p)) return;
        eng::Vec2 ahead = at + p->velocity() * look_ahead;
        for (eng::Vec2 q : {at, ahead}) {
            eng::Vec2 away = me - q;
            if (away.length_squared() >= danger_distance * danger_distance) continue;  // most are far
            float d = away.length();
            repel += away.normalized() * (3 * (danger_distance - d) / danger_distance);
        }
        float d2 = (at - me).length_squared();
        if (p->ready && d2 < nearest_d2) {
            nearest_d2 = d2;
            nearest = p;
            nearest_at = at;
        }
    };
    // A layer's pieces share its placement: one transform a layer, not one a piece.
    const eng::Transform2D director = battle_.director->global_transform();
    for (const PieceLayer* layer : battle_.director->layers()) {
        const eng::Transform2D placed = director * layer->transform();
        layer->for_each_piece([&](const IngredientPiece* p) { look_at(p, placed.apply(p->position)); });
    }
    const float nearest_d = std::sqrt(nearest_d2);
    eng::Vec2 want;
    if (nearest) {
        eng::Vec2 to = nearest_at - me;
        if (nearest_d > keep_distance + 8) want = to.normalized();
        else if (nearest_d < keep_distance - 8) want = -to.normalized();
    }
    want += repel;
    c.dir = want.length() > 0.2f ? want.normalized() : eng::Vec2{};
    const auto& g = global();
    c.dash = nearest && g.skill_charge > 0 && repel.length() == 0 && nearest_d > keep_distance && nearest_d < 140;
    if (c.dash) c.dir = (nearest_at - me).normalized();
    return c;
}

void Bot::press(eng::Vec2 dir, bool dash) {
    auto& in = eng::input();
    auto hold = [&](const char* action, float v) {
        if (v > 0.01f) in.action_press(action, v, this);
        else in.action_release(action, this);
    };
    hold("right", dir.x);
    hold("left", -dir.x);
    hold("down", dir.y);
    hold("up", -dir.y);
    // A tap: pressed for one step, so each dash is a fresh press.
    if (use_held_) {
        in.action_release("use", this);
        use_held_ = false;
    } else if (dash) {
        in.action_press("use", 1.0f, this);
        use_held_ = true;
    }
}

void Bot::physics_process(double) {
    Choice c = choose();
    press(c.dir, c.dash);
}

}  // namespace ff
