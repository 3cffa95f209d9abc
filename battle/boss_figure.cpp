/*
 * Draws the three boss figures from plain shapes and runs their visits: a figure enters, turns
 * ready so that it can be cooked, and leaves through out(). Coroutines time the entrance and the
 * removal, stay_timer or the end of a trip calls out(), and process() turns the current move into
 * scale, offset and colour. The flags ready and done_ tie these together: an entrance that resumes
 * after a wait checks done_, since the figure may have been sent away meanwhile.
 */
#include "battle/boss_figure.hpp"

#include <algorithm>
#include <cmath>

#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"
#include "engine/scene/particles.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

using eng::Color;
using eng::Vec2;

constexpr Color charcoal = palette::CHARCOAL;
constexpr Color cream = palette::CREAM;
constexpr Color ember = palette::EMBER;

eng::Shape* shape(eng::Node& parent, eng::Shape::Kind kind, Color fill, float outline = 3) {
    auto* s = parent.make_child<eng::Shape>();
    s->kind = kind;
    s->fill = fill;
    s->outline_width = outline;
    return s;
}

eng::Shape* disc(eng::Node& parent, Vec2 at, float r, Color fill, float outline = 3) {
    auto* s = shape(parent, eng::Shape::Kind::Circle, fill, outline);
    s->position = at;
    s->radius = r;
    return s;
}

eng::Shape* poly(eng::Node& parent, std::vector<Vec2> pts, Color fill, float outline = 3) {
    auto* s = shape(parent, eng::Shape::Kind::Polygon, fill, outline);
    s->points = std::move(pts);
    return s;
}

// An outline of n points round the centre with radius r, pushed out by bumps.
std::vector<Vec2> blob(int n, float r, float bump, int lobes, float rx = 1, float ry = 1) {
    // The radius swings between r - bump and r + bump: for blob(20, 31, 4, 7) the first point lies
    // at 35 and none comes closer than 27. With bump 0, rx and ry alone shape it, so r 30 with ry
    // 0.6 gives an ellipse 30 by 18.
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * eng::PI * float(i) / float(n);
        float k = r + bump * std::cos(float(lobes) * a);
        pts.push_back({std::cos(a) * k * rx, std::sin(a) * k * ry});
    }
    return pts;
}

// Boss 1, the mystery porridge: a glitchy shade of rice with ember eyes.
void draw_boss1(eng::Node& body) {
    // A pale halo and rim keep the dark shade readable on the boss backdrop.
    disc(body, {}, 40, Color::rgb(0xB58BD9).with_alpha(0.3f), 0);
    poly(body, blob(20, 31, 4, 7), Color::rgb(0x3F2A52))->outline_color = Color::rgb(0xC9A6E8);
    poly(body, blob(16, 20, 2, 5), Color::rgb(0x5E4278), 0);
    // Glitch slivers: the silhouette does not hold still.
    for (auto [x, y, w, c] :
         {std::tuple{-30.f, -10.f, 22.f, 0x7A4FA0u}, {10.f, 8.f, 24.f, 0x2F8C8Cu}, {-14.f, 18.f, 16.f, 0x7A4FA0u}}) {
        auto* r = shape(body, eng::Shape::Kind::Rect, Color::rgb(c).with_alpha(0.85f), 0);
        r->position = {x, y};
        r->size = {w, 4};
    }
    // Grains of rice spilling from the crown.
    for (auto [x, y, a] : {std::tuple{-10.f, -30.f, -0.5f}, {0.f, -34.f, 0.f}, {10.f, -30.f, 0.5f}}) {
        auto* g = disc(body, {x, y}, 5, Color::rgb(0xF3EEDD), 2);
        g->scale = {0.7f, 1.2f};
        g->rotation = a;
    }
    disc(body, {-10, -4}, 6, ember, 2);
    disc(body, {10, -4}, 6, ember, 2);
    disc(body, {-10, -4}, 2.5f, Color::rgb(0xFFE2A8), 0);
    disc(body, {10, -4}, 2.5f, Color::rgb(0xFFE2A8), 0);
}

// Boss 2, the swarm's grief: a great sea head watching over the pot's rim.
void draw_boss2(eng::Node& body) {
    const Color skin = Color::rgb(0x3E7F9E);
    // The lobes reach 76 + 5 = 81, and the outline width of 3 makes the 84 of Boss2Figure's hit
    // circle; change them together.
    poly(body, blob(28, 76, 5, 9), skin.darkened(0.25f));
    poly(body, blob(28, 66, 3, 6), skin);
    for (auto [x, y, r] :
         {std::tuple{-40.f, -34.f, 7.f}, {36.f, -40.f, 9.f}, {48.f, 14.f, 6.f}, {-50.f, 18.f, 8.f}, {0.f, -56.f, 5.f}})
        disc(body, {x, y}, r, Color::rgb(0xBFE3D9), 0);
    for (float x : {-24.f, 24.f}) {
        disc(body, {x, -6}, 15, cream);
        disc(body, {x * 1.1f, -2}, 7, charcoal, 0);
        disc(body, {x * 1.1f - 2, -5}, 2.5f, cream, 0);
    }
    // A grim brow over a sorrowful mouth.
    auto* brow = shape(body, eng::Shape::Kind::Line, Color(), 4);
    brow->points = {{-38, -30}, {-14, -22}};
    auto* brow2 = shape(body, eng::Shape::Kind::Line, Color(), 4);
    brow2->points = {{38, -30}, {14, -22}};
    auto* mouth = shape(body, eng::Shape::Kind::Line, Color(), 4);
    mouth->points = {{-14, 30}, {0, 24}, {14, 30}};
}

// Boss 3, the surging meal: a big fish that swims across the pot.
void draw_boss3(eng::Node& body) {
    const Color scale = Color::rgb(0xE8874C);
    // The tail lies at negative x, so the fish is drawn facing right and a facing of -1 mirrors
    // it.
    poly(body, {{-26, 0}, {-48, -20}, {-44, 0}, {-48, 20}}, scale.darkened(0.15f));  // tail
    poly(body, {{-6, -18}, {8, -34}, {18, -16}}, scale.darkened(0.15f));             // fin
    poly(body, blob(24, 30, 0, 0, 1.0f, 0.6f), scale);
    poly(body, {{-10, 4}, {16, 4}, {22, 12}, {-4, 14}}, Color::rgb(0xF6D3A8), 0);  // belly
    for (float x : {-8.f, 2.f}) poly(body, {{x, -12}, {x + 6, 0}, {x, 12}}, scale.darkened(0.3f), 0);
    disc(body, {18, -5}, 6, cream, 2);
    disc(body, {19, -5}, 3, charcoal, 0);
}

// Emission starts switched off, so nothing bursts until the caller has finished and calls
// restart(). A speed of 150 gives particles between 60 and 150.
eng::Particles* make_fog(eng::Node& parent, Color c, int amount, float speed) {
    auto* p = parent.make_child<eng::Particles>();
    p->one_shot = true;
    p->set_emitting(false);
    p->amount = amount;
    p->lifetime = 0.9;
    p->explosiveness = 1;
    p->spread = eng::PI;
    p->speed_min = speed * 0.4f;
    p->speed_max = speed;
    p->damping = 2.5f;
    p->radius = 10;
    p->scale_end = 2.4f;
    p->color_start = c;
    p->color_end = c.with_alpha(0);
    return p;
}

}  // namespace

// ---- Shared by the figures ----

BossFigure::BossFigure() {
    is_boss = true;
    // The image carries no picture of its own: the shapes under body are the drawing, and
    // process() moves body alone.
    image->texture.clear();
    image->size = {};
    body = image->make_child<eng::Node>();
    body->name = "body";
    cook_timer.wait_time = boss_cook_interval;
    // out() is virtual and the timer fires after construction, so a derived figure's own out() is
    // what runs.
    stay_conn_ = stay_timer.timeout.connect([this] { out(); });
}

void BossFigure::init() {
    base_atk = 1.0;
    base_cook_p = 1.2;
    hp = hp_max = 0;  // no capacity
    image_name = "boss";
    // Must agree with pause_wait(): a finale figure whose stay ran on game time would stand still
    // during the pause that its other waits ignore.
    if (in_finale) stay_timer.clock = eng::Clock::Real;
}

eng::WaitAwaiter BossFigure::pause_wait(double seconds) const {
    return in_finale ? eng::wait(seconds) : eng::wait_game(seconds);
}

// With atk, bonus and rates all 1 a tick reports 1.2 progress, about 12 a second at the 0.1 s
// interval. The number shown leaves out base_cook_p and cook_rate, so the same tick shows 1. hp is
// never touched, which is why a figure is not used up.
void BossFigure::cook(double atk) {
    if (!ready) return;
    auto& g = global();
    double bonus = strength_bonus();
    g.emit_fight_cook(base_cook_p * atk * bonus * g.cook_rate * g.atk_rate);
    show_piece_number(*this, 40, atk * bonus * g.atk_rate);
    puff();
}

// A figure already sent away must not become ready again, so done_ is checked before the hit area
// is switched on.
void BossFigure::arrive() {
    if (done_) return;
    ready = true;
    set_hit_area(true);
}

// Only the view is kept, so pass literals or other text that outlives the figure. Any queued move
// is dropped here, so a follow-up has to be set after this call.
void BossFigure::play(std::string_view name) {
    next_anim_ = {};
    anim_ = name;
    anim_t_ = 0;
    image->visible = true;
}

// A dying figure becomes ready 2.5 s after it enters, the others without a wait. The stay counts
// from that moment: with a stay of 1 s, a dying one using the timer leaves at 3.5 s.
eng::Task BossFigure::enter(bool stay_timer_after) {
    play("in");
    if (die) {
        co_await pause_wait(0.5);
        play("die");
        co_await pause_wait(2.0);
        global().play_sound("burn");
    } else {
        next_anim_ = "idle";  // once it has popped in
    }
    if (done_) co_return;
    if (stay_timer_after) stay_timer.start(stay_time);
    arrive();
}

void BossFigure::out() {
    if (done_) return;
    finish();
    play("out");
    set_hit_area(false);
    if (die) {
        auto* f = make_fog(*this, Color(0.05f, 0.04f, 0.06f, 0.85f), 14, 150);
        f->restart();
    }
    // The figure is passed as a parameter because captures would die with the temporary lambda
    // while the coroutine still waits. One second outlasts both the 0.5 s fade and the fog's 0.9 s
    // lifetime.
    tasks.spawn([](BossFigure* self) -> eng::Task {
        co_await self->pause_wait(1.0);
        self->queue_free();
    }(this));
}

// A figure still waiting to appear when the fighting stops is not sent off until it turns ready.
void BossFigure::physics_process(double dt) {
    (void)dt;
    if (!global().fighting && ready && leaves_at_battle_end()) out();
}

// The moves are a few numbers a frame, kept off the animation players: a boss wave
// can hold a dozen figures.
void BossFigure::process(double dt) {
    IngredientPiece::process(dt);
    // anim_t_ restarts with each move, while life_t_ runs on so that the bobbing and trembling do
    // not jump when the move changes.
    anim_t_ += dt;
    life_t_ += dt;
    float t = float(anim_t_);
    float k = 1, a = 1, shade = 1;
    Vec2 off;
    if (anim_ == "in") {
        float u = std::min(t / 0.3f, 1.f);
        // Fast at first, then settling: halfway, at 0.15 s, e is 0.75 and the scale 0.825. The
        // move ends at scale and alpha 1, where "idle" takes over without a jump.
        float e = 1 - (1 - u) * (1 - u);
        k = 0.3f + 0.7f * e;
        a = e;
        if (u >= 1 && !next_anim_.empty()) play(next_anim_);
    } else if (anim_ == "idle") {
        off.y = 3 * std::sin(float(life_t_) * 3);
    } else if (anim_ == "die") {
        // It trembles, darkens and sinks a little.
        float u = std::min(t / 2.0f, 1.f);
        off.x = 3 * std::sin(float(life_t_) * 47);
        k = 1 - 0.12f * u;
        shade = 1 - 0.55f * u;
    } else if (anim_ == "out") {
        float u = std::min(t / 0.5f, 1.f);
        k = 1 + 0.25f * u;
        a = 1 - u;
    }
    if (shaking) off += Vec2{2.5f * std::sin(float(life_t_) * 53), 2.f * std::sin(float(life_t_) * 41)};
    // facing multiplies x alone, so -1 mirrors the drawing without turning it upside down.
    body->scale = {k * facing, k};
    body->position = off;
    body->modulate = Color(shade, shade, shade, a);
}

// ---- Boss 1 ----

Boss1Figure::Boss1Figure() {
    name = "attack_boss1";
    draw_boss1(*body);
    hit_area->shapes = {eng::CollisionShape::circle(27)};
    auto* w = static_cast<eng::Shape*>(warning);
    w->radius = 32;
    w->fill = Color(0.48f, 0.31f, 0.63f, 0.3f);
    w->outline_color = Color::rgb(0x7A4FA0);

    auto* h = make_child<eng::Particles>();
    h->name = "haze";
    h->set_emitting(false);
    h->amount = 10;
    h->lifetime = 1.0;
    h->emission_radius = 22;
    h->direction = {0, -1};
    h->spread = eng::PI / 3;
    h->speed_min = 10;
    h->speed_max = 30;
    h->radius = 7;
    h->scale_end = 2;
    h->color_start = Color(0.17f, 0.1f, 0.22f, 0.6f);
    h->color_end = Color(0.17f, 0.1f, 0.22f, 0);
    // Children are drawn in order, so the haze has to be moved to the front of the list.
    move_child(h, 0);  // behind the figure
    haze = h;
}

void Boss1Figure::init() {
    BossFigure::init();
    // Scaled in place, so init() must run only once per figure.
    wait_time *= scale_meat_warning();
    warning->visible = warn;
    shaking = shake;
    image->visible = false;  // it is not there yet
    tasks.spawn(appear());
}

eng::Task Boss1Figure::appear() {
    if (!in_finale) expect_ready(wait_time);
    // A wait of 0 skips the pause altogether and the figure appears at once. Its stay is counted
    // from here, not from when it was added.
    if (wait_time > 0) co_await pause_wait(wait_time);
    if (done_) co_return;
    global().play_sound("teleport1");
    stay_timer.start(stay_time);
    fade_warning();
    arrive();
    play("in");
    static_cast<eng::Particles*>(haze)->set_emitting(true);
}

void Boss1Figure::core_touched(bool dashing) {
    if (!dashing) global().play_sound("burn");
    out();
}

void Boss1Figure::out() {
    // Checked here as well as in BossFigure::out(), whose own check would come too late to stop a
    // second sound.
    if (done()) return;
    global().play_sound("teleport2");
    static_cast<eng::Particles*>(haze)->set_emitting(false);
    BossFigure::out();
}

// ---- Boss 2 ----

Boss2Figure::Boss2Figure() {
    name = "attack_boss2";
    draw_boss2(*body);
    // Replaces the interval set by the base constructor, giving 20 ticks a second instead of 10.
    cook_timer.wait_time = boss2_cook_interval;
    hit_area->shapes = {eng::CollisionShape::circle(84)};  // the drawn head, outline included
    warning->visible = false;
}

void Boss2Figure::init() {
    BossFigure::init();
    tasks.spawn(enter(true));
}

void Boss2Figure::core_touched(bool) { global().play_sound("burn"); }

// ---- Boss 3 ----

Boss3Figure::Boss3Figure() {
    name = "attack_boss3";
    draw_boss3(*body);
    // The ends add their radius, so it reaches 22 + 18 = 40 to each side, and 18 matches the
    // body's half height of 30 * 0.6.
    hit_area->shapes = {eng::CollisionShape::capsule({-22, 0}, {22, 0}, 18)};
    warning->visible = false;
}

void Boss3Figure::init() {
    BossFigure::init();
    position = from_position;
    // No stay timer: a travelling fish leaves when physics_process() brings it to its target.
    tasks.spawn(enter(false));
}

void Boss3Figure::core_touched(bool dashing) {
    if (!dashing) global().play_sound("burn");
    out();
}

// A trip of 300 units in 0.5 s gives 600 a second. A dying or unready fish reports zero, as does a
// stay of 0, which would otherwise divide by zero.
Vec2 Boss3Figure::velocity() const {
    if (!ready || die || stay_time <= 0) return {};
    return (target_position - from_position) * float(1 / stay_time);
}

void Boss3Figure::physics_process(double dt) {
    // The base version is not called, so the end of the battle is handled here too.
    if (!global().fighting && !die && ready) {
        out();
    } else if (ready && !die) {
        Vec2 to = target_position - position;
        float trip = (target_position - from_position).length();
        // A 200 unit trip in 4 s moves about 0.83 per step at 60 steps a second; with no stay time
        // the whole trip is one step.
        float step = stay_time > 0 ? float(dt * trip / stay_time) : trip;
        // Landing exactly on the target avoids overshooting, and the tiny limit keeps a near-zero
        // vector from being normalized.
        if (to.length() <= step || to.length() < 1e-4f) {
            position = target_position;
            target_rotation = 0;
            out();
        } else {
            Vec2 dir = to.normalized();
            position += dir * step;
            // Sideways travel leans it by up to 18 degrees, straight up or down by none.
            target_rotation = 0.1f * eng::PI * dir.x;
            // The fish looks where it swims, or into the pot when it swims up or down.
            facing = dir.x < 0 || (dir.x == 0 && position.x > 0) ? -1.f : 1.f;
        }
    }
    // Closes a sixth of the gap per step at 60 steps a second; the cap at 1 stops a step longer
    // than 0.1 s from swinging past the target.
    image->rotation += (target_rotation - image->rotation) * std::min(1.f, float(10 * dt));
}

}  // namespace ff
