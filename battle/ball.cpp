#include "battle/ball.hpp"

#include <algorithm>
#include <cmath>

#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

namespace {
const std::vector<std::pair<std::string_view, std::string_view>> images{
    {"晶砾虫", "insect"}, {"火腿肠", "meat"},  {"圆肉片", "meat"},   {"带骨肉", "meat"}, {"软肉块", "meat"},
    {"甜莓果", "fruit"},  {"萝卜椒", "fruit"}, {"卷心菜", "melon"}, {"地黄瓜", "melon"},
};
}  // namespace

// Shared by balls and bullets: a dark piece of the "■■" tag, and mushroom size.
void dark_and_size(IngredientPiece& p, eng::Node* haze) {
    auto& g = global();
    if (has_tag(g.dish_tags, "■■") && g.rng.randi_range(0, 99) < 20) {
        p.dark = true;
        haze->visible = true;
        p.image->tint = eng::Color(0.08f, 0.06f, 0.1f);
    }
    // Mushroom dishes grow the picture and its hit area (the image's scale belongs to "in").
    float k = 1 + 0.05f * static_cast<float>(tag_level(g.dish_tags, "菌类"));
    p.image->size *= k;
    for (auto& shape : p.hit_area->shapes) shape.radius *= k;
}

eng::Node* make_haze(eng::Node& parent, float r) {
    auto* h = parent.make_child<eng::Shape>();
    h->name = "dark";
    h->kind = eng::Shape::Kind::Circle;
    h->radius = r;
    h->fill = eng::Color(0.25f, 0.05f, 0.35f, 0.35f);
    h->visible = false;
    parent.move_child(h, 0);  // under the image
    return h;
}

Ball::Ball() {
    name = "attack_ball";
    image->size = {34, 34};
    hit_area->shapes = {eng::CollisionShape::circle(15)};
    haze = make_haze(*this, 26);
    life_conn_ = life_timer.timeout.connect([this] { end(); });
}

void Ball::init() {
    auto& g = global();
    double extra = has_tag(g.dish_tags, "■■") ? 1.0 : 0.0;
    hp_max = hp = (3 + g.difficulty) * (aquatic_factor() + extra);
    base_cook_p = 2.0;
    best_cook_p = 2.0;
    pick_image(images, "fruit");
    dark_and_size(*this, haze);
}

void Ball::shot_to_direction(eng::Vec2 v) { tasks.spawn(launch(v)); }

eng::Task Ball::launch(eng::Vec2 v) {
    co_await eng::wait_game(1.0 * scale_meat_warning());
    if (done_) co_return;
    warning->visible = false;
    anim->play("in");
    set_hit_area(true);
    image->rotation = static_cast<float>(global().randf_range(0, 5));
    direction = v;
    life_timer.start(life);
    become_ready();
}

void Ball::end() {
    if (!ready) return;
    IngredientPiece::end();
}

void Ball::physics_process(double dt) {
    IngredientPiece::physics_process(dt);
    if (!ready) return;
    if (direction.y < max_fall) direction.y = static_cast<float>(std::min(direction.y + gravity * dt, max_fall));
    position += direction * static_cast<float>(dt);
    image->rotation += static_cast<float>(std::max(0.03 * std::abs(direction.y), 9.0) * dt);
}

}  // namespace ff
