/*
 * Keeps a scrolling grid of stock items in step with what is still available. refresh compares
 * Global's res_list with cur_bag_items, clones the template for each new key, hands the sorted
 * keys to the items by position and lays out the grid. An item is therefore not tied to one
 * ingredient and may show another after a refresh. The template must stay the grid's first child:
 * refresh clones child 0 and items starts at index 1.
 */
#include "camp/stock_list.hpp"

#include <algorithm>

#include "camp/stock_item.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"

namespace ff {

// A key missing from the stock counts as 0. With 3 in stock and 2 references in the pot, 1 is
// left.
int available_count(const std::string& key) {
    Global& g = global();
    auto it = g.res_num.find(key);
    const int stock = it == g.res_num.end() ? 0 : it->second;
    const auto in_pot =
        std::count_if(g.res_cooking.begin(), g.res_cooking.end(), [&](const ResRef& r) { return r.id == key; });
    return stock - static_cast<int>(in_pot);
}

StockList::StockList() {
    name = "stock_list";
    scroll_horizontal = false;
    scroll_vertical = true;
    mouse_filter = eng::MouseFilter::Pass;
    auto* g = make_child<eng::Control>();
    g->name = "grid";
    g->mouse_filter = eng::MouseFilter::Pass;
    auto* t = g->make_child<StockItem>();
    t->name = "template";
    t->visible = false;
}

eng::Control* StockList::grid() const { return static_cast<eng::Control*>(content()); }

std::vector<StockItem*> StockList::items() const {
    std::vector<StockItem*> out;
    const auto& kids = grid()->children();
    for (size_t i = 1; i < kids.size(); ++i)
        if (auto* s = dynamic_cast<StockItem*>(kids[i].get())) out.push_back(s);
    return out;
}

void StockList::refresh() {
    Global& g = global();
    const auto* tmpl = static_cast<StockItem*>(grid()->child(0));
    std::vector<std::string> added, removed;
    for (const Ingredient& r : g.res_list) {
        const int available = available_count(r.key);
        const bool listed = cur_bag_items.count(r.key) > 0;
        if (available > 0 && !listed) {
            cur_bag_items[r.key] = r.level;
            added.push_back(r.key);
        } else if (listed && available < 1) {
            removed.push_back(r.key);
        }
    }
    // The template is hidden; init is what makes the clone visible.
    for (const std::string& key : added) grid()->add_child(tmpl->clone_as<StockItem>())->init(key);

    // Highest level first; equal levels in catalogue order.
    std::vector<std::string> order;
    for (const Ingredient& r : g.res_list)
        if (cur_bag_items.count(r.key)) order.push_back(r.key);
    // The stable sort keeps the catalogue order, in which the keys were collected, among equal
    // levels.
    std::stable_sort(order.begin(), order.end(),
                     [&](const std::string& a, const std::string& b) { return cur_bag_items[a] > cur_bag_items[b]; });
    // Keys that ran out are still in the order here, so it pairs up with the items. If A (level 3)
    // is gone and B (level 1) remains, the first item gets A and removes itself, and the second
    // gets B. Erasing A beforehand would leave the second item without a new key.
    const std::vector<StockItem*> shown = items();
    for (size_t i = 0; i < shown.size() && i < order.size(); ++i) shown[i]->init(order[i]);

    for (const std::string& key : removed) cur_bag_items.erase(key);
    layout();
}

void StockList::layout() {
    const float cell = StockItem::SIZE.x + GAP;
    // The last column needs no gap after it, hence the added GAP: a width of 312 gives 320 / 80 =
    // 4 columns. At least one column is kept, as the divisions below depend on it.
    const int columns = std::max(1, static_cast<int>((size.x + GAP) / cell));
    const std::vector<StockItem*> shown = items();
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->position = {static_cast<float>(i % static_cast<size_t>(columns)) * cell,
                              static_cast<float>(i / static_cast<size_t>(columns)) * cell};
    // Rounds up: 5 items in 4 columns make (5 + 3) / 4 = 2 rows.
    const size_t rows = (shown.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    grid()->size = {size.x, static_cast<float>(rows) * cell};
}

}  // namespace ff
