/*
 * Builds one clue card and fills it from Global's item tables. The constructor lays out empty
 * children; the owner then sets type and id and calls init(), which looks the item up, derives the
 * price from its level and writes the picture, colours and texts. set_item_icon and clue_price
 * stand apart from the card, and the board's detail picture uses the former too.
 */
#include "home/clue_card.hpp"

#include "catalog/collectibles.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "home/home_panel.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
constexpr eng::Vec2 BACKING_SIZE{76, 76};
constexpr float BACKING_TOP = 26;
// Centred by hand: (126 - 80) / 2 = 23.
constexpr eng::Vec2 PRICE_POS{23, 134}, PRICE_SIZE{80, 26};
}  // namespace

// The tests climb, so the last line takes everything from level 3 up, and a level of 0 or -1 costs
// the same as level 1.
int clue_price(bool scp, int level) {
    if (level <= 1) return scp ? 25 : 20;
    if (level == 2) return scp ? 75 : 40;
    return scp ? 150 : 80;
}

// Any type other than "scp" is looked up as an ingredient. The grid is set along with the texture
// because one sprite may switch between the two sheets, and a frame number only makes sense with
// its own sheet's columns and rows. For an unknown key the icon is left as it was.
int set_item_icon(eng::Sprite& icon, const std::string& type, const std::string& key) {
    if (type == ClueCard::SCP) {
        const Collectible* c = find_collectible(global().scp_list, key);
        if (!c) return -2;
        icon.texture = std::string(scp_sheet_url);
        icon.hframes = scp_sheet_columns;
        icon.vframes = scp_sheet_rows;
        icon.frame = c->id;
        return c->level;
    }
    const Ingredient* r = global().find_res(key);
    if (!r) return -2;
    icon.texture = std::string(url_list(r->category));
    icon.hframes = icon_sheet_columns;
    icon.vframes = icon_sheet_rows;
    icon.frame = r->index;
    return r->level;
}

ClueCard::ClueCard() {
    name = "clue_card";
    size = SIZE;
    fill = palette::CREAM;
    fill_hover = eng::Color::rgb(0xFFFDF6);
    fill_pressed = palette::PANEL;
    outline_width = 2;
    radius = 6;

    make_child<eng::Sprite>({
        .name = "pin",
        .texture = "art/clues/pin.svg",
        .position = {SIZE.x / 2, 10},
        .size = {24, 24},
    });

    make_child<eng::Shape>({
        .name = "backing",
        .kind = eng::Shape::Kind::RoundedRect,
        .position = {(SIZE.x - BACKING_SIZE.x) / 2, BACKING_TOP},
        .size = BACKING_SIZE,
        .radius = 10,
        .outline_width = 2,
    });

    make_child<eng::Sprite>({
        // Not "icon": a button centres a child of that name.
        .name = "picture",
        .position = {SIZE.x / 2, BACKING_TOP + BACKING_SIZE.y / 2},
        .size = {64, 64},
    });

    make_child<eng::Label>({
        .name = "name",
        .font_size = 14,
        .position = {4, 106},
        .size = {SIZE.x - 8, 22},
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });

    add_price_box(*this, PRICE_POS, PRICE_SIZE);
}

// The children are looked up by name on each call and no pointers to them are stored, so the
// defaulted copy constructor has none to carry over from the template to a clone. Renaming a child
// means changing its accessor here.
eng::Shape* ClueCard::backing() const { return find_as<eng::Shape>("backing"); }
eng::Sprite* ClueCard::icon() const { return find_as<eng::Sprite>("picture"); }
eng::Label* ClueCard::name_label() const { return find_as<eng::Label>("name"); }
eng::Label* ClueCard::price_label() const { return find_as<eng::Label>("price_box/price"); }

void ClueCard::init() {
    const bool scp = type == SCP;
    const int level = set_item_icon(*icon(), type, id);
    if (level < -1) return;  // not in the tables: the card keeps what it showed
    cost = clue_price(scp, level);
    // Looked up again because set_item_icon returns only the level. An ingredient gives an empty
    // info, which also wipes the text of a collectible pinned on this card before.
    const Collectible* c = scp ? find_collectible(global().scp_list, id) : nullptr;
    info = c ? c->info : "";
    backing()->fill = scp ? scp_level_color(level) : level_color(level);
    name_label()->text = id;
    price_label()->text = std::to_string(cost);
}

}  // namespace ff
