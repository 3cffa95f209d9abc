// Every refused press in the camp answers the same way: the "disabled" sound, the pressed
// thing shakes and settles back where it was, its price or count flashes red and comes
// back to its own colour, and nothing else changes.
#include <gtest/gtest.h>

#include <functional>

#include "camp/ingredient_button.hpp"
#include "camp/kitchen_page.hpp"
#include "camp/pot_row.hpp"
#include "camp/shop_keeper.hpp"
#include "camp/shop_page.hpp"
#include "camp/shop_slot.hpp"
#include "camp/stock_item.hpp"
#include "camp/stock_list.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "shell/refusal_shake.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

// Sets up a shop and a kitchen on one scene root with too few coins for what the tests press, then
// checks how refused presses look and that they cost nothing. One test walks a table of refusals:
// it rebuilds the scene, prepares the cause, clicks, and compares position, colour and game state
// before, during and after the shake. The others cover the dimmed look as money and wear change,
// and a second refusal landing inside the first. Timing matters throughout: resting values are
// read before the click, and final ones only once RefusalShake::TIME has passed.
struct RefusalTest : test::GameFixture {
    ShopPage* shop = nullptr;
    KitchenPage* kitchen = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        // Seeded before init() so that whatever it draws at random comes out the same on each run.
        global().rng.seed(5);
        global().init();
        global().day = 5;
        global().money = 3;
        global().deep_dmg = 50;
        global().res_num["卷心菜"] = 1;
        global().res_num["盐漠蛤"] = 3;
        shop = tree.root().make_child<ShopPage>(tree.root().make_child<ShopKeeper>());
        shop->show = true;
        shop->position = ShopPage::SHOWN_POSITION;
        // With 3 coins in the purse, a redraw at 4 is one coin short and a repair at 10 is seven
        // short. The wear of 50 set above leaves something to repair, so only the price stands in
        // the way.
        shop->refresh_price = 4;
        shop->recover_price = 10;
        // A fixed collectible in slot 0 keeps the test from depending on what the shop drew.
        shop->scp_slot(0)->init(ShopSlot::SCP, "赏金追捕令");
        kitchen = tree.root().make_child<KitchenPage>();
        kitchen->init();
        frame();
    }
    // One page at a time, as in the camp.
    void to_kitchen() {
        shop->show = false;
        shop->position = ShopPage::HIDDEN_POSITION;
        kitchen->show = true;
        kitchen->position = KitchenPage::SHOWN_POSITION;
    }
    // Null when the ingredient has no entry in the list, which the table test checks before it
    // uses the result.
    IngredientButton* stock(const std::string& key) const {
        for (IngredientButton* b : kitchen->active_buttons)
            if (b->item_id == key) return b;
        return nullptr;
    }
    // What a refusal must leave as it was.
    auto state() const {
        const Global& g = global();
        std::vector<std::string> pot;
        for (const ResRef& r : g.res_cooking) pot.push_back(r.id);
        // make_tuple copies the values, the whole stock map included, so a snapshot taken before
        // the click stays put while the game changes. With std::tie both sides would read the same
        // live fields and always agree.
        return std::make_tuple(g.money, g.deep_dmg, g.cook_level, g.res_num, pot, shop->refresh_price,
                               shop->recover_price, shop->scp_slot(0)->buy_mark()->visible);
    }
};

TEST_F(RefusalTest, EachRefusalShakesFlashesAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(RefusalTest&)> prepare;
        // Looked up through functions, not stored as pointers: the scene is rebuilt for each case
        // after this table is filled, so a pointer taken here would be stale by the time it was
        // used.
        std::function<eng::Control*(RefusalTest&)> pressed;
        std::function<eng::Label*(RefusalTest&)> flashed;  // null: nothing flashes
        std::function<eng::Node*(RefusalTest&)> also_shaken;
    };
    const auto none = [](RefusalTest&) {};
    const Case cases[] = {
        {"a collectible beyond the purse", none, [](auto& t) { return t.shop->scp_slot(0); },
         [](auto& t) { return t.shop->scp_slot(0)->price_label(); }, nullptr},
        {"a redraw beyond the purse", none, [](auto& t) { return t.shop->refresh_button(); },
         [](auto& t) { return t.shop->refresh_button()->label(); }, nullptr},
        {"a repair beyond the purse", none, [](auto& t) { return t.shop->recover_button(); },
         [](auto& t) { return t.shop->recover_button()->label(); }, nullptr},
        {"a repair with nothing worn", [](auto&) { global().deep_dmg = 0; },
         [](auto& t) { return t.shop->recover_button(); }, [](auto& t) { return t.shop->wear_label(); }, nullptr},
        {"a level-up beyond the purse", none, [](auto& t) { return t.shop->levelup_button(); },
         [](auto& t) { return t.shop->levelup_button()->label(); }, nullptr},
        {"selling what the pot holds",
         [](auto& t) {
             global().res_num["鲜鳞肉"] = 1;
             t.shop->renew_bag();
             for (StockItem* i : t.shop->stock_list()->items())
                 if (i->id == "鲜鳞肉") t.click(i);
             // The pot gets the only unit after the item has been clicked in the bag, so the sale
             // is refused with 1 owned and 1 in the pot.
             global().res_cooking = {{"肉类", "鲜鳞肉"}};
         },
         [](auto& t) { return t.shop->sell_button(); }, [](auto& t) { return t.shop->sell_button()->label(); },
         nullptr},
        {"stock into a full pot",
         [](auto& t) {
             t.to_kitchen();
             // Three clams owned and two in the pot leave one to give, so it is the full pot of
             // three that refuses, not the stock.
             global().res_cooking = {{"素菜", "卷心菜"}, {"肉类", "盐漠蛤"}, {"肉类", "盐漠蛤"}};
             global().emit_choose_res();
         },
         [](auto& t) { return t.stock("盐漠蛤"); }, nullptr, [](auto& t) { return t.kitchen->pot_row(); }},
        {"stock all in the pot",
         [](auto& t) {
             t.to_kitchen();
             // One owned and one in the pot leave 0, while the pot still has room: here the stock
             // refuses.
             global().res_cooking = {{"素菜", "卷心菜"}};
             global().emit_choose_res();
         },
         [](auto& t) { return t.stock("卷心菜"); }, [](auto& t) { return t.stock("卷心菜")->count_label(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the scene gtest or the previous case set up, so each case starts afresh. The last
        // SetUp is left for gtest's own TearDown, which keeps the calls paired.
        TearDown();
        SetUp();
        c.prepare(*this);
        frame();
        eng::Control* pressed = c.pressed(*this);
        ASSERT_NE(pressed, nullptr);
        eng::Node* also = c.also_shaken ? c.also_shaken(*this) : nullptr;
        eng::Label* figure = c.flashed ? c.flashed(*this) : nullptr;
        // Resting places and the figure's own colour have to be read before the click, since the
        // refusal changes them.
        const eng::Vec2 at = pressed->position;
        const eng::Vec2 also_at = also ? also->position : eng::Vec2{};
        const eng::Color own = figure ? figure->color : eng::Color{};
        const auto before = state();

        click(pressed);
        pressed = c.pressed(*this);  // a list may have been rebuilt
        EXPECT_TRUE(eng::audio().player("disabled").playing());
        if (figure) {
            EXPECT_EQ(figure->color, RefusalShake::FLASH);
        }
        frames(3);
        EXPECT_NE(pressed->position, at) << "shakes";
        if (also) {
            EXPECT_NE(also->position, also_at) << "the full pot shakes too";
        }
        EXPECT_EQ(state(), before);

        // Runs past the end of the shake, so the position can be compared exactly with the one
        // noted before the click.
        run(RefusalShake::TIME + 0.1);
        EXPECT_EQ(pressed->position, at) << "settles back";
        if (also) {
            EXPECT_EQ(also->position, also_at);
        }
        if (figure) {
            EXPECT_EQ(figure->color, own);
        }
        EXPECT_EQ(pressed->find("refusal_shake"), nullptr);
        EXPECT_EQ(state(), before);
    }
}

TEST_F(RefusalTest, WhatCannotBePaidLooksDisabledButStillAnswers) {
    ShopSlot* slot = shop->scp_slot(0);
    EXPECT_TRUE(shop->refresh_button()->dimmed);
    EXPECT_TRUE(shop->recover_button()->dimmed);
    EXPECT_TRUE(shop->levelup_button()->dimmed);
    // The slot's price is not set by this test, so the expectation is worked out from it against
    // the 3 coins.
    EXPECT_EQ(slot->dimmed, slot->price > 3);
    EXPECT_EQ(shop->refresh_button()->state(), eng::Button::State::Disabled);
    EXPECT_FALSE(shop->refresh_button()->disabled) << "a press still gets its answer";

    // Coins arriving during a refusal: the caption ends in the paid-for look.
    click(shop->refresh_button());
    frames(3);
    global().money = 100;
    run(RefusalShake::TIME + 0.1);
    EXPECT_EQ(shop->refresh_button()->label()->self_modulate, eng::Color{});
    EXPECT_FALSE(shop->refresh_button()->dimmed);
    EXPECT_FALSE(shop->levelup_button()->dimmed);
    EXPECT_FALSE(slot->dimmed);
    // With 100 coins the repair at 10 is affordable, so only the missing wear can dim the button
    // now.
    global().deep_dmg = 0;
    frame();
    EXPECT_TRUE(shop->recover_button()->dimmed) << "nothing to mend";
}

TEST_F(RefusalTest, ARefusalDuringAShakeStartsItOverFromTheSamePlace) {
    eng::Button* b = shop->refresh_button();
    const eng::Vec2 at = b->position;
    click(b);
    frames(4);
    // Lands while the first shake still has the button off its place and the caption flashing.
    // Taking either as the resting value would leave the button displaced or the caption red at
    // the end.
    click(b);
    frames(4);
    int shakes = 0;
    for (const auto& c : b->children()) shakes += c->name == "refusal_shake";
    // The second refusal must not leave two shake nodes moving the same button.
    EXPECT_EQ(shakes, 1);
    run(RefusalShake::TIME + 0.1);
    EXPECT_EQ(b->position, at);
    EXPECT_EQ(b->label()->color, eng::Color::rgb(0xFFF7E8));
}

}  // namespace
}  // namespace ff
