// The shop driven through its buttons and slots: what is on offer by day and after a
// restock or a redraw, what everything costs, the two-press purchase, selling, and the
// cookware's repair and level-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "camp/camp.hpp"
#include "camp/ingredient_info_panel.hpp"
#include "camp/shop_keeper.hpp"
#include "camp/shop_page.hpp"
#include "camp/shop_slot.hpp"
#include "camp/stock_item.hpp"
#include "camp/stock_list.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/hover_panel.hpp"
#include "shell/speech_balloon.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

// Each test gets one keeper from SetUp() and makes its own page with open(), after it has set what
// the stock should depend on. The scene tree's root is the parent of both, so these pointers are
// only borrowed. After page->free() the pointer must not be used until open() replaces it.
struct ShopTest : test::GameFixture {
    ShopKeeper* keeper = nullptr;
    ShopPage* page = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        // The fixed seed comes before init(), so every later draw repeats from run to run.
        global().rng.seed(5);
        global().init();
        global().money = 100;
        global().require = {"素菜"};
        keeper = tree.root().make_child<ShopKeeper>();
    }
    // The page as the camp makes it on this day, shown.
    void open(int day = 5) {
        // The day is set before the page is made, because the number of collectible slots filled
        // at creation depends on it.
        global().day = day;
        page = tree.root().make_child<ShopPage>(keeper);
        page->show = true;
        page->position = ShopPage::SHOWN_POSITION;
        frame();
    }
    // Empty slots are skipped, so the size is the number of goods on offer. An index here matches
    // a slot number only while no earlier slot is empty.
    std::vector<std::string> scp_offer() const {
        std::vector<std::string> out;
        for (int i = 0; i < ShopPage::SCP_SLOTS; ++i)
            if (!page->scp_slot(i)->empty()) out.push_back(page->scp_slot(i)->id);
        return out;
    }
    // Takes every ingredient slot, filled or not; an empty one would show up as an empty key.
    std::vector<std::string> res_offer() const {
        std::vector<std::string> out;
        for (int i = 0; i < ShopPage::RES_SLOTS; ++i) out.push_back(page->res_slot(i)->id);
        return out;
    }
    // Searches the items now in the stock list and gives null when the ingredient isn't listed.
    // Tests ask again for each use instead of keeping the pointer.
    StockItem* stock_item(const std::string& key) const {
        for (StockItem* s : page->stock_list()->items())
            if (s->id == key) return s;
        return nullptr;
    }
};

// ---- What is on offer ----

TEST_F(ShopTest, CollectibleSlotsGrowWithTheDays) {
    // One slot opens per day after the first, up to four: day 3 gives two, and day 9 still gives
    // four.
    const std::vector<std::pair<int, size_t>> cases{{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {9, 4}};
    for (auto [day, slots] : cases) {
        open(day);
        const std::vector<std::string> offer = scp_offer();
        EXPECT_EQ(offer.size(), slots) << "day " << day;
        EXPECT_EQ(std::set<std::string>(offer.begin(), offer.end()).size(), slots) << "no repeats";
        // Each round opens another page under the same root, so the old one has to go first.
        page->free();
    }
}

TEST_F(ShopTest, RestockKeepsUnsoldGoodsAndDrawsOthers) {
    open(4);
    std::vector<std::string> before = scp_offer();
    ASSERT_EQ(before.size(), 3u);
    // The first is bought; the third is gained elsewhere (the daily choice).
    page->scp_slot(0)->_on_pressed();
    // The second press confirms the purchase and leaves slot 0 empty for the restock.
    page->scp_slot(0)->_on_pressed();
    // Gained without touching the shop, so slot 2 still offers something the player now holds. The
    // restock has to replace it.
    global().get_scp(before[2]);
    // Clears the keeper's state, so that the balloon checked at the end can only come from the
    // restock.
    keeper->set_state("");
    global().day = 5;
    // This signal sets off the restock here; next_day is never emitted in this test.
    global().emit_choose_scp();

    std::vector<std::string> after = scp_offer();
    // One good stays in slot 1 and three are drawn: for the sold slot 0, the held one in slot 2
    // and the slot that day 5 opens.
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(page->scp_slot(1)->id, before[1]) << "unsold goods stay";
    std::set<std::string> distinct(after.begin(), after.end());
    EXPECT_EQ(distinct.size(), 4u) << "the kept one is not drawn again";
    EXPECT_EQ(distinct.count(before[0]) + distinct.count(before[2]), 0u) << "held ones are not offered";
    EXPECT_TRUE(keeper->state_balloon()->visible) << "a filled slot makes the keeper think";
}

TEST_F(ShopTest, RedrawReplacesEveryCollectibleWithOthers) {
    open(5);
    for (int round = 0; round < 5; ++round) {
        // Taken anew each round, so only the offer just replaced is ruled out. A collectible may
        // return two redraws later.
        const std::vector<std::string> before = scp_offer();
        global().money = 100;
        page->refresh();
        const std::vector<std::string> after = scp_offer();
        ASSERT_EQ(after.size(), 4u);
        for (const std::string& k : after)
            EXPECT_EQ(std::count(before.begin(), before.end(), k), 0) << k << " came back in round " << round;
    }
}

TEST_F(ShopTest, RedrawPriceRisesEachDayAndResets) {
    open(5);
    std::vector<int> paid;
    for (int i = 0; i < 6; ++i) {
        // The cost is read from the change in coins, not from refresh_price, so the test sees what
        // was really paid.
        const int money = global().money;
        page->refresh();
        paid.push_back(money - global().money);
    }
    // The price starts at 1, rises by one with each redraw and stays at 5 from the fifth on.
    EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(page->refresh_button()->text(), "5 刷新");
    global().next_day.emit();
    EXPECT_EQ(page->refresh_price, 1);
    EXPECT_EQ(page->refresh_button()->text(), "1 刷新");

    // With this collectible held, the new day sets the price to 0 where it was 1 above. The free
    // redraw then puts it back to 1, so the second redraw of the day costs again.
    hold("送货员");
    global().next_day.emit();
    EXPECT_EQ(page->refresh_button()->text(), "0 刷新");
    page->refresh();
    EXPECT_EQ(page->refresh_price, 1) << "only the first redraw of a day is free";
}

TEST_F(ShopTest, BuyingTheDeliveryManMakesTheNextRedrawFree) {
    open(2);
    ShopSlot* slot = page->scp_slot(0);
    slot->init(ShopSlot::SCP, "送货员");
    // Raises the price to 2 first, so that the 0 at the end must come from the purchase.
    page->refresh();
    ASSERT_EQ(page->refresh_price, 2);
    // The redraw replaced the slot's content, so the collectible is put in again before it is
    // bought.
    slot->init(ShopSlot::SCP, "送货员");
    slot->_on_pressed();
    slot->_on_pressed();
    EXPECT_EQ(global().scp_count("送货员"), 1);
    EXPECT_EQ(page->refresh_price, 0);
    EXPECT_EQ(page->refresh_button()->text(), "0 刷新");
}

TEST_F(ShopTest, DispatchVoucherMakesAboutHalfTheRedrawsFree) {
    open(1);
    hold("荒地调度券");
    int free_next = 0;
    constexpr int N = 400;
    for (int i = 0; i < N; ++i) {
        // Refilled each round, since 400 redraws at up to 5 coins would use up the purse and later
        // ones would be refused.
        global().money = 100;
        page->refresh();
        // After a redraw, refresh_price holds the cost of the next one, so 0 here means the
        // voucher has just paid out.
        if (page->refresh_price == 0) ++free_next;
    }
    // The bounds are 160 and 240 around an expected 200. For an even chance the standard deviation
    // over 400 draws is 10, so they lie four deviations out.
    EXPECT_GT(free_next, N * 2 / 5);
    EXPECT_LT(free_next, N * 3 / 5);
}

TEST_F(ShopTest, IngredientRowCarriesEachRequiredTagThenFallbackVegetables) {
    // Set before open(), because the first stock is already drawn from the required tags.
    global().require = {"素菜", "蛋"};
    open(5);
    for (int round = 0; round < 20; ++round) {
        const std::vector<std::string> row = res_offer();
        int eggs = 0, others = 0;
        for (const std::string& k : row) {
            const Ingredient* r = global().find_res(k);
            ASSERT_NE(r, nullptr);
            if (has_tag(r->tag, "蛋")) ++eggs;
            const auto& fallback = page->shop_res_list;
            // Counts what can't have come from the fallback list. With two required tags there are
            // at most two picks. A pick may itself be on the fallback list, hence an upper bound
            // and not an exact count.
            if (std::find(fallback.begin(), fallback.end(), k) == fallback.end()) ++others;
            EXPECT_NE(k, "晶砾虫") << "locked ingredients stay out of the daily stock";
        }
        EXPECT_GE(eggs, 1);
        EXPECT_LE(others, 2) << "two picks at most, the rest fallback vegetables";
        page->reload();
    }
}

TEST_F(ShopTest, LockedIngredientsAppearOnlyAsFallbackOrInAPaidRedraw) {
    // With no required tags nothing is picked by tag, so the whole row comes from the fallback
    // list.
    global().require = {};
    open(1);
    ASSERT_TRUE(global().find_res("土司薯")->locked);
    bool toast = false;
    // The draw is random, so the loop tries up to 40 rows and stops at the first that holds the
    // locked vegetable.
    for (int i = 0; i < 40 && !toast; ++i) {
        const auto row = res_offer();
        toast = std::count(row.begin(), row.end(), "土司薯") > 0;
        page->reload();
    }
    EXPECT_TRUE(toast) << "the fallback list may hold a locked vegetable";

    global().require = {"蛋"};
    bool bug = false;
    for (int i = 0; i < 60 && !bug; ++i) {
        // Up to 60 redraws at a price that climbs to 5 would cost more than 100 coins, so the
        // purse is refilled each time.
        global().money = 100;
        page->refresh();
        const auto row = res_offer();
        bug = std::count(row.begin(), row.end(), "晶砾虫") > 0;
    }
    EXPECT_TRUE(bug) << "a paid redraw also picks locked ingredients";
}

TEST_F(ShopTest, GetLootAlwaysFillsWithTheKettle) {
    open(1);
    std::vector<std::string> all;
    // Gathers the drawable level-2 keys before the next loop locks all other levels in the live
    // list.
    for (Collectible& c : global().scp_list)
        if (c.level == 2 && !c.locked) all.push_back(c.key);
    for (Collectible& c : global().scp_list)
        if (c.level != 2) c.locked = true;
    // Only level-2 collectibles are left, so every tier falls back to them.
    const std::vector<std::string> one_left(all.begin() + 1, all.end());
    // The second argument lists what must not be drawn. With all but one excluded, a request for
    // three gives that one and then the kettle twice, so the filler may repeat. With everything
    // excluded, the result is kettles only.
    EXPECT_EQ(page->get_loot(3, one_left), (std::vector<std::string>{all[0], "热水壶", "热水壶"}));
    EXPECT_TRUE(page->get_loot(2, all) == (std::vector<std::string>{"热水壶", "热水壶"}));
}

// ---- Prices and buying ----

TEST_F(ShopTest, PricesByLevelAndTheBountyHalving) {
    open(2);
    struct Case {
        const char* type;
        const char* key;
        int price, halved;
    };
    // Halving rounds down but never goes below 1: 16 becomes 8, 3 becomes 1, and 1 stays 1.
    const std::vector<Case> cases{
        {"scp", "热水壶", 2, 1},      {"scp", "超大杯", 4, 2},  {"scp", "便捷维修套组", 8, 4},
        {"scp", "赏金追捕令", 16, 8}, {"肉类", "火腿肠", 1, 1}, {"其他", "翎貘蛋", 1, 1},
        {"肉类", "晶砾虫", 2, 1},     {"素菜", "地黄瓜", 3, 1}, {"肉类", "鲜鳞肉", 6, 3},
    };
    // One ingredient slot serves all the cases, since init() takes the type and can turn it into a
    // collectible slot too.
    ShopSlot* slot = page->res_slot(0);
    for (int halving = 0; halving < 2; ++halving) {
        // The first pass holds none and the second holds one. Each case calls init() after this,
        // so the price read is worked out with the current holding.
        hold("赏金追捕令", halving);
        for (const Case& c : cases) {
            slot->init(c.type, c.key);
            const int want = halving ? c.halved : c.price;
            EXPECT_EQ(slot->price, want) << c.key;
            EXPECT_EQ(slot->price_label()->text, std::to_string(want)) << c.key;
        }
    }
}

TEST_F(ShopTest, TwoPressPurchase) {
    open(2);
    // Starts from zero, so the count of 1 at the end is the bought one.
    global().res_num["卷心菜"] = 0;
    ShopSlot* slot = page->res_slot(0);
    slot->init("素菜", "卷心菜");
    click(slot);
    EXPECT_TRUE(slot->buy_mark()->visible);
    EXPECT_EQ(slot->state, ShopSlot::State::FIRST_CLICK);
    EXPECT_EQ(global().money, 100) << "the first press only asks";

    click(page->res_slot(1));  // the focus moves: the question is withdrawn
    EXPECT_FALSE(slot->buy_mark()->visible);
    EXPECT_EQ(slot->state, ShopSlot::State::NORMAL);

    // The withdrawn question does not count as a first press, so buying takes two new presses.
    click(slot);
    click(slot);
    EXPECT_EQ(global().money, 99);
    EXPECT_EQ(global().res_num["卷心菜"], 1);
    // A sold slot is emptied and disabled at once, so a third press can't buy again.
    EXPECT_TRUE(slot->empty());
    EXPECT_TRUE(slot->disabled);
    ASSERT_NE(stock_item("卷心菜"), nullptr) << "the stock list shows what was bought";
}

TEST_F(ShopTest, ACollectibleSlotCarriesTheCardItOpensAsItsTip) {
    open(2);
    ShopSlot* scp = page->scp_slot(0);
    ASSERT_TRUE(scp->is_scp());
    scp->_on_mouse_entered();
    EXPECT_TRUE(global().scp_panel->visible);
    EXPECT_EQ(scp->tip, global().scp_panel->text());
    // rfind with position 0 matches only at the start, so this checks that the tip opens with the
    // collectible's key in brackets on a line of its own.
    EXPECT_EQ(scp->tip.rfind("[" + scp->id + "]\n", 0), 0u) << scp->tip;
    scp->_on_mouse_exited();

    // An ingredient shows in the info panel, not in a hover card; an empty slot shows nothing.
    ShopSlot* res = page->res_slot(0);
    res->_on_mouse_entered();
    EXPECT_FALSE(global().scp_panel->visible);
    EXPECT_EQ(page->info_panel()->name_label()->text, res->id);
    EXPECT_EQ(res->tip, "");
    // Empty type and key clear the slot, and the old tip must go with them.
    scp->init("", "");
    EXPECT_EQ(scp->tip, "");
}

TEST_F(ShopTest, TheCoverStopsTradeButNotTheWayOut) {
    open(5);
    page->disabled_cover->visible = true;
    int exits = 0;
    auto c = page->exit_pressed.connect([&] { ++exits; });
    // Two clicks would normally complete a purchase; the full 100 coins below show that neither
    // got through the cover.
    click(page->scp_slot(0));
    click(page->scp_slot(0));
    click(page->exit_button());
    EXPECT_EQ(global().money, 100);
    EXPECT_EQ(exits, 1);
}

TEST_F(ShopTest, NotEnoughCoinsChangesNothing) {
    open(5);
    // Three coins are less than each thing tried: 16 for the collectible, 4 for the redraw, 10 for
    // the repair and 20 for the level-up.
    global().money = 3;
    // There is wear to repair, so the repair can only be refused for lack of coins.
    global().deep_dmg = 50;
    ShopSlot* slot = page->scp_slot(0);
    slot->init(ShopSlot::SCP, "赏金追捕令");
    const std::vector<std::string> offer = scp_offer();
    page->refresh_price = 4;
    page->recover_price = 10;
    slot->_on_pressed();
    slot->_on_pressed();
    page->refresh();
    page->recover_pressed();
    page->levelup();
    // The first press already checks the coins: the slot does not even ask.
    EXPECT_FALSE(slot->buy_mark()->visible);
    EXPECT_EQ(scp_offer(), offer);
    EXPECT_EQ(global().money, 3);
    EXPECT_EQ(global().scp_count("赏金追捕令"), 0);
    EXPECT_EQ(global().deep_dmg, 50);
    EXPECT_EQ(global().cook_level, 1);
    EXPECT_EQ(page->refresh_price, 4);
}

TEST_F(ShopTest, LanternBadgePaysAtItsThresholds) {
    open(2);
    struct Case {
        int stacks, bonus;
    };
    // Each purchase adds 3 stacks, and the bonus is paid when the count passes a threshold, not
    // for being above it. From 2 it goes to 5 and pays 1; from 5 it goes to 8 and pays nothing.
    // From 47 it reaches 50 and pays 16, so the coins end at 10 - 1 + 16 = 25.
    for (Case c : std::vector<Case>{{1, 0}, {2, 1}, {4, 1}, {5, 0}, {47, 16}, {48, 16}, {50, 0}}) {
        hold("岚盏徽章", c.stacks);
        global().money = 10;
        ShopSlot* slot = page->res_slot(0);
        slot->init("素菜", "卷心菜");
        slot->_on_pressed();
        slot->_on_pressed();
        EXPECT_EQ(global().money, 10 - 1 + c.bonus) << "stacks " << c.stacks;
        EXPECT_EQ(global().scp_count("岚盏徽章"), c.stacks + 3);
    }
}

// ---- Selling ----

TEST_F(ShopTest, SellingValuesAndTheKeepersComplaint) {
    Global& g = global();
    g.res_num["鲜鳞肉"] = 2;
    g.res_num["地黄瓜"] = 1;
    g.res_num["卷心菜"] = 1;
    open(2);
    EXPECT_FALSE(page->sell_button()->visible) << "nothing selected";
    // The shop asks 6, 3 and 1 for these and pays 2, 1 and nothing, which fits a third rounded
    // down. The order matters: the last one stays selected for the refused sale below.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"鲜鳞肉", "2 出售"}, {"地黄瓜", "1 出售"}, {"卷心菜", "卖不了"}};
    for (auto [key, text] : cases) {
        click(stock_item(key));
        frame();
        EXPECT_TRUE(page->sell_button()->visible);
        EXPECT_EQ(page->sell_button()->text(), text);
    }

    page->_on_sell_pressed();  // 卷心菜
    EXPECT_EQ(g.res_num["卷心菜"], 1);
    EXPECT_EQ(g.money, 100);
    EXPECT_EQ(keeper->balloon()->text, JUNK_LINE);

    click(stock_item("鲜鳞肉"));
    click(page->sell_button());
    EXPECT_EQ(g.res_num["鲜鳞肉"], 1);
    EXPECT_EQ(g.money, 102);
    // A sale clears the selection even though one piece is still in stock.
    EXPECT_EQ(g.shop_res_selling, "");
}

TEST_F(ShopTest, WhatThePotHoldsCannotBeSold) {
    Global& g = global();
    g.res_num["鲜鳞肉"] = 1;
    open(2);
    click(stock_item("鲜鳞肉"));
    // The pot is filled after the item was selected, so the sale itself has to compare the stock
    // with the pot. The only piece is in use, and nothing is sold.
    g.res_cooking = {{"肉类", "鲜鳞肉"}};
    page->_on_sell_pressed();
    EXPECT_EQ(g.res_num["鲜鳞肉"], 1);
    EXPECT_EQ(g.money, 100);
}

TEST_F(ShopTest, StockCountsPast999ShowAsPlusAndFitTheirCorner) {
    const std::pair<int, const char*> cases[] = {{1, ""}, {2, "2"}, {999, "999"}, {1000, "999+"}, {12345, "999+"}};
    for (auto [stock, text] : cases) {
        global().res_num["带骨肉"] = stock;
        // Opened only once the first count is set; later rounds keep the page and rely on
        // renew_bag() to show the new count.
        if (!page) open(2);
        page->renew_bag();
        StockItem* item = stock_item("带骨肉");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->count_label()->text, text) << stock;
        // The longest text, "999+", must still fit the width of its label.
        EXPECT_LE(item->count_label()->text_size().x, item->count_label()->size.x) << stock;
    }
}

// ---- The cookware ----

TEST_F(ShopTest, RepairsCostMoreEachTimeUnlessHoldingTheKit) {
    for (int kit = 0; kit < 2; ++kit) {
        // Set before the page is made; the first pass runs without the kit and the second with it.
        hold("便捷维修套组", kit);
        open(2);
        global().money = 100;
        global().deep_dmg = 80;
        std::vector<int> paid, wear;
        for (int i = 0; i < 4; ++i) {
            const int money = global().money;
            page->recover_pressed();
            paid.push_back(money - global().money);
            wear.push_back(global().deep_dmg);
        }
        // The fourth finds no wear and does nothing.
        EXPECT_EQ(paid, kit ? (std::vector<int>{10, 10, 10, 0}) : (std::vector<int>{10, 15, 20, 0}));
        // Each repair takes off 35 and stops at 0: 80, 45, 10, 0.
        EXPECT_EQ(wear, (std::vector<int>{45, 10, 0, 0}));
        // Without the kit the price rises by 5 per paid repair, so three repairs take it from 10
        // to 25. The fourth, which did nothing, does not raise it.
        EXPECT_EQ(page->recover_button()->text(), kit ? "10 修理" : "25 修理");
        page->free();
    }
}

TEST_F(ShopTest, LevelUpToThree) {
    Global& g = global();
    open(2);
    // Each level-up also takes 10 off the wear, and 15 shows both cases: it drops to 5, then stops
    // at 0 instead of going negative.
    g.deep_dmg = 15;
    EXPECT_EQ(page->levelup_button()->text(), "20 升级");
    page->levelup();
    EXPECT_EQ(g.money, 80);
    EXPECT_EQ(g.cook_size, 5);
    EXPECT_EQ(g.deep_dmg, 5);
    EXPECT_EQ(page->levelup_button()->text(), "25 升级");
    page->levelup();
    page->levelup();  // already at the top
    // 100 - 20 - 25 = 55, so the third call took no coins.
    EXPECT_EQ(g.money, 55);
    EXPECT_EQ(g.cook_level, 3);
    EXPECT_EQ(g.cook_size, 7);
    EXPECT_EQ(g.deep_dmg, 0);
    EXPECT_EQ(page->cook_title()->text, "厨具等级: 3");
    EXPECT_EQ(page->cook_info()->text, "烹饪格 +4\n建设值加成 +20%");
    EXPECT_EQ(page->levelup_button()->text(), "已满级");
    EXPECT_TRUE(page->levelup_button()->disabled);
    EXPECT_EQ(page->levelup_button()->icon_sprite(), nullptr);
}

TEST_F(ShopTest, WearBarGlidesToTheWear) {
    open(2);
    global().deep_dmg = 50;
    // The bar moves towards its target over many frames, so the test lets it settle and then
    // allows half a unit of difference.
    frames(240);
    EXPECT_NEAR(page->wear_bar()->size.x, 85, 0.5);
    EXPECT_EQ(page->wear_label()->text, "厨具损伤度 50%");
}

// ---- In the camp ----

TEST_F(ShopTest, NextDayRestocksFromTheCustomersNewRequirements) {
    Global& g = global();
    // The camp brings its own shop page, so this test uses camp->shop_page and leaves the
    // fixture's page null.
    auto* camp = g.screen_holder().add_child(std::make_unique<Camp>());
    // Tells whether the daily stock could offer a tag at all: some unlocked ingredient below level
    // 4 must carry it. Tags without one are skipped below, since the shop can't meet them.
    auto stocked = [&](const std::string& tag) {
        return std::any_of(g.res_list.begin(), g.res_list.end(),
                           [&](const Ingredient& r) { return !r.locked && r.level < 4 && has_tag(r.tag, tag); });
    };
    for (int day = 2; day <= 9; day += 3) {
        g.day = day;
        // The signal both renews the requirements and restocks the shop, so g.require is read only
        // after it.
        g.next_day.emit();
        for (const std::string& tag : g.require) {
            if (!stocked(tag)) continue;
            bool offered = false;
            for (int i = 0; i < ShopPage::RES_SLOTS; ++i)
                offered |= has_tag(g.find_res(camp->shop_page->res_slot(i)->id)->tag, tag);
            EXPECT_TRUE(offered) << tag << " on day " << day;
        }
    }
}

}  // namespace
}  // namespace ff
