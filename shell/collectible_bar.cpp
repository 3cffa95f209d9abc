/*
 * Keeps a row of icons in step with the held collectibles and slides the box between a closed and
 * an open shape. renew rebuilds the row from the global list when renew_scp fires, cloning a
 * hidden template that stays as the list's first child. Hover signals from the bar, the scroll
 * area and the icons lead to update_open, which sets open; process then eases size, position and
 * opacity toward the state open asks for.
 */
#include "shell/collectible_bar.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "engine/input/pointer.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/collectible_icon.hpp"
#include "shell/palette.hpp"
#include "shell/slide.hpp"

namespace ff {

// The header only forward-declares CollectibleIcon and writes its size as 56, so this stops the
// build if the two drift apart.
static_assert(CollectibleBar::ICON_PITCH == CollectibleIcon::SIZE + CollectibleBar::ICON_GAP);

CollectibleBar::CollectibleBar() {
    name = "collectible_bar";
    size = CLOSED_SIZE;
    position = {CLOSED_X, 0};
    make_child<eng::Sprite>({
        .name = "coin",
        .texture = "art/widgets/coin.svg",
        .position = {12, 14},
        .size = {24, 24},
        .centered = false,
    });
    title_ = make_child<eng::Label>({
        .name = "title",
        .font_size = 18,
        .position = {40, 12},
        .size = {48, 28},
        .valign = eng::VAlign::Center,
    });
    held_ = make_child<eng::Label>({
        .name = "held",
        .font_size = 14,
        .color = palette::CLAY,
        .position = {12, 48},
        .size = {72, 24},
    });

    area_ = make_child<eng::ScrollContainer>();
    area_->name = "area";
    area_->scroll_vertical = false;
    area_->scroll_horizontal = true;
    area_->position = {92, (OPEN_SIZE.y - OPEN_AREA.y) / 2};
    area_->size = CLOSED_AREA;
    // Starts transparent to match the closed state; process fades it in when the bar opens.
    area_->modulate.a = 0;
    area_->wheel_step = ICON_PITCH;
    auto* content = area_->make_child<eng::Control>();
    content->name = "list";
    content->mouse_filter = eng::MouseFilter::Pass;
    auto* tmpl = content->make_child<CollectibleIcon>();
    tmpl->name = "template";
    tmpl->hide();

    more_ = make_child<eng::Label>({
        .name = "more",
        .font_size = 14,
        .color = palette::CLAY,
        .position = {area_->position.x + OPEN_AREA.x, area_->position.y},
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });
    // Takes what the open bar has left beside the row: 92 + 376 = 468, which leaves 42 of 510.
    more_->size = {OPEN_SIZE.x - more_->position.x, OPEN_AREA.y};

    watch_hover(*this, connections_);
    watch_hover(*area_, connections_);
    if (has_global()) connections_ += global().renew_scp.connect([this] { renew(); });
    renew();
}

eng::Control* CollectibleBar::list() const { return static_cast<eng::Control*>(area_->content()); }

std::vector<CollectibleIcon*> CollectibleBar::icons() const {
    std::vector<CollectibleIcon*> out;
    const auto& kids = list()->children();
    // Starts at 1 because child 0 is the template.
    for (size_t i = 1; i < kids.size(); ++i) out.push_back(static_cast<CollectibleIcon*>(kids[i].get()));
    return out;
}

void CollectibleBar::watch_hover(eng::Control& c, eng::Connections& into) {
    into += c.mouse_entered.connect([this] { update_open(); });
    into += c.mouse_exited.connect([this] { update_open(); });
}

// Looks up from the hovered control instead of trusting which signal came, so moving from the bar
// onto an icon does not count as leaving. Outside a tree, or with nothing hovered, n ends null and
// open becomes false.
void CollectibleBar::update_open() {
    const eng::SceneTree* t = tree();
    const eng::Node* n = t ? t->hovered_control() : nullptr;
    while (n && n != this) n = n->parent();
    open = n == this;
}

void CollectibleBar::renew() {
    // Icon connections are kept apart from the bar's own so that they can be dropped here, before
    // the icons they listen to are cleared.
    icon_connections_ = {};
    list()->clear_children(1);
    if (!has_global()) return;
    float x = 0;
    int held = 0;
    for (const Collectible& c : global().scp_list) {
        if (c.num <= 0) continue;
        auto icon = list()->child(0)->clone_as<CollectibleIcon>();
        icon->name = c.key;
        // Must be set before init, which reads type to choose the look and whether to write a
        // count.
        icon->type = "normal";
        icon->position = {x, (OPEN_AREA.y - CollectibleIcon::SIZE) / 2};
        icon->init(c.key);
        watch_hover(*icon, icon_connections_);
        list()->add_child(std::move(icon));
        x += ICON_PITCH;
        ++held;
    }
    // The last icon has no gap after it: three icons give 3 * 64 - 8 = 184. With none, the clamp
    // turns -8 into 0.
    list()->size = {std::max(0.f, x - ICON_GAP), OPEN_AREA.y};
    held_->text = "藏品 " + std::to_string(held);
}

void CollectibleBar::observe_pointer(const eng::PointerEvent& e) {
    // The row runs sideways: the wheel turns it that way.
    if (e.type != eng::PointerEvent::Type::Wheel || !area_->has_point(e.pos)) return;
    // A vertical wheel value wins over a sideways one. A wheel.y of -1 gives a step of -64, which
    // moves the scroll 64 to the right.
    const float step = (e.wheel.y != 0 ? e.wheel.y : -e.wheel.x) * area_->wheel_step;
    area_->scroll_to(area_->scroll() - eng::Vec2{step, 0});
}

void CollectibleBar::process(double dt) {
    size = slide_toward(size, open ? OPEN_SIZE : CLOSED_SIZE, dt);
    area_->size = slide_toward(area_->size, open ? OPEN_AREA : CLOSED_AREA, dt);
    float target = open ? 1.f : 0.f, step = static_cast<float>(10 * dt);
    // The fade takes about 0.1 s, and the clamp keeps a long frame from overshooting the target.
    area_->modulate.a += std::clamp(target - area_->modulate.a, -step, step);
    position = slide_toward(position, eng::Vec2{(open ? OPEN_X : CLOSED_X) + offset_x, 0}, dt);
    if (has_global()) title_->text = std::to_string(global().money);
    // Leaves out the template and rounds the scroll to whole icons. With 9 icons scrolled by 64,
    // this is 10 - 1 - 6 - 1 = 2, shown as "+2".
    const int past = int(list()->child_count()) - 1 - ICONS_SHOWN - int(area_->scroll().x / ICON_PITCH + 0.5f);
    more_->text = past > 0 ? "+" + std::to_string(past) : "";
    more_->modulate.a = area_->modulate.a;
}

}  // namespace ff
