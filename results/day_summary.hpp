#pragma once
// The day summary page: scores the dish just finished, turns the score into construction
// points and outpost levels, hands out loot and coins, and shows it all with a construction
// bar that climbs level by level. Its next-day button hands over to the day cycle.
//
// Global's fields are final as soon as summary() returns; the bar only shows them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Button;
class Label;
class Panel;
class Shape;
class Sprite;
}  // namespace eng

namespace ff {

class Global;
class StarRow;
class TagRow;

// Whether the last dish of dish_list carries this bonus kind ("full", "fancy", ...).
bool last_dish_has_kind(const Global& g, std::string_view kind);

class DaySummary : public eng::Control {
public:
    static constexpr eng::Vec2 SHOWN{737, 20}, HIDDEN{1187, 20};
    static constexpr float HIDE_X = 1150;
    static constexpr eng::Vec2 PAGE_SIZE{395, 608};
    static constexpr float BAR_WIDTH = 230;
    static constexpr double UNFREEZE_DELAY = 0.5;
    static constexpr int LOOT_COLUMNS = 8;

    DaySummary();

    bool show = false;
    bool frozen = true;
    double progress_target = 0;
    double progress_cur = 0;
    int cur_level = 0;

    // What the last summary gave, for whoever wants to show or check it.
    std::vector<std::string> loot;
    double gained = 0;  // construction points, fractions kept
    int coins = 0;

    // Scores the day into Global and starts the page; the bar moves after 0.5 s.
    void summary();
    // The next-day button: slide out and hand over to the day cycle.
    void next_day();
    void process(double dt) override;

    // ---- Rules (read Global, draw from its generator) ----
    // How many levels a total of `after` points climbs above level k.
    static int calculate_level(int k, double after);
    // The construction bonus factor of the dish just finished.
    static double construction_factor();
    // Ingredient keys for one summary: count by portion, rarity by nutrition.
    static std::vector<std::string> get_loot();
    // Weights of rarity levels 0..3 for a rarity level r of 0..100.
    static std::array<double, 4> calculate_level_probabilities(double r);
    static int select_level_by_probability(const std::array<double, 4>& weights);
    static std::vector<double> get_weighted_items(const std::vector<std::string>& keys);
    // Index into `weights`; 0 when nothing is picked.
    static size_t select_weighted_random(const std::vector<double>& weights);
    // Stock count of an ingredient; 0 for a key in no category.
    static int get_item_count(const std::string& key);
    // The day-8 extra: the boss ingredient of a dish type finished three times or more;
    // "" when no type was.
    static std::string boss_loot(const std::vector<std::string>& dish_list);

    // ---- What a player sees ----
    eng::Label* title_label() const { return title_; }
    eng::Label* score_label() const { return score_; }
    eng::Sprite* face() const { return face_; }
    TagRow* tag_row() const { return tags_; }
    eng::Label* base_label() const { return base_; }
    eng::Label* rate_label() const { return rate_; }
    eng::Panel* values_box() const { return values_box_; }
    eng::Label* values_label() const { return values_; }
    StarRow* stars(int i) const { return stars_[i]; }  // 0 portion, 1 nutrition, 2 taste
    eng::Panel* bonus_box() const { return bonus_box_; }
    eng::Label* bonus_label() const { return bonus_; }
    eng::Label* loot_label() const { return loot_label_; }
    eng::Control* loot_row() const { return loot_row_; }
    // Loot icons shown, in order (the hidden template excluded).
    std::vector<eng::Sprite*> loot_icons() const;
    eng::Control* bar_area() const { return bar_area_; }
    eng::Shape* bar_old() const { return bar_old_; }
    eng::Shape* bar_grow() const { return bar_grow_; }
    eng::Label* bar_number() const { return number_; }
    eng::Label* level_label() const { return level_; }
    eng::Label* construct_label() const { return construct_; }
    eng::Button* next_button() const { return next_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<DaySummary>(*this); }

private:
    void build();
    void show_loot();
    void set_bar(double width_share);
    void renew_bar_number();
    eng::Task unfreeze();

    eng::Label* title_ = nullptr;
    eng::Label* score_ = nullptr;
    eng::Sprite* face_ = nullptr;
    TagRow* tags_ = nullptr;
    eng::Label* base_ = nullptr;
    eng::Label* rate_ = nullptr;
    eng::Panel* values_box_ = nullptr;
    eng::Label* values_ = nullptr;
    std::array<StarRow*, 3> stars_{};
    eng::Panel* bonus_box_ = nullptr;
    eng::Label* bonus_ = nullptr;
    eng::Label* loot_label_ = nullptr;
    eng::Control* loot_row_ = nullptr;
    eng::Control* bar_area_ = nullptr;
    eng::Shape* bar_old_ = nullptr;
    eng::Shape* bar_grow_ = nullptr;
    eng::Label* number_ = nullptr;
    eng::Label* level_ = nullptr;
    eng::Label* construct_ = nullptr;
    eng::Button* next_ = nullptr;
    eng::Connections connections_;
    eng::Connections loot_connections_;
};

}  // namespace ff
