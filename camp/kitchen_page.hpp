#pragma once
// The kitchen: the page where the pot is filled from the stock. Category tabs over a
// sideways stock list of ingredient buttons, the info panel of the ingredient under the
// pointer, the pot row with the cook button, the dish panel with the requirement area, and
// hover help on the values, the difficulty, the requirement state and the score.
//
// The camp opens it (show = true, then init) and closes it; the page slides by itself.
#include <array>
#include <string>
#include <vector>

#include "camp/ingredient_info_panel.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Button;
class Label;
class ScrollContainer;
}  // namespace eng

namespace ff {

class ControlsHint;
class DishPanel;
class IngredientButton;
class PotRow;
class TagRow;

// One stock-list entry: an ingredient with stock, and its level.
struct StockEntry {
    std::string type, id;
    int level = 0;
    bool operator==(const StockEntry&) const = default;
};

// The stock-list entries for a filter ("ALL" or a category): stocked ingredients in
// category and table order, then highest level first (equal levels keep that order).
std::vector<StockEntry> kitchen_entries(const std::string& filter);

// The score hover text. `dish_level` 0 means no dish is chosen.
std::string score_estimate_text(int base_score, int dish_level, double require_percent, int taste);

// The hidden cover the camp shows over a page part while the avatar wears nothing.
eng::Node* make_disabled_cover(eng::Node& parent, eng::Vec2 size);

inline constexpr const char* VALUES_HELP =
    "[份量]影响结算获得的食材与金币的数量\n\n[营养]影响结算获得食材的品质\n\n[味道]影响满意度加成, "
    "每1点味道提升1%最大满意度加成";
inline constexpr const char* DIFFICULTY_HELP =
    "不同菜有不同的烹饪难度与弹幕类型, 难度影响菜品基础分上限和结算时的烹饪加成\n\n"
    "每级烹饪难度使菜品基础分上限+50, 烹饪加成最大+50%";
inline constexpr const char* REQUIRE_HELP =
    "关于[满意度加成]：\n每个满足的词条提供10%的满意度加成, 全部满足可额外获得20%的满意度加成";
inline constexpr const char* LOW_STOCK_TIP = "因为可用食材不足,\n禾蔓往仓库里添加了两件食材";

class KitchenPage : public eng::Control {
public:
    static constexpr eng::Vec2 SHOWN_POSITION{20, 425}, HIDDEN_POSITION{20, 1225};
    static constexpr std::array<const char*, 4> TYPES{"ALL", "素菜", "肉类", "其他"};

    KitchenPage();
    ~KitchenPage() override;

    bool show = false;
    std::string type = "ALL";
    std::vector<IngredientButton*> active_buttons;  // in list order
    std::vector<IngredientButton*> button_pool;     // hidden, most recently pooled last

    // The camp calls it each time it opens the page, after raising choose_res.
    void init();
    void change_type(const std::string& category);
    // The listener of res_info: the ingredient named by Global's infoing.
    void show_info();
    void update_display(const std::string& category);

    // The camp's side: the exit button and the pot row's cook button.
    eng::Signal<> exit_pressed;
    eng::Signal<> cook_pressed;

    DishPanel* dish_panel() const { return dish_panel_; }
    PotRow* pot_row() const { return pot_row_; }
    eng::ScrollContainer* stock_list() const { return stock_list_; }
    eng::Button* tab(const std::string& category) const;
    eng::Button* recipe_button() const { return recipe_; }
    eng::Button* exit_button() const { return exit_; }
    IngredientInfoPanel* info_panel() const { return info_panel_; }
    eng::Label* info_name() const { return info_panel_->name_label(); }
    eng::Label* info_values() const { return info_panel_->values_label(); }
    TagRow* info_tags() const { return info_panel_->tags(); }
    // Shown by the camp over the requirement area for outfits that keep the customer away.
    eng::Node* require_cover() const { return require_cover_; }
    // The four hover-help areas (values, difficulty, requirement state, score); each
    // carries its text as its tip.
    eng::Control* help_area(int i) const { return help_[static_cast<size_t>(i)]; }

    void process(double dt) override;
    void observe_pointer(const eng::PointerEvent& e) override;

private:
    void build_counter();
    void build_dish_side();
    void build_help();
    void build_keys_hint(eng::Label& words);
    eng::Control* list_content() const;
    IngredientButton* take_button();
    void pool(IngredientButton* b);
    void layout_list();
    void renew_score_help();

    DishPanel* dish_panel_ = nullptr;
    PotRow* pot_row_ = nullptr;
    eng::ScrollContainer* stock_list_ = nullptr;
    IngredientButton* template_ = nullptr;
    std::array<eng::Button*, 4> tabs_{};
    eng::Button* recipe_ = nullptr;
    eng::Button* exit_ = nullptr;
    IngredientInfoPanel* info_panel_ = nullptr;
    eng::Node* require_cover_ = nullptr;
    std::array<eng::Control*, 4> help_{};
    // The pot's keys or pad buttons in place of the pointer's words, once one is used.
    ControlsHint* keys_hint_ = nullptr;
    eng::Label* pointer_hint_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
