/*
 * Lays out the kitchen and keeps its stock list in step with Global's stock. Opening the page or
 * choosing a tab leads to update_display, which asks kitchen_entries for the wanted order, reuses
 * buttons from a pool or clones the hidden template, and hands over to layout_list for the places.
 * Signals from Global refresh the ingredient card and the score estimate, while the exit and cook
 * buttons are only passed on as the page's own signals. The show flag is a wish: process slides
 * the page toward it and derives visibility from where the page has got to.
 */
#include "camp/kitchen_page.hpp"

#include <algorithm>
#include <cmath>

#include "camp/dish_panel.hpp"
#include "camp/ingredient_button.hpp"
#include "camp/pot_row.hpp"
#include "catalog/dishes.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scroll_container.hpp"
#include "shell/controls_hint.hpp"
#include "shell/hover_hooks.hpp"
#include "shell/palette.hpp"
#include "shell/slide.hpp"
#include "shell/star_row.hpp"
#include "shell/tag_row.hpp"

namespace ff {

namespace {

// Layout in page coordinates: the page sits at (20, 425) when shown, so the panels above
// the counter have negative y. Everything fits the 1152 x 648 view with 20 px margins; the
// middle of the view above the pot stays open for the kitchen and its cook, and the top
// right for the collectible bar.
constexpr float PAD = 16;
constexpr float TOP = -405;  // screen y 20
constexpr float WIDTH = 1112;
constexpr eng::Vec2 COUNTER_POS{0, 15}, COUNTER_SIZE{WIDTH, 188};
constexpr eng::Vec2 TAB_SIZE{96, 36};
constexpr eng::Vec2 INFO_POS{0, TOP}, INFO_SIZE{300, 296};
constexpr eng::Vec2 DISH_POS{WIDTH - DishPanel::CARD_SIZE.x, TOP + 80};  // below the collectible bar
// The requirement area stands at the right end of the counter, beside the stock list.
constexpr eng::Vec2 REQUIRE_POS{WIDTH - PAD - DishPanel::REQUIRE_SIZE.x, COUNTER_POS.y + 16};
constexpr eng::Vec2 POT_POS{0, -99};
constexpr float ITEM_GAP = 8;
// The topmost panels sit at page y -405, so with the page at 648 + 405 = 1053 their upper edge is
// just at the bottom of the view. HIDDEN_POSITION, at 1225, lies beyond that.
constexpr float SHOWN_LIMIT_Y = 648 - TOP;  // below this the whole page is off the view

const char* tab_caption(std::string_view key) {
    if (key == "ALL") return "全部";
    if (key == "素菜") return "素菜";
    if (key == "肉类") return "肉类";
    return "其他";
}

// Whole part toward zero, forgiving the representation error of sums like 0.2 + 0.1.
long whole(double x) { return static_cast<long>(x + (x >= 0 ? 1e-9 : -1e-9)); }

eng::Button* text_button(eng::Node& parent, const char* name, const char* text, eng::Vec2 at, eng::Vec2 box) {
    auto* b = parent.make_child<eng::Button>();
    b->name = name;
    b->position = at;
    b->size = box;
    b->set_text(text);
    return b;
}

}  // namespace

// The cover becomes a child of `parent` and is returned hidden; the caller keeps the pointer only
// to switch `visible`.
eng::Node* make_disabled_cover(eng::Node& parent, eng::Vec2 size) {
    auto* cover = parent.make_child<eng::Panel>({
        .name = "disabled_cover",
        .size = size,
        .fill = palette::CLAY,
    });
    cover->fill.a = 0.85f;
    cover->shadow_color.a = 0;
    cover->inner_line.a = 0;
    cover->make_child<eng::Label>({
        .name = "text",
        .text = "先穿好衣服吧,\n小珀不想说话",
        .font_size = 18,
        .color = palette::CREAM,
        .outline = 2,
        .position = {PAD, 0},
        .size = {size.x - 2 * PAD, size.y},
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
        .autowrap = true,
    });
    cover->visible = false;
    return cover;
}

std::vector<StockEntry> kitchen_entries(const std::string& filter) {
    Global& g = global();
    std::vector<StockEntry> out;
    for (const Ingredient& r : g.res_list) {
        if (filter != "ALL" && r.category != filter) continue;
        auto it = g.res_num.find(r.key);
        // find instead of operator[], so that looking does not add zero entries to the stock map.
        // An ingredient missing from the map and one with count 0 are both left out.
        if (it == g.res_num.end() || it->second == 0) continue;
        out.push_back({r.category, r.key, r.level});
    }
    // The sort must be stable to keep table order among equal levels: levels 2, 3, 2 come out as
    // 3, 2, 2 with the first 2 still ahead of the second.
    std::stable_sort(out.begin(), out.end(),
                     [](const StockEntry& a, const StockEntry& b) { return a.level > b.level; });
    return out;
}

// Both bonuses add to 1 before multiplying. Base 100, level 2, require_percent 1 and taste 10 give
// r = 0.2 + 0.1 = 0.3 and c = 1.0, so the text shows 100 * 2.3 = 230, +30% and +100%. The products
// can land just under the whole number, which is why they go through whole(). Without a dish both
// bonuses are 0 and the base score stands alone.
std::string score_estimate_text(int base_score, int dish_level, double require_percent, int taste) {
    const double r = dish_level > 0 ? 0.2 * require_percent + 0.01 * taste : 0.0;
    const double c = dish_level > 0 ? 0.5 * dish_level : 0.0;
    return "预计最终得分 [" + std::to_string(whole(base_score * (1 + r + c))) + "]\n\n满意度加成+" +
           std::to_string(whole(r * 100)) + "%(不计藏品)\n最大烹饪加成+" + std::to_string(whole(c * 100)) + "%";
}

KitchenPage::KitchenPage() {
    // The navigator asks these on demand: whether the page is open, and which control takes the
    // focus first. With an empty stock list there is none, hence the null.
    eng::focus_navigator().add_page(
        *this, [this] { return show; },
        [this]() -> eng::Control* { return active_buttons.empty() ? nullptr : active_buttons.front(); });
    name = "kitchen_page";
    position = HIDDEN_POSITION;
    size = {0, 0};
    mouse_filter = eng::MouseFilter::Pass;
    // The dish panel first: the pot row must see its choice on every pot change.
    build_dish_side();
    info_panel_ = make_child<IngredientInfoPanel>(INFO_SIZE);
    info_panel_->position = INFO_POS;
    build_counter();
    build_help();
    connections_ += global().res_info.connect([this] { show_info(); });
    // Must come after build_counter, which creates the tabs, the list and the template that this
    // call uses.
    update_display("ALL");
}

KitchenPage::~KitchenPage() = default;

void KitchenPage::build_counter() {
    auto* counter = make_child<eng::Panel>({
        .name = "counter",
        .position = COUNTER_POS,
        .size = COUNTER_SIZE,
        .mouse_filter = eng::MouseFilter::Pass,
    });

    for (size_t i = 0; i < TYPES.size(); ++i) {
        // A copy of the key for the lambda below to capture by value, since the handler runs long
        // after this loop.
        const std::string key = TYPES[i];
        tabs_[i] = text_button(*counter, ("tab_" + key).c_str(), tab_caption(key),
                               {PAD + static_cast<float>(i) * (TAB_SIZE.x + 8), 12}, TAB_SIZE);
        connections_ += tabs_[i]->pressed.connect([this, key] { change_type(key); });
    }
    const float right = REQUIRE_POS.x - 8;  // where the requirement area begins
    // Exit and recipe are placed from the right edge of the list area inward, and the hint gets
    // what is left between the last tab and the recipe button.
    exit_ = text_button(*counter, "exit", "离开", {right - 96, 12}, TAB_SIZE);
    exit_->fill = palette::EMBER;
    recipe_ = text_button(*counter, "recipe", "菜谱", {right - 96 - 8 - 96, 12}, TAB_SIZE);
    recipe_->fill = palette::GOLD;
    connections_ += exit_->pressed.connect([this] { exit_pressed.emit(); });
    connections_ += recipe_->pressed.connect([] { global().show_recipe(); });

    const float tabs_end = PAD + 4 * (TAB_SIZE.x + 8);
    auto* hint = counter->make_child<eng::Label>({
        .name = "hint",
        .text = "点击放入 · 点锅中取出",
        .font_size = 14,
        .color = palette::CLAY,
        .position = {tabs_end, 20},
        .size = {recipe_->position.x - 8 - tabs_end, 22},
        .align = eng::HAlign::Right,
    });
    build_keys_hint(*hint);

    stock_list_ = counter->make_child<eng::ScrollContainer>();
    stock_list_->name = "stock_list";
    stock_list_->scroll_vertical = false;
    stock_list_->scroll_horizontal = true;
    stock_list_->position = {PAD, 12 + TAB_SIZE.y + 8};
    // The list starts at y 12 + 36 + 8 = 56 and is 188 - 56 - 8 = 124 px high, enough for the 112
    // px that layout_list gives the content.
    stock_list_->size = {right - PAD, COUNTER_SIZE.y - stock_list_->position.y - 8};
    stock_list_->mouse_filter = eng::MouseFilter::Pass;
    auto* content = stock_list_->make_child<eng::Control>();
    content->name = "content";
    content->mouse_filter = eng::MouseFilter::Pass;
    // Never shown itself: take_button clones it when the pool is empty. It is the content's first
    // child, and layout_list counts on that.
    template_ = content->make_child<IngredientButton>("bag");
    template_->name = "template";
    template_->visible = false;

    pot_row_ = make_child<PotRow>();
    pot_row_->position = POT_POS;
    connections_ += pot_row_->cook_pressed.connect([this] { cook_pressed.emit(); });
}

void KitchenPage::build_dish_side() {
    dish_panel_ = make_child<DishPanel>();
    dish_panel_->position = DISH_POS;
    // The area is a child of the dish panel, so the panel's own offset is taken off to make it
    // land at REQUIRE_POS in page coordinates. Moving the panel moves the area along.
    dish_panel_->require_area()->position = REQUIRE_POS - DISH_POS;
    dish_panel_->require_area()->z_index = 1;  // over the counter it stands on

    // Shown by the camp when the customer will not talk about food.
    require_cover_ = make_disabled_cover(*dish_panel_->require_area(), DishPanel::REQUIRE_SIZE);
}

void KitchenPage::build_help() {
    DishPanel& d = *dish_panel_;
    eng::Label* caption = d.caption();
    eng::Label* values = d.values_label();
    eng::Label* score = d.score_label();
    auto* state = d.require_area()->find_as<eng::Label>("state");
    // Each entry pairs the node that will hold the help area with a rectangle in that node's
    // coordinates. The order matches help_area's index and the texts below, and renew_score_help
    // relies on the score being number 3.
    const std::array<std::pair<eng::Node*, eng::Rect>, 4> areas{{
        {d.card(), {values->position, values->size}},
        {d.card(), {caption->position, {caption->size.x + 5 * StarRow::SPACING, caption->size.y}}},
        {d.require_area(),
         {state->position - eng::Vec2{0, 28}, {d.require_area()->size.x - 2 * PAD - 48, state->size.y + 28}}},
        {d.card(), {score->position, score->size}},
    }};
    const std::array<const char*, 4> texts{VALUES_HELP, DIFFICULTY_HELP, REQUIRE_HELP, ""};
    for (size_t i = 0; i < areas.size(); ++i) {
        auto* a = areas[i].first->make_child<eng::Control>();
        a->name = "help" + std::to_string(i);
        a->position = areas[i].second.pos;
        a->size = areas[i].second.size;
        connect_tip(*a, texts[i], connections_);
        help_[i] = a;
    }
    // The estimate follows the dish: every change of it ends in renew_dish.
    connections_ += global().renew_dish.connect([this] { renew_score_help(); });
    // Fills the tip before the first signal; it has to follow the loop, which creates help_[3].
    renew_score_help();
}

void KitchenPage::renew_score_help() {
    const DishPanel& d = *dish_panel_;
    // No choice and a name the recipe lookup does not find both end as level 0, which leaves the
    // estimate without bonuses.
    const Dish* dish = d.cur_dish.empty() ? nullptr : global().find_recipe(d.cur_dish);
    help_[3]->tip = score_estimate_text(d.base_score, dish ? dish->level : 0, d.require_row()->require_percent,
                                        d.san + d.san_bonus);
}

// Returns null for a category that is not in TYPES.
eng::Button* KitchenPage::tab(const std::string& category) const {
    for (size_t i = 0; i < TYPES.size(); ++i)
        if (category == TYPES[i]) return tabs_[i];
    return nullptr;
}

// The cast holds because build_counter makes the content an eng::Control.
eng::Control* KitchenPage::list_content() const { return static_cast<eng::Control*>(stock_list_->content()); }

void KitchenPage::init() {
    Global& g = global();
    update_display(type);
    int total = 0;
    for (const auto& [key, n] : g.res_num) total += n;
    // Counts the whole stock, whatever tab is open. With 0 or 1 items left, one each of two
    // ingredients is added, making 2 or 3, and the list is built again to show them.
    if (total <= 1) {
        g.show_tips(LOW_STOCK_TIP);
        g.res_num["方面饼"] += 1;
        g.res_num["火腿肠"] += 1;
        update_display(type);
    }
    show_info();
    // The dish panel goes before the pot row, which reads the dish chosen there.
    dish_panel_->new_dish();
    pot_row_->refresh();
}

void KitchenPage::change_type(const std::string& category) {
    // Choosing the open tab again does no work. A refresh of the same category has to call
    // update_display directly, as init does.
    if (category == type) return;
    type = category;
    update_display(type);
}

void KitchenPage::show_info() { info_panel_->show_ingredient(global().infoing); }

// The result may still carry its former ingredient and be hidden, so the caller sets the
// ingredient, runs init and shows it. The content node owns the button either way; the two vectors
// only point to it.
IngredientButton* KitchenPage::take_button() {
    if (!button_pool.empty()) {
        IngredientButton* b = button_pool.back();
        button_pool.pop_back();
        return b;
    }
    return list_content()->add_child(template_->clone_as<IngredientButton>());
}

// The button stays a child of the content while pooled, so it is hidden, not removed. The caller
// must take it out of active_buttons itself.
void KitchenPage::pool(IngredientButton* b) {
    b->visible = false;
    button_pool.push_back(b);
}

void KitchenPage::update_display(const std::string& category) {
    for (size_t i = 0; i < TYPES.size(); ++i) tabs_[i]->modulate.a = category == TYPES[i] ? 1.0f : 0.5f;
    const std::vector<StockEntry> entries = kitchen_entries(category);

    // Buttons whose place now shows something else go back to the pool.
    for (size_t i = active_buttons.size(); i-- > 0;) {
        IngredientButton* b = active_buttons[i];
        if (i >= entries.size() || b->type != entries[i].type || b->item_id != entries[i].id) {
            active_buttons.erase(active_buttons.begin() + static_cast<std::ptrdiff_t>(i));
            pool(b);
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const StockEntry& e = entries[i];
        if (i < active_buttons.size()) {
            IngredientButton* b = active_buttons[i];
            // Needed because of that sliding: in the example C's button at place 1 now becomes X,
            // and the pooled button comes back at place 2 as C.
            if (b->type != e.type || b->item_id != e.id) b->set_ingredient(e.type, e.id);
        } else {
            IngredientButton* b = take_button();
            b->set_ingredient(e.type, e.id);
            active_buttons.push_back(b);
        }
        // Named by what it holds, so the node tree tells the buttons apart.
        active_buttons[i]->name = e.id;
        // Counts follow the stock even where the ingredient stayed.
        active_buttons[i]->init();
        active_buttons[i]->visible = true;
    }
    layout_list();
}

void KitchenPage::layout_list() {
    eng::Control* content = list_content();
    // The template stays first; the active buttons follow in list order.
    for (size_t i = 0; i < active_buttons.size(); ++i) {
        IngredientButton* b = active_buttons[i];
        // Place 0 belongs to the template, hence i + 1. Going upward, a place once filled is not
        // disturbed by later moves, and pooled buttons end up behind the active ones.
        if (b->index_in_parent() != i + 1) content->move_child(b, i + 1);
        b->position = {static_cast<float>(i) * (IngredientButton::CELL + ITEM_GAP), 0};
    }
    // The width sets how far the list can scroll: three buttons give 3 * (90 + 8) = 294 px, the
    // gap after the last included, and an empty list gives 0.
    content->size = {static_cast<float>(active_buttons.size()) * (IngredientButton::CELL + ITEM_GAP),
                     IngredientButton::CELL + 22};
}

void KitchenPage::observe_pointer(const eng::PointerEvent& e) {
    // The stock list runs sideways: the wheel scrolls it that way.
    if (e.type != eng::PointerEvent::Type::Wheel || !stock_list_->has_point(e.pos)) return;
    // A vertical turn wins over a sideways one, whose sign is reversed. Since the step is
    // subtracted, a positive wheel.y moves the list back toward its start.
    const float step = (e.wheel.y != 0 ? e.wheel.y : -e.wheel.x) * stock_list_->wheel_step;
    stock_list_->scroll_to(stock_list_->scroll() - eng::Vec2{step, 0});
}

void KitchenPage::build_keys_hint(eng::Label& words) {
    using K = HintGlyph::Kind;
    std::vector<ControlsHint::Entry> keys{{{{K::Key, "Space"}}, "放入"}, {{{K::Key, "Q"}}, "取出"}};
    std::vector<ControlsHint::Entry> pad{{{{K::FaceButton, "A", eng::Color::rgb(0x5E9E4A)}}, "放入"},
                                         {{{K::Shoulder, "RB"}}, "取出"}};
    pointer_hint_ = &words;
    // The hint goes into the same parent as the words, so both use the same coordinates and
    // process can line them up.
    keys_hint_ = words.parent()->add_child(std::make_unique<ControlsHint>(std::move(keys), std::move(pad), false));
    keys_hint_->name = "keys_hint";
    keys_hint_->set_caption_style(words.color, 0);
    keys_hint_->position.y = words.position.y;
}

void KitchenPage::process(double dt) {
    pointer_hint_->visible = keys_hint_->empty();
    // Keeps the right edge of the keys hint on the right edge of the words; done each frame
    // because the hint's width changes with what it shows.
    keys_hint_->position.x = pointer_hint_->position.x + pointer_hint_->size.x - keys_hint_->width();
    position = slide_toward(position, show ? SHOWN_POSITION : HIDDEN_POSITION, dt);
    // Taken from the position after the slide, not from `show`, so a closing page stays visible
    // until it has left the view. process must keep running while the page is hidden, or nothing
    // here would bring it back.
    visible = position.y < SHOWN_LIMIT_Y;
}

}  // namespace ff
