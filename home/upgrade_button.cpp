#include "home/upgrade_button.hpp"

#include "catalog/upgrades.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "home/home_panel.hpp"
#include "shell/hover_hooks.hpp"

namespace ff {

namespace {
constexpr float ICON_SIZE = 68, ICON_Y = 42;
constexpr eng::Vec2 BOX_POS{8, 80}, BOX_SIZE{72, 24};
const eng::Color CREAM = eng::Color::rgb(0xF6EEDF);
const eng::Color CLAY = eng::Color::rgb(0x8C5A3C);
const eng::Color CHARCOAL = eng::Color::rgb(0x3B2F2A);
}  // namespace

UpgradeButton::UpgradeButton() {
    name = "upgrade_button";
    size = SIZE;
    fill = CREAM;
    fill_hover = eng::Color::rgb(0xFFF7E8);
    // Learned: a warm gold body that stays down.
    fill_pressed = eng::Color::rgb(0xF2D79A);
    outline_width = 2;
    toggle_mode = true;

    icon_ = make_child<eng::Sprite>();
    // Not "icon": a button centres a child of that name.
    icon_->name = "picture";
    icon_->texture = std::string(upgrade_sheet_url);
    icon_->hframes = upgrade_sheet_columns;
    icon_->vframes = upgrade_sheet_rows;
    icon_->size = {ICON_SIZE, ICON_SIZE};
    icon_->position = {SIZE.x / 2, ICON_Y};

    price_box_ = add_price_box(*this, BOX_POS, BOX_SIZE);
    price_ = price_box_->find_as<eng::Label>("price");
    caption_ = eng::add_label(*this, "caption", 14, BOX_POS, BOX_SIZE);
    caption_->align = eng::HAlign::Center;
    caption_->valign = eng::VAlign::Center;
    caption_->color = CLAY;

    connect_tip(*this, connections_);
    set_state(UNAVAILABLE);
}

void UpgradeButton::set_node(const std::string& id) {
    type = id;
    const UpgradeNode* n = find_upgrade(id);
    cost = n ? n->cost : DEFAULT_COST;
    tip = n ? n->info : "";
    icon_->frame = n ? n->icon : 0;
    set_state(state);
}

void UpgradeButton::set_state(const std::string& s) {
    state = s;
    const bool locked = s == LOCKED, unlocked = s == UNLOCKED;
    disabled = !locked && !unlocked;
    set_pressed(unlocked, false);
    // Out of reach: faded and grey, as a disabled button's own picture would be.
    icon_->self_modulate = disabled ? eng::Color{0.8f, 0.8f, 0.8f, 0.5f} : eng::Color{};
    price_box_->visible = locked;
    price_->text = std::to_string(cost);
    caption_->text = locked ? "" : unlocked ? "已学习" : "未解锁";
    caption_->color = unlocked ? CHARCOAL : CLAY;
}

}  // namespace ff
