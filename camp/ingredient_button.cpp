/*
 * Runs one ingredient cell, which serves either as a stock cell in the bag or as a place in the
 * pot, depending on state. Presses change Global's res_cooking and then emit choose_res; each
 * connected button answers with init(), which recounts from the pot. The stock itself is not
 * reduced here: a bag cell shows the stock minus what lies in the pot. Icon pulses are started by
 * setting a large scale, and process() shrinks it back.
 */
#include "camp/ingredient_button.hpp"

#include <algorithm>
#include <cmath>

#include "camp/kitchen_page.hpp"
#include "camp/pot_row.hpp"
#include "camp/stock_item.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"
#include "shell/refusal_shake.hpp"
#include "shell/slide.hpp"

namespace ff {

namespace {
constexpr float BACKING = 82;
constexpr float ICON = 80;  // at scale 1; it rests at 0.8
constexpr float REST_SCALE = 0.8f, PULSE_SCALE = 1.3f;
constexpr float COUNT_H = 22;

// Removes the first pot reference equal to `ref`; false when there is none.
bool take_from_pot(std::vector<ResRef>& pot, const ResRef& ref) {
    // Erases a single unit: from egg, meat, egg, taking egg leaves meat, egg. The caller has to
    // emit choose_res afterwards.
    auto it = std::find(pot.begin(), pot.end(), ref);
    if (it == pot.end()) return false;
    pot.erase(it);
    return true;
}
}  // namespace

IngredientButton::IngredientButton(std::string button_state) : state(std::move(button_state)) {
    name = "ingredient";
    // A bag cell is taller by the line for its count.
    size = {CELL, is_bag() ? CELL + COUNT_H : CELL};
    press_repeats = true;  // one unit a press, held down for many
    build();
    connect_events();
}

// The part pointers are not copied, as they would point at the original's children. The signals
// are connected anew because each handler captures its own button's this.
IngredientButton::IngredientButton(const IngredientButton& o)
    : eng::Control(o),
      state(o.state),
      type(o.type),
      item_id(o.item_id),
      level(o.level),
      choosing_num(o.choosing_num),
      num(o.num) {
    // The parts are copied after this constructor; they are found on first use.
    connect_events();
}

void IngredientButton::connect_events() {
    Global& g = global();
    connections_ += g.choose_res.connect([this] { init(); });
    connections_ += g.tag_infoing.connect([this](const std::string& tag) { highlight(tag); });
    connections_ += mouse_entered.connect([this] { _on_mouse_entered(); });
}

void IngredientButton::build() {
    if (!is_bag()) {
        // A pot place reads as a place even while empty.
        make_child<eng::Shape>({
            .name = "well",
            .kind = eng::Shape::Kind::RoundedRect,
            .size = {CELL, CELL},
            .radius = 12,
            .fill = palette::PANEL,
            .outline_width = 3,
            .outline_color = palette::CHARCOAL,
        });
    }
    make_child<eng::Shape>({
        .name = "backing",
        .kind = eng::Shape::Kind::RoundedRect,
        .position = {(CELL - BACKING) / 2, (CELL - BACKING) / 2},
        .size = {BACKING, BACKING},
        .radius = 12,
        .outline_width = 3,
        .outline_color = palette::CHARCOAL,
    });

    auto* i = make_child<eng::Sprite>({
        .name = "icon",
        .hframes = icon_sheet_columns,
        .vframes = icon_sheet_rows,
        .position = {CELL / 2, CELL / 2},
        .size = {ICON, ICON},
    });
    // The 80 wide icon rests at 80 * 0.8 = 64 and pulses up to 80 * 1.3 = 104.
    i->scale = {REST_SCALE, REST_SCALE};

    make_child<eng::Label>({
        .name = "count",
        .font_size = 16,
        .position = {0, CELL},
        .size = {CELL, COUNT_H},
        .align = eng::HAlign::Center,
        .visible = is_bag(),
    });

    make_child<eng::Sprite>({
        .name = "mark",
        .texture = "art/kitchen/mark.svg",
        .position = {CELL - 12, 12},
        .size = {28, 28},
        .visible = false,
    });
    find_parts();
}

// Looks the parts up by the names given in build(), so a renamed part must be renamed here too.
// This is how a copied button reaches its own children.
void IngredientButton::find_parts() {
    backing_ = find_as<eng::Shape>("backing");
    icon_ = find_as<eng::Sprite>("icon");
    count_ = find_as<eng::Label>("count");
    mark_ = find("mark");
}

// Stores the reference and nothing more; the cell looks the same until init() runs.
void IngredientButton::set_ingredient(std::string category, std::string key) {
    type = std::move(category);
    item_id = std::move(key);
}

// Redraws the cell from type, item_id and Global's pot. An empty bag cell disappears, while an
// empty pot place keeps its well and hides the rest.
void IngredientButton::init() {
    if (!icon_) find_parts();
    Global& g = global();
    if (empty()) {
        level = EMPTY_LEVEL;
        if (is_bag()) visible = false;
        backing_->visible = icon_->visible = false;
        count_->text.clear();
        mark_->visible = false;
        return;
    }
    const ResRef ref{type, item_id};
    choosing_num = static_cast<int>(std::count(g.res_cooking.begin(), g.res_cooking.end(), ref));
    mark_->visible = choosing_num > 0;
    if (is_bag()) {
        auto it = g.res_num.find(item_id);
        // With 5 in stock and 2 in the pot, the cell shows 3. An item absent from the stock table
        // counts as 0.
        num = (it == g.res_num.end() ? 0 : it->second) - choosing_num;
        count_->text = stock_count_text(num);
    } else {
        // Pot places pulse on each refresh, bag cells do not.
        icon_->scale = {PULSE_SCALE, PULSE_SCALE};
    }
    const Ingredient* ing = find_ingredient(ref);
    // A reference the catalog does not know gets level 0, no texture and frame 0.
    level = ing ? ing->level : 0;
    backing_->fill = level_color(level);
    backing_->visible = true;
    icon_->texture = ing ? std::string(url_list(ing->category)) : "";
    icon_->frame = ing ? ing->index : 0;
    icon_->visible = true;
}

void IngredientButton::highlight(const std::string& tag) {
    if (empty()) return;
    // On a copied button this signal can arrive before init() has looked up the parts.
    if (!icon_) find_parts();
    const Ingredient* ing = find_ingredient(ResRef{type, item_id});
    if (ing && has_tag(ing->tag, tag)) icon_->scale = {PULSE_SCALE, PULSE_SCALE};
}

void IngredientButton::_on_mouse_entered() { global().emit_res_info(type, item_id); }

// Down records where and when the press began, and the left action waits for Up, when drag and
// duration are known. The right button acts on Down, so its Up merely ends the press. An Up
// without a Down seen here is not handled.
bool IngredientButton::pointer(const eng::PointerEvent& e) {
    using T = eng::PointerEvent::Type;
    using B = eng::PointerEvent::Button;
    if (e.type == T::Down) {
        pressing_ = true;
        press_x_ = e.pos.x;
        press_time_ = eng::scheduler().time(eng::Clock::Real);
        if (e.button == B::Right && is_bag() && !empty()) {
            // Takes one back out of the pot at once.
            if (take_from_pot(global().res_cooking, ResRef{type, item_id})) global().emit_choose_res();
        }
        return true;
    }
    if (e.type == T::Up && pressing_) {
        pressing_ = false;
        // Only the sideways distance counts: the stock list scrolls sideways.
        const float drag = std::abs(e.pos.x - press_x_);
        // A touch counts as the left button.
        const bool left = e.button == B::Left || e.touch_index >= 0;
        if (left) press_left_released(drag);
        return true;
    }
    return false;
}

// Relies on the press time stored by Down. A pot place gives back its unit however long or far the
// press went; a bag cell adds one after passing the checks below.
void IngredientButton::press_left_released(float drag) {
    Global& g = global();
    if (!is_bag()) {
        if (!empty()) take_from_pot(g.res_cooking, ResRef{type, item_id});
        g.play_sound("click");
        g.emit_choose_res();  // this slot is rebuilt now: touch nothing after it
        return;
    }
    const double held = eng::scheduler().time(eng::Clock::Real) - press_time_;
    // Checked before the refusals, so scrolling over a sold-out cell does not shake it. Reaching
    // either limit is enough to drop the press.
    if (drag >= DRAG_THRESHOLD || held >= CLICK_TIME_THRESHOLD) return;  // a scroll or a long press
    if (num <= 0) return refuse(*this, count_);
    if (static_cast<int>(g.res_cooking.size()) >= g.cook_size) {
        // The full pot answers too, so the player sees why.
        refuse(*this);
        // Climbs the parents to find the kitchen page; outside one, just this button shakes.
        for (eng::Node* n = parent(); n; n = n->parent())
            if (auto* kitchen = dynamic_cast<KitchenPage*>(n)) shake_refused(*kitchen->pot_row());
        return;
    }
    g.res_cooking.push_back(ResRef{type, item_id});
    g.play_sound("click");
    // The refresh this triggers lowers num, so the next press is checked against the new count.
    g.emit_choose_res();
}

void IngredientButton::process(double dt) {
    if (!icon_) find_parts();
    icon_->scale = slide_toward(icon_->scale, eng::Vec2{REST_SCALE, REST_SCALE}, dt);
    // A bag cell with nothing left to add turns half transparent. Pot places stay opaque, even
    // when they hold the last unit.
    icon_->self_modulate.a = (is_bag() && num < 1) ? 0.5f : 1.0f;
}

}  // namespace ff
