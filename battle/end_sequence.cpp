#include "battle/end_sequence.hpp"

#include <algorithm>
#include <cmath>

#include "battle/battle.hpp"
#include "battle/skill_button.hpp"
#include "core/global.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "shell/cook_banner.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

constexpr float bar_x = 120;  // where the bar starts inside its frame
constexpr float bar_w = 300, bar_h = 30;
constexpr float fever_h = 20;

eng::Shape* rect(eng::Node& parent, const char* name, eng::Vec2 pos, eng::Vec2 size, eng::Color fill) {
    return parent.make_child<eng::Shape>({.name = name, .position = pos, .size = size, .fill = fill});
}

// A pop-in: scale up past 1 and settle, then fade out after a hold.
eng::AnimationPlayer* pop_in(eng::Node& target, double hold) {
    auto* anim = target.make_child<eng::AnimationPlayer>();
    eng::Animation a;
    a.length = hold + 0.4;
    auto& sc = a.add(eng::Track::scale(""));
    sc.key(0, eng::Vec2(0.4f, 0.4f)).key(0.15, eng::Vec2(1.15f, 1.15f)).key(0.3, eng::Vec2(1, 1));
    sc.ease_out = true;
    a.add(eng::Track::visible("")).key(0, true).key(a.length, false);
    auto& m = a.add(eng::Track::modulate(""));
    m.key(0, eng::Color(1, 1, 1, 1)).key(hold, eng::Color(1, 1, 1, 1)).key(a.length, eng::Color(1, 1, 1, 0));
    anim->add_animation("in", std::move(a));
    return anim;
}

eng::Label* caption(eng::Node& parent, const char* text, int size) {
    return parent.make_child<eng::Label>({
        .text = text,
        .font_size = size,
        .color = palette::CREAM,
        .outline = 2,
        .position = {-180, -20},
        .size = {360, 40},
        .align = eng::HAlign::Center,
    });
}

// A collectible's words across the pot, hidden until it pops in.
eng::Node* banner(eng::Node& parent, const char* name, float y, const char* text) {
    auto* b = parent.make_child<eng::Node>();
    b->name = name;
    b->position = {576, y};
    b->visible = false;
    caption(*b, text, 24);
    return b;
}

// The drawn sizes close on the bar's values with weight 10 x dt.
double close_on(double cur, double target, double dt) { return cur + (target - cur) * std::min(1.0, 10 * dt); }

}  // namespace

std::string EndSequence::fever_text(int seconds_left) {
    if (seconds_left < 0) return "锅已过热：焦糊每秒都在增加！";
    return "过热倒计时 " + std::to_string(seconds_left) + " 秒";
}

EndSequence::EndSequence(Battle& battle) : battle_(battle) {
    name = "end_sequence";
    // The bar keeps closing while the end pauses the battle.
    process_mode = eng::ProcessMode::Always;

    auto* bar = make_child<eng::Node>();
    bar->name = "bar";
    bar->position = {310, 25};
    auto* frame = rect(*bar, "frame", {bar_x - 8, -6}, {bar_w + 16, bar_h + 12}, palette::PANEL);
    frame->kind = eng::Shape::Kind::RoundedRect;
    frame->radius = 10;
    frame->outline_width = 3;
    // Well, progress and burn each stand at least 3:1 apart in contrast, so a burnt dish
    // never reads as an empty bar.
    auto* well = rect(*bar, "well", {bar_x, 0}, {bar_w, bar_h}, well_colour);
    well->kind = eng::Shape::Kind::Rect;
    progress_bar = rect(*bar, "progress", {bar_x, 0}, {0, bar_h}, progress_colour);
    burn_bar = rect(*bar, "burn", {bar_x, 0}, {0, bar_h}, burn_colour);
    // Wear darkens the frame from the left, over the whole bar.
    wear_overlay = rect(*bar, "wear", {bar_x - 5, -5}, {0, 40}, eng::Color(0.55f, 0.2f, 0.12f, 0.45f));

    bar->make_child<eng::Label>({
        .text = "烹饪进度",
        .font_size = 18,
        .color = palette::CREAM,
        .outline = 2,
        .position = {bar_x - 100, 3},
        .size = {88, 24},
        .align = eng::HAlign::Right,
    });

    number = bar->make_child<eng::Label>({
        .name = "number",
        .font_size = 18,
        .color = palette::CREAM,
        .outline = 2,
        .position = {bar_x + bar_w + 16, 3},
        .size = {110, 24},
    });

    auto* arrow = bar->make_child<eng::Shape>({
        .name = "sweet_arrow",
        .kind = eng::Shape::Kind::Polygon,
        .points = {{-7, -14}, {7, -14}, {0, -2}},
        .fill = eng::Color::rgb(0xF29BB8),
        .outline_width = 2,
        .visible = false,
    });
    sweet_arrow = arrow;

    // The wear warning: a small ember triangle at the bar's left end.
    auto* warn = bar->make_child<eng::Shape>({
        .name = "wear_warning",
        .kind = eng::Shape::Kind::Polygon,
        .position = {bar_x - 120, 15},
        .points = {{0, -13}, {13, 11}, {-13, 11}},
        .fill = palette::EMBER,
        .outline_width = 2,
        .visible = false,
    });
    wear_warning = warn;
    {
        wear_warning_anim = warn->make_child<eng::AnimationPlayer>();
        eng::Animation a;
        a.length = 0.4;
        a.add(eng::Track::visible("")).key(0, true);
        auto& sc = a.add(eng::Track::scale(""));
        sc.key(0, eng::Vec2(0, 0)).key(0.25, eng::Vec2(1.3f, 1.3f)).key(0.4, eng::Vec2(1, 1));
        wear_warning_anim->add_animation("in", std::move(a));
    }

    // The overheat strip says what it is and how long until the pot starts to scorch.
    rect(*this, "fever_well", {0, 648 - fever_h}, {1152, fever_h}, well_colour.with_alpha(0.7f));
    fever_strip = rect(*this, "fever", {0, 648 - fever_h}, {0, fever_h}, fever_colour);
    fever_label = make_child<eng::Label>({
        .name = "fever_label",
        .font_size = 14,
        .color = palette::CREAM,
        .outline = 2,
        .position = {376, 648 - fever_h},
        .size = {400, fever_h},
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });

    totem = banner(*this, "totem", 200, "不糊图腾：焦糊一扫而空！");
    totem_anim = pop_in(*totem, 1.1);
    punish_banner = banner(*this, "punish_banner", 120, "惩戒羽：锅中食材一齐熟透！");
    punish_anim = pop_in(*punish_banner, 1.0);
}

void EndSequence::process(double dt) {
    const auto& g = global();
    const Battle& b = battle_;
    double hp_max = std::max(b.hp_max, 1e-9);
    progress_width = close_on(progress_width, bar_w * (b.hp + b.dmg) / hp_max, dt);
    burn_width = close_on(burn_width, bar_w * b.dmg / hp_max, dt);
    wear_width = close_on(wear_width, 310.0 * g.deep_dmg / 100, dt);
    fever_width = close_on(fever_width, 1152.0 * b.fever_p / std::max(b.fever_p_max, 1e-9), dt);
    progress_bar->size.x = static_cast<float>(std::clamp(progress_width, 0.0, 300.0));
    burn_bar->size.x = static_cast<float>(std::clamp(burn_width, 0.0, 300.0));
    wear_overlay->size.x = static_cast<float>(std::clamp(wear_width, 0.0, 310.0));
    fever_strip->size.x = static_cast<float>(std::clamp(fever_width, 0.0, 1152.0));
    const bool hot = b.fever_p >= b.fever_p_max;
    fever_strip->fill = hot ? burn_colour : fever_colour;
    const int left = hot ? -1 : static_cast<int>(std::ceil(b.fever_p_max - b.fever_p));
    if (left != fever_shown_) {
        fever_shown_ = left;
        fever_label->text = fever_text(left);
    }
    const std::pair<int, int> shown{static_cast<int>(b.hp + b.dmg), static_cast<int>(b.hp_max)};
    if (shown != number_shown_) {  // formatted only when a whole number changes
        number_shown_ = shown;
        number->text = std::to_string(shown.first) + "/" + std::to_string(shown.second);
    }
    if (b.skill_button && g.cur_skill >= 0 && g.cur_skill < static_cast<int>(g.skill_list.size())) {
        const Skill& s = g.skill_list[static_cast<size_t>(g.cur_skill)];
        skill_shown_ = {g.skill_charge, g.sp, s.sp, s.max_charge, true};
    }
}

// The skill button is only seen: it shows the last frame's skill state when a frame is
// drawn (what it shows depends on that state alone).
void EndSequence::enter_tree() {
    shown_ += tree()->about_to_show.connect([this] {
        if (!skill_shown_.due) return;
        skill_shown_.due = false;
        const SkillShown& s = skill_shown_;
        battle_.skill_button->refresh(s.charges, s.sp, s.cost, s.max_charge);
    });
}

void EndSequence::exit_tree() { shown_.clear(); }

void EndSequence::end() {
    if (started_) return;
    started_ = true;
    tasks.spawn(end_steps());
}

eng::Task EndSequence::end_steps() {
    auto& g = global();
    Battle& b = battle_;
    // Everything in the camp stops but this sequence and the overlays.
    eng::scheduler().paused = true;
    // Whatever else this frame does to the bar (a transfer that ended it, a last
    // cooking tick) lands before the shares are taken.
    co_await eng::next_frame();
    // The 枞 badge takes back a burn for every two stacks.
    if (int n = g.scp_count("枞徽章"); n > 0) b.dmg = std::max(0.0, b.dmg - n / 2);
    // The totem wipes a badly burnt dish once.
    if (g.holding("不糊图腾") && b.dmg >= b.hp_max / 2) {
        totem_anim->play("in");
        b.dmg = 0;
        g.set_scp_count("不糊图腾", 0);
        g.play_sound("undying");
        g.emit_renew_scp();
        co_await eng::wait(1.5);
    }
    // The bar is full: burn and progress make up the target.
    b.dmg = std::clamp(b.dmg, 0.0, b.hp_max);
    b.hp = b.hp_max - b.dmg;
    g.overcook_precent = b.dmg / b.hp_max;
    if (g.cook_banner) g.cook_banner->show_outcome(g.overcook_precent);
    g.fighting = false;
    g.vc_available = false;
    // The boss's last stand.
    if (g.boss >= 1 && g.boss <= 3) co_await boss_finale();
    // Global closes the cook; the screen goes once the curtain is down.
    g.tasks.spawn(g.fight_end());
    co_await eng::wait(3.5);
    b.queue_free();
}

}  // namespace ff
