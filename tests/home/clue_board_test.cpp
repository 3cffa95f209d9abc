// The clue board driven through its cards and unlock button: which clues are pinned, what
// they cost, the detail box, unlocking and refusing.
#include <gtest/gtest.h>

#include "catalog/ingredients.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "home/clue_board.hpp"
#include "home/clue_card.hpp"
#include "shell/tag_label.hpp"
#include "shell/tag_row.hpp"
#include "tests/home/home_panel_fixture.hpp"

namespace ff {
namespace {

using Keys = std::vector<std::string>;

// Both lists stand in the order the board pins them, because the tests compare whole lists. Nine
// collectibles are more than the board takes at once, so some wait for a place.
const Keys SCP_CLUES{"荒地调度券", "化器为伥", "金铲铲",   "生碳酸饮", "惩戒羽",
                     "填充物",     "符文圆底", "恼人牙兽", "外置大脑"};
const Keys RES_CLUES{"土司薯", "江昆布", "果奶椰", "晶砾虫", "骇鳍干", "拟南冻", "黄金菇"};

// The board belongs to the tree and this pointer only watches it. It is null until open() runs, so
// pinned(), press() and unlock() come after that.
struct ClueBoardTest : test::HomePanelFixture {
    ClueBoard* board = nullptr;

    // The board is shown and given a second to settle before anything is clicked, since clicks go
    // by where a control is on screen. Locks that a test changes in the tables are set before
    // this, so that the board is built from them.
    void open() {
        board = tree.root().make_child<ClueBoard>();
        board->show = true;
        run(1.0);
    }
    // What the visible cards pin, in grid order.
    Keys pinned() const {
        // The board keeps a fixed set of cards and hides the spare ones, so hidden cards are
        // skipped here.
        Keys out;
        for (ClueCard* c : board->cards())
            if (c->visible) out.push_back(c->id);
        return out;
    }
    // Goes through a real click at the card's centre. A missing card ends only this helper, as
    // ASSERT returns from the function it stands in, and the test then goes on.
    void press(const std::string& key) {
        ClueCard* c = board->card(key);
        ASSERT_NE(c, nullptr) << key;
        click(c);
        frame();
    }
    void unlock() {
        click(board->unlock_button());
        frame();
    }
    // A key may belong to either table, so both are searched and a miss is passed over. Only the
    // lock flags change: nothing is paid or written to the profile.
    static void unlock_in_tables(const Keys& keys) {
        for (const auto& k : keys) {
            if (Collectible* c = global().find_scp(k)) c->locked = false;
            if (Ingredient* r = global().find_res(k)) r->locked = false;
        }
    }
};

TEST_F(ClueBoardTest, PinsSixCollectiblesThenIngredients) {
    // Up to six collectibles come first and ingredients fill the eight cards. With seven of nine
    // collectibles gone, the two left are followed by six ingredients; with all nine gone, the
    // seven ingredients leave one card empty.
    Keys all_scp_gone = SCP_CLUES;
    Keys seven_scp_gone(SCP_CLUES.begin(), SCP_CLUES.begin() + 7);
    Keys everything = SCP_CLUES;
    everything.insert(everything.end(), RES_CLUES.begin(), RES_CLUES.end());
    struct Case {
        const char* name;
        Keys unlocked;
        Keys want;
    } cases[] = {
        {"all locked", {}, {"荒地调度券", "化器为伥", "金铲铲", "生碳酸饮", "惩戒羽", "填充物", "土司薯", "江昆布"}},
        {"the next collectible moves up",
         {"化器为伥"},
         {"荒地调度券", "金铲铲", "生碳酸饮", "惩戒羽", "填充物", "符文圆底", "土司薯", "江昆布"}},
        {"two collectibles left, ingredients fill up",
         seven_scp_gone,
         {"恼人牙兽", "外置大脑", "土司薯", "江昆布", "果奶椰", "晶砾虫", "骇鳍干", "拟南冻"}},
        {"ingredients only, one card to spare", all_scp_gone, RES_CLUES},
        {"ingredients by category",
         {"化器为伥", "金铲铲", "生碳酸饮", "惩戒羽", "填充物", "符文圆底", "恼人牙兽", "外置大脑", "土司薯", "江昆布"},
         {"荒地调度券", "果奶椰", "晶砾虫", "骇鳍干", "拟南冻", "黄金菇"}},
        {"everything unlocked", everything, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the running fixture and makes a new one, so that locks opened by one case do not
        // reach the next. In this order the calls pair up with the SetUp() and TearDown() that
        // gtest makes around the test.
        TearDown();
        SetUp();
        unlock_in_tables(c.unlocked);
        open();
        // The first check is on the board's own list, the second on what its visible cards show,
        // so the two cannot drift apart.
        EXPECT_EQ(board->item_list, c.want);
        EXPECT_EQ(pinned(), c.want);
        EXPECT_EQ(board->cards().size(), ClueBoard::CARDS);
        EXPECT_EQ(board->empty_label()->visible, c.want.empty());
        for (ClueCard* card : board->cards()) {
            if (!card->visible) continue;
            EXPECT_EQ(card->type, global().find_scp(card->id) ? "scp" : "res") << card->id;
        }
    }
}

TEST_F(ClueBoardTest, PricesGoByLevel) {
    // Prices are flat at both ends: levels up to 1 cost the base price, and 4 costs the same as 3.
    // A collectible goes 25, 75, 150 and an ingredient 20, 40, 80.
    struct Case {
        bool scp;
        int level, price;
    } cases[] = {{true, 0, 25},   {true, 1, 25},  {true, 2, 75},  {true, 3, 150}, {true, 4, 150},
                 {false, -1, 20}, {false, 1, 20}, {false, 2, 40}, {false, 3, 80}, {false, 4, 80}};
    for (const auto& c : cases) EXPECT_EQ(clue_price(c.scp, c.level), c.price) << c.scp << " " << c.level;

    open();
    for (ClueCard* card : board->cards()) {
        if (!card->visible) continue;
        SCOPED_TRACE(card->id);
        const bool scp = card->type == ClueCard::SCP;
        const int level = scp ? global().find_scp(card->id)->level : global().find_res(card->id)->level;
        EXPECT_EQ(card->cost, clue_price(scp, level));
        EXPECT_EQ(card->price_label()->text, std::to_string(card->cost));
        EXPECT_EQ(card->name_label()->text, card->id);
        // The two tables name their picture differently: a collectible's frame is its id, an
        // ingredient's is its index.
        EXPECT_EQ(card->icon()->frame, scp ? global().find_scp(card->id)->id : global().find_res(card->id)->index);
    }
    // Fixed numbers, since the loop above takes its expected price from clue_price() itself.
    EXPECT_EQ(board->card("金铲铲")->cost, 150);
    EXPECT_EQ(board->card("江昆布")->cost, 40);
}

TEST_F(ClueBoardTest, PressingACardShowsItsDetails) {
    open();
    EXPECT_FALSE(board->detail_box()->visible);
    EXPECT_TRUE(board->unlock_button()->disabled);

    press("江昆布");
    EXPECT_TRUE(board->detail_box()->visible);
    EXPECT_FALSE(board->unlock_button()->disabled);
    EXPECT_EQ(board->item_showing_type, "res");
    EXPECT_EQ(board->type, "素菜");
    EXPECT_EQ(board->detail_name()->text, "[江昆布]");
    EXPECT_EQ(board->detail_price()->text, "40");
    // An ingredient has tags and no text, a collectible has text and no tags. Going from one to
    // the other below shows that the box clears what the last item left.
    EXPECT_EQ(board->detail_info()->text, "");
    EXPECT_EQ(board->detail_icon()->texture, url_list("素菜"));
    EXPECT_EQ(board->detail_icon()->frame, global().find_res("江昆布")->index);
    ASSERT_TRUE(board->detail_tags()->visible);
    EXPECT_EQ(board->detail_tags()->labels().size(), global().find_res("江昆布")->tag.size());

    press("荒地调度券");
    EXPECT_EQ(board->item_showing_type, "scp");
    EXPECT_EQ(board->detail_name()->text, "[荒地调度券]");
    EXPECT_EQ(board->detail_info()->text, global().find_scp("荒地调度券")->info);
    EXPECT_FALSE(board->detail_tags()->visible);
    EXPECT_EQ(board->detail_icon()->texture, scp_sheet_url);
}

TEST_F(ClueBoardTest, UnlockingPaysSavesAndKeepsTheDetails) {
    struct Case {
        std::string key;
        int price;
        const char* tip;
        Keys pinned_after;
    } cases[] = {
        {"土司薯",
         20,
         "[解锁新食材]\n现在[土司薯]会出现在游戏中",
         {"荒地调度券", "化器为伥", "金铲铲", "生碳酸饮", "惩戒羽", "填充物", "江昆布", "果奶椰"}},
        {"金铲铲",
         150,
         "[解锁新藏品]\n解锁了藏品[金铲铲]",
         {"荒地调度券", "化器为伥", "生碳酸饮", "惩戒羽", "填充物", "符文圆底", "土司薯", "江昆布"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TearDown();
        SetUp();
        // Enough for either case, with 180 left after the ingredient and 50 after the collectible.
        global().diamond = 200;
        open();
        press(c.key);
        unlock();
        Global& g = global();
        EXPECT_EQ(g.diamond, 200 - c.price);
        const bool scp = g.find_scp(c.key) != nullptr;
        EXPECT_FALSE(scp ? g.find_scp(c.key)->locked : g.find_res(c.key)->locked);
        const auto& list = scp ? g.pass_record.scp_unlocked : g.pass_record.res_unlocked;
        EXPECT_EQ(list, Keys{c.key});
        EXPECT_EQ(tips(), Keys{c.tip});
        EXPECT_TRUE(playing("coin"));
        // The bought clue leaves its card and the next of its kind moves up: 果奶椰 takes the eighth
        // card after 土司薯, and 符文圆底 the sixth after 金铲铲.
        EXPECT_EQ(pinned(), c.pinned_after);
        // The box still shows what was bought, and it cannot be bought twice.
        EXPECT_TRUE(board->detail_box()->visible);
        EXPECT_EQ(board->detail_name()->text, "[" + c.key + "]");
        EXPECT_TRUE(board->unlock_button()->disabled);
        // The price and the unlocked key must reach the file together, or a reload would lose one
        // of them.
        const auto file = saved();
        ASSERT_TRUE(file.is_object());
        EXPECT_EQ(file["diamond"], 200 - c.price);
        EXPECT_EQ(file["pass_record"][scp ? "scp_unlocked" : "res_unlocked"], nlohmann::json::array({c.key}));
        // Called directly because the button is disabled, so the refusal has to come from
        // unlock_item() itself.
        board->unlock_item();
        EXPECT_EQ(g.diamond, 200 - c.price) << "a second unlock of the same item is refused";
    }
}

TEST_F(ClueBoardTest, AnItemUnlockedElsewhereCannotBeBoughtAgain) {
    // More than the dearest clue costs, so the refusal at the end is not for want of crystals.
    global().diamond = 200;
    open();
    press("生碳酸饮");
    // The run setup unlocks it from the profile while the board shows it.
    global().pass_record.scp_unlocked.push_back("生碳酸饮");
    // init() carries the profile's unlocks into the tables, and refresh() then takes the card
    // down. The box stays open on the item with its button off.
    global().init();
    board->refresh();
    EXPECT_EQ(board->card("生碳酸饮"), nullptr);
    EXPECT_TRUE(board->detail_box()->visible);
    EXPECT_TRUE(board->unlock_button()->disabled);
    board->unlock_item();
    EXPECT_EQ(global().diamond, 200);
}

TEST_F(ClueBoardTest, TooFewCrystalsRefuseAndKeepTheSelection) {
    // One short of the 150 that 金铲铲 costs.
    global().diamond = 149;
    open();
    press("金铲铲");
    unlock();
    EXPECT_EQ(global().diamond, 149);
    EXPECT_TRUE(global().find_scp("金铲铲")->locked);
    EXPECT_TRUE(global().pass_record.scp_unlocked.empty());
    EXPECT_TRUE(playing("disabled"));
    EXPECT_FALSE(saved().is_object());
    EXPECT_EQ(board->item_showing_id, "金铲铲");
    EXPECT_TRUE(board->detail_box()->visible);
    EXPECT_FALSE(board->unlock_button()->disabled) << "enough crystals later, and it can be bought";
    EXPECT_NE(board->card("金铲铲"), nullptr);
    const auto shown = floats();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "嵌晶石不足！");
    EXPECT_EQ(shown[0].color, eng::Color::hex(0xFF977FFF));
    // REFUSAL_AT is an offset from the board's corner, while the floating text reports where it is
    // on screen.
    const eng::Vec2 want = board->global_position() + ClueBoard::REFUSAL_AT;
    EXPECT_NEAR(shown[0].at.x, want.x, 1.0);
    EXPECT_NEAR(shown[0].at.y, want.y, 1.0);
}

TEST_F(ClueBoardTest, NothingChosenNothingUnlocks) {
    global().diamond = 500;
    open();
    board->unlock_item();
    EXPECT_EQ(global().diamond, 500);
    EXPECT_FALSE(saved().is_object());
    // With no type there is no item to look up, so item_show() hides the box and disables the
    // button.
    board->item_showing_type.clear();
    board->item_show();
    EXPECT_FALSE(board->detail_box()->visible);
    EXPECT_TRUE(board->unlock_button()->disabled);
}

}  // namespace
}  // namespace ff
