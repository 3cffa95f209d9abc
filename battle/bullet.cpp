/*
 * Gives a bullet its health, cooking rates and picture, then runs its flight as a task. The shot
 * turns on the hit area and spawns the launch, which sleeps through the wait, works out speed and
 * life from the dish's tags, starts the life timer and makes the piece ready. Movement and ending
 * are both held back until that point.
 */
#include "battle/bullet.hpp"

#include <algorithm>

#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

namespace {
const std::vector<std::pair<std::string_view, std::string_view>> images{
    {"绿豆孢", "bean"},     {"鲜鳞籽", "fish roe"}, {"血钻枝", "fish roe"}, {"■■■", "rice"},     {"巳农米", "rice"},
    {"木屑菌", "mushroom"}, {"朝天蘑", "mushroom"}, {"黄金菇", "mushroom"}, {"土司薯", "wheat"},
};
}  // namespace

Bullet::Bullet() {
    name = "attack_bullet";
    image->size = {24, 24};
    hit_area->shapes = {eng::CollisionShape::circle(9)};
    warning->visible = false;  // a bullet warns by sitting still, facing its way
    add_edge_marker();
    life_conn_ = life_timer.timeout.connect([this] { end(); });
}

void Bullet::init() {
    auto& g = global();
    // With difficulty 2, an aquatic factor of 1 and only the 文韵 tag, hp is (1 + 2) × (1 + 4) = 15.
    double extra = (has_tag(g.dish_tags, "■■") ? 1.0 : 0.0) + (has_tag(g.dish_tags, "文韵") ? 4.0 : 0.0);
    hp_max = hp = (1 + g.difficulty) * (aquatic_factor() + extra);
    base_cook_p = 1.0;
    best_cook_p = 2.0;
    scale_for_boss_battle();
    pick_image(images, "bean");
    haze = darken_and_size(17);
    play_image("in");
}

void Bullet::shot_to_direction(double wait_time, double life_time, double spd, eng::Vec2 dir) {
    set_hit_area(true);
    image->rotation = dir.angle();
    expect_launch(dir * float(spd), wait_time);
    tasks.spawn(launch(wait_time, life_time, spd, dir));
}

eng::Task Bullet::launch(double wait_time, double life_time, double spd, eng::Vec2 dir) {
    co_await eng::wait_game(wait_time);
    // The piece may have finished during the wait; going on would start the timer and ready a
    // spent bullet.
    if (done_) co_return;
    auto& g = global();
    direction = dir;
    speed = spd;
    // Life shrinks by the factor that speed grows by, so the reach is unchanged: at level 2, 1.3
    // times the speed for 1/1.3 of the time.
    if (int grain = tag_level(g.dish_tags, "谷物"); grain > 0) {
        speed *= 1 + 0.15 * grain;
        life_time /= 1 + 0.15 * grain;
    }
    if (int m = tag_level(g.dish_tags, "菌类"); m > 0 && g.scp_count("食用蘑菇图鉴") > 0) {
        speed *= std::max(1 - 0.05 * m, 0.2);
        life_time /= std::max(1 + 0.05 * m, 0.2);
    }
    if (has_tag(g.dish_tags, "■■")) {
        double k = dark ? 1.7 : 0.7;
        speed *= k;
        life_time /= k;
    }
    life_timer.start(life_time);
    become_ready();
}

// Ignored while the bullet still waits; the life timer starts only in the launch, so its timeout
// comes after that.
void Bullet::end() {
    if (!ready) return;
    IngredientPiece::end();
}

void Bullet::physics_process(double dt) {
    // Only a tick (which tints at once) or the end (to nothing) changes hp after the first step.
    if (tinted_share_ < 0 || (done_ && tinted_share_ != 0)) refresh_tint();
    note_edge_marker();
    if (!ready) return;
    position += direction * static_cast<float>(speed * dt);
}

}  // namespace ff
