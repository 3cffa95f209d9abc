/*
 * Shows a band across the middle of the view with a title that slides in, holds and fades. The
 * constructor builds the band, its two rims, the title and one animation, "in", which also hides
 * the banner at its end. show_outcome only sets the wording and rim colour; play is a separate
 * call that starts the movement.
 */
#include "shell/cook_banner.hpp"

#include "engine/scene/animation_player.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

constexpr float VIEW_W = eng::SceneTree::VIEW_SIZE.x, VIEW_H = eng::SceneTree::VIEW_SIZE.y;
const eng::Color clear{1, 1, 1, 0}, opaque{1, 1, 1, 1};

eng::Animation banner_in() {
    // The title is fully opaque at 0.35 s and in place at 0.45 s, then drifts 12 to the left until
    // 1.9 s. From there to L it moves on to -60 while the whole banner fades, so L has to stay
    // above hold_end.
    constexpr double open = 0.25, hold_end = 1.9, L = CookBanner::LENGTH;
    eng::Animation a;
    a.length = L;
    a.add(eng::Track::visible("")).key(0, true).key(L, false);
    a.add(eng::Track::modulate("")).key(0, opaque).key(hold_end, opaque).key(L, clear);
    // The band opens from a line; the title slides in from the right and settles.
    auto& open_band = a.add(eng::Track::scale("band"));
    open_band.ease_out = true;
    open_band.key(0, eng::Vec2{1, 0}).key(open, eng::Vec2{1, 1});
    auto& slide = a.add(eng::Track::position("title"));
    slide.ease_out = true;
    slide.key(0, eng::Vec2{160, 0})
        .key(open + 0.2, eng::Vec2{0, 0})
        .key(hold_end, eng::Vec2{-12, 0})
        .key(L, eng::Vec2{-60, 0});
    a.add(eng::Track::modulate("title")).key(0, clear).key(open + 0.1, opaque);
    return a;
}

}  // namespace

CookBanner::CookBanner() {
    name = "cook_banner";
    position = {0, VIEW_H / 2 - BAND_HEIGHT / 2};
    visible = false;
    process_mode = eng::ProcessMode::Always;  // it plays while the battle is paused

    auto* b = make_child<eng::Shape>({
        .name = "band",
        .position = {VIEW_W / 2, BAND_HEIGHT / 2},  // centred, so it opens from its middle line
        .size = {VIEW_W, BAND_HEIGHT},
        .centered = true,
        .fill = palette::CHARCOAL.with_alpha(0.9f),
    });
    // Thin gold rims above and below, drawn by the band's children so they open with it.
    for (float y : {-BAND_HEIGHT / 2, BAND_HEIGHT / 2 - 4}) {
        // Positions are relative to the band's centre, hence the negative half width and half
        // height. The lower rim is raised by its own thickness of 4 to stay inside the band.
        b->make_child<eng::Shape>({
            .name = "rim",
            .position = {-VIEW_W / 2, y},
            .size = {VIEW_W, 4},
            .fill = palette::GOLD,
        });
    }

    make_child<eng::Label>({
        .name = "title",
        .text = "烹饪完成！",
        .font_size = FONT_SIZE,
        .color = palette::CREAM,
        .outline = 3,
        .outline_color = palette::OUTLINE,
        .size = {VIEW_W, BAND_HEIGHT},  // the band's box: the slide moves it sideways only
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });

    auto* anim = make_child<eng::AnimationPlayer>();
    anim->name = "anim";
    anim->add_animation("in", banner_in());
}

eng::Shape* CookBanner::band() const { return find_as<eng::Shape>("band"); }
eng::Label* CookBanner::title() const { return find_as<eng::Label>("title"); }
eng::AnimationPlayer* CookBanner::animation() const { return find_as<eng::AnimationPlayer>("anim"); }

void CookBanner::play(const std::string& animation_name) { animation()->play(animation_name); }

// Tests the higher limit first. A share of 0.95 gets the fully burnt title, 0.6 the mostly burnt
// one, and exactly 0.5 still counts as done.
const char* CookBanner::outcome_title(double overcook_precent) {
    if (overcook_precent >= 0.95) return "整锅都烧糊了……";
    if (overcook_precent > 0.5) return "糊了一大半……";
    return "烹饪完成！";
}

void CookBanner::show_outcome(double overcook_precent) {
    title()->text = outcome_title(overcook_precent);
    // The same limit as in outcome_title, so the rim colour and the words agree.
    const bool burnt = overcook_precent > 0.5;
    // Sets the colour in both cases, so a banner used again does not keep the last result's rims.
    // The cast relies on the band having only Shape children.
    for (auto& rim : band()->children())
        static_cast<eng::Shape&>(*rim).fill = eng::Color::rgb(burnt ? 0xD9562E : 0xE8B44C);
}

}  // namespace ff
