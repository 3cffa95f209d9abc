#include "shell/floating_number.hpp"

#include "engine/scene/animation_player.hpp"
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

    // A quick pop, a drift upward, and a fade in the last part of the second.
    eng::Animation in;
    in.length = LIFE;
    auto& rise = in.add(eng::Track::position("body"));
    rise.ease_out = true;
    rise.key(0, eng::Vec2{0, 0}).key(LIFE, eng::Vec2{0, -36});
    in.add(eng::Track::scale("body")).key(0, 0.6f).key(0.1, 1.15f).key(0.2, 1.f);
    in.add(eng::Track::modulate("body"))
        .key(0, eng::Color{1, 1, 1, 1})
        .key(0.6, eng::Color{1, 1, 1, 1})
        .key(LIFE, eng::Color{1, 1, 1, 0});
    auto* anim = make_child<eng::AnimationPlayer>();
    anim->name = "anim";
    anim->add_animation("in", std::move(in));
}

eng::Label* FloatingNumber::text_label() const { return find_as<eng::Label>("body/text"); }
eng::Label* FloatingNumber::text_over() const { return find_as<eng::Label>("body/text_over"); }
eng::AnimationPlayer* FloatingNumber::animation() const { return find_as<eng::AnimationPlayer>("anim"); }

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

    animation()->play("in");
    tasks.cancel_all();  // a restart gets its own full second
    tasks.spawn(life());
}

eng::Task FloatingNumber::life() {
    co_await eng::wait(LIFE);
    visible = false;
    position = {-100, -100};
}

}  // namespace ff
