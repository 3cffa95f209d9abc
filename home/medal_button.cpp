/*
 * Sets up a medal from its award record, hands its prize to the wardrobe, and turns presses into
 * digits of a buffer in Global that is checked against award_sequence. init needs id, award_name,
 * info and prize filled in first. A match flips the sfw flag, unlocks the hidden medal and has the
 * owner refresh, which runs init again on the panel's medals.
 */
#include "home/medal_button.hpp"

#include <algorithm>

#include "catalog/medals.hpp"
#include "catalog/outfits.hpp"
#include "core/global.hpp"
#include "engine/scene/sprite.hpp"
#include "home/medal_panel.hpp"
#include "shell/hover_hooks.hpp"

namespace ff {

MedalButton::MedalButton() {
    flat = true;
    size = {SIZE, SIZE};
    set_icon(std::string(medal_sheet_url));
    eng::Sprite* icon = icon_sprite();
    icon->hframes = medal_sheet_columns;
    icon->vframes = medal_sheet_rows;
    icon->size = {SIZE - 4, SIZE - 4};
    connect_handlers();
}

MedalButton::MedalButton(const MedalButton& o)
    : eng::Button(o), id(o.id), award_name(o.award_name), info(o.info), prize(o.prize), owner(o.owner) {
    // The handlers capture this, so a copy connects its own.
    connect_handlers();
}

void MedalButton::connect_handlers() {
    connect_hover(*this, connections_);
    connections_ += pressed.connect([this] { _on_pressed(); });
}

bool MedalButton::unlocked() const { return global().pass_record.has_award(award_name); }

void MedalButton::init() {
    if (id < 0) return;
    Global& g = global();
    icon_sprite()->frame = id;
    tip = "[" + award_name + "]\n" + info;  // the medal card's text
    if (unlocked()) {
        visible = true;
        disabled = false;
        // Saving hangs on grant_cloth's result, as init runs again on each refresh.
        if (g.grant_cloth(prize)) g.save();
    } else {
        // A locked medal stays visible but disabled; the hidden one isn't shown until it is won.
        visible = award_name != hidden_medal;
        disabled = true;
    }
    layout();
}

void MedalButton::_on_pressed() {
    Global& g = global();
    if (id < 0 || disabled || g.super_sfw) return;
    // The buffer is shared by the medals: id 11 adds "12", while the hidden medal adds the whole
    // sequence at once.
    g.password += award_name == hidden_medal ? g.award_sequence : std::to_string(id + 1);
    // With a sequence of 4 and a buffer of 6, 3 characters are dropped and 3 kept; an empty
    // sequence never matches and empties the buffer.
    if (g.award_sequence.empty() || g.password.find(g.award_sequence) == std::string::npos) {
        // Only a tail shorter than the sequence can still start a match.
        if (g.password.size() >= g.award_sequence.size())
            g.password.erase(0, g.password.size() - (g.award_sequence.size() ? g.award_sequence.size() - 1 : 0));
        return;
    }
    g.password.clear();
    g.play_sound("coin");
    g.sfw = !g.sfw;
    g.change_clothes.emit();
    g.pass_record.unlock_award(hidden_medal);
    auto owned = [&](const char* key) {
        return std::find(g.clothes_got.begin(), g.clothes_got.end(), key) != g.clothes_got.end();
    };
    if (owned("光溜溜") && owned("真空")) {
        if (Outfit* o = g.find_cloth("body", "光溜溜")) o->num = 1;
        if (Outfit* o = g.find_cloth("inner", "真空")) o->num = 1;
    }
    if (owner) owner->refresh();  // hands out the hidden medal's prize
}

void MedalButton::_on_mouse_entered() {
    if (id < 0 || !has_global()) return;
    global().show_award_info(tip, prize);
}

void MedalButton::_on_mouse_exited() {
    if (has_global()) global().hide_award_info();
}

}  // namespace ff
