#include "shell/floating_number.hpp"

#include <algorithm>

#include "engine/scene/label.hpp"

namespace ff {

namespace {
constexpr eng::Color transparent_white{1, 1, 1, 0};
constexpr eng::Color faint_white{1, 1, 1, 0.3f};
const eng::Color outline_dark = eng::Color::rgb(0x2A211D);
}  // namespace

FloatingNumber::FloatingNumber() {
    name = "floating_number";
    visible = false;
    process_mode = eng::ProcessMode::Always;  // cooking amounts keep floating while paused

    auto* body = make_child<eng::Node>();
    body->name = "body";
    auto* text = body->make_child<eng::Label>();
    text->name = "text";
    text->font_size = FONT_SIZE;
    text->outline = 2;
    text->outline_color = outline_dark;
    auto* over = body->make_child<eng::Label>();
    over->name = "text_over";
    over->font_size = FONT_SIZE;
    over->outline = 2;  // same box as the text below, so the glyphs land on each other
    over->outline_color = outline_dark.with_alpha(0);
    over->color = transparent_white;

    set_process(false);  // until it is started
}

eng::Label* FloatingNumber::text_label() const { return find_as<eng::Label>("body/text"); }
eng::Label* FloatingNumber::text_over() const { return find_as<eng::Label>("body/text_over"); }

void FloatingNumber::start(const std::string& text, eng::Color color) {
    eng::Label* under = text_label();
    eng::Label* over = text_over();
    under->text = text;
    over->text = text;
    under->color = color;
    // The outline belongs to the text: an invisible text leaves no dark ring behind.
    under->outline_color = outline_dark.with_alpha(color.a);
    over->color = color == transparent_white ? faint_white : transparent_white;
    // Centred on the point it was shown at.
    eng::Vec2 half = under->text_size() / 2;
    under->position = -half;
    over->position = -half;

    animation_ = "in";
    time_ = 0;  // a restart gets its own full second
    pose(0);
    set_process(true);
}

void FloatingNumber::process(double dt) {
    time_ += dt;
    if (time_ < LIFE) {
        pose(time_);
        return;
    }
    pose(LIFE);
    animation_ = {};
    visible = false;
    position = {-100, -100};
    set_process(false);
}

void FloatingNumber::pose(double t) {
    eng::Node* body = child(0);
    const auto at = [t](double from, double to) { return static_cast<float>(std::clamp((t - from) / (to - from), 0.0, 1.0)); };
    const float rise = 1 - (1 - at(0, LIFE)) * (1 - at(0, LIFE));  // eased out
    body->position = {0, -36 * rise};
    const float k = t < 0.1 ? eng::lerp(0.6f, 1.15f, at(0, 0.1)) : eng::lerp(1.15f, 1.f, at(0.1, 0.2));
    body->scale = {k, k};
    body->modulate = {1, 1, 1, eng::lerp(1.f, 0.f, at(0.6, LIFE))};
}

}  // namespace ff
