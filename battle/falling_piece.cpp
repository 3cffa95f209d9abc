/*
 * Sets up a piece that warns and then lands: init fixes its health, cooking rates and picture,
 * then hands the rest to a spawned task.
 */
#include "battle/falling_piece.hpp"

#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"

namespace ff {

namespace {
const std::vector<std::pair<std::string_view, std::string_view>> images{
    {"卷心菜", "vegetable"}, {"魔甘草", "vegetable"}, {"土司薯", "bread"},  {"盐漠蛤", "fish"},    {"磐蟹钳", "fish"},
    {"生鳞片", "fish"},      {"鲜鳞肉", "fish"},      {"圆肉片", "meat"},   {"带骨肉", "meat"},    {"翎貘腿", "meat"},
    {"软肉块", "meat"},      {"火腿肠", "meat"},      {"瘤奶苔", "cheese"}, {"方面饼", "noodles"}, {"翎貘蛋", "egg"},
};
}  // namespace

FallingPiece::FallingPiece() {
    name = "attack_veg";
    drops_in_ = true;
}

void FallingPiece::init() {
    int d = global().difficulty;
    // At difficulty 2 with an aquatic factor of 1, hp starts at 8 against an hp_max of 10, before
    // any boss scaling.
    hp = 8.0;
    // Only the tint reference grows with the dish: the capacity stays 8.
    hp_max = (8 + d) * aquatic_factor();
    base_cook_p = 0.5;
    best_cook_p = 1.0;
    scale_for_boss_battle();
    pick_image(images, "vegetable");
    // Spawned last, so the piece is fully set up however soon the task begins.
    tasks.spawn(warn_then_land(base_warning * scale_meat_warning()));
}

float FallingPiece::mark_turn() const { return 0; }

}  // namespace ff
