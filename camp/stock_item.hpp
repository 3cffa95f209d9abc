#pragma once
// One selectable ingredient in a stock list of stock items (the customer's requirements
// page, the shop): its icon outlined in its level colour and the available count. Shown
// pressed while Global's shop_res_selling names it, a selection the two pages share.
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/button.hpp"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace ff {

class StockList;

// A stock count as the lists show it: past 999 it reads "999+", so it fits its corner.
std::string stock_count_text(int n);

class StockItem : public eng::Button {
public:
    static constexpr eng::Vec2 SIZE{72, 72};

    StockItem();
    StockItem(const StockItem& o);

    std::string id, type;
    int level = 0;

    // Shows the ingredient with its available count; removes itself when none is left.
    // "" does nothing.
    void init(const std::string& key);

    eng::Sprite* picture() const { return picture_; }
    eng::Label* count_label() const { return count_; }

    void process(double dt) override;
    void _on_mouse_entered();
    void _on_pressed();

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<StockItem>(*this); }

private:
    void build();
    void find_parts();
    void connect_events();
    StockList* list() const;

    eng::Sprite* picture_ = nullptr;
    eng::Label* count_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
