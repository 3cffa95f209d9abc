#include "battle/foxfire.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/global.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/area.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/particles.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

// Collision layer values of a battle.
constexpr uint32_t POT_WALL = 16;
constexpr uint32_t CORE = 32;
constexpr uint32_t LIGHT = 64;
constexpr uint32_t PIECE = 96;
constexpr double STEP = 1.0 / 60;  // the physics step

// The flame's colours: blue-white, as the pot's only light.
constexpr eng::Color FLAME = eng::Color::rgb(0x7FD3FF);
constexpr eng::Color FLAME_LINE = eng::Color::rgb(0x1F4E6B);
constexpr eng::Color CORE_FILL = eng::Color::rgb(0xFFFFFF);

// Collectibles read every step: looked up once per battle, their stacks read live.
enum Watched {
    MILK_FORMULA,
    BADGE,
    BATTERY_S,
    BATTERY_M,
    BATTERY_L,
    BRAIN,
    FIZZY,
    NOTES,
    HEMAN,
    LANTERN,
    BASKETBALL,
    WATCHED
};
constexpr const char* WATCHED_KEYS[WATCHED] = {"塔柯瘤奶配方",   "弥途徽章", "民用蓄电池", "工业级晶砾电池",
                                               "军用动力甲电池", "外置大脑", "生碳酸饮",   "烹饪技巧概要Ⅲ",
                                               "禾蔓徽章",       "审判提灯", "一只篮球"};
const Skill* current_skill() {
    auto& g = global();
    if (g.cur_skill < 0 || size_t(g.cur_skill) >= g.skill_list.size()) return nullptr;
    return &g.skill_list[size_t(g.cur_skill)];
}

eng::Vec2 input_direction() {
    auto& in = eng::input();
    return eng::Vec2{in.get_axis("left", "right"), in.get_axis("up", "down")}.normalized();
}

bool skill_key_held() { return eng::input().is_action_pressed("use") || eng::input().is_action_pressed("MR"); }
bool skill_key_just_pressed() {
    return eng::input().is_action_just_pressed("use") || eng::input().is_action_just_pressed("MR");
}

// Brakes v by f along itself; false once it is no faster than 2f (the motion ends).
bool brake(eng::Vec2& v, double f) {
    double s = v.length();
    if (s <= 2 * f) return false;
    v = v * float((s - f) / s);
    return true;
}

eng::Shape* circle(eng::Node* parent, float r, eng::Color fill, float outline = 0, eng::Color line = FLAME_LINE) {
    return parent->make_child<eng::Shape>({
        .kind = eng::Shape::Kind::Circle,
        .radius = r,
        .fill = fill,
        .outline_width = outline,
        .outline_color = line,
    });
}

eng::Shape* ring(eng::Node* parent, float r, eng::Color line, float width) {
    auto* s = circle(parent, r, {}, width, line);
    s->filled = false;
    return s;
}

eng::Shape* polygon(eng::Node* parent, std::vector<eng::Vec2> pts, eng::Color fill, float outline) {
    return parent->make_child<eng::Shape>({
        .kind = eng::Shape::Kind::Polygon,
        .points = std::move(pts),
        .fill = fill,
        .outline_width = outline,
        .outline_color = FLAME_LINE,
    });
}

// A teardrop flame around the origin, tip up.
std::vector<eng::Vec2> flame_points(float w, float h) {
    std::vector<eng::Vec2> pts;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        float a = eng::PI * float(i) / n;  // bottom half-circle, right to left
        pts.push_back({w * std::cos(a), w * 0.2f + w * std::sin(a)});
    }
    pts.push_back({-w * 0.55f, -h * 0.35f});
    pts.push_back({0, -h});
    pts.push_back({w * 0.55f, -h * 0.35f});
    return pts;
}

// The dash look: a comet pointing along +x.
std::vector<eng::Vec2> comet_points(float w, float len) {
    std::vector<eng::Vec2> pts;
    const int n = 10;
    for (int i = 0; i <= n; ++i) {
        float a = -eng::PI / 2 + eng::PI * float(i) / n;
        pts.push_back({w * std::cos(a), w * std::sin(a)});
    }
    pts.push_back({-len, w * 0.25f});
    pts.push_back({-len, -w * 0.25f});
    return pts;
}

eng::Animation pulse(eng::Node* target, float from_scale, float to_scale, eng::Color c, double length) {
    eng::Animation a;
    a.length = length;
    a.add(eng::Track::visible(target)).key(0, true).key(length, false);
    a.add(eng::Track::scale(target)).key(0, from_scale).key(length, to_scale).ease_out = true;
    a.add(eng::Track::self_modulate(target)).key(0, c).key(length, c.with_alpha(0));
    return a;
}

}  // namespace

Foxfire::Foxfire() {
    name = "foxfire";
    visible = false;  // the battle shows it when it places it
    collision_layer = 0;
    collision_mask = POT_WALL;
    shapes.push_back(eng::CollisionShape::circle(body_radius));
    conns_ += hit_cd_timer.timeout.connect([this] { _on_hit_cd_timeout(); });
    build();
}

Foxfire::~Foxfire() = default;

void Foxfire::build() {
    light = make_child<eng::KinematicBody>();
    light->name = "light";
    light->collision_layer = LIGHT;
    light->collision_mask = 0;
    light->shapes.push_back(eng::CollisionShape::circle(light_radius));
    // A warm glow, cooler toward its rim, which marks where cooking stops.
    light->make_child<eng::Sprite>({
        .name = "glow",
        .texture = "art/battle/light.svg",
        .size = {2 * light_radius * 1.1f, 2 * light_radius * 1.1f},
    });
    auto* flash = circle(light, light_radius, eng::Color{1, 1, 1, 0});
    flash->name = "flash";
    flash->visible = false;
    light_anim = light->make_child<eng::AnimationPlayer>();
    light_anim->add_animation("light", pulse(flash, 0.6f, 1.15f, eng::Color{1, 1, 1, 0.8f}, 0.45));

    oil_bubbles = make_child<eng::Node>();
    oil_bubbles->name = "oil_bubbles";
    oil_bubbles->visible = false;
    for (eng::Vec2 p : {eng::Vec2{-10, 6}, eng::Vec2{9, 8}, eng::Vec2{3, -12}, eng::Vec2{-7, -9}}) {
        auto* b = circle(oil_bubbles, 2.5f, palette::GOLD.with_alpha(0.8f), 1.5f, palette::CLAY);
        b->position = p;
    }

    trail = make_child<eng::Particles>();
    trail->name = "trail";
    trail->z_index = 9;
    trail->amount = 20;
    trail->lifetime = 0.35;
    trail->radius = 4;
    trail->scale_start = 1;
    trail->scale_end = 0.2f;
    trail->spread = 0.25f;
    trail->speed_min = trail->speed_max = 0;
    trail->gravity = {0, -40};
    trail->emission_radius = 3;
    trail->color_start = FLAME.with_alpha(0.7f);
    trail->color_end = palette::FOXFIRE_LIGHT.with_alpha(0);

    core = make_child<eng::KinematicBody>();
    core->name = "core";
    core->collision_layer = CORE;
    core->collision_mask = 0;
    core->shapes.push_back(eng::CollisionShape::circle(core_radius));

    fire = make_child<eng::Node>();
    fire->name = "fire";
    fire->z_index = 10;  // the flame stays on top of the pieces' result marks
    // The core is the one thing to keep clear of pieces: a dark ring with an ember edge.
    auto* guard = circle(fire, core_radius + 5, FLAME_LINE.with_alpha(0.55f), 2, palette::EMBER);
    guard->name = "core_guard";
    guard->position = {0, 2};
    fire_normal = fire->make_child<eng::Node>();
    polygon(fire_normal, flame_points(8, 21), FLAME, 2);
    polygon(fire_normal, flame_points(4.5f, 12), eng::Color::rgb(0xE8F8FF), 0)->position = {0, 1};
    circle(fire_normal, 3, CORE_FILL)->position = {0, 2};
    fire_dash = fire->make_child<eng::Node>();
    fire_dash->visible = false;
    polygon(fire_dash, comet_points(8, 30), FLAME, 2);
    polygon(fire_dash, comet_points(4, 18), eng::Color::rgb(0xE8F8FF), 0);

    hit_area = make_child<eng::Area>();
    hit_area->name = "hit_area";
    hit_area->collision_layer = 0;
    hit_area->collision_mask = PIECE;  // piece hit areas, and anything on the light's layer
    hit_area->monitorable = false;
    hit_area->shapes.push_back(eng::CollisionShape::circle(core_radius));
    conns_ += hit_area->area_entered.connect([this](eng::Area* a) { _on_hit_area_area_entered(a); });

    auto* hit_ring = ring(this, 11, palette::EMBER, 3);
    hit_ring->name = "hit_ring";
    hit_ring->visible = false;
    hit_ring->z_index = 10;
    anim = make_child<eng::AnimationPlayer>();
    anim->add_animation("hit", pulse(hit_ring, 0.8f, 2.2f, palette::EMBER, 0.35));

    boom_marker = make_child<eng::Node>();
    boom_marker->name = "boom_marker";
    boom_marker->visible = false;
    boom_marker->z_index = 10;
    ring(boom_marker, 16, palette::EMBER.with_alpha(0.9f), 2.5f);
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 d = eng::Vec2::from_angle(eng::PI / 2 * float(i));
        boom_marker->make_child<eng::Shape>({
            .kind = eng::Shape::Kind::Line,
            .points = {d * 11, d * 21},
            .outline_width = 2.5f,
            .outline_color = palette::EMBER,
        });
    }

    dodge_fx = ring(this, 14, palette::TEAL, 3);
    dodge_fx->name = "dodge_fx";
    dodge_fx->visible = false;
    dodge_fx->z_index = 10;
    dodge_anim = make_child<eng::AnimationPlayer>();
    dodge_anim->add_animation("dodge", pulse(dodge_fx, 0.6f, 2.6f, palette::TEAL, 0.4));
}

void Foxfire::enter_tree() {
    eng::KinematicBody::enter_tree();
    if (!inited_) init();
    // The flicker is only seen: posed for a drawn frame, from the last frame's time.
    shown_ += tree()->about_to_show.connect([this] {
        if (!flicker_due_) return;
        flicker_due_ = false;
        fire_normal->scale = {float(1 + 0.05 * std::sin(11 * flicker_)), float(1 + 0.08 * std::sin(7 * flicker_ + 1))};
    });
}

void Foxfire::exit_tree() {
    shown_.clear();
    eng::KinematicBody::exit_tree();
}

void Foxfire::init() {
    inited_ = true;
    auto& g = global();
    watched_.clear();
    for (const char* key : WATCHED_KEYS) watched_.push_back(g.find_scp(key));
    if (g.dish_has("乳制品")) SPEED *= std::max(1.0 - 0.08 * g.dish_level("乳制品"), 0.1);
    const bool oily = g.dish_has("油脂");
    // Past level 10 the factor would turn negative and speed the foxfire up with no input.
    braking_ = oily ? std::max(0.0, 0.01 * (10 - g.dish_level("油脂"))) : 1.0;
    slimy_ = g.dish_has("明胶") || g.dish_has("泡影");
    oil_bubbles->visible = oily;
    if (g.holding("捕鳞蓑") && g.dish_level("鳞肉") >= 3) hit_cd_time += 5.0;

    double p = 0;
    if (const Skill* s = current_skill()) p = s->init_sp;
    if (g.holding("果冻模具") && g.dish_has("明胶")) p += 3.0 * g.dish_level("明胶");
    const double cost = skill_cost();
    g.skill_charge = cost > 0 ? std::min(max_charge(), int(std::floor(p / cost))) : max_charge();
    g.sp = p - g.skill_charge * cost;
    tasks.spawn(follow_light_later());
}

eng::Task Foxfire::follow_light_later() {
    co_await eng::wait_game(1.0);
    light_follow = true;
}

int Foxfire::stacks(int which) const {
    const Collectible* c = size_t(which) < watched_.size() ? watched_[size_t(which)] : nullptr;
    return c ? c->num : 0;
}

double Foxfire::skill_cost() const {
    const Skill* s = current_skill();
    return s ? s->sp : 0.0;
}

int Foxfire::max_charge() const {
    const Skill* s = current_skill();
    return s ? s->max_charge : 0;
}

bool Foxfire::charge_ready() const { return global().skill_charge > 0; }

double Foxfire::point_rate() const {
    const auto& g = global();
    double r = 1.0;
    if (stacks(MILK_FORMULA) > 0 && g.dish_has("乳制品")) {
        const int l = g.dish_level("乳制品");
        r += 0.1 * l + (l >= 6 ? 0.4 : 0.0);
    }
    r += 0.01 * (stacks(BADGE) / 2);
    if (stacks(BATTERY_S) > 0) r += 0.1;
    if (stacks(BATTERY_M) > 0) r += 0.3;
    if (stacks(BATTERY_L) > 0) r += 0.6;
    return r;
}

double Foxfire::light_scale() const {
    const auto& g = global();
    double s = 1.0 + scope_bonus_scp + 0.05 * stacks(NOTES) + 0.01 * stacks(HEMAN) + 0.2 * stacks(LANTERN);
    if (g.explore_difficulty == 0) s += 0.5;
    if (stacks(BASKETBALL) > 0) s += 0.05 * g.dish_level("翎貘肉");
    return s;
}

void Foxfire::add_sp(double points) {
    auto& g = global();
    const double cost = skill_cost();
    g.sp += points;
    while (cost > 0 && g.sp >= cost && g.skill_charge < max_charge()) {
        g.sp -= cost;
        ++g.skill_charge;
    }
    if (g.skill_charge >= max_charge()) g.sp = std::min(g.sp, cost);
}

void Foxfire::physics_process(double dt) {
    // In this order: the light eases toward the last step's scope before a dash that
    // ends here cooks under it, and the light's bonus follows where the flame came to rest.
    charge_skill(dt);
    place_boom_marker(dt);
    follow_scope(dt);
    steer();
    move_in_pot(dt);
    fire->scale = eng::lerp(fire->scale, eng::Vec2{1, 1}, float(std::min(1.0, 20 * dt)));
    grow_light_at_rest(dt);
    global().scope_rate = light_scale();
    stream_trail();
}

// Points toward the next charge; the part of a step above the cost is dropped.
void Foxfire::charge_skill(double dt) {
    auto& g = global();
    if (g.skill_charge >= max_charge()) return;
    if (g.sp < skill_cost()) {
        g.sp += point_rate() * dt;
    } else {
        ++g.skill_charge;
        g.sp = 0;
    }
}

// "外置大脑" marks where its burst will land, and chimes once a charge is ready.
void Foxfire::place_boom_marker(double dt) {
    if (stacks(BRAIN) == 0) return;
    boom_marker->position = velocity * float(-dt);
    if (charge_ready() && !boom_marker->visible) {
        boom_marker->visible = true;
        global().play_sound("boom_ready");
    } else if (!charge_ready()) {
        boom_marker->visible = false;
    }
}

void Foxfire::follow_scope(double dt) {
    if (!light_follow) return;
    const float target = float(global().scope_rate);
    light->scale = eng::lerp(light->scale, eng::Vec2{target, target}, float(std::min(1.0, 10 * dt)));
}

// The velocity this step: a bounce or a dash brakes by itself, else the input sets it.
void Foxfire::steer() {
    auto& g = global();
    if (charge_ready() && skill_key_just_pressed()) skilling = true;
    if (bouncing) {
        if (!brake(velocity, bounce_brake)) {
            bouncing = false;
            velocity = {};
        }
    } else if (dashing) {
        if (!brake(velocity, skill_key_held() ? dash_brake_held : dash_brake)) dash_end();
    } else if (move) {
        const eng::Vec2 d = input_direction();
        const float step = float(braking() * SPEED);
        velocity.x = d.x != 0 ? float(d.x * SPEED) : eng::approach(velocity.x, 0, step);
        velocity.y = d.y != 0 ? float(d.y * SPEED) : eng::approach(velocity.y, 0, step);
        if (g.cur_skill == 0 && charge_ready() && (d.x != 0 || d.y != 0) && skilling) dash_start(d);
    } else {
        velocity = {};
    }
}

// Every step, moving or not: the pot's wall turns, and carries or pushes the foxfire
// along. Slime bounces off where it meets the wall, without sliding along it first.
void Foxfire::move_in_pot(double dt) {
    if (slimy_) {
        if (move_and_collide(velocity, dt)) {
            if (dashing) dash_end(true);
            bounce(slide_collisions().front().normal);
        }
    } else {
        velocity = move_and_slide(velocity, dt);
    }
}

// "生碳酸饮" widens the light while the flame stands still, and lets it go when it moves.
void Foxfire::grow_light_at_rest(double dt) {
    const bool fizzy = stacks(FIZZY) > 0;
    if (fizzy && velocity.x == 0 && velocity.y == 0) {
        scope_bonus_scp = std::min(scope_bonus_scp + 0.2 * dt, 1.0);
    } else {
        scope_bonus_scp += (0 - scope_bonus_scp) * std::min(1.0, 10 * dt);
    }
    if (fizzy && set_light) set_light(0.8 * scope_bonus_scp);
}

// The trail streams back at the flame's own speed, so it hangs where the flame was.
void Foxfire::stream_trail() {
    const float speed = velocity.length();
    if (speed > 0) trail->direction = -velocity / speed;
    trail->speed_min = trail->speed_max = speed;
}

void Foxfire::process(double dt) {
    // A living flame: two slow waves out of step, so it never reads as a static sprite.
    flicker_ += dt;
    flicker_due_ = true;
}

void Foxfire::dash_start(eng::Vec2 dir) {
    auto& g = global();
    --g.skill_charge;
    set_fire_alpha(0.5f);
    trail->set_emitting(false);
    dashing = true;
    g.play_sound("dash");
    fire->rotation = dir.angle();
    fire_normal->visible = false;
    fire_dash->visible = true;
    velocity = dir * float(dash_speed);
    if (g.holding("弥途徽章"))
        g.set_scp_count("弥途徽章", g.scp_count("弥途徽章") + 1 + (g.dish_has("香料") ? g.dish_level("香料") / 3 : 0));
    if (g.holding("外置大脑") && boom) boom();
}

void Foxfire::dash_end(bool wall) {
    dashing = false;
    skilling = false;
    trail->set_emitting(true);
    fire->scale = {0.3f, 0.3f};
    fire->rotation = 0;
    fire_normal->visible = true;
    fire_dash->visible = false;
    if (global().learned("skill0_c") && cook_range) cook_range(2.0);
    set_fire_alpha(1.0f);
    if (!wall) velocity = {};
}

void Foxfire::bounce(eng::Vec2 normal) {
    const auto& g = global();
    double s = 100 + 50 * g.dish_level("明胶") + (g.dish_has("泡影") ? 200 : 0);
    s = std::min(s, 400.0);
    velocity = normal * float(s);
    bouncing = true;
    anim->play("hit");
    if (s > 1) move_and_slide(velocity, STEP);
}

void Foxfire::_on_hit_area_area_entered(eng::Area* area) {
    auto& g = global();
    if (area->collision_layer == PIECE) {
        if (move && !hit_cd && g.fighting && !dashing) {
            double rate = 1.0;
            if (g.dish_level("香料") >= 6 && g.holding("弥途徽章") && charge_ready()) {
                const eng::Vec2 d = input_direction();
                if (g.cur_skill == 0 && d.x == 0 && d.y == 0) {
                    g.show_tips("[弥途徽章]自动闪避触发失败!\n触发需要保持移动状态!");
                } else {
                    dodge_anim->play("dodge");
                    skilling = true;  // the dash starts next step, as the player is moving
                    rate = 0.1;
                }
            }
            set_fire_alpha(0.5f);
            hit_cd = true;
            hit_cd_timer.start(hit_cd_time);
            anim->play("hit");
            if (case_dmg) case_dmg(rate);
            if (sad) sad();
        } else if (dashing && g.fighting) {
            if (g.learned("skill0_a") && g.skill_charge < max_charge()) g.sp = std::min(g.sp + 1.0, skill_cost());
            if (g.learned("skill0_b") && add_dmg) add_dmg(-2.0);
        }
    } else if (area->collision_layer == LIGHT && move && g.fighting) {
        add_sp(5.0);
    }
}

void Foxfire::_on_hit_cd_timeout() {
    hit_cd = false;
    set_fire_alpha(1.0f);
}

void Foxfire::set_fire_alpha(float a) { fire->modulate.a = a; }

}  // namespace ff
