#pragma once
// The kitchen's dish panel: sums the pot, finds the dishes it can make, keeps one chosen and
// shows its picture, values, base score, level, kinds and tags. Beside it, the requirement
// area shows the customer's required tags against the pot's tags.
//
// Reads Global only, so it can stand on any screen: create it and it follows every pot
// change (choose_res). Whoever listens to choose_res after it (the pot row) sees the new
// choice, so create the panel first.
#include <string>
#include <vector>

#include "catalog/tags.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class Button;
class Label;
class Panel;
class Sprite;
}  // namespace eng

namespace ff {

class KindBadgeRow;
class StarRow;
class TagRow;

class DishPanel : public eng::Node {
public:
    static constexpr eng::Vec2 CARD_SIZE{420, 300}, REQUIRE_SIZE{240, 156};

    DishPanel();

    std::vector<std::string> available_dish;  // highest level first
    std::string cur_dish;
    int hunger = 0, health = 0, san = 0;
    int hunger_bonus = 0, health_bonus = 0, san_bonus = 0;
    int base_score = 0;
    TagList tags;

    // Recomputes everything from Global's pot.
    void new_dish();
    void add_tag(const std::string& tag, int value);
    void get_dish_list();
    // Makes the dish the chosen one and redraws; a key that names no dish is ignored.
    void set_dish(const std::string& key);
    void previous_dish();
    void next_dish();

    // What the kitchen places and tests look at.
    eng::Panel* card() const { return card_; }
    eng::Panel* require_area() const { return require_area_; }
    TagRow* require_row() const { return require_row_; }
    TagRow* tag_row() const { return tag_row_; }
    eng::Sprite* cookware() const { return cookware_; }
    eng::Sprite* dish_picture() const { return dish_picture_; }
    eng::Label* name_label() const { return name_; }
    eng::Label* values_label() const { return values_; }
    eng::Label* score_label() const { return score_; }
    eng::Label* caption() const { return caption_; }
    StarRow* star_row() const { return stars_; }
    KindBadgeRow* badge_row() const { return badges_; }
    eng::Button* previous_button() const { return previous_; }
    eng::Button* next_button() const { return next_; }

private:
    void build_card();
    void build_require_area();
    eng::Label* make_label(eng::Node& parent, const char* name, int px, eng::Vec2 at, eng::Vec2 box);
    eng::Button* make_arrow(const char* name, const char* icon, eng::Vec2 at);

    eng::Panel* card_ = nullptr;
    eng::Panel* require_area_ = nullptr;
    TagRow* require_row_ = nullptr;
    TagRow* tag_row_ = nullptr;
    eng::Sprite* cookware_ = nullptr;
    eng::Sprite* dish_picture_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* values_ = nullptr;
    eng::Label* score_ = nullptr;
    eng::Label* caption_ = nullptr;
    StarRow* stars_ = nullptr;
    KindBadgeRow* badges_ = nullptr;
    eng::Button* previous_ = nullptr;
    eng::Button* next_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
