/*
 * Builds the three pots with their walls and the layers that hold the pieces, and starts the
 * attack patterns as tasks. create() sets up a battle from Global: pot rotation, size and the
 * shuffled bags that patterns draw from through take(). attack() then finds the kind in a table
 * and spawns the method for the current pot type. Effects on many pieces at once, such as
 * light_all() and boom(), go through pieces(), while physics_process() turns the pot and the
 * pieces lying in it together.
 */
#include "battle/wave_director.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "battle/ball.hpp"
#include "battle/battle.hpp"
#include "battle/bullet.hpp"
#include "battle/falling_piece.hpp"
#include "battle/ingredient_piece.hpp"
#include "battle/line_piece.hpp"
#include "battle/wave_steps.hpp"
#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

// Inner outline of each pot shape; the walls follow it and the foxfire stays inside.
std::vector<eng::Vec2> pot_outline(int t) {
    // The points run round the centre in one direction without repeating the first, so whoever
    // uses them closes the loop. A type other than 2 or 3 gets the rounded square.
    std::vector<eng::Vec2> pts;
    if (t == 2) {
        for (int i = 0; i < 36; ++i) pts.push_back(eng::Vec2::from_angle(2 * eng::PI * i / 36) * 92.f);
    } else if (t == 3) {
        // A wide platter: straight long sides, rounded ends.
        for (int i = 0; i <= 9; ++i)
            pts.push_back(eng::Vec2{80, 0} + eng::Vec2::from_angle(-eng::PI / 2 + eng::PI * i / 9) * 48.f);
        // Starting this arc at the lower left joins (80, 48) to (-80, 48), which makes one long
        // side; closing the loop makes the other. The platter thus reaches 80 + 48 = 128 sideways.
        for (int i = 0; i <= 9; ++i)
            pts.push_back(eng::Vec2{-80, 0} + eng::Vec2::from_angle(eng::PI / 2 + eng::PI * i / 9) * 48.f);
    } else {
        constexpr float h = 84, r = 14;
        for (int c = 0; c < 4; ++c) {
            // The arc centres go (70, 70), (-70, 70), (-70, -70), (70, -70), matching the quarter
            // turn that each corner's arc starts from.
            eng::Vec2 centre{(c == 0 || c == 3) ? h - r : -(h - r), c < 2 ? h - r : -(h - r)};
            for (int i = 0; i <= 4; ++i)
                pts.push_back(centre + eng::Vec2::from_angle(eng::PI / 2 * c + eng::PI / 8 * i) * r);
        }
    }
    return pts;
}

// A pot's picture: one per shape and cookware look (clay, copper, gilt), each rasterised
// at the size the battle draws it (its look's cookware scale under the field's zoom), so
// it is copied, not stretched. The box is the rim's, in pot units.
constexpr const char* pot_looks[3] = {"clay", "copper", "gilt"};

std::string pot_art_path(int t, int look) {
    return "art/battle/pot" + std::to_string(t) + "_" + pot_looks[look] + ".svg";
}

eng::Vec2 pot_art_size(int t, int look) {
    const eng::Vec2 box = t == 3   ? eng::Vec2{300.96f, 115.36f}
                          : t == 2 ? eng::Vec2{217.44f, 217.44f}
                                   : eng::Vec2{198.88f, 198.88f};
    // Looks 0, 1 and 2 give scales 1.0, 1.1 and 1.2, the same steps create() gives playground_size
    // for cook levels 1 to 3.
    const float k = field_zoom * (1.0f + 0.1f * static_cast<float>(look));
    // Whole pixels as the picture has them, a hair over so none is lost to rounding.
    return {(std::round(box.x * k) + 0.25f) / k, (std::round(box.y * k) + 0.25f) / k};
}

std::unique_ptr<eng::Shape> polygon(const std::vector<eng::Vec2>& pts, float grow, eng::Color fill, float outline) {
    auto s = std::make_unique<eng::Shape>();
    s->kind = eng::Shape::Kind::Polygon;
    for (eng::Vec2 p : pts) s->points.push_back(p * grow);
    s->fill = fill;
    s->outline_width = outline;
    return s;
}

}  // namespace

eng::Vec2 clamp_box(eng::Vec2 p, float hx, float hy) { return {std::clamp(p.x, -hx, hx), std::clamp(p.y, -hy, hy)}; }

// The division is reached only when the length exceeds r, so with r of zero or more a zero vector
// comes back unchanged. For example (30, 40) with r = 25 becomes (15, 20).
eng::Vec2 clamp_radius(eng::Vec2 p, float r) {
    float l = p.length();
    return l > r ? p * (r / l) : p;
}

WaveDirector::WaveDirector() {
    name = "wave_director";
    jitter = [](double a) { return global().randf_range(-a, a); };

    backdrop_layer = make_child<PieceLayer>();
    backdrop_layer->name = "backdrop_layer";
    pot = make_child<eng::Node>();
    pot->name = "pot";
    for (int t = 1; t <= 3; ++t) {
        auto outline = pot_outline(t);
        auto* shape = pot->make_child<eng::Node>();
        shape->name = "pot" + std::to_string(t);
        // Drawn by its picture (rim and smooth floor, a column per cookware look); the
        // rim and floor outlines stay as geometry for the overlays that lie on the floor.
        for (auto [name, grow] : {std::pair{"rim", 1.16f}, std::pair{"floor", 1.0f}}) {
            auto* g = shape->add_child(polygon(outline, grow, palette::UMBER, 3));
            g->name = name;
            g->visible = false;
        }
        auto* art = shape->make_child<eng::Sprite>();
        art->name = "art";
        art->texture = pot_art_path(t, 0);
        art->size = pot_art_size(t, 0);
        auto* wall = shape->make_child<eng::StaticBody>();
        wall->name = "wall";
        for (size_t i = 0; i < outline.size(); ++i)
            wall->shapes.push_back(eng::CollisionShape::segment(outline[i], outline[(i + 1) % outline.size()]));
        // Every wall starts on no layer; show_pot() puts the chosen one on the pot wall layer.
        wall->collision_layer = 0;
        wall->collision_mask = 0;
        wall->encloses = true;  // however the pot turns, the foxfire stays in it
        shape->visible = false;
        pots[t - 1] = shape;
        walls[t - 1] = wall;
    }
    pot_layer = make_child<PieceLayer>();
    pot_layer->name = "pot_layer";
    ball_layer = make_child<PieceLayer>();
    ball_layer->name = "ball_layer";
    bullet_layer = make_child<PieceLayer>();
    bullet_layer->name = "bullet_layer";

    // A soft warm flash over the whole pot.
    auto* glow = pot->add_child(polygon(pot_outline(2), 1.25f, eng::Color(1, 0.95f, 0.8f, 0), 0));
    glow->name = "flash";
    glow->z_index = 4;
    flash = make_child<eng::AnimationPlayer>();
    eng::Animation light;
    light.length = 0.45;
    // Only the alpha is animated, and the fill starts at alpha 0, so the glow stays invisible
    // until "light" plays and is invisible again at its end.
    light.add(eng::Track::custom(glow, [](eng::Node& n, float a) { static_cast<eng::Shape&>(n).fill.a = a; }))
        .key(0, 0.45f)
        .key(0.45, 0.0f);
    flash->add_animation("light", std::move(light));

    conns_ += rice_ready_timer.timeout.connect([this] { _on_rice_ready(); });
    conns_ += rice_light_timer.timeout.connect([this] { light_all(); });
}

WaveDirector::~WaveDirector() = default;

// Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, so the shared random sequence
// does not advance.
int WaveDirector::random_pick(int n) { return n > 1 ? int(global().rng.randi_range(0, n - 1)) : 0; }

// Exactly one pot is left visible with a live wall, and shown_ remembers it for wall_distance().
// It does not set type, which attack() uses to choose the pattern.
void WaveDirector::show_pot(int t) {
    if (t < 1 || t > 3) t = 1;
    for (int i = 0; i < 3; ++i) {
        bool on = i == t - 1;
        pots[i]->visible = on;
        walls[i]->collision_layer = on ? layer_pot_wall : 0;
        walls[i]->enabled = on;  // so the physics skips the hidden ones
    }
    shown_ = t - 1;
}

// Distance from this node's origin to the shown pot's wall along dir, in this node's own units. A
// zero dir counts as (1, 0), and 0 comes back if no side is hit.
float WaveDirector::wall_distance(eng::Vec2 dir) const {
    dir = dir == eng::Vec2{} ? eng::Vec2{1, 0} : dir.normalized();
    const eng::StaticBody* wall = walls[size_t(shown_)];
    // Bringing the wall into this node's space takes in the pot's current rotation.
    const eng::Transform2D to_here = global_transform().inverse() * wall->global_transform();
    float best = 0;
    for (const eng::CollisionShape& s : wall->shapes) {
        // Where the ray from the centre crosses this side: o + u (b - a) = r dir.
        const eng::Vec2 a = to_here.apply(s.a + s.offset), d = to_here.apply(s.b + s.offset) - a;
        // Crossing the equation with dir leaves u, crossing it with d leaves r. In the unturned
        // square pot with dir (1, 0), the side (84, -70) to (84, 70) gives den = -140, u = -70 /
        // -140 = 0.5 and r = -11760 / -140 = 84. A den of 0 means the side is parallel to the ray.
        const float den = d.cross(dir);
        if (den == 0) continue;
        const float u = dir.cross(a) / den, r = d.cross(a) / den;
        if (u >= 0 && u <= 1 && r > best) best = r;
    }
    return best;
}

void WaveDirector::set_pot_frame(int frame) {
    frame = std::clamp(frame, 0, 2);
    // Hidden pots change too, so show_pot() can switch later without knowing the look. Texture and
    // size go together, since each look has its own pixel size.
    for (int t = 1; t <= 3; ++t) {
        auto* art = pots[size_t(t - 1)]->find_as<eng::Sprite>("art");
        art->texture = pot_art_path(t, frame);
        art->size = pot_art_size(t, frame);
    }
}

void WaveDirector::create() {
    auto& g = global();
    // The order matters: "文韵" replaces the speed from "蛋", and the collectible then cuts whichever
    // is left to a tenth. "蛋" at level 4 gives 12, or 1.2 with the collectible.
    rotation_p = 0;
    if (has_tag(g.dish_tags, "蛋")) rotation_p = 3.0 * tag_level(g.dish_tags, "蛋");
    if (has_tag(g.dish_tags, "文韵")) rotation_p = 0.5;
    if (g.scp_count("自动打蛋器") > 0) rotation_p *= 0.1;

    if (Collectible* rice = g.find_scp("机械电饭煲"); rice && rice->num > 0) {
        // The count doubles as a progress value: one held with "谷物" at level 2 becomes 1 + 10 - 1
        // = 10, and _on_rice_ready() raises it from there.
        if (has_tag(g.dish_tags, "谷物")) rice->num += 5 * tag_level(g.dish_tags, "谷物") - 1;
        rice_started_ = false;
        rice_ready_timer.start(1.0);
    }
    // Has to come before the size is worked out, so that the size follows the debug level; the
    // level is also left in Global.
    if (size_debug > 0) g.cook_level = size_debug;
    playground_size = 0.9 + 0.1 * g.cook_level;

    for (auto* bag : {&attack_array_veg, &attack_array_bullet, &attack_array_ball, &attack_array_line}) {
        *bag = {0, 1, 2};
        g.rng.shuffle(*bag);
    }
    attack_array_boss = {0, 1, 2, 3};
    g.rng.shuffle(attack_array_boss);
    next_attack_veg = next_attack_bullet = next_attack_ball = next_attack_line = next_attack_boss = 0;
}

// Deals each value of the bag once before reshuffling, so a repeat can only come across a
// reshuffle. The value is read before the shuffle, which would otherwise change it. "veg" and
// "veg2" share one bag and cursor.
int WaveDirector::take(std::vector<int>& bag, int& cursor) {
    if (bag.empty()) return 0;
    if (cursor < 0 || cursor >= int(bag.size())) cursor = 0;
    int v = bag[size_t(cursor)];
    if (cursor == int(bag.size()) - 1) {
        global().rng.shuffle(bag);
        cursor = 0;
    } else {
        ++cursor;
    }
    return v;
}

namespace {

// Which pattern plays each kind, by pot shape 1 ("碟"), 2 ("碗"), 3 ("盘").
struct Dispatch {
    std::string_view kind;
    // Indexed by pot shape minus one; kinds that play alike in every pot repeat the same method.
    std::array<eng::Task (WaveDirector::*)(), 3> by_pot;
};

using W = WaveDirector;
constexpr Dispatch dispatch[] = {
    {"veg", {&W::veg_attack1, &W::veg_attack2, &W::veg_attack3}},
    {"veg2", {&W::veg2_attack1, &W::veg2_attack2, &W::veg2_attack3}},
    {"bullet", {&W::bullet_attack1, &W::bullet_attack2, &W::bullet_attack3}},
    {"bullet2", {&W::bullet2_attack1, &W::bullet2_attack2, &W::bullet2_attack3}},
    {"ball", {&W::ball_attack1, &W::ball_attack1, &W::ball_attack1}},
    {"ball0", {&W::ball0_attack, &W::ball0_attack, &W::ball0_attack}},
    {"line", {&W::line_attack1, &W::line_attack2, &W::line_attack3}},
    {"boss1", {&W::boss1_attack, &W::boss1_attack, &W::boss1_attack}},
    {"boss2", {&W::boss2_attack, &W::boss2_attack, &W::boss2_attack}},
    {"boss3", {&W::boss3_attack, &W::boss3_attack, &W::boss3_attack}},
};

}  // namespace

// While the scheduler is paused the call is dropped, not queued, and an unknown kind starts
// nothing. A type other than 2 or 3 plays the first pot's pattern.
void WaveDirector::attack(const std::string& kind) {
    if (eng::scheduler().paused) return;
    const size_t pot = (type == 2 || type == 3) ? size_t(type - 1) : 0;
    for (const Dispatch& d : dispatch)
        if (d.kind == kind) tasks.spawn((this->*d.by_pot[pot])());
}

// A snapshot of borrowed pointers, so the callers' loops do not walk the layers while they cook or
// light pieces. Use it at once and do not keep it.
std::vector<IngredientPiece*> WaveDirector::pieces() const {
    std::vector<IngredientPiece*> out;
    for_each_piece([&](IngredientPiece* p) { out.push_back(p); });
    return out;
}

void WaveDirector::light_all() {
    flash->stop();
    flash->play("light");
    for (IngredientPiece* p : pieces()) p->light();
}

void WaveDirector::clean_all() {
    flash->stop();
    flash->play("light");
    for (IngredientPiece* p : pieces())
        if (!p->is_boss) p->cooked();
}

void WaveDirector::boom() {
    auto& g = global();
    g.play_sound("boom");
    // Both callbacks here are optional and tested before the call.
    if (player_flash) player_flash();
    // The burst's heat reaches every piece; those under the light take it too, and burn
    // instead of cooking through: their progress counts, their bonus does not. One burn
    // per burst, however many burnt.
    const double heat = 66.66 * g.atk_rate;
    bool burnt = false;
    for (IngredientPiece* p : pieces()) {
        if (!p->is_boss && p->player && p->ready) {
            p->scorch(heat);
            burnt = true;
        } else {
            p->cook(heat);
        }
    }
    if (burnt && case_dmg) case_dmg(1.0);
}

// Bosses are included, and num is passed on as given, without the attack rate that boom() applies.
void WaveDirector::case_cook_all(double num) {
    for (IngredientPiece* p : pieces()) p->cook(num);
}

void WaveDirector::cook_range(double num) {
    for (IngredientPiece* p : pieces())
        if (p->player) p->cook(num);
}

void WaveDirector::_on_rice_ready() {
    Collectible* rice = global().find_scp("机械电饭煲");
    if (!rice) return;
    // Each timeout adds one up to 34, and the next one starts the lighting: from 10 that is 24
    // timeouts to reach 34 and a 25th to begin.
    if (rice->num < 34) {
        rice->num += 1;
        return;
    }
    if (rice_started_) return;
    rice_started_ = true;
    rice->num = 35;
    light_all();
    rice_light_timer.start(2.0);
    rice_ready_timer.stop();
}

// The pot turns by physics steps, before the foxfire moves in them: its wall is then
// where the foxfire meets it, whatever the length of a frame.
void WaveDirector::physics_process(double dt) {
    if (rotation_p <= 0) return;
    float turn = static_cast<float>(0.1 * rotation_p * dt);
    pot->rotation += turn;
    // The pot layer turns by the same angle, so pieces in it keep their place on the floor; the
    // ball and bullet layers are not turned here.
    pot_layer->rotation += turn;
    // With "文韵" the speed grows by 0.15 a second, so from 0.5 it takes about 197 seconds to reach
    // 30, which is 3 radians a second.
    if (rotation_p < 30 && has_tag(global().dish_tags, "文韵")) rotation_p += 0.15 * dt;
}

void WaveDirector::enter_tree() {
    shown_conn_ = tree()->about_to_show.connect([this] {
        for (PieceLayer* layer : layers()) layer->pose_due_looks();
    });
}

// Undoes enter_tree(), so the handler does not run for a director outside the tree, and entering
// again does not leave two connections.
void WaveDirector::exit_tree() { shown_conn_.disconnect(); }

eng::Vec2 WaveDirector::player_offset() const {
    if (!player) return {};
    return player->global_position() - global_position();
}

// Each axis gets its own jitter, scaled by s(). With no player the offset is zero, so the aim
// falls around the centre.
eng::Vec2 WaveDirector::aimed_offset() {
    float k = static_cast<float>(s());
    eng::Vec2 f = player_offset();
    return {f.x + static_cast<float>(J(5)) * k, f.y + static_cast<float>(J(5)) * k};
}

// The offset and rotation are relative to the pot layer, which may already have turned. The layer
// owns the piece; the returned pointer is borrowed.
FallingPiece* WaveDirector::add_veg(eng::Vec2 offset, float rotation) {
    auto p = std::make_unique<FallingPiece>();
    p->position = offset;
    p->rotation = rotation;
    return pot_layer->add_child(std::move(p));
}

LinePiece* WaveDirector::add_line(eng::Vec2 offset, float rotation, bool mirrored) {
    return waves::lay(*this, {.at = offset, .rotation = rotation, .mirrored = mirrored});
}

Ball* WaveDirector::add_ball(eng::Vec2 offset) {
    auto p = std::make_unique<Ball>();
    p->position = offset;
    return ball_layer->add_child(std::move(p));
}

Bullet* WaveDirector::add_bullet(eng::Vec2 offset) {
    auto p = std::make_unique<Bullet>();
    p->position = offset;
    return bullet_layer->add_child(std::move(p));
}

}  // namespace ff
