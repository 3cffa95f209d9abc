#include "shell/floating_number.hpp"

#include <algorithm>

#include "engine/render/text.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
constexpr eng::Color transparent_white{1, 1, 1, 0};
constexpr eng::Color faint_white{1, 1, 1, 0.3f};
}  // namespace

FloatingNumber::FloatingNumber() {
    name = "floating_number";
    visible = false;
    process_mode = eng::ProcessMode::Always;  // cooking amounts keep floating while paused

    auto* body = make_child<eng::Node>();
    body->name = "body";
    body->make_child<eng::Label>(
        {.name = "text", .font_size = FONT_SIZE, .outline = OUTLINE, .outline_color = palette::OUTLINE});
    body->make_child<eng::Label>({
        .name = "text_over",
        .font_size = FONT_SIZE,
        .color = transparent_white,
        .outline = OUTLINE,  // same box as the text below, so the glyphs land on each other
        .outline_color = palette::OUTLINE.with_alpha(0),
    });

    set_process(false);  // until it is started
}

void FloatingNumber::prepare_font(int font_size) { eng::measure_text("0.0", font_size, OUTLINE); }

// By place, as the constructor made them: a battle starts dozens of these a second.
eng::Label* FloatingNumber::text_label() const { return static_cast<eng::Label*>(child(0)->child(0)); }
eng::Label* FloatingNumber::text_over() const { return static_cast<eng::Label*>(child(0)->child(1)); }

void FloatingNumber::start(const std::string& text, eng::Color color, int font_size, double life) {
    eng::Label* under = text_label();
    eng::Label* over = text_over();
    under->text = text;
    over->text = text;
    under->font_size = font_size;
    over->font_size = font_size;
    life_ = life;
    under->color = color;
    // The outline belongs to the text: an invisible text leaves no dark ring behind.
    under->outline_color = palette::OUTLINE.with_alpha(color.a);
    over->color = color == transparent_white ? faint_white : transparent_white;
    // Centred on the point it was shown at.
    eng::Vec2 half = under->text_size() / 2;
    under->position = -half;
    over->position = -half;
    // At its biggest (the pop) and highest (the end of the rise) it is still whole.
    const eng::Vec2 reach = half * 1.15f + eng::Vec2{2, 2};
    const eng::Vec2 view = eng::SceneTree::VIEW_SIZE;
    position.x = std::clamp(position.x, reach.x, std::max(reach.x, view.x - reach.x));
    position.y = std::clamp(position.y, RISE + reach.y, std::max(RISE + reach.y, view.y - reach.y));

    animation_ = "in";
    time_ = 0;  // a restart gets its own full second
    pose(0);
    set_process(true);
}

// While it floats its pose is only ever seen: worked out for the frames that are drawn
// (or read). Listening for as long as it is in the tree spares a pool that floats
// dozens a second a connection each.
void FloatingNumber::enter_tree() {
    shown_ += tree()->about_to_show.connect([this] {
        if (!animation_.empty()) pose(time_);
    });
}

void FloatingNumber::exit_tree() { shown_.clear(); }

void FloatingNumber::process(double dt) {
    time_ += dt;
    if (time_ < life_) return;
    pose(life_);
    animation_ = {};
    visible = false;
    position = {-100, -100};
    set_process(false);
}

void FloatingNumber::pose(double t) {
    eng::Node* body = child(0);
    const auto at = [t](double from, double to) {
        return static_cast<float>(std::clamp((t - from) / (to - from), 0.0, 1.0));
    };
    const float rise = 1 - (1 - at(0, life_)) * (1 - at(0, life_));  // eased out
    body->position = {0, -RISE * rise};
    const float k = t < 0.1 ? eng::lerp(0.6f, 1.15f, at(0, 0.1)) : eng::lerp(1.15f, 1.f, at(0.1, 0.2));
    body->scale = {k, k};
    body->modulate = {1, 1, 1, eng::lerp(1.f, 0.f, at(0.6 * life_, life_))};
}

}  // namespace ff
