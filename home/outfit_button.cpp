/*
 * Shows one outfit's picture, availability and worn mark from Global, and asks Global to wear it
 * when pressed. The constructor makes the two child sprites and connects the events; setup must
 * then fill in slot and key, which the press handler passes on. A later change in Global shows
 * only when setup runs again.
 */
#include "home/outfit_button.hpp"

#include "catalog/outfits.hpp"
#include "core/global.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
constexpr float ICON = 60;
constexpr int SHEET_COLUMNS = 6;  // the slot sheets are 6 x 6 cells
}  // namespace

OutfitButton::OutfitButton() {
    name = "outfit";
    size = {CELL, CELL};
    fill = palette::PANEL;
    fill_disabled = eng::Color::rgb(0xC9BFAF);

    make_child<eng::Sprite>({
        .name = "picture",
        .hframes = SHEET_COLUMNS,
        .vframes = SHEET_COLUMNS,
        .position = size / 2,
        .size = {ICON, ICON},
    });

    make_child<eng::Sprite>({
        .name = "mark",
        .texture = "art/kitchen/mark.svg",
        .position = {CELL - 10, 10},
        .size = {26, 26},
        .visible = false,
    });
    connect_events();
}

// The handlers capture this, so a copy needs connections of its own.
OutfitButton::OutfitButton(const OutfitButton& o) : eng::Button(o), slot(o.slot), key(o.key) { connect_events(); }

void OutfitButton::connect_events() {
    connections_ += pressed.connect([this] { _on_pressed(); });
    connect_tip(*this, connections_);
}

// Looked up by name, so there is no stored pointer that a copy could take from the original.
eng::Sprite* OutfitButton::icon() const { return find_as<eng::Sprite>("picture"); }
eng::Node* OutfitButton::mark() const { return find("mark"); }

void OutfitButton::setup(const std::string& s, const std::string& k) {
    slot = s;
    key = k;
    name = k;
    Global& g = global();
    const Outfit* o = g.find_cloth(slot, key);
    // Available means a count of at least 1. An outfit that isn't found is treated like a count of
    // 0, disabled and faded, and gets frame 0 and no text after its key.
    const bool available = o && o->num >= 1;
    disabled = !available;
    eng::Sprite* pic = icon();
    pic->texture = std::string(cloth_url_list(slot));
    pic->frame = o ? o->index : 0;
    pic->self_modulate.a = available ? 1.f : 0.5f;
    auto it = g.player_wearing.find(slot);
    mark()->visible = it != g.player_wearing.end() && it->second == key;
    tip = "[" + key + "]\n" + (o ? o->info : std::string());
}

void OutfitButton::_on_pressed() {
    Global& g = global();
    g.play_sound("click");
    g.hide_tip_info();
    // The wardrobe rebuilds its grid on change_clothes: this button is gone after it.
    g.emit_change_clothes(slot, key);
}

}  // namespace ff
