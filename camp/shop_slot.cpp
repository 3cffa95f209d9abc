/*
 * Prices, draws and sells one ware. init turns a kind and a key into picture, price and enabled
 * state, and is also the way a slot is emptied, so the constructor ends with it and a new slot
 * starts dead. A press goes through _on_pressed, which reaches buy only from FIRST_CLICK. buy
 * changes the money and stock in Global, empties the slot and then has the page, if there is one,
 * renew its texts. The buy mark's visibility and state are changed together everywhere and must
 * stay in step.
 */
#include "camp/shop_slot.hpp"

#include <algorithm>
#include <array>

#include "camp/shop_page.hpp"
#include "catalog/collectibles.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/hover_panel.hpp"
#include "shell/palette.hpp"
#include "shell/refusal_shake.hpp"

namespace ff {

namespace {

constexpr std::array<int, 4> SCP_PRICES{2, 4, 8, 16};    // levels 0..3
constexpr std::array<int, 5> RES_PRICES{1, 1, 2, 3, 6};  // levels -1..3
constexpr eng::Vec2 BACKING_SIZE{68, 68};
constexpr float BACKING_TOP = 6;

}  // namespace

// The clamp matters for real goods: a level 4 badge reads the last entry and costs 16, the same as
// level 3.
int scp_price(int level) { return SCP_PRICES[size_t(std::clamp(level, 0, 3))]; }
// Levels start at -1, so the index is shifted by one: level -1 reads entry 0 (1 coin), level 3
// reads entry 4 (6 coins).
int res_price(int level) { return RES_PRICES[size_t(std::clamp(level, -1, 3) + 1)]; }
// Integer division rounds 3 down to 1, and a price of 1 would become 0 without the lower bound.
int halved_price(int price) { return std::max(1, price / 2); }

ShopSlot::ShopSlot(ShopPage* page) : page_(page) {
    name = "shop_slot";
    size = SIZE;
    fill = palette::PANEL;
    fill_hover = palette::CREAM;
    fill_pressed = palette::INNER_LINE;
    fill_disabled = palette::INNER_LINE;
    outline_width = 2;

    backing_ = make_child<eng::Shape>({
        .name = "backing",
        .kind = eng::Shape::Kind::RoundedRect,
        .position = {(SIZE.x - BACKING_SIZE.x) / 2, BACKING_TOP},
        .size = BACKING_SIZE,
        .radius = 10,
        .outline_width = 2,
    });

    icon_ = make_child<eng::Sprite>({
        .name = "icon",
        .position = {SIZE.x / 2, BACKING_TOP + BACKING_SIZE.y / 2},
        .size = {56, 56},
    });

    // The price: a small coin and the number beside it.
    price_label_ = make_child<eng::Label>({
        .name = "price",
        .font_size = 14,
        .position = {SIZE.x / 2 - 2, SIZE.y - 22},
        .size = {SIZE.x / 2, 20},
    });
    price_label_->make_child<eng::Sprite>({
        .name = "coin",
        .texture = "art/widgets/coin.svg",
        .position = {-10, 10},
        .size = {16, 16},
    });

    // The buy mark: a gold tag over the picture asking for the second press.
    auto* mark = make_child<eng::Node>();
    mark->name = "buy_mark";
    auto* tag = mark->make_child<eng::Shape>({
        .kind = eng::Shape::Kind::RoundedRect,
        .position = {4, BACKING_TOP + BACKING_SIZE.y - 30},
        .size = {SIZE.x - 8, 28},
        .radius = 8,
        .fill = palette::GOLD,
        .outline_width = 2,
    });
    mark->make_child<eng::Label>({
        .text = "确认购买",
        .font_size = 14,
        .position = tag->position,
        .size = tag->size,
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });
    mark->visible = false;
    buy_mark_ = mark;

    connections_ += pressed.connect([this] { _on_pressed(); });
    connections_ += mouse_entered.connect([this] { _on_mouse_entered(); });
    connections_ += mouse_exited.connect([this] { _on_mouse_exited(); });
    connections_ += focus_exited.connect([this] { _on_focus_exited(); });
    // Has to come last: init writes to the backing, icon, label and buy mark made above.
    init("", "");
}

// Resets the press state first, so a slot restocked between the two presses asks for both again.
// The key is looked up in the collectibles or the catalogue depending on slot_type, and a failed
// lookup ends in the same empty state as ("", "").
void ShopSlot::init(const std::string& slot_type, const std::string& key) {
    buy_mark_->visible = false;
    state = State::NORMAL;
    type = slot_type;
    id = key;
    const Collectible* scp = is_scp() ? global().find_scp(key) : nullptr;
    // For an ingredient, slot_type only has to be something other than "" and "scp"; the
    // catalogue's own category replaces it below.
    const Ingredient* res = !empty() && !is_scp() ? find_ingredient(key) : nullptr;
    // A collectible opens its card; an ingredient shows in the page's info panel instead.
    tip = scp ? collectible_card_text(scp) : "";
    if (!scp && !res) {
        // Nothing (or nothing the tables know) on offer: an empty, dead slot.
        type.clear();
        id.clear();
        price = 0;
        for (eng::Node* n :
             {static_cast<eng::Node*>(backing_), static_cast<eng::Node*>(icon_), static_cast<eng::Node*>(price_label_)})
            n->visible = false;
        disabled = true;
        return;
    }
    if (scp) {
        level = scp->level;
        icon_->texture = std::string(scp_sheet_url);
        icon_->hframes = scp_sheet_columns;
        icon_->vframes = scp_sheet_rows;
        // A collectible's id doubles as its frame in the shared icon sheet.
        icon_->frame = scp->id;
        price = scp_price(level);
    } else {
        type = res->category;
        level = res->level;
        icon_->texture = std::string(url_list(res->category));
        icon_->hframes = icon_sheet_columns;
        icon_->vframes = icon_sheet_rows;
        icon_->frame = res->index;
        price = res_price(level);
    }
    backing_->fill = level_color(level);
    // The discount is worked out when the slot is filled, not when it is paid. A level 2
    // collectible costs 8, or 4 if the bounty order is already held at this point.
    if (global().scp_count("赏金追捕令") > 0) price = halved_price(price);
    price_label_->text = std::to_string(price);
    for (eng::Node* n :
         {static_cast<eng::Node*>(backing_), static_cast<eng::Node*>(icon_), static_cast<eng::Node*>(price_label_)})
        n->visible = true;
    disabled = false;
    visible = true;
}

void ShopSlot::_on_pressed() {
    if (empty()) return;
    // Stands before the state check, so the money is tested at both presses; coins spent elsewhere
    // after the first press are noticed here.
    if (global().money < price) return refuse(*this, price_label_);
    if (state == State::NORMAL) {
        buy_mark_->visible = true;
        state = State::FIRST_CLICK;
        return;
    }
    buy();
}

// Assumes that _on_pressed has found the slot filled and the money sufficient; nothing is checked
// again here.
void ShopSlot::buy() {
    Global& g = global();
    buy_mark_->visible = false;
    state = State::NORMAL;
    g.play_sound("coin");
    g.money -= price;
    g.show_noti(global_position() + eng::Vec2{SIZE.x / 2, 0}, "-" + std::to_string(price), palette::GOLD);
    if (is_scp()) {
        g.get_scp(id);
        // Makes the page's next redraw free at once; text_init at the end then runs with the new
        // price already set.
        if (id == "送货员" && page_) page_->refresh_price = 0;
    } else {
        // operator[] creates the entry at 0 for an ingredient not yet in the stock.
        g.res_num[id] += 1;
    }
    if (Collectible* badge = g.find_scp("岚盏徽章"); badge && badge->num > 0) {
        const int s = badge->num;
        int coins = 0;
        // Tests whether adding 3 carries the count over a multiple of 5 or 50, using the count
        // before the increase. From 48, 3 + 3 reaches 5 and 48 + 3 reaches 50, so the purchase to
        // 51 pays 1 + 15 = 16 coins. From 5, neither test passes and nothing is paid.
        if (s % 5 + 3 >= 5) coins += 1;
        if (s % 50 + 3 >= 50) coins += 15;
        g.money += coins;
        if (coins > 0)
            g.show_noti(global_position() + eng::Vec2{SIZE.x / 2, 24}, "+" + std::to_string(coins), palette::GOLD);
        badge->num += 3;
        g.emit_renew_scp();
    }
    // Clears id and price, so it must follow every step that reads them. The ware can be bought
    // once; the slot stays empty until init fills it again.
    init("", "");
    if (page_) page_->text_init();
}

void ShopSlot::_on_mouse_entered() {
    if (empty()) return;
    Global& g = global();
    if (is_scp()) {
        g.show_scp_info(level_color(level), id);
    } else {
        // Stored before show_info is called, because the page takes the ingredient to show from
        // here and gets no argument.
        g.infoing = {type, id};
        if (page_) page_->show_info();
    }
}

// Does not ask what the slot holds: a purchase empties it under the mouse, and the collectible's
// card still has to close afterwards.
void ShopSlot::_on_mouse_exited() { global().hide_scp_info(); }

void ShopSlot::_on_focus_exited() {
    if (state != State::FIRST_CLICK) return;
    buy_mark_->visible = false;
    state = State::NORMAL;
}

}  // namespace ff
