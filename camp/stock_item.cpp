/*
 * Shows one ingredient of the stock and reports hovering and pressing to the list around it. A
 * StockList clones its template and calls init with a key, which fills in the ingredient's data,
 * picture and count. The event handlers write to Global first and then call the list's hook, which
 * relies on that value. The selection itself lives in Global, and process brings the button into
 * line with it on each call.
 */
#include "camp/stock_item.hpp"

#include "camp/stock_list.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"

namespace ff {

std::string stock_count_text(int n) { return n > 999 ? "999+" : std::to_string(n); }

StockItem::StockItem() {
    name = "stock_item";
    size = SIZE;
    build();
    connect_events();
}

// picture_, count_ and connections_ are not taken over from the source: the pointers start null
// instead of pointing at the source's children, and the handlers are connected anew because they
// capture this.
StockItem::StockItem(const StockItem& o) : eng::Button(o), id(o.id), type(o.type), level(o.level) {
    // The parts are copied after this constructor; they are found on first use.
    connect_events();
}

void StockItem::build() {
    fill = palette::PANEL;
    fill_hover = palette::CREAM;
    fill_pressed = eng::Color::rgb(0xCFE8E4);
    toggle_mode = true;  // stays down while it is the selection
    make_child<eng::Sprite>({
        .name = "picture",
        .hframes = icon_sheet_columns,
        .vframes = icon_sheet_rows,
        .position = SIZE / 2,
        .size = {56, 56},
        .outline_size = 3,
    });
    make_child<eng::Label>({
        .name = "count",
        .font_size = 14,
        .color = palette::CREAM,
        .outline = 2,
        .position = {4, SIZE.y - 24},
        .size = {SIZE.x - 10, 20},
        .align = eng::HAlign::Right,
    });
    find_parts();
}

// The names must match those given in build; they are the only link between a cloned item and its
// parts.
void StockItem::find_parts() {
    picture_ = find_as<eng::Sprite>("picture");
    count_ = find_as<eng::Label>("count");
}

void StockItem::connect_events() {
    connections_ += mouse_entered.connect([this] { _on_mouse_entered(); });
    connections_ += pressed.connect([this] { _on_pressed(); });
}

// Walks up the parents because the item sits in the grid, not directly in the list. Null outside a
// list, which both handlers allow for.
StockList* StockItem::list() const {
    for (eng::Node* p = parent(); p; p = p->parent())
        if (auto* l = dynamic_cast<StockList*>(p)) return l;
    return nullptr;
}

// Can be called again with another key, as the list does when it reorders. An unknown key leaves
// the item as it was.
void StockItem::init(const std::string& key) {
    if (key.empty()) return;
    if (!picture_) find_parts();
    const Ingredient* ing = find_ingredient(key);
    if (!ing) return;
    id = key;
    name = key;  // items are told apart by their ingredient, not the template's name
    type = ing->category;
    level = ing->level;
    picture_->texture = std::string(url_list(ing->category));
    picture_->frame = ing->index;
    const int available = available_count(key);
    // With 2 in stock and both in the pot nothing is available, and the item removes itself; the
    // list counts on this to drop ingredients that ran out.
    if (available < 1) {
        free();
        return;
    }
    // A single unit shows no number.
    count_->text = available > 1 ? stock_count_text(available) : "";
    picture_->outline_color = level_color(level);
    visible = true;
}

void StockItem::_on_mouse_entered() {
    global().infoing = {type, id};
    if (StockList* l = list(); l && l->show_info) l->show_info();
}

void StockItem::_on_pressed() {
    global().shop_res_selling = id;
    if (StockList* l = list(); l && l->selling_check) l->selling_check();
}

void StockItem::process(double dt) {
    // The id check keeps the template, which has no key, from matching an empty selection.
    const bool selected = !id.empty() && global().shop_res_selling == id;
    // A press toggles the button by itself, so pressing the selected item again would release it;
    // this puts it back while Global still names it.
    if (button_pressed != selected) set_pressed(selected, false);
    // The selection reads at a glance: a teal ring, as focus does everywhere.
    outline_color = eng::Color::rgb(selected ? 0x2F8C8C : 0x3B2F2A);
    outline_width = selected ? 4.0f : 3.0f;
    eng::Button::process(dt);
}

}  // namespace ff
