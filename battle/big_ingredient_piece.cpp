/*
 * Sets up a large circular boss piece whose capacity grows with the difficulty and which lands
 * after a scaled warning, then takes it away with its exit picture when asked.
 */
#include "battle/big_ingredient_piece.hpp"

#include "battle/boss_figure.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

BigIngredientPiece::BigIngredientPiece() {
    name = "attack_veg_boss_3";
    is_boss = true;
    image->size = {84, 84};
    cook_timer.wait_time = boss_cook_interval;
    hit_area->shapes = {eng::CollisionShape::circle(36)};
    static_cast<eng::Shape*>(warning)->radius = 40;
}

void BigIngredientPiece::init() {
    auto& g = global();
    hp = 60.0;
    hp_max = (60 + g.difficulty) * aquatic_factor();
    base_cook_p = 1.2;
    best_cook_p = 15.0;
    image_name = "fish";
    // Its hit area is a circle: the flips are only a look.
    image->flip_h = g.visual_rng.randi_range(0, 1) == 1;
    image->flip_v = g.visual_rng.randi_range(0, 1) == 1;
    tasks.spawn(warn_then_land(1.0 * scale_meat_warning()));
}

// Once done_ is set a further call does nothing, so the exit picture and the removal a second
// later are not started twice.
void BigIngredientPiece::out() {
    if (done_) return;
    finish();
    play_image("out");
    set_hit_area(false);
    tasks.spawn(remove_after(1.0));
}

}  // namespace ff
