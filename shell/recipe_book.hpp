#pragma once
// The recipe book on Global's interface layer: a grid of every dish by number, and the page
// of the chosen one (picture on its bowl, number, name, description, level, wave kinds, tag
// bounds, the ingredients it needs and how often it was finished). Dishes never unlocked nor
// cooked show as "???". Global's show_recipe and hide_recipe open and close it.
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"
#include "shell/full_screen_page.hpp"

namespace eng {
class Button;
class Label;
class Panel;
class ScrollContainer;
class Sprite;
}  // namespace eng

namespace ff {

struct Dish;
class Global;
class DishButton;
class KindBadgeRow;
class StarRow;
class TagRow;

class RecipeBook : public eng::Control {
public:
    static constexpr eng::Vec2 EXIT_POSITION{960, 125};
    static constexpr float EXIT_HOVER_SHIFT = 10;
    static constexpr int COLUMNS = 4;
    static constexpr float ICON = 40;

    // Listens to the day changes of `g`.
    explicit RecipeBook(Global& g);

    bool show = false;
    bool exit_focus = false;
    std::string shown_dish;

    // Builds the grid from the dish table and shows the first dish.
    void init();
    // Every grid button again with its own dish (some may have been revealed since).
    void refresh_list();
    // On a new day: the first dish, and the grid again.
    void refresh();
    void show_dish(const std::string& id);

    // ---- Rules ----
    static bool revealed(const Dish& d);
    // The bowl under a dish: the best cookware of its type.
    static int bowl_frame(const std::string& type);

    void process(double dt) override;

    // Raised by the page's practice button with the dish shown.
    eng::Signal<std::string> practice_pressed;

    // ---- What a player sees ----
    eng::Node* content() const { return page_.content; }
    eng::Control* grid() const { return grid_; }
    eng::Sprite* bowl() const { return bowl_; }
    eng::Sprite* picture() const { return picture_; }
    eng::Label* number_label() const { return number_; }
    eng::Label* name_label() const { return name_; }
    eng::Label* info_label() const { return info_; }
    eng::Label* record_label() const { return record_; }
    StarRow* stars() const { return stars_; }
    KindBadgeRow* kinds() const { return kinds_; }
    TagRow* min_tags() const { return min_tags_; }
    TagRow* max_tags() const { return max_tags_; }
    eng::Control* white_row() const { return white_row_; }
    eng::Control* black_row() const { return black_row_; }
    eng::Button* exit_button() const { return exit_; }
    eng::Button* practice_button() const { return practice_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    void build();
    void build_page(eng::Panel& page);
    eng::Control* add_ingredient_row(eng::Panel& page, const char* name, const char* caption, float y);
    void add_ingredient(eng::Control& row, const std::string& key);
    // Removes every child but the first (the hidden template).
    static void clear_row(eng::Control& row);

    Global& g_;
    FullScreenPage page_;
    eng::ScrollContainer* scroll_ = nullptr;
    eng::Control* grid_ = nullptr;
    eng::Sprite* bowl_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::Label* number_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* info_ = nullptr;
    eng::Label* record_ = nullptr;
    StarRow* stars_ = nullptr;
    KindBadgeRow* kinds_ = nullptr;
    TagRow* min_tags_ = nullptr;
    TagRow* max_tags_ = nullptr;
    eng::Control* white_row_ = nullptr;
    eng::Control* black_row_ = nullptr;
    eng::Button* exit_ = nullptr;
    eng::Button* practice_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
