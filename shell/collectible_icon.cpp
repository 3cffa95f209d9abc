/*
 * Turns a collectible key into a picture, an outline, a count and a tip. init reads the record
 * from the global list, and look sorts it into one of three states that set the drawing and,
 * through card, the colour and key given to the hover panel. type has to be set before init, as
 * both the look and the count depend on it.
 */
#include "shell/collectible_icon.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/hover_panel.hpp"
#include "shell/palette.hpp"

namespace ff {

CollectibleIcon::CollectibleIcon() {
    size = {SIZE, SIZE};
    make_child<eng::Sprite>({
        .name = "picture",
        .texture = std::string(scp_sheet_url),
        .hframes = scp_sheet_columns,
        .vframes = scp_sheet_rows,
        .position = size / 2,
        .size = {PICTURE_SIZE, PICTURE_SIZE},
        .outline_size = 2,
    });
    make_child<eng::Label>({
        .name = "count",
        .font_size = 14,
        .color = palette::CREAM,
        .outline = 2,
        .size = size - eng::Vec2{2, 0},
        .align = eng::HAlign::Right,
        .valign = eng::VAlign::Bottom,
    });
    connect_hover(*this, connections_);
}

// Written by hand so that connections_ is not copied: the new icon hooks its own hover signals. A
// new data member has to be added to this list or clones will lose it.
CollectibleIcon::CollectibleIcon(const CollectibleIcon& o)
    : eng::Control(o),
      type(o.type),
      id_name(o.id_name),
      id(o.id),
      level(o.level),
      num(o.num),
      outline_color(o.outline_color),
      brightness(o.brightness) {
    connect_hover(*this, connections_);
}

// Children are found by name instead of through stored pointers, so a clone reaches its own
// picture and not the source's.
eng::Sprite* CollectibleIcon::picture() const { return find_as<eng::Sprite>("picture"); }
eng::Label* CollectibleIcon::count_label() const { return find_as<eng::Label>("count"); }

// Only "record" icons can be other than Known. Locked is tested first, so it wins even for a key
// that is in scp_got.
CollectibleIcon::Look CollectibleIcon::look() const {
    if (type != "record") return Look::Known;
    const Global& g = global();
    const Collectible* c = find_collectible(g.scp_list, id_name);
    if (c && c->locked) return Look::Locked;
    const auto& got = g.pass_record.scp_got;
    return std::find(got.begin(), got.end(), id_name) == got.end() ? Look::Unseen : Look::Known;
}

void CollectibleIcon::init(const std::string& key) {
    id_name = key;
    const Collectible* c = find_collectible(global().scp_list, key);
    if (!c) {
        hide();
        return;
    }
    level = c->level;
    num = c->num;
    id = c->id;
    eng::Sprite* pic = picture();
    pic->frame = id;
    // A single item shows no number; the count appears from 2 up.
    count_label()->text = num > 1 && type == "normal" ? std::to_string(num) : "";
    switch (look()) {
        case Look::Locked:
            outline_color = eng::Color::hex(GREY_OUTLINE);
            brightness = -1.0f;
            break;
        case Look::Unseen:
            outline_color = eng::Color::hex(GREY_OUTLINE);
            brightness = -0.6f;
            break;
        case Look::Known:
            outline_color = scp_level_color(level);
            brightness = 0;
            break;
    }
    pic->outline_color = outline_color;
    // Locked gives 0, which is black, Unseen gives 0.4 and Known gives 1, the picture unchanged.
    float b = 1 + brightness;
    pic->tint = {b, b, b};
    // card has an empty key for an unseen item, so the tip is then built from null instead of the
    // record.
    tip = collectible_card_text(card().key.empty() ? nullptr : c);
    // Undoes the hidden state that a clone takes from a hidden template, or that an earlier
    // unknown key left.
    show();
}

CollectibleIcon::Card CollectibleIcon::card() const {
    switch (look()) {
        case Look::Locked: return {{0, 0, 0}, id_name};
        case Look::Unseen: return {eng::Color::hex(GREY_OUTLINE), ""};
        case Look::Known: break;
    }
    return {scp_level_color(level), id_name};
}

void CollectibleIcon::_on_mouse_entered() {
    if (!has_global()) return;
    // Worked out at hover time, so a lock or find since init is reflected in the panel.
    const Card c = card();
    global().show_scp_info(c.color, c.key);
}

void CollectibleIcon::_on_mouse_exited() {
    if (has_global()) global().hide_scp_info();
}

}  // namespace ff
