#pragma once
// A wrapping list of stock items over the ingredients the player can still hand out: the
// stock minus what is in the pot, highest level first. Shared by the customer's
// requirements page and the shop; each page says what hovering and selecting an item do.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/scroll_container.hpp"

namespace ff {

class StockItem;

// Stock count minus the pot's references to the key.
int available_count(const std::string& key);

class StockList : public eng::ScrollContainer {
public:
    static constexpr float GAP = 8;

    StockList();

    // The keys listed, with their levels (cur_bag_items of the page that owns the list).
    std::map<std::string, int> cur_bag_items;

    // The page's hooks: a hovered item has stored Global's infoing; a pressed item has
    // set shop_res_selling. Either may be empty.
    std::function<void()> show_info;
    std::function<void()> selling_check;

    // Lists what became available, drops what ran out, orders by level.
    void refresh();

    // The items shown, in order (the hidden template excluded).
    std::vector<StockItem*> items() const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<StockList>(*this); }

private:
    eng::Control* grid() const;
    void layout();
};

}  // namespace ff
