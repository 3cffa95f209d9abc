#pragma once
// One ingredient as a button: a stock-list entry of the kitchen ("bag") or a pot slot
// ("cook"). Shows the icon on a rarity backing, the available count (stock list only) and
// a mark while some of it is in the pot.
//
// Presses: a left click on a stock entry puts one in the pot, a left click on a pot slot
// takes it out, a right press on a stock entry takes one of it back out of the pot. A
// press that moved 10 px sideways (a scroll) or was held 1 s (a long press) adds nothing.
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Label;
class Shape;
class Sprite;
}  // namespace eng

namespace ff {

class IngredientButton : public eng::Control {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;       // px sideways
    static constexpr double CLICK_TIME_THRESHOLD = 1.0;  // s
    static constexpr int EMPTY_LEVEL = 999;
    static constexpr float CELL = 90;  // the button's width; a stock entry adds its count below

    explicit IngredientButton(std::string state = "bag");
    IngredientButton(const IngredientButton& o);

    std::string state;          // "bag" or "cook", fixed per template
    std::string type, item_id;  // both "" for an empty pot slot
    int level = EMPTY_LEVEL;
    int choosing_num = 0;  // references of this ingredient in the pot
    int num = 0;           // stock entries: stock count - choosing_num

    bool is_bag() const { return state == "bag"; }
    bool empty() const { return type.empty() && item_id.empty(); }
    void set_ingredient(std::string category, std::string key);

    // Counts, marks and looks from Global's stock and pot; also on every choose_res.
    void init();
    // The listener of tag_infoing: ingredients carrying the tag pulse.
    void highlight(const std::string& tag);

    eng::Shape* backing() const { return backing_; }
    eng::Sprite* icon() const { return icon_; }
    eng::Label* count_label() const { return count_; }
    eng::Node* mark() const { return mark_; }

    bool pointer(const eng::PointerEvent& e) override;
    void process(double dt) override;

    void _on_mouse_entered();

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<IngredientButton>(*this); }

private:
    void build();
    void find_parts();
    void connect_events();
    void press_left_released(float drag);

    eng::Shape* backing_ = nullptr;
    eng::Sprite* icon_ = nullptr;
    eng::Label* count_ = nullptr;
    eng::Node* mark_ = nullptr;
    float press_x_ = 0;
    double press_time_ = 0;
    bool pressing_ = false;
    eng::Connections connections_;
};

}  // namespace ff
