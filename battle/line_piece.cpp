/*
 * Builds a bar-shaped piece and runs it from warning to removal. The constructor gives picture,
 * hit capsule and warning the same outline; init sets the capacity and spawns warn, which waits,
 * then makes the piece ready. A positive stay_time starts counting only at that landing, and its
 * timer ends in out.
 */
#include "battle/line_piece.hpp"

#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

namespace {
// The bar reaches out from its origin along +x (a mirrored line reaches along -x).
constexpr float bar_from = -20, bar_to = 160, bar_half = 9;
}  // namespace

LinePiece::LinePiece() {
    name = "attack_line";
    image->texture.clear();
    // The round ends add 9 each, so the drawn box runs from -29 to 169, 198 long.
    image->size = {};
    hit_area->shapes = {eng::CollisionShape::capsule({bar_from, 0}, {bar_to, 0}, bar_half)};
    // A sea creature's arm: teal body, paler suckers.
    auto* bar = image->make_child<eng::Shape>({
        .name = "bar",
        .kind = eng::Shape::Kind::RoundedRect,
        .position = {bar_from - bar_half, -bar_half},
        .size = {bar_to - bar_from + 2 * bar_half, 2 * bar_half},
        .radius = bar_half,
        .fill = eng::Color::rgb(0x4FA3A5),
        .outline_width = 3,
    });
    for (float x = bar_from + 10; x < bar_to - 5; x += 22) {
        image->make_child<eng::Shape>({
            .kind = eng::Shape::Kind::Circle,
            .position = {x, 2},
            .radius = 3,
            .fill = eng::Color::rgb(0xBFE3D9),
        });
    }
    auto* w = static_cast<eng::Shape*>(warning);
    w->kind = eng::Shape::Kind::RoundedRect;
    w->position = bar->position;
    w->size = bar->size;
    w->radius = bar_half;
    stay_conn_ = stay_timer.timeout.connect([this] { out(); });
}

void LinePiece::init() {
    auto& g = global();
    double extra = has_tag(g.dish_tags, "泡影") ? 2.0 : 0.0;
    // At difficulty 4 and an aquatic factor of 1 this gives 20, or 60 with the extra.
    hp_max = hp = (16 + g.difficulty) * (aquatic_factor() + extra);
    base_cook_p = 0.1;
    best_cook_p = 8.0;
    scale_for_boss_battle();
    image_name = stay_time > 0 ? "sea_line_stay" : "sea_line";
    // Relies on the bar being the image's second child, after the hit area.
    if (stay_time > 0) static_cast<eng::Shape*>(image->child(1))->fill = eng::Color::rgb(0x3E7F9E);
    tasks.spawn(warn());
}

eng::Task LinePiece::warn() {
    play_image("in");
    image->modulate.a = 0.35f;  // a ghost of the bar while it warns
    const double warning_time = warn_time * scale_meat_warning();
    expect_ready(warning_time);
    co_await eng::wait_game(warning_time);
    // out may have finished the piece during the wait; going on would switch its hit area back on.
    if (done_) co_return;
    if (stay_time > 0) stay_timer.start(stay_time);
    fade_warning();
    become_ready();
    image->modulate.a = 1;
    set_hit_area(true);
    play_image("atk");
}

void LinePiece::out() {
    if (done_) return;
    finish();
    play_image("out");
    set_hit_area(false);
    tasks.spawn(remove_after(1.0));
}

// Mark frame 0, cooked, turns back by the bar's rotation; others do not.
float LinePiece::mark_turn() const { return mark_frame == 0 ? rotation : 0.f; }

}  // namespace ff
