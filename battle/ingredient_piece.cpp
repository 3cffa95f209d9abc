#include "battle/ingredient_piece.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <typeinfo>

#include "battle/battle.hpp"
#include "battle/foxfire.hpp"
#include "battle/piece_layer.hpp"
#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/particles.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/floating_number.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

// Each look is a cell of the battle's pieces sheet, in this order; its burst takes the
// look's main colour.
struct ImageLook {
    std::string_view name;
    uint32_t colour;
};
constexpr ImageLook image_looks[] = {
    {"vegetable", 0x7DB356}, {"bread", 0xD9A45B},    {"fish", 0x8AB4D9},   {"meat", 0xC8574B},     {"cheese", 0xF2CF63},
    {"noodles", 0xE8C27A},   {"egg", 0xF4EBD6},      {"insect", 0x9AC7C2}, {"fruit", 0xC74B6E},    {"melon", 0x6FA04A},
    {"bean", 0x9CC466},      {"fish roe", 0xE8874C}, {"rice", 0xF3EEDD},   {"mushroom", 0xB5764E}, {"wheat", 0xE2B86A},
};

constexpr std::string_view pieces_sheet = "art/battle/pieces.svg";
constexpr int pieces_columns = 5, pieces_rows = 3;

const ImageLook* look_of(std::string_view name) {
    for (const auto& l : image_looks)
        if (l.name == name) return &l;
    return nullptr;
}

// The core body is a child of the foxfire; a dash cooks what it touches.
bool foxfire_dashing(const eng::Node* core) {
    auto* f = core ? dynamic_cast<const Foxfire*>(core->parent()) : nullptr;
    return f && f->dashing;
}

std::unique_ptr<eng::Shape> circle(float r, eng::Color fill, float outline) {
    auto s = std::make_unique<eng::Shape>();
    s->kind = eng::Shape::Kind::Circle;
    s->radius = r;
    s->fill = fill;
    s->outline_width = outline;
    return s;
}

}  // namespace

double aquatic_factor() { return 1.0 + 0.2 * tag_level(global().dish_tags, "水产"); }

double scale_meat_warning() { return std::pow(0.85, tag_level(global().dish_tags, "鳞肉")); }

double strength_bonus() {
    auto& g = global();
    int r = static_cast<int>(g.rng.randi_range(1, 100));
    int chance = g.learned("crt3") ? 15 : g.learned("crt2") ? 10 : g.learned("crt1") ? 5 : 0;
    return r <= chance ? 1.5 : 1.0;
}

// Every cooking tick shows two of these: to_chars writes what printf would, for a
// fraction of its cost. A battle shows the same few amounts over and over, so the last
// ones are kept, by their bits (0 and -0 read differently).
std::string one_decimal(double v) {
    thread_local std::array<std::pair<uint64_t, std::string>, 8> seen;
    thread_local size_t filled = 0, next = 0;
    const auto bits = std::bit_cast<uint64_t>(v);
    for (size_t i = 0; i < filled; ++i)
        if (seen[i].first == bits) return seen[i].second;
    char buf[400];  // room for the largest double written out in full
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1).ptr;
    auto& kept = seen[next];
    kept = {bits, std::string(buf, end)};
    next = (next + 1) % seen.size();
    filled = std::min(filled + 1, seen.size());
    return kept.second;
}

// As the overlays' own numbers: the player's 伤害数字 switch holds while fighting.
bool piece_numbers_shown() {
    const auto& g = global();
    return !g.fighting || g.desktop_prefer.damage_numbers;
}

void show_piece_number(const eng::Node& piece, float spread, double amount) {
    auto& g = global();
    // Drawn where the camera shows the piece; the jitter is drawn either way, so the
    // switch never shifts the looks that follow.
    eng::Vec2 at = view_position(piece) + eng::Vec2{float(g.visual_rng.randf_range(-spread, spread)),
                                                    float(g.visual_rng.randf_range(-spread, spread))};
    if (!piece_numbers_shown()) return;
    FloatingNumber* n = g.get_available_notification();
    n->position = at;
    n->visible = true;
    n->start(one_decimal(amount), eng::Color(1, 1, 1), piece_number_size, piece_number_life);
}

IngredientPiece::IngredientPiece() {
    image = make_child<eng::Sprite>({
        .name = "image",
        .hframes = pieces_columns,
        .vframes = pieces_rows,
        .size = {40, 40},
        .visible = false,  // shown by "in" once ready
    });

    hit_area = image->make_child<eng::Area>();
    hit_area->name = "hit_area";
    hit_area->shapes.push_back(eng::CollisionShape::circle(18));
    // Only bodies: other pieces' hit areas share the layer and must not cook this one.
    hit_area->monitor_areas = false;
    set_hit_area(false);

    // A calm, pulsing ring where the piece will be.
    auto* ring = add_child(circle(20, palette::EMBER.with_alpha(0.28f), 3));
    ring->outline_color = palette::EMBER;
    ring->name = "warning";
    warning = ring;

    conns_ += hit_area->body_entered.connect([this](eng::Node* b) { player_entered(b); });
    conns_ += hit_area->body_exited.connect([this](eng::Node* b) { player_exited(b); });
}

IngredientPiece::~IngredientPiece() = default;

void IngredientPiece::enter_tree() {
    // Among a layer's pieces (the class is final: its type says so, cheaper than a cast).
    eng::Node* up = parent();
    layer_ = up && typeid(*up) == typeid(PieceLayer) ? static_cast<PieceLayer*>(up) : nullptr;
    if (inited_) return;
    inited_ = true;
    init();
    Picture pic = picture_of(image_name);
    image->texture = pic.texture;
    image->frame = pic.frame;
}

IngredientPiece::Picture IngredientPiece::picture_of(std::string_view image_name) {
    // The battle's own sheet: a bold silhouette per look, readable at a glance in a crowd.
    const ImageLook* l = look_of(image_name);
    if (!l) return {};
    return {std::string(pieces_sheet), static_cast<int>(l - image_looks)};
}

void IngredientPiece::pick_image(const std::vector<std::pair<std::string_view, std::string_view>>& table,
                                 std::string_view fallback) {
    cur_list.clear();
    for (const ResRef& r : global().res_cooking)
        for (auto& [key, img] : table)
            if (r.id == key) cur_list.emplace_back(img);
    if (cur_list.empty()) {
        image_name = fallback;
        return;
    }
    // Which of the pot's ingredients a piece wears decides only its picture and colours.
    image_name = cur_list[static_cast<size_t>(global().visual_rng.randi_range(0, int64_t(cur_list.size()) - 1))];
}

eng::Node* IngredientPiece::darken_and_size(float haze_radius) {
    auto& g = global();
    eng::Node* haze = nullptr;
    if (has_tag(g.dish_tags, "■■") && g.rng.randi_range(0, 99) < 20) {
        dark = true;
        auto* h = make_child<eng::Shape>({
            .name = "dark",
            .kind = eng::Shape::Kind::Circle,
            .radius = haze_radius,
            .fill = eng::Color(0.25f, 0.05f, 0.35f, 0.35f),
        });
        move_child(h, 0);  // under the image
        haze = h;
        image->tint = eng::Color(0.08f, 0.06f, 0.1f);
    }
    // Mushroom dishes grow the picture and its hit area (the image's scale belongs to "in").
    float k = 1 + 0.05f * static_cast<float>(tag_level(g.dish_tags, "菌类"));
    image->size *= k;
    for (auto& shape : hit_area->shapes) shape.radius *= k;
    return haze;
}

void IngredientPiece::set_hit_area(bool on) {
    hit_area->collision_layer = on ? layer_piece : 0;
    hit_area->collision_mask = on ? layer_piece : 0;
    hit_area->monitoring = on;
    hit_area->monitorable = on;
}

float IngredientPiece::cook_share() const {
    return hp_max > 0 ? static_cast<float>(std::clamp(hp / hp_max, 0.0, 1.0)) : 0.f;
}

eng::Color IngredientPiece::cook_tint() const {
    float f = cook_share();
    return {1, 0.8f + 0.2f * f, 0.8f + 0.2f * f};
}

void IngredientPiece::become_ready() {
    if (done_) return;
    ready = true;
}

// A kind that does not move by itself has nothing else to do each step: only
// cook() changes the tint after this, and it refreshes it.
void IngredientPiece::physics_process(double) {
    refresh_tint();
    set_physics_process(false);
}

void IngredientPiece::refresh_tint() {
    // Written only when it changes: most pieces wait uncooked, and a pot holds many.
    const float f = cook_share();
    if (f == tinted_share_) return;
    tinted_share_ = f;
    if (!dark) image->tint = cook_tint();
}

void IngredientPiece::play_image(std::string_view name) {
    image_anim_ = name;
    image_anim_t_ = 0;
    set_process(true);
    animate_image(0);
}

bool IngredientPiece::still_moving() const {
    return !image_anim_.empty() || warning->visible || (mark && mark->visible);
}

// The image's three moves, kept out of the node tree: a pot holds many pieces.
void IngredientPiece::animate_image(double dt) {
    if (image_anim_.empty()) return;
    image_anim_t_ += dt;
    float t = static_cast<float>(image_anim_t_);
    if (image_anim_ == "in") {
        image->visible = true;
        float u = std::min(t / 0.25f, 1.f);
        float e = 1 - (1 - u) * (1 - u);
        float k = 0.3f + 0.7f * e;
        image->scale = {k, k};
        if (drops_in_) image->offset.y = -24 * (1 - e);  // drawn only: the hit area stays put
        if (u >= 1) image_anim_ = {};
    } else if (image_anim_ == "atk") {
        float u = std::min(t / 0.3f, 1.f);
        float k = 1.6f - 0.6f * u;
        image->self_modulate = eng::Color(k, k, k);
        if (u >= 1) image_anim_ = {};
    } else if (image_anim_ == "out") {
        float u = std::min(t / 0.5f, 1.f);
        image->modulate.a = 1 - u;
        if (u >= 1) image_anim_ = {};
    }
}

void IngredientPiece::process(double dt) {
    pulse_ += dt;
    animate_image(dt);
    if (warning->visible) {
        if (warning_fading_) {
            warning->modulate.a = std::max(0.f, warning->modulate.a - static_cast<float>(dt / 0.2));
            if (warning->modulate.a <= 0) warning->visible = false;
        } else if (layer_) {
            // Only seen: posed for a drawn frame, from this frame's pulse.
            warning_pulse_ = pulse_;
            warning_due_ = true;
            layer_->looks_due();
        } else {
            pose_warning(pulse_);
        }
    }
    if (mark && mark->visible) {
        // A mirrored piece (a line) flips its mark back, which also flips the turn.
        float layer_rot = parent() ? parent()->rotation : 0.f;
        float sign = scale.x < 0 ? -1.f : 1.f;
        mark->rotation = sign * (-layer_rot - mark_turn());
        for (auto& c : mark->children()) c->scale.x = sign;
    }
    // A piece at rest is walked past until something moves it again.
    if (!still_moving()) set_process(false);
}

void IngredientPiece::pose_warning(double pulse) {
    float k = 1 + 0.08f * static_cast<float>(std::sin(pulse * 9));
    warning->scale = {k, k};
}

void IngredientPiece::fade_warning() { warning_fading_ = true; }

void IngredientPiece::add_edge_marker() {
    auto* m = make_child<eng::Shape>({
        .name = "edge_marker",
        .kind = eng::Shape::Kind::Polygon,
        .points = {{9, 0}, {-6, -8}, {-2, 0}, {-6, 8}},
        .fill = palette::EMBER,
        .outline_width = 2,
        .outline_color = palette::CHARCOAL,
        .visible = false,
        .z_index = 6,
    });
    edge_marker = m;
}

namespace {
// All markers pulse together: one sine per step, not one per marker.
float marker_pulse(double now) {
    static double at = std::nan("");
    static float k = 1;
    if (now != at) {
        at = now;
        k = 1 + 0.12f * static_cast<float>(std::sin(now * 9));
    }
    return k;
}
}  // namespace

// The marker is only ever seen: a step notes what it needs of the piece, and it is placed
// when a frame is drawn, exactly as that step would have placed it.
void IngredientPiece::note_edge_marker() {
    if (!edge_marker) return;
    if (!layer_) {  // outside a layer nothing tells of a draw: placed at once
        place_edge_marker(tree()->view_transform(*this), heading_velocity(), !done_);
        return;
    }
    layer_->keep_view();
    marker_due_.at = position;
    marker_due_.way = heading_velocity();
    marker_due_.live = !done_;
    marker_due_.due = true;
    layer_->looks_due();
}

void IngredientPiece::pose_due_looks(const PieceLayer& layer) {
    if (warning_due_) {
        warning_due_ = false;
        pose_warning(warning_pulse_);
    }
    if (marker_due_.due) {
        marker_due_.due = false;
        place_edge_marker(layer.view_in_step(*this, marker_due_.at), marker_due_.way, marker_due_.live);
    }
}

void IngredientPiece::place_edge_marker(const eng::Transform2D& view, eng::Vec2 way, bool live) {
    if (!live) {
        edge_marker->visible = false;
        return;
    }
    // Inside the view, clear of the bar along the top and the overheat strip below.
    constexpr float margin = 22, top = 76, bottom = 44;
    const eng::Vec2 size = eng::SceneTree::VIEW_SIZE;
    const eng::Vec2 v = view.o;
    const eng::Vec2 c{std::clamp(v.x, margin, size.x - margin), std::clamp(v.y, top, size.y - bottom)};
    edge_marker->visible = c != v;
    if (c == v) return;
    const eng::Transform2D back = view.inverse();
    edge_marker->position = back.apply(c);
    // Pointing the way it flies (or will fly), else inward.
    if (way == eng::Vec2{}) way = c - v;
    way = back.apply_basis(way);
    // A flying piece keeps its way: its turn is worked out once.
    if (way != marker_way_) {
        marker_way_ = way;
        edge_marker->rotation = way.angle();
    }
    const float k = marker_pulse(eng::scheduler().time(eng::Clock::Real));
    edge_marker->scale = {k, k};
}

void IngredientPiece::cook(double atk) {
    if (ready && heat(atk)) cooked();
}

void IngredientPiece::scorch(double atk) {
    if (!ready) return;
    heat(atk);
    burn();
}

bool IngredientPiece::heat(double atk) {
    auto& g = global();
    double a = atk * strength_bonus() * g.atk_rate;
    double shown = number_scale();
    if (hp - a >= 0) {
        hp -= a;
        refresh_tint();
        global().emit_fight_cook(base_cook_p * a);
        show_piece_number(*this, 5, a * shown);
        puff();
        return false;
    }
    // The tick would overshoot: credit what is left.
    double left = hp;
    global().emit_fight_cook(base_cook_p * left);
    show_piece_number(*this, 5, left * shown);
    return true;
}

void IngredientPiece::expect_launch(eng::Vec2 velocity, double seconds) {
    launch_velocity_ = velocity;
    launch_at_ = eng::scheduler().time(eng::Clock::Game) + seconds;
}

void IngredientPiece::expect_ready(double seconds) { ready_at_ = eng::scheduler().time(eng::Clock::Game) + seconds; }

eng::Task IngredientPiece::warn_then_land(double seconds) {
    expect_ready(seconds);
    co_await eng::wait_game(seconds);
    if (done_) co_return;
    fade_warning();
    become_ready();
    set_hit_area(true);
    play_image("in");
}

IngredientPiece::Heading IngredientPiece::heading() const {
    const double now = eng::scheduler().time(eng::Clock::Game);
    const double harmless = !ready && ready_at_ >= 0 ? std::max(0.0, ready_at_ - now) : 0.0;
    if (ready || launch_at_ < 0) return {velocity(), 0, harmless};
    return {launch_velocity_, std::max(0.0, launch_at_ - now), harmless};
}

eng::Vec2 IngredientPiece::heading_velocity() const { return ready || launch_at_ < 0 ? velocity() : launch_velocity_; }

void IngredientPiece::puff() {
    auto p = std::make_unique<eng::Particles>();
    p->one_shot = true;
    p->amount = 5;
    p->lifetime = 0.8;
    p->explosiveness = 0.8f;
    p->speed_min = 20;
    p->speed_max = 45;
    p->spread = eng::PI / 5;
    p->radius = 4;
    p->scale_start = 0.8f;
    p->scale_end = 2.0f;
    p->color_start = palette::CREAM.with_alpha(0.7f);
    p->color_end = palette::CREAM.with_alpha(0);
    if (player && player->in_tree()) {
        eng::Vec2 mid = (global_position() + player->global_position()) * 0.5f;
        p->position = global_transform().inverse().apply(mid);
    }
    auto* raw = add_child(std::move(p));
    tasks.spawn([](eng::Particles* n) -> eng::Task {
        co_await eng::wait_game(1.0);
        n->queue_free();
    }(raw));
}

void IngredientPiece::scale_for_boss_battle() {
    if (global().boss > 0) base_cook_p *= 0.1;
}

void IngredientPiece::burst(eng::Color tint, bool fog) {
    const ImageLook* l = look_of(image_name);
    eng::Color base = l ? eng::Color::rgb(l->colour) : palette::TEAL;
    auto make = [&](int amount, float speed, eng::Color c, float r) {
        auto* p = make_child<eng::Particles>();
        p->one_shot = true;
        p->amount = amount;
        p->lifetime = 0.7;
        p->explosiveness = 1;
        p->spread = eng::PI;
        p->speed_min = speed * 0.5f;
        p->speed_max = speed;
        p->damping = 3;
        p->radius = r;
        p->color_start = c;
        p->color_end = c.with_alpha(0);
        p->tint = tint;
        return p;
    };
    out_fx = make(10, 160, base, 5);
    out_fx->name = "out";
    if (!fog) return;
    fog_fx = make(6, 50, palette::CREAM.with_alpha(0.6f), 9);
    fog_fx->name = "fog";
    fog_fx->gravity = {0, -40};
    fog_fx->scale_end = 2.2f;
}

void IngredientPiece::show_mark(int frame) {
    set_process(true);  // the mark turns back against the layer
    if (!mark) {
        mark = make_child<eng::Node>();
        mark->name = "mark";
        mark->z_index = 5;
        // Cooked: a cream disc with a teal tick. Burnt: a charcoal disc with an ember cross.
        auto* ok = mark->add_child(circle(13, palette::CREAM, 3));
        ok->make_child<eng::Shape>({
            .kind = eng::Shape::Kind::Line,
            .points = {{-6, 0}, {-2, 5}, {7, -5}},
            .outline_width = 3,
            .outline_color = palette::TEAL,
        });
        auto* bad = mark->add_child(circle(13, palette::CHARCOAL, 3));
        bad->outline_color = palette::EMBER;
        for (float s : {1.f, -1.f}) {
            bad->make_child<eng::Shape>({
                .kind = eng::Shape::Kind::Line,
                .points = {{-6, -6 * s}, {6, 6 * s}},
                .outline_width = 3,
                .outline_color = palette::EMBER,
            });
        }
        mark_anim = make_child<eng::AnimationPlayer>();
        eng::Animation in;
        in.length = 1.0;
        auto& sc = in.add(eng::Track::scale("mark"));
        sc.ease_out = true;
        sc.key(0, eng::Vec2{0.4f, 0.4f}).key(0.2, eng::Vec2{1.2f, 1.2f}).key(0.35, eng::Vec2{1, 1});
        in.add(eng::Track::modulate("mark")).key(0.6, eng::Color(1, 1, 1, 1)).key(1.0, eng::Color(1, 1, 1, 0));
        mark_anim->add_animation("in", std::move(in));
    }
    mark_frame = frame;
    mark->child(0)->visible = frame == 0;
    mark->child(1)->visible = frame == 1;
    mark->visible = true;
    mark_anim->play("in");
}

void IngredientPiece::finish() {
    done_ = true;
    ready = false;
    hp = 0;
    cooking = false;
    cook_timer.stop();
    light_timer.stop();
    warning->visible = false;
}

void IngredientPiece::cooked() {
    if (done_) return;
    finish();
    show_mark(0);
    global().emit_fight_cooked(best_cook_p);
    burst({1, 0.8f, 0.8f});
    image->visible = false;
    set_hit_area(false);
    tasks.spawn(remove_after(1.0));
}

void IngredientPiece::burn() {
    if (done_) return;
    finish();
    show_mark(1);
    burst({0.2f, 0.1f, 0.1f});
    image->visible = false;
    global().play_sound("burn");
    tasks.spawn([](IngredientPiece* self) -> eng::Task {
        // The hit area stays a moment, so the foxfire's own hit report sees the contact.
        co_await eng::wait_game(0.5);
        self->set_hit_area(false);
        co_await eng::wait_game(0.5);
        self->queue_free();
    }(this));
}

void IngredientPiece::end() {
    if (done_) return;
    finish();
    burst({1, 1, 1}, false);
    image->visible = false;
    set_hit_area(false);
    tasks.spawn(remove_after(1.0));
}

// Most pieces never come under the light: their timers are listened to from the first start.
void IngredientPiece::hear_timers() {
    if (timers_heard_) return;
    timers_heard_ = true;
    conns_ += cook_timer.timeout.connect([this] { _on_cook_timer(); });
    conns_ += light_timer.timeout.connect([this] { _on_light_timer(); });
}

void IngredientPiece::light() {
    if (done_) return;
    cooking = true;
    hear_timers();
    light_timer.start();
    cook_timer.start();
    cook(base_atk);
}

eng::Task IngredientPiece::remove_after(double seconds) {
    co_await eng::wait_game(seconds);
    queue_free();
}

void IngredientPiece::player_entered(eng::Node* body) {
    if (!ready) return;
    auto* obj = dynamic_cast<eng::CollisionObject*>(body);
    if (!obj) return;
    if (obj->collision_layer & layer_foxfire_light) {
        player = body;
        cooking = true;
        cook(base_atk);
        hear_timers();
        light_timer.stop();
        cook_timer.start();
    } else if (obj->collision_layer & layer_foxfire_core) {
        core_touched(foxfire_dashing(body));
    }
}

void IngredientPiece::core_touched(bool dashing) {
    if (dashing) cooked();
    else burn();
}

double IngredientPiece::number_scale() const { return global().boss > 0 ? 0.1 : 1.0; }

void IngredientPiece::player_exited(eng::Node* body) {
    auto* obj = dynamic_cast<eng::CollisionObject*>(body);
    if (!obj || !(obj->collision_layer & layer_foxfire_light) || body != player) return;
    player = nullptr;
    if (global().scp_count("洋红蒸锅") > 0) {
        hear_timers();
        light_timer.start();
    } else {
        cooking = false;
    }
}

void IngredientPiece::_on_cook_timer() {
    if (cooking) cook(base_atk);
    else cook_timer.stop();
}

void IngredientPiece::_on_light_timer() {
    if (!player) cooking = false;
}

}  // namespace ff
