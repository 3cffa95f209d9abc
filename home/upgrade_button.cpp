/*
 * Builds the button's picture, price box and caption once, then redraws them from two inputs.
 * set_node looks an id up in the upgrade table and stores its cost, tip and picture frame.
 * set_state turns the state string into the button's flags and its look, and set_node ends by
 * calling it so that a new cost reaches the price label.
 */
#include "home/upgrade_button.hpp"

#include "catalog/upgrades.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "home/home_panel.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
constexpr float ICON_SIZE = 68, ICON_Y = 42;
constexpr eng::Vec2 BOX_POS{8, 80}, BOX_SIZE{72, 24};
}  // namespace

UpgradeButton::UpgradeButton() {
    name = "upgrade_button";
    size = SIZE;
    fill = palette::PANEL;
    fill_hover = palette::CREAM;
    // Learned: a warm gold body that stays down.
    fill_pressed = eng::Color::rgb(0xF2D79A);
    outline_width = 2;
    toggle_mode = true;

    icon_ = make_child<eng::Sprite>({
        // Not "icon": a button centres a child of that name.
        .name = "picture",
        .texture = std::string(upgrade_sheet_url),
        .hframes = upgrade_sheet_columns,
        .vframes = upgrade_sheet_rows,
        .position = {SIZE.x / 2, ICON_Y},
        .size = {ICON_SIZE, ICON_SIZE},
    });

    // The box and the caption share one place, and set_state shows the price or a text there. Both
    // must exist before the set_state call below, which uses their pointers unchecked.
    price_box_ = add_price_box(*this, BOX_POS, BOX_SIZE);
    price_ = price_box_->find_as<eng::Label>("price");
    caption_ = make_child<eng::Label>({
        .name = "caption",
        .font_size = 14,
        .color = palette::CLAY,
        .position = BOX_POS,
        .size = BOX_SIZE,
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });

    connect_tip(*this, connections_);
    set_state(UNAVAILABLE);
}

void UpgradeButton::set_node(const std::string& id) {
    type = id;
    const UpgradeNode* n = find_upgrade(id);
    // An id missing from the table falls back to a cost of 100, an empty tip and frame 0.
    cost = n ? n->cost : DEFAULT_COST;
    tip = n ? n->info : "";
    icon_->frame = n ? n->icon : 0;
    set_state(state);
}

void UpgradeButton::set_state(const std::string& s) {
    state = s;
    const bool locked = s == LOCKED, unlocked = s == UNLOCKED;
    // A string other than the two named states counts as out of reach, so the button is disabled.
    disabled = !locked && !unlocked;
    set_pressed(unlocked, false);
    // Out of reach: faded and grey, as a disabled button's own picture would be.
    icon_->self_modulate = disabled ? eng::Color{0.8f, 0.8f, 0.8f, 0.5f} : eng::Color{};
    price_box_->visible = locked;
    price_->text = std::to_string(cost);
    caption_->text = locked ? "" : unlocked ? "已学习" : "未解锁";
    caption_->color = unlocked ? palette::CHARCOAL : palette::CLAY;
}

}  // namespace ff
