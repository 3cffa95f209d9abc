/*
 * Builds the wardrobe page once and refills its outfit grid from Global's cloth_list. A tab press
 * goes through change_type to refresh, and the change_clothes signal calls refresh directly, so
 * both paths redraw the tabs, grid, cover and worn text from the current state. process slides the
 * page and the illustration according to show, and derives visible from the page's position. The
 * grid's child 0 is a hidden template that has to survive each refill, since the listed outfits
 * are cloned from it.
 */
#include "home/wardrobe.hpp"

#include <algorithm>

#include "camp/kitchen_page.hpp"
#include "catalog/outfits.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/sprite.hpp"
#include "home/character_illustration.hpp"
#include "home/outfit_button.hpp"
#include "shell/palette.hpp"
#include "shell/slide.hpp"

namespace ff {

namespace {

constexpr float PAD = 16;
constexpr float INNER = Wardrobe::SIZE.x - 2 * PAD;
constexpr float TABS_Y = 60, TAB_H = 52;
constexpr float GRID_Y = 128;
// Spreads the width left over by five cells across the four gaps between them, so the last column
// ends at the right padding. INNER is 395 - 32 = 363.
constexpr float CELL_GAP = (INNER - Wardrobe::COLUMNS * OutfitButton::CELL) / (Wardrobe::COLUMNS - 1);
constexpr float ROW = OutfitButton::CELL + 8;
constexpr float WORN_Y = 440;

struct SlotTab {
    const char* slot;
    const char* caption;
    int icon;  // a typical outfit of the slot, from its sheet
};
// The order here is also the index into tabs_, so build() and tab() must walk the same table, and
// its length must match that array.
constexpr std::array<SlotTab, 4> SLOT_TABS{{
    {"body", "服装", 2},
    {"head", "头饰", 2},
    {"legs", "鞋袜", 2},
    {"inner", "内搭", 1},
}};

constexpr const char* TOWEL = "光溜溜";

}  // namespace

Wardrobe::Wardrobe() {
    eng::focus_navigator().add_page(
        *this, [this] { return show; },
        [this]() -> eng::Control* {
            // The first outfit in the grid (its template stays hidden).
            for (auto& c : grid_->children())
                if (auto* b = dynamic_cast<eng::Control*>(c.get()); b && b->visible) return b;
            // Reached when no outfit of the slot is listed, so the page has no widget to focus
            // first.
            return nullptr;
        });
    name = "wardrobe";
    position = HIDDEN_POSITION;
    size = SIZE;
    visible = false;
    // Has to come before the signal connection and refresh(), which use the grid, cover and label
    // without null checks.
    build();
    Global& g = global();
    auto it = g.player_wearing.find("body");
    // Decided once, when the page is constructed; a later change of clothes refreshes the page but
    // leaves this flag as it was.
    no_cloth = g.in_game && it != g.player_wearing.end() && it->second == TOWEL;
    connections_ += g.change_clothes.connect([this] { refresh(); });
    refresh();
}

Wardrobe::~Wardrobe() = default;

void Wardrobe::build() {
    // Behind the page, so the page's own widgets are never under her.
    illustration_ = make_child<CharacterIllustration>();
    illustration_->position = ILLUSTRATION_HIDDEN;
    illustration_->scale = {ILLUSTRATION_SCALE, ILLUSTRATION_SCALE};

    auto* bg = make_child<eng::Panel>({.name = "background", .size = SIZE, .mouse_filter = eng::MouseFilter::Pass});

    bg->make_child<eng::Label>({
        .name = "title",
        .text = "衣柜",
        .font_size = 24,
        .position = {PAD, 12},
        .size = {120, 36},
        .valign = eng::VAlign::Center,
    });

    exit_ = bg->make_child<eng::Button>();
    exit_->name = "exit";
    exit_->position = {PAD + INNER - 88, 12};
    exit_->size = {88, 36};
    exit_->set_text("离开");
    exit_->fill = palette::EMBER;
    connections_ += exit_->pressed.connect([this] { exit_pressed.emit(); });

    // Four tabs with three gaps of 8 fill the inner width: (363 - 24) / 4 = 84.75 each.
    const float tab_w = (INNER - 3 * 8) / 4;
    for (size_t i = 0; i < SLOT_TABS.size(); ++i) {
        const SlotTab& t = SLOT_TABS[i];
        auto* b = bg->make_child<eng::Button>();
        b->name = std::string("tab_") + t.slot;
        b->position = {PAD + float(i) * (tab_w + 8), TABS_Y};
        b->size = {tab_w, TAB_H};
        b->fill = palette::TEAL;
        b->set_icon(std::string(cloth_url_list(t.slot)));
        eng::Sprite* icon = b->icon_sprite();
        icon->size = {36, 36};
        icon->hframes = icon->vframes = 6;
        icon->frame = t.icon;
        b->set_text(t.caption);
        const std::string slot = t.slot;
        connections_ += b->pressed.connect([this, slot] { change_type(slot); });
        tabs_[i] = b;
    }

    grid_ = bg->make_child<eng::Node>();
    grid_->name = "grid";
    grid_->position = {PAD, GRID_Y};
    // The template stays at index 0: refresh() clones it and clears from index 1, and outfit()
    // starts its search at 1.
    grid_->make_child<OutfitButton>()->visible = false;

    bg->make_child<eng::Label>({
        .name = "worn_caption",
        .text = "正在穿着",
        .font_size = 14,
        .color = palette::CLAY,
        .position = {PAD, WORN_Y},
        .size = {INNER, 20},
    });
    worn_ = eng::add_label(*bg, "worn", 14, {PAD, WORN_Y + 24}, {INNER, SIZE.y - WORN_Y - 24 - PAD});
    worn_->autowrap = true;

    // Covers the page from y 120 down to its lower edge (120 + 488 = 608). The tabs end at 112, so
    // the other slots can still be opened while the body grid is covered.
    cover_ = make_disabled_cover(*bg, {SIZE.x, SIZE.y - GRID_Y + 8});
    cover_->position = {0, GRID_Y - 8};
    if (auto* why = cover_->find_as<eng::Label>("text")) why->text = "身上只裹着一条浴巾……\n这次外勤是换不了衣服了";
}

eng::Button* Wardrobe::tab(const std::string& slot) const {
    for (size_t i = 0; i < SLOT_TABS.size(); ++i)
        if (slot == SLOT_TABS[i].slot) return tabs_[i];
    return nullptr;
}

// The cast relies on the grid holding nothing but OutfitButtons. Don't keep the result across a
// refresh(), which replaces the listed buttons.
OutfitButton* Wardrobe::outfit(const std::string& key) const {
    for (size_t i = 1; i < grid_->child_count(); ++i) {
        auto* b = static_cast<OutfitButton*>(grid_->child(i));
        if (b->key == key) return b;
    }
    return nullptr;
}

void Wardrobe::change_type(const std::string& slot) {
    // An unknown slot is ignored, so the page keeps showing the slot it had.
    if (!tab(slot)) return;
    type = slot;
    refresh();
}

void Wardrobe::refresh() {
    Global& g = global();
    for (const SlotTab& t : SLOT_TABS) tab(t.slot)->modulate.a = type == t.slot ? 1.f : 0.5f;

    grid_->clear_children(1);
    cover_->visible = no_cloth && type == "body";

    const auto* tmpl = static_cast<const OutfitButton*>(grid_->child(0));
    int n = 0;
    for (const Outfit& o : g.cloth_list) {
        if (o.slot != type) continue;
        if (o.hidden && g.super_sfw) continue;
        // A hidden outfit with a count of 0 is left out, while an ordinary one with 0 still gets
        // its cell.
        if (o.num == 0 && o.hidden) continue;
        auto b = tmpl->clone_as<OutfitButton>();
        b->visible = true;
        // n counts listed outfits, so skipped ones leave no holes: n = 7 lands in column 2 of row
        // 1.
        b->position = {float(n % COLUMNS) * (OutfitButton::CELL + CELL_GAP), float(n / COLUMNS) * ROW};
        b->setup(o.slot, o.key);
        grid_->add_child(std::move(b));
        ++n;
    }

    auto it = g.player_wearing.find(type);
    // The worn text stays empty both when nothing is worn in the slot and when the worn key is not
    // found among the outfits.
    const Outfit* worn = it == g.player_wearing.end() ? nullptr : g.find_cloth(type, it->second);
    worn_->text = worn ? "[" + worn->key + "]\n" + worn->info : "";
}

void Wardrobe::process(double dt) {
    position = slide_toward(position, show ? SHOWN_POSITION : HIDDEN_POSITION, dt);
    // Tied to the position and not to show, so a closing page stays drawn until it has slid past x
    // 1150. This must also run while the page is invisible, because it is what makes an opened
    // page visible again.
    visible = position.x <= DRAW_LIMIT_X;
    illustration_->position =
        slide_toward(illustration_->position, show ? ILLUSTRATION_SHOWN : ILLUSTRATION_HIDDEN, dt);
}

}  // namespace ff
