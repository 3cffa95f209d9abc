#pragma once
// The customer's requirements page: her required tags against the pot's tags, a list of
// the stock to pick a snack from, and the feed button. Feeding redraws her requirements;
// every fifth feeding of a day adds one more.
#include <map>
#include <string>

#include "catalog/tags.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Button;
class Label;
class Sprite;
}  // namespace eng

namespace ff {

class Customer;
class StockList;
class TagRow;

// The page's info text for a feed count.
std::string feed_info_text(int feed_time);

class RequirementsPage : public eng::Control {
public:
    static constexpr eng::Vec2 SHOWN_POSITION{852, 20}, HIDDEN_POSITION{1552, 20};
    static constexpr float DRAW_LIMIT_X = 1250;
    static constexpr eng::Vec2 SIZE{280, 600};

    // The customer is the one who says the lines and draws new requirements.
    explicit RequirementsPage(Customer* customer = nullptr);

    bool show = false;
    // Its exit button; the camp closes the page.
    eng::Signal<> exit_pressed;
    TagList tags;  // the pot's tags, capped as in a dish
    int feed_time = 0;
    std::map<std::string, int>& cur_bag_items();

    // The camp calls it when it opens the page; feeding calls it too.
    void renew();
    // The listener of next_day.
    void refresh() { feed_time = 0; }
    void feed_pressed();
    // Stock-item hooks; nothing to do on this page.
    void show_info() {}
    void selling_check() {}

    void set_customer(Customer* c) { customer_ = c; }
    TagRow* require_row() const { return require_row_; }
    eng::Sprite* emoji() const { return emoji_; }
    eng::Label* state_label() const { return state_; }
    eng::Label* info_label() const { return info_; }
    StockList* stock_list() const { return stock_; }
    eng::Button* feed_button() const { return feed_; }
    // Shown by the camp for outfits that keep the customer away.
    eng::Node* disabled_cover() const { return cover_; }
    eng::Control* help_area() const { return help_; }

    void process(double dt) override;

private:
    void build();

    Customer* customer_ = nullptr;
    TagRow* require_row_ = nullptr;
    eng::Sprite* emoji_ = nullptr;
    eng::Label* state_ = nullptr;
    eng::Label* info_ = nullptr;
    StockList* stock_ = nullptr;
    eng::Button* feed_ = nullptr;
    eng::Node* cover_ = nullptr;
    eng::Control* help_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
