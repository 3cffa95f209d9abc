/*
 * Builds a small tile from a rounded base, one cell of the collectible sheet and a stack number,
 * and keeps that number in step with Global. init() ties the tile to a key and has to come first;
 * refresh() then looks the key up again at each call and rewrites the label when the count has
 * moved.
 */
#include "battle/scp_icon.hpp"

#include "core/global.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"

namespace ff {

ScpIcon::ScpIcon() {
    name = "scp_icon";
    make_child<eng::Shape>({
        .name = "base",
        .kind = eng::Shape::Kind::RoundedRect,
        .size = {48, 48},
        .radius = 10,
        .fill = palette::PANEL.with_alpha(0.85f),
        .outline_width = 2,
    });
    picture = make_child<eng::Sprite>({
        .name = "picture",
        .texture = std::string(scp_sheet_url),
        .hframes = scp_sheet_columns,
        .vframes = scp_sheet_rows,
        .position = {24, 24},
        .size = {44, 44},
    });
    count = make_child<eng::Label>({
        .name = "count",
        .font_size = 14,
        .color = palette::CREAM,
        .outline = 2,
        .position = {26, 30},
        .size = {24, 18},
        .align = eng::HAlign::Right,
    });
}

// Children are copied by clone(); the part pointers are found again by name.
ScpIcon::ScpIcon(const ScpIcon& o) : eng::Node(o), key(o.key) {}

void ScpIcon::init(const std::string& scp_key) {
    key = scp_key;
    // In a clone both pointers start null, as the copy constructor hands on just the key; until
    // this has run, refresh() returns early there.
    if (!picture) picture = find_as<eng::Sprite>("picture");
    if (!count) count = find_as<eng::Label>("count");
    const Collectible* c = find_collectible(global().scp_list, key);
    if (!c || !picture || !count) return;
    // The collectible's id is also its cell in the sheet, so ids and sheet order must stay in
    // step.
    picture->frame = c->id;
    if (auto* base = find_as<eng::Shape>("base")) base->outline_color = scp_level_color(c->level);
    shown_num_ = c->num;
    count->text = std::to_string(c->num);
}

void ScpIcon::refresh() {
    const Collectible* c = find_collectible(global().scp_list, key);
    if (!c || !count || c->num == shown_num_) return;
    shown_num_ = c->num;
    count->text = std::to_string(c->num);
}

}  // namespace ff
