#pragma once
// The shop: the camp page where coins are spent and earned. A row of collectibles that
// grows with the days and is restocked (not replaced) each day, a row of four ingredients
// redrawn each day around the customer's required tags, buying back the better stock, a
// paid redraw of both rows, and the cookware's repair and level-up.
//
// The page lives as long as the camp, so its prices carry over from day to day.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Button;
class Label;
class Shape;
}  // namespace eng

namespace ff {

class IngredientInfoPanel;
class ShopKeeper;
class ShopSlot;
class StockList;

inline constexpr const char* SHOP_HELP =
    "关于[商店]:\n商店售卖的藏品数量随天数增加, 且藏品不会每天刷新, 但会每天进行补货；\n"
    "商店售卖的食材每天自动刷新, 且必定售卖带有食客所需词条的食材";
inline constexpr const char* REPAIR_HELP =
    "恢复35%厨具损伤度\n\n关于[厨具损伤度]:\n烹饪时, 如果烧糊度低于厨具损伤度, 则在烧糊素材时, "
    "基于损伤度的数值累计大量烧糊度";
inline constexpr const char* LEVELUP_HELP =
    "每次升级, 增加25%厨具耐久上限, \n且烹饪格+2, 结算时建设值加成+10%\n\n最大升至3级";
inline constexpr const char* REDRAW_HELP = "刷新商店内所有栏位的商品\n刷新所需价格随次数上涨,隔日重置";
inline constexpr const char* JUNK_LINE = "拿走拿走,\n我可不收破烂";

// Collectible slots in use on a day: none on day 1, one more each day up to four.
int shop_scp_slots(int day);
// Coins the shop pays for an ingredient of this level.
int selling_value_of(int level);
// The next redraw price after paying `price` (without the dispatch voucher's free draw).
int next_refresh_price(int price);

class ShopPage : public eng::Control {
public:
    static constexpr eng::Vec2 SHOWN_POSITION{737, 20}, HIDDEN_POSITION{1437, 20};
    static constexpr float DRAW_LIMIT_X = 1150;
    static constexpr eng::Vec2 SIZE{395, 608};
    static constexpr int SCP_SLOTS = 4, RES_SLOTS = 4;
    static constexpr float WEAR_WIDTH = 170, WEAR_HEIGHT = 25;
    static constexpr int MAX_COOK_LEVEL = 3;

    // The keeper says the shop's lines; may be null.
    explicit ShopPage(ShopKeeper* keeper = nullptr);
    ~ShopPage() override;

    bool show = false;
    int refresh_price = 1;
    int recover_price = 10;
    int levelup_price = 20;
    std::vector<std::string> shop_res_list{"甜莓果", "卷心菜", "魔甘草", "土司薯"};
    int selling_value = 0;
    std::map<std::string, int>& cur_bag_items();
    // Shown by the camp for outfits the keeper will not serve.
    eng::Node* disabled_cover = nullptr;

    // The daily restock: on creation, next_day and choose_scp.
    void reload();
    // The paid redraw of both rows.
    void refresh();
    void levelup();
    void recover_pressed();
    // Price labels and the stock list; a slot calls it after a purchase.
    void text_init();
    void renew_bag();
    // A stock item was pressed: how much the selection would fetch.
    void selling_check();
    void _on_sell_pressed();
    // The ingredient in Global's infoing, in the info panel.
    void show_info();
    // `count` collectible keys at the outpost's tier chances, never one of `exclusions`.
    std::vector<std::string> get_loot(int count, const std::vector<std::string>& exclusions);

    // The camp's side: the exit button.
    eng::Signal<> exit_pressed;

    void set_keeper(ShopKeeper* k) { keeper_ = k; }
    ShopSlot* scp_slot(int i) const { return scp_slots_[size_t(i)]; }
    ShopSlot* res_slot(int i) const { return res_slots_[size_t(i)]; }
    StockList* stock_list() const { return stock_; }
    eng::Button* sell_button() const { return sell_; }
    eng::Button* refresh_button() const { return refresh_; }
    eng::Button* recover_button() const { return recover_; }
    eng::Button* levelup_button() const { return levelup_; }
    eng::Button* exit_button() const { return exit_; }
    eng::Label* cook_title() const { return cook_title_; }
    eng::Label* cook_info() const { return cook_info_; }
    eng::Shape* wear_bar() const { return wear_fill_; }
    eng::Label* wear_label() const { return wear_label_; }
    eng::Label* coins_label() const { return coins_; }
    IngredientInfoPanel* info_panel() const { return info_panel_; }
    eng::Control* title_help() const { return title_help_; }

    void process(double dt) override;

private:
    void build();
    void build_rows(eng::Node& bg);
    void build_cookware(eng::Node& bg);
    void fill_scp_row(bool redraw);
    void fill_res_row(bool redraw);
    void cook_texts();

    ShopKeeper* keeper_ = nullptr;
    std::array<ShopSlot*, SCP_SLOTS> scp_slots_{};
    std::array<ShopSlot*, RES_SLOTS> res_slots_{};
    StockList* stock_ = nullptr;
    eng::Button* sell_ = nullptr;
    eng::Button* refresh_ = nullptr;
    eng::Button* recover_ = nullptr;
    eng::Button* levelup_ = nullptr;
    eng::Button* exit_ = nullptr;
    eng::Label* coins_ = nullptr;
    eng::Label* cook_title_ = nullptr;
    eng::Label* cook_info_ = nullptr;
    eng::Shape* wear_fill_ = nullptr;
    eng::Label* wear_label_ = nullptr;
    IngredientInfoPanel* info_panel_ = nullptr;
    eng::Control* title_help_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
