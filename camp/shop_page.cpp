/*
 * Runs the shop: two rows of goods, the sale of stock, and the repair and upgrade of the cookware.
 * Money, stock, wear and the picked item live in the global state; the page keeps the current
 * prices and the selling value. next_day and choose_scp go through reload(), a paid redraw through
 * refresh(), and both set the redraw price first, then the labels, then the two rows. A button
 * press that cannot be paid for ends in refuse() before any state changes. process() slides the
 * page and redoes each frame what follows from the money.
 */
#include "camp/shop_page.hpp"

#include <algorithm>
#include <cmath>

#include "camp/ingredient_info_panel.hpp"
#include "camp/kitchen_page.hpp"
#include "camp/shop_keeper.hpp"
#include "camp/shop_slot.hpp"
#include "camp/stock_list.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "results/scp_choice.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/palette.hpp"
#include "shell/refusal_shake.hpp"
#include "shell/slide.hpp"

namespace ff {

namespace {

// Page coordinates; the page is 395 x 608 at (737, 20) when shown. The info panel stands
// apart at the top left of the view, below the settings button and clear of the keeper,
// his balloon and the avatar at the counter.
constexpr float PAD = 16;
constexpr float INNER = ShopPage::SIZE.x - 2 * PAD;
constexpr float SCP_ROW_Y = 74, RES_ROW_Y = 196;
constexpr eng::Vec2 STOCK_POS{PAD, 298}, STOCK_SIZE{248, 168};
constexpr eng::Vec2 COOK_POS{PAD, 472}, COOK_SIZE{INNER, 128};
// The panel is a child of the page, so the shown position is subtracted: with the page fully in
// view it stands at (20, 92), and it slides off along with the page.
constexpr eng::Vec2 INFO_POS{20 - ShopPage::SHOWN_POSITION.x, 92 - ShopPage::SHOWN_POSITION.y};
constexpr eng::Vec2 INFO_SIZE{300, 278};
constexpr const char* COIN = "art/widgets/coin.svg";
constexpr const char* KETTLE = "热水壶";

eng::Button* button(eng::Node& parent, const char* name, eng::Vec2 at, eng::Vec2 box, const char* icon = nullptr) {
    auto* b = parent.make_child<eng::Button>();
    b->name = name;
    b->position = at;
    b->size = box;
    if (icon) {
        b->set_icon(icon);
        b->icon_sprite()->size = {24, 24};
    }
    return b;
}

// Whole part toward zero, forgiving the representation error of 100 x w / 170.
int whole(double x) { return static_cast<int>(x + (x >= 0 ? 1e-6 : -1e-6)); }

}  // namespace

// Day 1 offers no collectibles, day 2 one, and so on up to SCP_SLOTS; the clamp also covers days
// below 1.
int shop_scp_slots(int day) { return std::clamp(day - 1, 0, ShopPage::SCP_SLOTS); }

// Only levels 2 and 3 are worth coins; a value of 0 makes the sale refused.
int selling_value_of(int level) { return level == 3 ? 2 : level == 2 ? 1 : 0; }

// Climbs one coin at a time and stays at 5: 0, 1, 2, 3, 4, 5, 5. A free redraw at price 0 thus
// leads back to 1.
int next_refresh_price(int price) { return price < 4 ? price + 1 : 5; }

ShopPage::ShopPage(ShopKeeper* keeper) : keeper_(keeper) {
    // The second lambda gives the first collectible slot if it is visible, otherwise the first
    // ingredient slot. Both slots are made only in build(), so it must not be called before that.
    eng::focus_navigator().add_page(
        *this, [this] { return show; },
        [this]() -> eng::Control* { return scp_slots_[0]->is_visible_in_tree() ? scp_slots_[0] : res_slots_[0]; });
    name = "shop_page";
    position = HIDDEN_POSITION;
    size = SIZE;
    visible = false;
    build();
    Global& g = global();
    // The camp makes the page after the customer, so her new requirements come first.
    connections_ += g.next_day.connect([this] { reload(); });
    // Each choose_scp restocks as a new day does, which also puts the redraw price back to its
    // start and draws new ingredients.
    connections_ += g.choose_scp.connect([this] { reload(); });
    // reload() does not touch the cookware texts, so they are written once here and after that by
    // levelup().
    cook_texts();
    reload();
}

ShopPage::~ShopPage() = default;

std::map<std::string, int>& ShopPage::cur_bag_items() { return stock_->cur_bag_items; }

void ShopPage::build() {
    auto* bg = make_child<eng::Panel>({.name = "background", .size = SIZE, .mouse_filter = eng::MouseFilter::Pass});

    auto* title = bg->make_child<eng::Label>({
        .name = "title",
        .text = "商店",
        .font_size = 24,
        .position = {PAD, 12},
        .size = {64, 36},
        .valign = eng::VAlign::Center,
    });
    title_help_ = bg->make_child<eng::Control>();
    title_help_->name = "title_help";
    title_help_->position = title->position;
    title_help_->size = title->size;
    connect_tip(*title_help_, SHOP_HELP, connections_);

    bg->make_child<eng::Sprite>({.name = "coin", .texture = COIN, .position = {PAD + 80, 30}, .size = {24, 24}});
    coins_ = eng::add_label(*bg, "coins", 18, {PAD + 96, 12}, {56, 36});
    coins_->valign = eng::VAlign::Center;

    refresh_ = button(*bg, "refresh", {PAD + 156, 12}, {112, 36}, COIN);
    connections_ += refresh_->pressed.connect([this] { refresh(); });
    connect_tip(*refresh_, REDRAW_HELP, connections_);
    exit_ = button(*bg, "exit", {PAD + INNER - 88, 12}, {88, 36});
    exit_->set_text("离开");
    exit_->fill = palette::EMBER;
    connections_ += exit_->pressed.connect([this] { exit_pressed.emit(); });

    build_rows(*bg);
    build_cookware(*bg);
    info_panel_ = make_child<IngredientInfoPanel>(INFO_SIZE);
    info_panel_->position = INFO_POS;
    // It floats over the camp: the pointer goes through to the world beneath.
    info_panel_->mouse_filter = eng::MouseFilter::Ignore;

    disabled_cover = make_disabled_cover(*bg, {SIZE.x, SIZE.y});
    if (auto* why = disabled_cover->find_as<eng::Label>("text")) why->text = "先穿好衣服吧,\n本店不接待这样的客人";
    // The way out stays above the cover.
    exit_->z_index = 1;
}

void ShopPage::build_rows(eng::Node& bg) {
    // Spreads the leftover width over the gaps between the collectible slots. The ingredient row
    // uses the same gap, so the columns of both rows line up.
    const float gap = (INNER - SCP_SLOTS * ShopSlot::SIZE.x) / (SCP_SLOTS - 1);
    auto row = [&](auto& slots, float y, const char* caption, const char* prefix) {
        bg.make_child<eng::Label>({
            .name = prefix,
            .text = caption,
            .font_size = 14,
            .color = palette::CLAY,
            .position = {PAD, y - 20},
            .size = {INNER, 18},
        });
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i] = bg.make_child<ShopSlot>(this);
            slots[i]->name = std::string(prefix) + std::to_string(i);
            slots[i]->position = {PAD + float(i) * (ShopSlot::SIZE.x + gap), y};
        }
    };
    row(scp_slots_, SCP_ROW_Y, "藏品 · 随天数增加, 每日补货", "scp_slot");
    row(res_slots_, RES_ROW_Y, "食材 · 每日刷新", "res_slot");

    auto* well = bg.make_child<eng::Panel>({
        .name = "stock_well",
        .position = STOCK_POS,
        .size = STOCK_SIZE,
        .fill = palette::INNER_LINE,
        .mouse_filter = eng::MouseFilter::Pass,
    });
    well->shadow_color.a = 0;
    well->inner_line.a = 0;
    stock_ = bg.make_child<StockList>();
    stock_->position = STOCK_POS + eng::Vec2{8, 8};
    stock_->size = STOCK_SIZE - eng::Vec2{16, 16};
    stock_->show_info = [this] { show_info(); };
    stock_->selling_check = [this] { selling_check(); };

    const eng::Vec2 side_pos{STOCK_POS.x + STOCK_SIZE.x + 8, STOCK_POS.y};
    const eng::Vec2 side_size{INNER - STOCK_SIZE.x - 8, STOCK_SIZE.y};
    bg.make_child<eng::Label>({
        .name = "sell_hint",
        .text = "选中仓库食材\n即可卖给商店",
        .font_size = 14,
        .color = palette::CLAY,
        .position = side_pos,
        .size = side_size,
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
        .autowrap = true,
    });
    // Stands in the middle of the hint's box, (168 - 52) / 2 = 58 from its top, and is made after
    // the hint to lie over it. process() shows it once a stock item is picked.
    sell_ = button(bg, "sell", {side_pos.x, side_pos.y + (side_size.y - 52) / 2}, {side_size.x, 52});
    sell_->fill = palette::GOLD;
    sell_->visible = false;
    connections_ += sell_->pressed.connect([this] { _on_sell_pressed(); });
}

void ShopPage::build_cookware(eng::Node& bg) {
    auto* panel = bg.make_child<eng::Panel>({
        .name = "cookware",
        .position = COOK_POS,
        .size = COOK_SIZE,
        .fill = palette::CREAM,
        .mouse_filter = eng::MouseFilter::Pass,
    });
    panel->shadow_color.a = 0;

    cook_title_ = eng::add_label(*panel, "title", 18, {12, 8}, {170, 24});
    cook_info_ = eng::add_label(*panel, "info", 14, {12, 36}, {170, 44});
    cook_info_->color = palette::CLAY;

    auto* track = panel->make_child<eng::Shape>({
        .name = "wear_track",
        .kind = eng::Shape::Kind::RoundedRect,
        .position = {12, 90},
        .size = {WEAR_WIDTH, WEAR_HEIGHT},
        .radius = 6,
        .fill = palette::INNER_LINE,
        .outline_width = 2,
    });
    wear_fill_ = panel->make_child<eng::Shape>({
        .name = "wear",
        .kind = eng::Shape::Kind::RoundedRect,
        .position = track->position,
        .size = {0, WEAR_HEIGHT},
        .radius = 6,
        .fill = palette::EMBER,
    });
    wear_label_ = panel->make_child<eng::Label>({
        .name = "wear_label",
        .font_size = 14,
        .color = palette::CREAM,
        .outline = 2,
        .position = track->position,
        .size = track->size,
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });

    const float right = 12 + WEAR_WIDTH + 12;
    const eng::Vec2 box{COOK_SIZE.x - right - 12, 50};
    recover_ = button(*panel, "recover", {right, 10}, box, COIN);
    connections_ += recover_->pressed.connect([this] { recover_pressed(); });
    connect_tip(*recover_, REPAIR_HELP, connections_);
    levelup_ = button(*panel, "levelup", {right, 68}, box, COIN);
    connections_ += levelup_->pressed.connect([this] { levelup(); });
    connect_tip(*levelup_, LEVELUP_HELP, connections_);
}

// ---- Restocking ----

std::vector<std::string> ShopPage::get_loot(int count, const std::vector<std::string>& exclusions) {
    return draw_collectibles(count, outpost_level_chances(global().explore_level), exclusions);
}

// Refills the ingredient row: one random fit for each required tag, then random entries of
// shop_res_list for the slots left over. The same ingredient can come up twice, since each draw is
// separate.
void ShopPage::fill_res_row(bool redraw) {
    Global& g = global();
    std::vector<std::string> picks;
    for (const std::string& tag : g.require) {
        std::vector<std::string> candidates;
        for (const Ingredient& r : g.res_list) {
            if (!has_tag(r.tag, tag)) continue;
            // The daily stock keeps to what is unlocked; a paid redraw does not.
            const bool fits = redraw ? r.key != "■■■" : !r.locked && r.level < 4;
            if (fits) candidates.push_back(r.key);
        }
        // A tag that nothing fits is skipped, since the draw below needs a range of at least one
        // entry; its slot falls to the filler list.
        if (!candidates.empty())
            picks.push_back(candidates[size_t(g.rng.randi_range(0, int64_t(candidates.size()) - 1))]);
    }
    // Mixes the order of the tags, and with more picks than slots also decides by chance which
    // ones are left out.
    g.rng.shuffle(picks);
    for (size_t i = 0; i < res_slots_.size(); ++i) {
        const std::string key = i < picks.size()
                                    ? picks[i]
                                    : shop_res_list[size_t(g.rng.randi_range(0, int64_t(shop_res_list.size()) - 1))];
        res_slots_[i]->init(res_ref(key).type, key);
    }
}

void ShopPage::fill_scp_row(bool redraw) {
    const size_t k = size_t(shop_scp_slots(global().day));
    // A restock drops what has been gained since; a redraw clears the whole row. What was
    // on offer (but the kettle) is not drawn again either way.
    std::vector<std::string> exclusions;
    for (size_t i = 0; i < k; ++i) {
        ShopSlot& s = *scp_slots_[i];
        if (!s.is_scp()) continue;
        if (!redraw && global().holding(s.id)) s.init("", "");
        else if (s.id != KETTLE) exclusions.push_back(s.id);
        // Clearing comes after the id has been copied to the exclusions, because init() replaces
        // it.
        if (redraw) s.init("", "");
    }
    // Asks for k names, enough even if all k slots are empty. next moves only when a slot is
    // filled: with k = 3 and one item kept, two names are used and the third is dropped.
    const std::vector<std::string> drawn = get_loot(int(k), exclusions);
    size_t next = 0;
    for (size_t i = 0; i < k; ++i) {
        if (!scp_slots_[i]->empty()) continue;
        scp_slots_[i]->init(ShopSlot::SCP, drawn[next++]);
        // The thinking balloon comes with a restock that filled a slot, not with a paid redraw.
        if (!redraw && keeper_) keeper_->set_state("...");
    }
}

void ShopPage::reload() {
    // Each restock puts the price back: the first redraw after it is free with this item held,
    // otherwise 1 coin.
    refresh_price = global().holding("送货员") ? 0 : 1;
    info_panel_->hide();
    text_init();
    fill_scp_row(false);
    fill_res_row(false);
}

void ShopPage::refresh() {
    Global& g = global();
    if (g.money < refresh_price) return refuse(*refresh_, refresh_->label());
    // The old price is charged before the new one is worked out, and text_init() follows so that
    // the button shows the next price.
    g.money -= refresh_price;
    g.play_sound("coin");
    // Without the ticket the left side fails and no random number is drawn; with it, 0 to 49 out
    // of 0 to 99 is an even chance of a free next redraw.
    if (g.holding("荒地调度券") && g.rng.randi_range(0, 99) < 50) refresh_price = 0;
    else refresh_price = next_refresh_price(refresh_price);
    info_panel_->hide();
    text_init();
    fill_scp_row(true);
    fill_res_row(true);
}

// ---- Labels and the stock list ----

void ShopPage::text_init() {
    // Set again at each call, so while the kit is held the 5 coins added by recover_pressed() are
    // undone before the label is written and repairs stay at 10.
    if (global().holding("便捷维修套组")) recover_price = 10;
    recover_->set_text(std::to_string(recover_price) + " 修理");
    refresh_->set_text(std::to_string(refresh_price) + " 刷新");
    renew_bag();
}

void ShopPage::renew_bag() { stock_->refresh(); }

void ShopPage::cook_texts() {
    const int l = global().cook_level;
    cook_title_->text = "厨具等级: " + std::to_string(l);
    // Level 1 is the base, so level 3 reads +4 slots and +20%. The slots must match the 2 that
    // levelup() adds to cook_size.
    cook_info_->text = "烹饪格 +" + std::to_string(2 * (l - 1)) + "\n建设值加成 +" + std::to_string(10 * (l - 1)) + "%";
    if (l >= MAX_COOK_LEVEL) {
        levelup_->disabled = true;
        if (eng::Sprite* icon = levelup_->icon_sprite()) icon->free();
        levelup_->set_text("已满级");
        levelup_->layout();
    } else {
        levelup_->set_text(std::to_string(levelup_price) + " 升级");
    }
}

// ---- Selling ----

void ShopPage::selling_check() {
    const std::string& key = global().shop_res_selling;
    const Ingredient* ing = find_ingredient(key);
    if (ing && available_count(key) > 0) selling_value = selling_value_of(ing->level);
    sell_->set_text(selling_value > 0 ? std::to_string(selling_value) + " 出售" : "卖不了");
}

void ShopPage::_on_sell_pressed() {
    Global& g = global();
    const std::string key = g.shop_res_selling;
    // Worth is checked before anything else, so a worthless item gets the keeper's remark and not
    // just the shake.
    if (selling_value <= 0) {
        refuse(*sell_, sell_->label());
        if (keeper_) keeper_->say(JUNK_LINE, "angry");
        return;
    }
    if (key.empty()) return;
    // What the pot holds is spoken for: only what is left over can be sold.
    if (available_count(key) < 1) return refuse(*sell_, sell_->label());
    g.play_sound("coin");
    g.res_num[key] -= 1;
    g.money += selling_value;
    g.show_noti(sell_->global_position() + eng::Vec2{sell_->size.x / 2, 0}, "+" + std::to_string(selling_value),
                palette::GOLD);
    // An empty pick hides the sell button at the next process(), and renew_bag() below lists the
    // reduced stock.
    g.shop_res_selling.clear();
    renew_bag();
}

// ---- The cookware ----

void ShopPage::levelup() {
    Global& g = global();
    if (g.cook_level >= MAX_COOK_LEVEL) return;
    if (g.money < levelup_price) return refuse(*levelup_, levelup_->label());
    g.cook_level += 1;
    g.cook_size += 2;
    g.money -= levelup_price;
    g.play_sound("coin");
    // An upgrade also mends 10 points of wear, stopping at 0: 25 becomes 15, 6 becomes 0.
    g.deep_dmg = std::max(0, g.deep_dmg - 10);
    if (g.cook_level < MAX_COOK_LEVEL) levelup_price += 5;
    cook_texts();
}

void ShopPage::recover_pressed() {
    Global& g = global();
    // Nothing to mend points at the wear; too few coins at the price.
    if (g.deep_dmg <= 0) return refuse(*recover_, wear_label_);
    if (g.money < recover_price) return refuse(*recover_, recover_->label());
    g.play_sound("coin");
    g.money -= recover_price;
    // Takes off 35 points at most: wear of 50 drops to 15, 20 to 0.
    g.deep_dmg = std::max(0, g.deep_dmg - 35);
    // Raised before text_init(), which prints it and may set it back to 10.
    recover_price += 5;
    text_init();
}

// ---- The info panel ----

void ShopPage::show_info() { info_panel_->show_ingredient(global().infoing); }

// ---- Every frame ----

void ShopPage::process(double dt) {
    Global& g = global();
    position = slide_toward(position, show ? SHOWN_POSITION : HIDDEN_POSITION, dt);
    visible = position.x <= DRAW_LIMIT_X;

    // Wear is clamped for the bar only, so 130 fills it but stays 130 in the global state.
    const float wear = WEAR_WIDTH * float(std::clamp(g.deep_dmg, 0, 100)) / 100.0f;
    wear_fill_->size.x = slide_toward(wear_fill_->size.x, wear, dt);
    // The glide ends on the value, so the label reads the wear itself once it settles.
    if (std::abs(wear - wear_fill_->size.x) < 0.01f) wear_fill_->size.x = wear;
    wear_fill_->visible = wear_fill_->size.x >= 1;
    // Read from the bar's width, not from deep_dmg, so the number runs along with the glide.
    wear_label_->text = "厨具损伤度 " + std::to_string(whole(100.0 * wear_fill_->size.x / WEAR_WIDTH)) + "%";

    sell_->visible = !g.shop_res_selling.empty();
    coins_->text = std::to_string(g.money);
    // What cannot be paid for (or needs nothing) looks it, but still answers a press.
    refresh_->dimmed = g.money < refresh_price;
    recover_->dimmed = g.money < recover_price || g.deep_dmg <= 0;
    levelup_->dimmed = g.money < levelup_price;
    sell_->dimmed = selling_value <= 0;
    for (ShopSlot* s : scp_slots_) s->dimmed = g.money < s->price;
    for (ShopSlot* s : res_slots_) s->dimmed = g.money < s->price;
}

}  // namespace ff
