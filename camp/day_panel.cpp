/*
 * Fills a small top-edge panel with the day, the outpost level, the points gained within that
 * level and a disaster warning. The constructor builds the labels and bars once; after that
 * renew() copies fresh values from Global into them. A score change between two next_day signals
 * shows up when someone calls renew(). process() moves the panel between its two resting places
 * according to show.
 */
#include "camp/day_panel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/global.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/palette.hpp"
#include "shell/slide.hpp"

namespace ff {

namespace {
constexpr float WIDTH = 330, MARGIN = 16;
const char* HOVER_TEXT =
    "拓荒外勤一共会持续10天\n\n关于[天灾]:\n当天灾抵达时, 如果据点等级小于天灾等级, 则本次外勤视为失败";

// The box spans the width between the margins, 330 - 32 = 298, so a right-aligned label ends at
// the right margin.
eng::Label* label(eng::Node* parent, const char* name, int px, eng::Vec2 pos, eng::Color color) {
    return parent->make_child<eng::Label>({
        .name = name,
        .font_size = px,
        .color = color,
        .position = pos,
        .size = {WIDTH - 2 * MARGIN, px * 1.4f},
    });
}

eng::Shape* bar_shape(eng::Node* parent, const char* name, eng::Color fill, float outline) {
    return parent->make_child<eng::Shape>({
        .name = name,
        .kind = eng::Shape::Kind::RoundedRect,
        .position = {MARGIN, 54},
        .size = {DayPanel::BAR_WIDTH, 12},
        .radius = 5,
        .fill = fill,
        .outline_width = outline,
    });
}
}  // namespace

DayPanel::DayPanel() {
    name = "day_panel";
    position = SHOWN;
    size = {WIDTH, 112};
    // Hangs from the top edge: its upper corners stay above the view.
    make_child<eng::Panel>({
        .name = "body",
        .position = {0, -12},
        .size = {WIDTH, 124},
        .mouse_filter = eng::MouseFilter::Ignore,  // the hover belongs to the whole panel
    });

    const auto ink = palette::CHARCOAL;
    day_ = label(this, "day", 24, {MARGIN, 12}, ink);
    level_ = label(this, "level", 18, {MARGIN, 16}, ink);
    level_->align = eng::HAlign::Right;
    bar_shape(this, "bar_back", palette::INNER_LINE, 2);
    bar_ = bar_shape(this, "bar", palette::GOLD, 0);
    number_ = label(this, "number", 14, {MARGIN + BAR_WIDTH + 10, 50}, ink);
    warning_ = label(this, "warning", 14, {MARGIN, 80}, ink);
    warning_red_ = label(this, "warning_red", 14, {MARGIN, 80}, palette::EMBER);

    connect_tip(*this, HOVER_TEXT, connections_);
    connections_ += global().next_day.connect([this] { renew(); });
    // Called once directly so the labels hold text before the first next_day.
    renew();
}

void DayPanel::renew() {
    const Global& g = global();
    day_->text = g.day == 9 ? "最后一天" : "第 " + std::to_string(g.day) + " 天";
    level_->text = "据点等级 " + std::to_string(g.explore_level);

    const int threshold = Global::level_threshold(g.explore_level);
    // With 30 points left here and a threshold of 120, the share is 0.25 and the bar 35 wide.
    const double gained = g.explore_score - Global::level_points(g.explore_level);
    // The bar stays inside its frame even if the level has not caught up yet.
    const double share = std::clamp(gained / threshold, 0.0, 1.0);
    bar_->size.x = static_cast<float>(BAR_WIDTH * share);
    bar_->visible = bar_->size.x >= 1;
    // Not clamped like the bar, and cut to whole points: 30.9 prints as 30.
    number_->text = std::to_string(static_cast<long long>(std::trunc(gained))) + "/" + std::to_string(threshold);

    const std::string target = std::to_string(g.explore_level_target);
    const bool tonight = g.day % 3 == 0;
    warning_red_->text = "天灾预警: " + target + " 级天灾将在今晚到来!";
    // Names the next multiple of 3: on day 4, 4 / 3 gives 1, so the text says day 6. On day 6
    // itself it would say 9, but then the red line shows instead.
    warning_->text = "天灾预警: " + target + " 级天灾将在第 " + std::to_string(3 * (g.day / 3 + 1)) + " 天到来";
    warning_red_->visible = tonight;
    warning_->visible = !tonight;
}

void DayPanel::process(double dt) {
    position = slide_toward(position, show ? SHOWN : HIDDEN, dt);
    // The panel must still be processed while invisible, since this line is what shows it again.
    visible = position.y >= -100;
}

}  // namespace ff
