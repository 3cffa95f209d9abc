/*
 * Shows the recipe book: a scrolling grid of dish buttons and beside it the page of one dish.
 * build makes the fixed nodes once, init fills the grid from g_.recipe, and show_dish rewrites the
 * page and remembers its key in shown_dish, which the practice button, refresh_list and process
 * read. The grid and the two ingredient rows each keep a hidden template as child 0, which is
 * cloned for new entries and spared by clearing. The constructor leaves the grid empty, so init
 * has to run once the recipes are there.
 */
#include "shell/recipe_book.hpp"

#include <algorithm>

#include "catalog/dishes.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/dish_button.hpp"
#include "shell/icon_template.hpp"
#include "shell/kind_badge.hpp"
#include "shell/palette.hpp"
#include "shell/slide.hpp"
#include "shell/star_row.hpp"
#include "shell/tag_row.hpp"

namespace ff {

namespace {
constexpr eng::Vec2 CARD_AT{24, 24}, CARD_SIZE{1104, 600};
constexpr eng::Vec2 GRID_AT{24, 56}, GRID_SIZE{548, 528};  // on the card
constexpr float GAP = 8;
constexpr float PAGE_X = 612, PAGE_W = 470;  // on the card
constexpr float PICTURE = 128;
constexpr eng::Vec2 EXIT_SIZE{96, 44};
}  // namespace

RecipeBook::RecipeBook(Global& g) : g_(g), page_(*this) {
    eng::focus_navigator().add_page(*this, [this] { return show; });
    name = "recipe_book";
    build();
    connections_ += g.next_day.connect([this] { refresh(); });
}

// Builds a new book on the same Global instead of copying nodes, since the stored pointers and
// connections belong to this one; the clone's grid is empty until its own init().
std::unique_ptr<eng::Node> RecipeBook::clone_self() const { return std::make_unique<RecipeBook>(g_); }

// A dish cooked at least once stays readable even if unlock is false.
bool RecipeBook::revealed(const Dish& d) { return d.unlock || d.cook_times > 0; }

int RecipeBook::bowl_frame(const std::string& type) { return cookware_frame(3, type); }

// ---- Building ----

void RecipeBook::build() {
    auto* card = page_.content->make_child<eng::Panel>({.name = "card", .position = CARD_AT, .size = CARD_SIZE});
    auto* title = eng::add_label(*card, "title", 24, {24, 14}, {200, 36});
    title->text = "菜谱";

    scroll_ = card->make_child<eng::ScrollContainer>();
    scroll_->name = "dishes";
    scroll_->position = GRID_AT;
    scroll_->size = GRID_SIZE;
    grid_ = scroll_->make_child<eng::Control>();
    grid_->name = "content";
    grid_->mouse_filter = eng::MouseFilter::Pass;
    auto* tmpl = grid_->make_child<DishButton>();
    tmpl->name = "template";
    tmpl->visible = false;

    build_page(*card);

    exit_ = page_.content->make_child<eng::Button>();
    exit_->name = "exit";
    exit_->position = EXIT_POSITION;
    exit_->size = EXIT_SIZE;
    exit_->set_text("关闭");
    exit_->fill = palette::EMBER;
    connections_ += exit_->pressed.connect([] { global().hide_recipe(); });
}

void RecipeBook::build_page(eng::Panel& page) {
    // Both sprites share one centre, {684, 104}; the bowl is made first so that the dish lies over
    // it.
    const eng::Vec2 centre{PAGE_X + PICTURE / 2 + 8, 40 + PICTURE / 2};
    for (auto** s : {&bowl_, &picture_}) {
        *s = page.make_child<eng::Sprite>({.position = centre, .size = {PICTURE, PICTURE}});
    }
    bowl_->name = "bowl";
    bowl_->texture = "art/dishes/cookware.svg";
    bowl_->hframes = bowl_->vframes = 3;
    picture_->name = "picture";
    picture_->hframes = picture_->vframes = 6;

    const float x = PAGE_X + PICTURE + 24;
    number_ = eng::add_label(page, "number", 18, {x, 42}, {180, 28});
    number_->color = palette::CLAY;
    name_ = eng::add_label(page, "name", 24, {x, 70}, {200, 36});
    stars_ = page.make_child<StarRow>();
    stars_->name = "stars";
    stars_->position = {x, 118};
    kinds_ = page.make_child<KindBadgeRow>();
    kinds_->name = "kinds";
    kinds_->position = {x, 146};

    info_ = eng::add_label(page, "info", 16, {PAGE_X, 186}, {PAGE_W, 48});
    info_->autowrap = true;
    auto caption = [&](const char* label_name, const char* text, float y) {
        page.make_child<eng::Label>({
            .name = label_name,
            .text = text,
            .font_size = 14,
            .color = palette::CLAY,
            .position = {PAGE_X, y},
            .size = {PAGE_W, 20},
        });
    };
    caption("min_caption", "至少需要的风味", 240);
    min_tags_ = page.make_child<TagRow>();
    min_tags_->name = "tag_min";
    min_tags_->position = {PAGE_X, 260};
    min_tags_->size = {PAGE_W, 52};
    caption("max_caption", "风味上限 (0 为不能有)", 316);
    max_tags_ = page.make_child<TagRow>();
    max_tags_->name = "tag_max";
    max_tags_->position = {PAGE_X, 336};
    max_tags_->size = {PAGE_W, 52};
    white_row_ = add_ingredient_row(page, "white_list", "必需的食材", 392);
    black_row_ = add_ingredient_row(page, "black_list", "不能放的食材", 458);

    record_ = eng::add_label(page, "record", 16, {PAGE_X, 528}, {300, 48});
    practice_ = page.make_child<eng::Button>();
    practice_->name = "practice";
    practice_->position = {PAGE_X + PAGE_W - 112, 532};
    practice_->size = {112, 44};
    practice_->set_text("练习");
    // shown_dish is read at the press, so the signal names the dish on the page then.
    connections_ += practice_->pressed.connect([this] { practice_pressed.emit(shown_dish); });
}

eng::Control* RecipeBook::add_ingredient_row(eng::Panel& page, const char* row_name, const char* text, float y) {
    page.make_child<eng::Label>({
        .name = (std::string(row_name) + "_caption").c_str(),
        .text = text,
        .font_size = 14,
        .color = palette::CLAY,
        .position = {PAGE_X, y},
        .size = {PAGE_W, 20},
    });
    auto* row = page.make_child<eng::Control>();
    row->name = row_name;
    row->position = {PAGE_X, y + 20};
    row->size = {PAGE_W, ICON};
    row->mouse_filter = eng::MouseFilter::Ignore;
    row->make_child<eng::Sprite>(icon_template("template", ICON));
    return row;
}

// Frees from the end down to the template. The loop relies on free() taking the child out of the
// row at once; with a deferred removal the count would not drop.
void RecipeBook::clear_row(eng::Control& row) {
    while (row.child_count() > 1) row.child(row.child_count() - 1)->free();
}

void RecipeBook::add_ingredient(eng::Control& row, const std::string& key) {
    const Ingredient* r = g_.find_res(key);
    if (!r) return;  // a key of no ingredient (a pack's typo) shows nothing
    auto icon = row.child(0)->clone();
    auto* s = static_cast<eng::Sprite*>(icon.get());
    s->name = key;
    s->visible = true;
    s->texture = std::string(url_list(r->category));
    s->frame = r->index;
    // The row is counted before the icon joins it, template included: the first icon gets (1 - 1)
    // and stands at 0, the third (3 - 1) and stands two steps along. Icons do not wrap.
    s->position = {static_cast<float>(row.child_count() - 1) * (ICON + 4), 0};
    row.add_child(std::move(icon));
}

// ---- The list ----

void RecipeBook::init() {
    if (!g_.recipe.empty()) show_dish(g_.recipe.front().key);
    while (grid_->child_count() > 1) grid_->child(grid_->child_count() - 1)->free();
    auto* tmpl = static_cast<DishButton*>(grid_->child(0));
    int i = 0;
    for (const Dish& d : g_.recipe) {
        auto copy = tmpl->clone_as<DishButton>();
        copy->position = {static_cast<float>(i % COLUMNS) * (DishButton::SIZE.x + GAP),
                          static_cast<float>(i / COLUMNS) * (DishButton::SIZE.y + GAP)};
        DishButton* b = grid_->add_child(std::move(copy));
        b->init(d.key);
        connections_ += b->pressed.connect([this, b] { show_dish(b->dish_id); });
        ++i;
    }
    // Rounds up: COLUMNS + 1 dishes need 2 rows, and none need 0.
    const int rows = (i + COLUMNS - 1) / COLUMNS;
    grid_->size = {COLUMNS * (DishButton::SIZE.x + GAP), rows * (DishButton::SIZE.y + GAP)};
}

// Renews the buttons it has, each by its own key. Dishes added to or taken from g_.recipe since
// then need init(), which builds the grid.
void RecipeBook::refresh_list() {
    for (size_t i = 1; i < grid_->child_count(); ++i) {
        auto* b = static_cast<DishButton*>(grid_->child(i));
        b->init(b->dish_id);
    }
    if (!shown_dish.empty()) show_dish(shown_dish);
}

// A new day turns back to the first dish, whatever page was open; with no recipes the page's dish
// stays.
void RecipeBook::refresh() {
    if (!g_.recipe.empty()) show_dish(g_.recipe.front().key);
    refresh_list();
}

// An unknown key changes nothing, not even shown_dish.
void RecipeBook::show_dish(const std::string& id) {
    const Dish* d = g_.find_recipe(id);
    if (!d) return;
    // refresh_list passes shown_dish itself as id; assigning a string to itself keeps it, so id is
    // still good below.
    shown_dish = id;
    bowl_->frame = bowl_frame(d->type);
    // Icons are appended to the rows below, so the last dish's must go first, also when the new
    // dish is not revealed.
    clear_row(*white_row_);
    clear_row(*black_row_);
    const bool shown = revealed(*d);
    if (shown) {
        picture_->visible = true;
        picture_->texture = std::string(dish_img_url(d->type));
        picture_->frame = d->index;
        info_->text = d->info;
        stars_->set_num(d->level);
        kinds_->init(id);
        min_tags_->show_tags(d->tag_min);
        max_tags_->show_tags(d->tag_max);
        // Needed amounts show as repeated icons: a count of 2 adds the same one twice.
        for (const auto& [key, count] : d->white_list)
            for (int n = 0; n < count; ++n) add_ingredient(*white_row_, key);
        // Every dish of the table allows anything; a pack's dish may forbid some, once each.
        for (const auto& [key, count] : d->black_list) add_ingredient(*black_row_, key);
    } else {
        // The nodes outlive the page turn, so each is blanked by hand, or the last dish would show
        // through.
        picture_->visible = false;
        info_->text = "";
        stars_->set_num(0);
        kinds_->init("");
        min_tags_->clear();
        max_tags_->clear();
    }
    // The caption is a child of the card beside the row, hence the parent. An unrevealed dish
    // keeps the plain wording, so the page does not give away that it forbids nothing.
    if (auto* none = black_row_->parent()->find_as<eng::Label>("black_list_caption"))
        none->text = shown && d->black_list.empty() ? "不能放的食材: 无" : "不能放的食材";
    number_->text = "编号: " + std::to_string(recipe_number(*d));
    name_->text = "[" + (shown ? id : std::string("???")) + "]";
    record_->text = "烹饪次数: " + std::to_string(d->cook_times) + "\n完美次数: " + std::to_string(d->perfect_times);
    practice_->visible = shown && !g_.in_game;
}

// ---- Every frame ----

void RecipeBook::process(double dt) {
    page_.step(*this, show, dt);
    exit_focus = exit_->hovered();
    // The target starts from the fixed EXIT_POSITION, not from where the button is, so the shift
    // cannot add up and the button slides back once the pointer leaves.
    const eng::Vec2 exit_target = EXIT_POSITION + eng::Vec2{exit_focus ? EXIT_HOVER_SHIFT : 0.f, 0};
    exit_->position = slide_toward(exit_->position, exit_target, dt);
    // The page may have been opened before an expedition began or ended.
    if (const Dish* d = g_.find_recipe(shown_dish)) practice_->visible = revealed(*d) && !g_.in_game;
}

}  // namespace ff
