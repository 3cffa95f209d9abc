/*
 * Draws the pot as a row of equal slots with the cook button to its right. The constructor builds
 * the fixed parts once; refresh() then remakes the slots from the global pot state, at
 * construction and again on each choose_res. A press on the button is only passed on as
 * cook_pressed.
 */
#include "camp/pot_row.hpp"

#include <algorithm>

#include "camp/ingredient_button.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/shape.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

constexpr float slot_w = 100;

// One pot place: an ingredient button that takes its ingredient out when clicked.
std::unique_ptr<eng::Node> make_template() {
    auto slot = std::make_unique<IngredientButton>("cook");
    slot->name = "slot";
    slot->visible = false;
    return slot;
}

}  // namespace

PotRow::PotRow() {
    name = "pot_row";
    size = {10 + slot_w * 3, 110};
    make_child<eng::Shape>({
        .name = "background",
        .kind = eng::Shape::Kind::RoundedRect,
        .fill = palette::INNER_LINE,
        .outline_width = 3,
    });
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
    // At least 1, so a pot size of 0 does not divide by zero below.
    const float n = static_cast<float>(std::max(g.cook_size, 1));
    // Up to 5 places keep the full 100; 8 places get 530 / 8 = 66.25 each, which makes the row
    // exactly 540 wide.
    const float pitch = std::min(slot_w, (MAX_WIDTH - 10) / n);
    size.x = 10 + pitch * static_cast<float>(g.cook_size);
    if (auto* bg = find_as<eng::Shape>("background")) bg->size = size;
    cook_button->position = {size.x + 16, (size.y - cook_button->size.y) / 2};
    cook_button->disabled = g.cur_dish.empty();
    // Child 0 is the template cloned below, so the clearing starts after it.
    slots->clear_children(1);
    for (int i = 0; i < g.cook_size; ++i) {
        auto slot = slots->child(0)->clone();
        slot->visible = true;
        // A shrunken slot moves down by half the height it lost, so it stays centred in the row:
        // at pitch 66.25 its top is at 26.875.
        slot->position = {10 + pitch * static_cast<float>(i), 10 + (slot_w - pitch) / 2};
        slot->scale = {pitch / slot_w, pitch / slot_w};
        auto* button = static_cast<IngredientButton*>(slot.get());
        if (static_cast<size_t>(i) < g.res_cooking.size()) {
            const ResRef& r = g.res_cooking[static_cast<size_t>(i)];
            button->set_ingredient(r.type, r.id);
            slot->name = "slot_" + r.id;
        }
        button->init();
        slots->add_child(std::move(slot));
    }
}

}  // namespace ff
