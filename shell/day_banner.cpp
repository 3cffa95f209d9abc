#include "shell/day_banner.hpp"

#include "engine/scene/animation_player.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
constexpr float WIDTH = eng::SceneTree::VIEW_SIZE.x;
constexpr float TOP = 239, HEIGHT = 170;      // centred on the view, tall enough to hide the avatar
const eng::Color RIBBON = palette::CHARCOAL;  // opaque: it doubles as a curtain
// A lost outpost: the ribbon scorched dark red, its rules and line in ember.
const eng::Color SCORCHED = eng::Color::rgb(0x4A1A12);
const eng::Color EMBER_LIGHT = eng::Color::rgb(0xFFB08A);

eng::Shape* rect(eng::Node* parent, eng::Vec2 pos, eng::Vec2 size, eng::Color fill) {
    return parent->make_child<eng::Shape>({.position = pos, .size = size, .fill = fill});
}

eng::Label* line(eng::Node* parent, const char* name, int px, float y, eng::Color color) {
    return parent->make_child<eng::Label>({
        .name = name,
        .font_size = px,
        .color = color,
        .outline = 2,
        .position = {0, y},
        .size = {WIDTH, px * 1.4f},
        .align = eng::HAlign::Center,
    });
}

// Both animations slide the band in from the left and let it go again; "in2" is
// slower and lingers until the run-end summary is over it.
eng::Animation pass(double settle, double leave, double length) {
    eng::Animation a;
    a.length = length;
    a.add(eng::Track::visible("")).key(0, true).key(length, false);
    auto& p = a.add(eng::Track::position("band"));
    p.ease_out = true;
    p.key(0, eng::Vec2{-WIDTH, 0}).key(settle, eng::Vec2{0, 0}).key(leave, eng::Vec2{0, 0});
    p.key(length, eng::Vec2{240, 0});
    a.add(eng::Track::modulate("band"))
        .key(0, eng::Color(1, 1, 1, 1))
        .key(leave, eng::Color(1, 1, 1, 1))
        .key(length, eng::Color(1, 1, 1, 0));
    return a;
}
}  // namespace

DayBanner::DayBanner() {
    name = "day_banner";
    visible = false;
    band_ = make_child<eng::Node>();
    band_->name = "band";
    rect(band_, {0, TOP + 6}, {WIDTH, HEIGHT}, eng::Color(0, 0, 0, 0.25f));  // shadow
    ribbon_ = rect(band_, {0, TOP}, {WIDTH, HEIGHT}, RIBBON);
    rules_.push_back(rect(band_, {0, TOP + 8}, {WIDTH, 3}, palette::GOLD));
    rules_.push_back(rect(band_, {0, TOP + HEIGHT - 11}, {WIDTH, 3}, palette::GOLD));
    // Short rules either side of the day line.
    for (float x : {WIDTH / 2 - 260, WIDTH / 2 + 140})
        rules_.push_back(rect(band_, {x, TOP + 56}, {120, 3}, palette::GOLD));
    day_ = line(band_, "day", 48, TOP + 24, palette::CREAM);
    disaster_ = line(band_, "disaster", 24, TOP + 100, palette::SAND);

    anim_ = make_child<eng::AnimationPlayer>();
    anim_->name = "animation";
    anim_->add_animation("in", pass(0.35, 1.9, 2.3));
    anim_->add_animation("in2", pass(0.5, 2.5, 3.0));
}

void DayBanner::set_failed(bool failed) {
    failed_ = failed;
    ribbon_->fill = failed ? SCORCHED : RIBBON;
    for (eng::Shape* r : rules_) {
        r->fill = failed ? palette::EMBER : palette::GOLD;
        r->size.y = failed ? 6.f : 3.f;
    }
    disaster_->color = failed ? EMBER_LIGHT : palette::SAND;
}

void DayBanner::set_lines(std::string day_line, std::string disaster_line) {
    day_->text = std::move(day_line);
    disaster_->text = std::move(disaster_line);
}

void DayBanner::play(std::string_view animation) { anim_->play(std::string(animation)); }

}  // namespace ff
