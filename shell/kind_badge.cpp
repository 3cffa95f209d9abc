/*
 * Shows a dish's kinds as a row of badges, each one cell of a 4 x 4 sheet with the kind's
 * description as its tip. The row's child 0 is a hidden template cloned for each kind, so clearing
 * and listing both start at child 1.
 */
#include "shell/kind_badge.hpp"

#include "catalog/dishes.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/hover_hooks.hpp"

namespace ff {

KindBadge::KindBadge() {
    size = {SIZE, SIZE};
    make_child<eng::Sprite>({
        .name = "picture",
        .texture = std::string(kind_sheet_url),
        .hframes = 4,
        .vframes = 4,
        .size = size,
        .centered = false,
    });
    connect_tip(*this, connections_);
}

// A clone starts with connections_ empty and hooks its tip to itself, so it does not answer
// through the template's connections.
KindBadge::KindBadge(const KindBadge& o) : eng::Control(o), kind(o.kind) { connect_tip(*this, connections_); }

eng::Sprite* KindBadge::picture() const { return find_as<eng::Sprite>("picture"); }

void KindBadge::init(const std::string& kind_key) {
    kind = kind_key;
    const DishKind* k = find_kind(kind);
    visible = k != nullptr;
    tip = k ? k->info : "";
    if (k) picture()->frame = k->frame;
}

KindBadgeRow::KindBadgeRow() {
    size = {4 * (KindBadge::SIZE + GAP), KindBadge::SIZE};
    mouse_filter = eng::MouseFilter::Pass;
    auto* tmpl = make_child<KindBadge>();
    tmpl->name = "template";
    tmpl->hide();
}

std::vector<KindBadge*> KindBadgeRow::badges() const {
    std::vector<KindBadge*> out;
    for (size_t i = 1; i < child_count(); ++i) out.push_back(static_cast<KindBadge*>(child(i)));
    return out;
}

void KindBadgeRow::init(const std::string& dish_key) {
    clear_children(1);
    if (dish_key.empty()) return;
    const Dish* d = find_dish(dish_key);
    if (!d) return;
    float x = 0;
    for (const auto& k : d->atk) {
        auto badge = child(0)->clone_as<KindBadge>();
        badge->name = k;
        badge->position = {x, 0};
        badge->init(k);
        add_child(std::move(badge));
        // Badges stand 28 + 4 = 32 apart, at x 0, 32, 64; the row's size holds four.
        x += KindBadge::SIZE + GAP;
    }
}

}  // namespace ff
