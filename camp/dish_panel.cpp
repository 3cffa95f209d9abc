/*
 * Turns the ingredients in Global's pot into one chosen dish and draws it. A choose_res signal
 * runs new_dish(), which sums the pot, lists the possible dishes and passes its choice to
 * set_dish(). The arrow buttons go straight to set_dish(), which reuses the sums and tags left by
 * the last new_dish(). The choice is written back to Global, and renew_dish tells listeners about
 * it.
 */
#include "camp/dish_panel.hpp"

#include <algorithm>

#include "catalog/dishes.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/kind_badge.hpp"
#include "shell/palette.hpp"
#include "shell/star_row.hpp"
#include "shell/tag_row.hpp"

namespace ff {

namespace {
constexpr float PAD = 16;
constexpr float PICTURE = 128;
constexpr const char* COOKWARE_SHEET = "art/dishes/cookware.svg";
}  // namespace

// The two build calls come first because new_dish() writes into the parts they create. The direct
// new_dish() at the end shows a pot that was filled before the panel existed.
DishPanel::DishPanel() {
    name = "dish_panel";
    build_card();
    build_require_area();
    connections_ += global().choose_res.connect([this] { new_dish(); });
    new_dish();
}

eng::Label* DishPanel::make_label(eng::Node& parent, const char* label_name, int px, eng::Vec2 at, eng::Vec2 box) {
    return parent.make_child<eng::Label>({.name = label_name, .font_size = px, .position = at, .size = box});
}

// Needs card_, so build_card() creates the card before calling this.
eng::Button* DishPanel::make_arrow(const char* button_name, const char* icon, eng::Vec2 at) {
    auto* b = card_->make_child<eng::Button>();
    b->name = button_name;
    b->position = at;
    b->size = {40, 28};
    b->set_icon(icon);
    return b;
}

void DishPanel::build_card() {
    card_ = make_child<eng::Panel>({.name = "card", .size = CARD_SIZE, .mouse_filter = eng::MouseFilter::Pass});

    // The dish is drawn on its cookware, cell on cell.
    for (auto** s : {&cookware_, &dish_picture_}) {
        *s = card_->make_child<eng::Sprite>({.position = {PAD, PAD}, .size = {PICTURE, PICTURE}, .centered = false});
    }
    cookware_->name = "cookware";
    cookware_->texture = COOKWARE_SHEET;
    cookware_->hframes = cookware_->vframes = 3;
    dish_picture_->name = "dish";
    dish_picture_->hframes = dish_picture_->vframes = 6;

    previous_ = make_arrow("previous", "art/widgets/arrow_left.svg", {PAD, PAD + PICTURE + 8});
    // The 40 wide button ends flush with the picture's right edge: 16 + 128 - 40 = 104, and 104 +
    // 40 = 144.
    next_ = make_arrow("next", "art/widgets/arrow_right.svg", {PAD + PICTURE - 40, PAD + PICTURE + 8});
    connections_ += previous_->pressed.connect([this] { previous_dish(); });
    connections_ += next_->pressed.connect([this] { next_dish(); });

    // The text column starts at 16 + 128 + 16 = 160 and is 420 - 160 - 16 = 244 wide.
    const float x = PAD + PICTURE + PAD, w = CARD_SIZE.x - x - PAD;
    name_ = make_label(*card_, "name", 24, {x, PAD}, {w, 36});
    caption_ = make_label(*card_, "caption", 14, {x, 60}, {40, 56});
    stars_ = card_->make_child<StarRow>();
    stars_->name = "stars";
    stars_->position = {x + 40, 60};
    badges_ = card_->make_child<KindBadgeRow>();
    badges_->name = "kinds";
    badges_->position = {x + 40, 86};
    values_ = make_label(*card_, "values", 16, {x, 124}, {w, 24});
    score_ = make_label(*card_, "score", 24, {x, 148}, {w, 36});

    tag_row_ = card_->make_child<TagRow>();
    tag_row_->name = "tags";
    tag_row_->position = {PAD, 192};
    tag_row_->size = {CARD_SIZE.x - 2 * PAD, CARD_SIZE.y - 192 - PAD};
}

void DishPanel::build_require_area() {
    require_area_ = make_child<eng::Panel>({
        .name = "require_area",
        .position = {CARD_SIZE.x + PAD, 0},
        .size = REQUIRE_SIZE,
        .mouse_filter = eng::MouseFilter::Pass,
    });
    auto* title = make_label(*require_area_, "title", 18, {PAD, 12}, {140, 28});
    title->text = "顾客需求";
    auto* emoji = require_area_->make_child<eng::Sprite>({
        .name = "emoji",
        .texture = "art/widgets/emoji.svg",
        .hframes = 2,
        .position = {REQUIRE_SIZE.x - PAD - 40, 10},
        .size = {40, 40},
        .centered = false,
    });
    auto* state = make_label(*require_area_, "state", 14, {PAD, 40}, {140, 22});
    state->color = palette::CLAY;
    require_row_ = require_area_->make_child<TagRow>();
    require_row_->name = "requires";
    require_row_->type = "requirement";
    require_row_->position = {PAD, 68};
    require_row_->size = {REQUIRE_SIZE.x - 2 * PAD, REQUIRE_SIZE.y - 68 - 12};
    // The row gets pointers to the face and the state text, which stay children of the requirement
    // area.
    require_row_->emoji = emoji;
    require_row_->state_label = state;
}

// The ff:: is needed: inside the class the plain name finds this method, which hides the free
// function. Changes tags alone; the dish list and the drawing stay as they were.
void DishPanel::add_tag(const std::string& tag, int value) { ff::add_tag(tags, tag, value); }

// Matches against the current tags, so they must be up to date before the call.
void DishPanel::get_dish_list() { available_dish = ff::get_dish_list(global().res_cooking, tags); }

void DishPanel::new_dish() {
    Global& g = global();
    // The old list is kept for choose_dish() below, which weighs it together with the new list and
    // the old choice.
    const std::vector<std::string> previous = std::move(available_dish);
    available_dish.clear();
    PotSum sum = sum_pot(g.res_cooking);
    hunger = sum.hunger;
    health = sum.health;
    san = sum.san;
    tags = std::move(sum.tags);
    // Must follow the move of the tags above, or the list would be matched against the previous
    // pot's tags.
    get_dish_list();
    require_row_->show_requires(tags);

    // Clears the choice here and in Global before the signal, so listeners find no dish. The
    // requirement row above has already been updated, because it depends on the tags and not on a
    // dish.
    if (available_dish.empty()) {
        cur_dish.clear();
        g.cur_dish.clear();
        // Nothing to cook: no score to estimate from a dish that is gone.
        hunger_bonus = health_bonus = san_bonus = base_score = 0;
        g.emit_renew_dish();
        card_->hide();
        return;
    }
    card_->show();
    set_dish(choose_dish(previous, available_dish, cur_dish));
    tag_row_->show_tags(tags);
}

void DishPanel::set_dish(const std::string& key) {
    Global& g = global();
    const Dish* d = g.find_recipe(key);
    // An unknown key leaves the choice, Global and the drawing untouched and sends no signal.
    if (!d) return;
    cur_dish = key;
    g.cur_dish = key;
    g.difficulty = d->level;

    // The clamp keeps the level within 1 to 3 for the frame lookup: 0 counts as 1 and 5 as 3.
    cookware_->frame = cookware_frame(std::clamp(g.cook_level, 1, 3), d->type);
    dish_picture_->texture = std::string(dish_img_url(d->type));
    dish_picture_->frame = d->index;
    name_->text = "[" + key + "]\n";

    DishValues v = dish_values(*d, PotSum{hunger, health, san, tags}, g.res_cooking, g.scp_list);
    hunger_bonus = v.hunger_bonus;
    health_bonus = v.health_bonus;
    san_bonus = v.san_bonus;
    base_score = v.base_score;
    caption_->text = v.caption;
    values_->text = v.values_text;
    score_->text = v.score_text;
    score_->color = v.score_color;

    badges_->init(kinds_shown(*d) ? key : "");
    stars_->set_num(d->level);
    previous_->visible = previous_arrow_visible(available_dish, key);
    next_->visible = next_arrow_visible(available_dish, key);
    // Comes last so that listeners read the new cur_dish, difficulty and bonuses.
    g.emit_renew_dish();
}

void DishPanel::previous_dish() {
    // Without a previous dish the result is empty and the current choice stays.
    if (auto key = ff::previous_dish(available_dish, cur_dish)) set_dish(*key);
}

void DishPanel::next_dish() {
    if (auto key = ff::next_dish(available_dish, cur_dish)) set_dish(*key);
}

}  // namespace ff
