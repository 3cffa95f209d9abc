/*
 * Shows the customer's wanted tags against what the pot holds and lets the player feed her a snack
 * from the stock. build() makes the widgets once, renew() refills them from the global state, and
 * process() slides the page and gates the feed button. The snack travels through the global
 * shop_res_selling: feed_pressed() reads it there, spends one piece, asks the customer for new
 * requirements and ends in renew().
 */
#include "camp/requirements_page.hpp"

#include <algorithm>

#include "camp/customer.hpp"
#include "camp/kitchen_page.hpp"
#include "camp/stock_list.hpp"
#include "catalog/dishes.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/palette.hpp"
#include "shell/refusal_shake.hpp"
#include "shell/slide.hpp"
#include "shell/tag_row.hpp"

namespace ff {

namespace {
constexpr float PAD = 16;
constexpr float EXIT_W = 80;

}  // namespace

std::string feed_info_text(int feed_time) {
    return "选择食材投喂小珀, 有机会刷新需求\n一天内每投喂5次, 增加一个需求\n今天已投喂" + std::to_string(feed_time) +
           "次";
}

RequirementsPage::RequirementsPage(Customer* customer) : customer_(customer) {
    eng::focus_navigator().add_page(*this, [this] { return show; });
    name = "requirements_page";
    position = HIDDEN_POSITION;
    size = SIZE;
    build();
    // A new day only zeroes the feed count; the text in info_ follows at the next renew().
    connections_ += global().next_day.connect([this] { refresh(); });
}

std::map<std::string, int>& RequirementsPage::cur_bag_items() { return stock_->cur_bag_items; }

void RequirementsPage::build() {
    auto* bg = make_child<eng::Panel>({.name = "background", .size = SIZE, .mouse_filter = eng::MouseFilter::Pass});

    auto* title = eng::add_label(*bg, "title", 24, {PAD, 12}, {SIZE.x - 2 * PAD - 56, 36});
    title->text = "小珀的需求";
    emoji_ = bg->make_child<eng::Sprite>({
        .name = "emoji",
        .texture = "art/widgets/emoji.svg",
        .hframes = 2,
        .position = {SIZE.x - PAD - 48, 8},
        .size = {48, 48},
        .centered = false,
    });
    state_ = eng::add_label(*bg, "state", 14, {PAD, 50}, {160, 22});
    state_->color = palette::CLAY;
    help_ = bg->make_child<eng::Control>();
    help_->name = "help";
    help_->position = {PAD, 12};
    help_->size = {SIZE.x - 2 * PAD, 60};
    connect_tip(*help_, REQUIRE_HELP, connections_);

    require_row_ = bg->make_child<TagRow>();
    require_row_->name = "requires";
    require_row_->type = "requirement";
    require_row_->position = {PAD, 78};
    require_row_->size = {SIZE.x - 2 * PAD, 72};
    // The row is handed the header's emoji and state label, which live outside it, so both must be
    // made before this.
    require_row_->emoji = emoji_;
    require_row_->state_label = state_;

    bg->make_child<eng::Label>({
        .name = "pick",
        .text = "仓库里的零食",
        .font_size = 14,
        .color = palette::CLAY,
        .position = {PAD, 156},
        .size = {SIZE.x - 2 * PAD, 20},
    });
    auto* well = bg->make_child<eng::Panel>({
        .name = "stock_well",
        .position = {PAD - 4, 178},
        .size = {SIZE.x - 2 * PAD + 8, 262},
        .fill = palette::INNER_LINE,
        .mouse_filter = eng::MouseFilter::Pass,
    });
    well->shadow_color.a = 0;
    well->inner_line.a = 0;
    stock_ = bg->make_child<StockList>();
    stock_->position = {PAD + 4, 186};
    stock_->size = {SIZE.x - 2 * PAD - 8, 246};
    stock_->show_info = [this] { show_info(); };
    stock_->selling_check = [this] { selling_check(); };

    info_ = eng::add_label(*bg, "info", 14, {PAD, 450}, {SIZE.x - 2 * PAD, 64});
    info_->autowrap = true;
    feed_ = bg->make_child<eng::Button>();
    feed_->name = "feed";
    feed_->position = {PAD, SIZE.y - PAD - 48};
    feed_->size = {SIZE.x - 2 * PAD - EXIT_W - 8, 48};
    feed_->set_text("投喂");
    // Disabled until process() has looked for a picked snack.
    feed_->disabled = true;
    connections_ += feed_->pressed.connect([this] { feed_pressed(); });
    // Walking away closes the page too, but a touch player has no joystick while it is open.
    auto* exit = bg->make_child<eng::Button>();
    exit->name = "exit";
    exit->position = {SIZE.x - PAD - EXIT_W, SIZE.y - PAD - 48};
    exit->size = {EXIT_W, 48};
    exit->set_text("离开");
    exit->fill = palette::EMBER;
    connections_ += exit->pressed.connect([this] { exit_pressed.emit(); });

    cover_ = make_disabled_cover(*bg, SIZE);
}

void RequirementsPage::renew() {
    // The tags are summed from the ingredients now in the pot, so the page has to be renewed after
    // the pot changes.
    tags = sum_pot(global().res_cooking).tags;
    require_row_->show_requires(tags);
    stock_->refresh();
    info_->text = feed_info_text(feed_time);
}

void RequirementsPage::feed_pressed() {
    Global& g = global();
    // A copy, because the global string is cleared further down.
    const std::string key = g.shop_res_selling;
    if (key.empty()) return;
    const Ingredient* ing = find_ingredient(key);
    // What is in the pot is spoken for: only what is left over can be a snack.
    if (!ing || available_count(key) < 1) return refuse(*feed_);
    // Levels below 4 are eaten; from 4 up she refuses, and neither the stock nor the pick nor the
    // count changes.
    if (ing->level < 4) {
        g.play_sound("coin");
        g.res_num[key] -= 1;
        // Clearing the pick makes process() disable the button, so each feeding needs a fresh
        // choice.
        g.shop_res_selling.clear();
        feed_time += 1;
        if (customer_) {
            customer_->say(FED_LINE);
            // The count is raised first, so whole division asks for 1 requirement on feedings 1 to
            // 4, 2 from the 5th and 3 from the 10th.
            customer_->new_require(1 + feed_time / 5);
        }
    } else {
        refuse(*feed_, feed_->label());
        if (customer_) customer_->say(REFUSED_FEED_LINE);
    }
    renew();
}

void RequirementsPage::process(double dt) {
    position = slide_toward(position, show ? SHOWN_POSITION : HIDDEN_POSITION, dt);
    // The page slides between x 852 and 1552 and is not drawn past 1250, so it still shows for
    // part of the way out.
    visible = position.x <= DRAW_LIMIT_X;
    feed_->disabled = global().shop_res_selling.empty();
}

}  // namespace ff
