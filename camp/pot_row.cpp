#include "camp/pot_row.hpp"

#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

namespace {

constexpr float slot_w = 100;

// One pot place: a rounded cell, and the ingredient in it when there is one.
std::unique_ptr<eng::Node> make_template() {
    auto slot = std::make_unique<eng::Control>();
    slot->name = "slot";
    slot->size = {90, 90};
    slot->visible = false;
    auto* cell = slot->make_child<eng::Shape>();
    cell->name = "cell";
    cell->kind = eng::Shape::Kind::RoundedRect;
    cell->size = {90, 90};
    cell->radius = 12;
    cell->fill = eng::Color::rgb(0xF6EEDF);
    cell->outline_width = 3;
    auto* icon = slot->make_child<eng::Sprite>();
    icon->name = "icon";
    icon->position = {45, 45};
    icon->size = {72, 72};
    icon->hframes = icon_sheet_columns;
    icon->vframes = icon_sheet_rows;
    return slot;
}

}  // namespace

PotRow::PotRow() {
    name = "pot_row";
    size = {10 + slot_w * 3, 110};
    auto* bg = make_child<eng::Shape>();
    bg->name = "background";
    bg->kind = eng::Shape::Kind::RoundedRect;
    bg->fill = eng::Color::rgb(0xE2D3BC);
    bg->outline_width = 3;
    slots = make_child<eng::Node>();
    slots->name = "slots";
    slots->add_child(make_template());
    cook_button = make_child<eng::Button>();
    cook_button->name = "cook";
    cook_button->size = {120, 48};
    cook_button->set_text("烹饪");
    conns_ += cook_button->pressed.connect([this] { cook_pressed.emit(); });
    conns_ += global().choose_res.connect([this] { refresh(); });
    refresh();
}

void PotRow::refresh() {
    auto& g = global();
    size.x = 10 + slot_w * static_cast<float>(g.cook_size);
    if (auto* bg = find_as<eng::Shape>("background")) bg->size = size;
    cook_button->position = {size.x + 16, (size.y - cook_button->size.y) / 2};
    cook_button->disabled = g.cur_dish.empty();
    slots->clear_children(1);
    for (int i = 0; i < g.cook_size; ++i) {
        auto slot = slots->child(0)->clone();
        slot->visible = true;
        slot->position = {10 + slot_w * static_cast<float>(i), 10};
        auto* icon = slot->find_as<eng::Sprite>("icon");
        if (static_cast<size_t>(i) < g.res_cooking.size()) {
            const ResRef& r = g.res_cooking[static_cast<size_t>(i)];
            const Ingredient* ing = find_ingredient(r);
            icon->texture = ing ? std::string(url_list(ing->category)) : "";
            icon->frame = ing ? ing->index : 0;
            slot->name = "slot_" + r.id;
        } else {
            icon->texture.clear();
        }
        slots->add_child(std::move(slot));
    }
}

}  // namespace ff
