/*
 * Carries one thrown ball from warning to exit. shot_to_direction announces the launch and spawns
 * a coroutine that waits out the warning, then enables the hit area, sets the velocity and starts
 * the life timer. Physics ticks move the ball only once it is ready, and the timer's timeout calls
 * end.
 */
#include "battle/ball.hpp"

#include <algorithm>
#include <cmath>

#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

namespace {
const std::vector<std::pair<std::string_view, std::string_view>> images{
    {"晶砾虫", "insect"}, {"火腿肠", "meat"},  {"圆肉片", "meat"},  {"带骨肉", "meat"},  {"软肉块", "meat"},
    {"甜莓果", "fruit"},  {"萝卜椒", "fruit"}, {"卷心菜", "melon"}, {"地黄瓜", "melon"},
};
}  // namespace

Ball::Ball() {
    name = "attack_ball";
    image->size = {34, 34};
    hit_area->shapes = {eng::CollisionShape::circle(15)};
    add_edge_marker();
    life_conn_ = life_timer.timeout.connect([this] { end(); });
}

// A "■■" dish adds 1 to the factor: at difficulty 2 and factor 1, hp is 5 × 2 = 10 before boss
// scaling.
void Ball::init() {
    auto& g = global();
    double extra = has_tag(g.dish_tags, "■■") ? 1.0 : 0.0;
    hp_max = hp = (3 + g.difficulty) * (aquatic_factor() + extra);
    base_cook_p = 2.0;
    best_cook_p = 2.0;
    scale_for_boss_battle();
    pick_image(images, "fruit");
    haze = darken_and_size(26);
}

void Ball::shot_to_direction(eng::Vec2 v) {
    expect_launch(v, 1.0 * scale_meat_warning());
    tasks.spawn(launch(v));
}

// done_ is checked after the wait because the ball may finish during its warning.
eng::Task Ball::launch(eng::Vec2 v) {
    co_await eng::wait_game(1.0 * scale_meat_warning());
    if (done_) co_return;
    warning->visible = false;
    play_image("in");
    set_hit_area(true);
    image->rotation = static_cast<float>(global().visual_rng.randf_range(0, 5));
    direction = v;
    life_timer.start(life);
    become_ready();
}

// Has no effect before launch has made the ball ready.
void Ball::end() {
    if (!ready) return;
    IngredientPiece::end();
}

// Spin stays at 9 per second until vertical speed passes 300, reaching 15 at 500.
void Ball::physics_process(double dt) {
    // Only a tick (which tints at once) or the end (to nothing) changes hp after the first step.
    if (tinted_share_ < 0 || (done_ && tinted_share_ != 0)) refresh_tint();
    note_edge_marker();
    if (!ready) return;
    if (direction.y < max_fall) direction.y = static_cast<float>(std::min(direction.y + gravity * dt, max_fall));
    position += direction * static_cast<float>(dt);
    image->rotation += static_cast<float>(std::max(0.03 * std::abs(direction.y), 9.0) * dt);
}

}  // namespace ff
