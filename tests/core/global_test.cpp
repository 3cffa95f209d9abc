/*
 * Tests the global game state: what init resets and hands out, what past records unlock, what
 * gaining a collectible does, and what happens on each frame and key press. Most tests write
 * members of the state directly, call init() or a single operation, and compare the members
 * afterwards. Tests of tips, on-screen controls and keys also use the fixture's scene and its
 * frame and tap helpers. Run values are rebuilt by init, while the profile, such as records and
 * learned nodes, carries over and decides what the next init gives.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/outfits.hpp"
#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/input/virtual_joystick.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "shell/tips_column.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;
namespace fs = std::filesystem;

namespace {

struct GlobalTest : test::GameFixture {
    Global& g() { return global(); }
    // Uses at(), which throws on an unknown name, so a misspelt ingredient fails the test instead
    // of reading as zero and adding a row.
    int stock(const std::string& key) { return g().res_num.at(key); }
    int held(const std::string& key) { return g().scp_count(key); }
    // A profile with one expedition finished well under the given strategy.
    void finish_expedition(const std::string& style = "最爱蘑菇") {
        // The name must be one of the strategies in the record, because the pointer is used
        // unchecked. Both values matter: pass_time without an ending unlocks nothing, and an
        // ending without pass_time gives no ending rewards.
        StyleRecord* r = g().pass_record.style(style);
        r->pass_time += 1;
        r->pass_end = {"圆满收队"};
    }
};

// ---- init ----

TEST_F(GlobalTest, InitResetsTheRunAndLeavesProfileAndBattleValues) {
    // Every value checked as reset below is first moved off its start value, so that a field init
    // forgets cannot pass by chance.
    auto& s = g();
    s.day = 7;
    s.money = 55;
    s.cook_level = 3;
    s.cook_size = 6;
    s.deep_dmg = 40;
    s.res_cooking = {res_ref("木屑菌")};
    s.dish_list = {"家常小炒"};
    s.dish_tags = {{"肉类", 3}};
    s.atk_rate = 2.5;
    s.fighting = true;
    s.player_moveable = false;
    s.explore_level = 4;
    s.explore_level_target = 6;
    s.boss = 2;
    s.bgm_list = {"Boss2"};
    s.beat_boss = true;
    s.res_num["木屑菌"] = 4;
    s.find_scp("超大杯")->num = 2;
    // Not run state: these survive.
    s.difficulty = 3;
    s.diamond = 12;
    s.trainning = true;
    s.cur_story = 0;

    s.init();

    EXPECT_EQ(s.day, 1);
    // 10 is the amount with no coin node learned.
    EXPECT_EQ(s.money, 10);
    EXPECT_EQ(s.cook_level, 1);
    EXPECT_EQ(s.cook_size, 3);
    EXPECT_EQ(s.deep_dmg, 0);
    EXPECT_TRUE(s.res_cooking.empty());
    EXPECT_TRUE(s.dish_list.empty());
    EXPECT_TRUE(s.dish_tags.empty());
    EXPECT_EQ(s.atk_rate, 1.0);
    EXPECT_FALSE(s.fighting);
    EXPECT_TRUE(s.player_moveable);
    EXPECT_EQ(s.explore_level, 0);
    EXPECT_EQ(s.explore_level_target, 3);
    EXPECT_EQ(s.boss, 0);
    EXPECT_EQ(s.bgm_list, (std::vector<std::string>{"Bgm1", "Bgm2", "Bgm3", "Bgm4"}));
    EXPECT_FALSE(s.beat_boss);
    // With no strategy chosen the stock stays empty and no badge is given.
    for (const auto& [key, n] : s.res_num) EXPECT_EQ(n, 0) << key;
    for (const auto& c : s.scp_list) EXPECT_EQ(c.num, 0) << c.key;
    // These four were changed above as well and must come through init untouched.
    EXPECT_EQ(s.difficulty, 3);
    EXPECT_EQ(s.diamond, 12);
    EXPECT_TRUE(s.trainning);
    EXPECT_EQ(s.cur_story, 0);
}

TEST_F(GlobalTest, StrategyGivesItsFiveIngredientsAndBadgeOncePerInit) {
    struct Case {
        std::string style;
        std::map<std::string, int> stock;
        std::string badge;
    } cases[] = {
        {"御守赠礼", {{"木屑菌", 2}, {"萝卜椒", 1}, {"魔甘草", 1}, {"甜莓果", 1}}, "棠絮徽章"},
        {"荒野猎手", {{"晶砾虫", 2}, {"圆肉片", 1}, {"盐漠蛤", 1}, {"魔甘草", 1}}, "洛维塔徽章"},
    };
    for (const auto& c : cases) {
        // Has to be set before init, which reads it to choose the ingredients and the badge.
        g().style = c.style;
        // A replay runs init again with the same strategy: nothing piles up.
        g().init();
        g().init();
        int total = 0;
        for (const auto& [key, n] : g().res_num) {
            total += n;
            // Names missing from the expected stock must be at zero. After two inits 木屑菌 must
            // still be 2, where a stock that was not cleared would give 4.
            EXPECT_EQ(n, c.stock.contains(key) ? c.stock.at(key) : 0) << c.style << " " << key;
        }
        EXPECT_EQ(total, 5) << c.style;
        EXPECT_EQ(held(c.badge), 1) << c.style;
    }
}

// The start amount is 10 plus the value of the best coin node. With money1 and money3 learned it
// is 10 + 3 = 13, not 14, and the order in which the nodes were learned makes no difference. Other
// nodes, such as skill0_1, add nothing.
TEST_F(GlobalTest, StartCoinsCountOnlyTheHighestLearnedNode) {
    struct Case {
        std::vector<std::string> learned;
        int money;
    } cases[] = {
        {{}, 10},
        {{"money1"}, 11},
        {{"money2", "skill0_1"}, 12},
        {{"money1", "money3"}, 13},
        {{"money3", "money2", "money1"}, 13},
    };
    for (const auto& c : cases) {
        g().unlocked_upgrade = c.learned;
        g().init();
        EXPECT_EQ(g().money, c.money) << c.learned.size();
    }
}

TEST_F(GlobalTest, OwnedOutfitsBecomeWearableButNeverTheTwoBareOnes) {
    // Puts both bare outfits among the owned ones, so that their count of 0 comes from the
    // exception and not from their being missing.
    g().clothes_got.push_back("光溜溜");
    g().clothes_got.push_back("真空");
    g().init();
    for (const auto& o : g().cloth_list) {
        bool owned = std::find(g().clothes_got.begin(), g().clothes_got.end(), o.key) != g().clothes_got.end();
        bool bare = o.key == "光溜溜" || o.key == "真空";
        EXPECT_EQ(o.num, owned && !bare ? 1 : 0) << o.key;
    }
}

TEST_F(GlobalTest, DebugModeFillsStockCoinsOutfitsDishesAndTheDebugCollectibles) {
    g().debug = true;
    g().style = "御守赠礼";
    g().init();
    EXPECT_EQ(g().money, 999);
    EXPECT_EQ(stock("圆肉片"), 999);
    // The 999 from debug mode plus the 2 this strategy gives.
    EXPECT_EQ(stock("木屑菌"), 1001);  // the strategy still adds its own
    for (const auto& o : g().cloth_list) EXPECT_EQ(o.num, 1) << o.key;
    for (const auto& d : g().recipe) EXPECT_TRUE(d.unlock) << d.key;
    for (const auto& c : g().scp_list) {
        bool listed = std::find(g().scp_debug.begin(), g().scp_debug.end(), c.key) != g().scp_debug.end();
        // The strategy hands out this badge too, so the debug list alone does not settle its
        // count.
        if (c.key != "棠絮徽章") {
            EXPECT_EQ(c.num, listed ? 1 : 0) << c.key;
        }
    }
    // An empty list gives every collectible.
    g().scp_debug.clear();
    g().init();
    // A lower bound, because the strategy's badge may come on top of the debug copy.
    for (const auto& c : g().scp_list) EXPECT_GE(c.num, 1) << c.key;
}

// ---- Record unlocks ----

TEST_F(GlobalTest, RecordUnlocksWaitForAnEndingThenShowEachTipOnce) {
    // Reads the texts in column order, so the comparisons below check the order of the tips as
    // well as their wording.
    auto shown = [&] {
        std::vector<std::string> texts;
        for (size_t i = 0; i < g().tips->tip_count(); ++i)
            texts.push_back(TipsColumn::tip_label(g().tips->tip(i))->text);
        return texts;
    };
    // Every condition met, but no ending recorded yet: nothing happens.
    g().pass_record.style("最爱蘑菇")->pass_time = 1;
    // Only the number of learned nodes counts for this unlock, so placeholder names will do.
    g().unlocked_upgrade.assign(9, "x");
    g().find_recipe("博识泡面")->cook_times = 1;
    g().init();
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(g().pass_record.scp_unlocked.empty());

    // The first recorded ending opens the way for everything that was already due. It brings two
    // ingredients and six collectibles, the nine nodes and the cooked noodles add one badge each,
    // and that makes 2 + 6 + 2 = 10 tips.
    finish_expedition("神之恩惠");
    g().init();
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "[解锁新食材]\n现在[鲜鳞肉]会出现在游戏中",
                           "[解锁新食材]\n现在[软肉块]会出现在游戏中",
                           "[解锁新藏品]\n解锁了藏品[烹饪技巧概要Ⅲ]",
                           "[解锁新藏品]\n解锁了藏品[洋红蒸锅]",
                           "[解锁新藏品]\n解锁了藏品[霆岳开拓者™抽油烟机]",
                           "[解锁新藏品]\n解锁了藏品[附魔书]",
                           "[解锁新藏品]\n解锁了藏品[军用动力甲电池]",
                           "[解锁新藏品]\n解锁了藏品[洛维塔徽章]",
                           "[解锁新藏品]\n解锁了藏品[弥途徽章]",
                           "[解锁新藏品]\n解锁了藏品[博士徽章]",
                       }));
    EXPECT_EQ(g().pass_record.res_unlocked, (std::vector<std::string>{"鲜鳞肉", "软肉块"}));
    // Several strategies with endings still unlock once; known items stay quiet.
    finish_expedition("最爱蘑菇");
    // Taken before the second init, so that any repeated tip would raise the count.
    size_t before = shown().size();
    g().init();
    EXPECT_EQ(shown().size(), before);
    EXPECT_EQ(g().pass_record.scp_unlocked.size(), 8u);
}

// Records n different dishes as cooked, leaving out the noodles that unlock a badge of their own.
void cook_dishes(Global& s, int n) {
    // Marks dishes in table order until n reaches zero. If the table had fewer dishes than asked
    // for, it would simply mark fewer.
    for (auto& d : s.recipe)
        if (n > 0 && d.key != "博识泡面") {
            d.cook_times = 1;
            --n;
        }
}

// Tests the counts on both sides of their limits: eight nodes or nine dishes unlock nothing, nine
// nodes or ten dishes unlock one badge each. The noodles need a single cooking.
TEST_F(GlobalTest, EachUnlockConditionHasItsThreshold) {
    struct Case {
        const char* what;
        std::function<void(Global&)> prepare;
        std::string scp;  // unlocked, or "" for nothing
    } cases[] = {
        {"8 nodes", [](Global& s) { s.unlocked_upgrade.assign(8, "x"); }, ""},
        {"9 nodes", [](Global& s) { s.unlocked_upgrade.assign(9, "x"); }, "弥途徽章"},
        {"9 dishes", [](Global& s) { cook_dishes(s, 9); }, ""},
        {"10 dishes", [](Global& s) { cook_dishes(s, 10); }, "枞徽章"},
        {"noodles", [](Global& s) { s.find_recipe("博识泡面")->cook_times = 1; }, "博士徽章"},
    };
    for (const auto& c : cases) {
        // A new state for each row, because unlocks stay in the record and would otherwise carry
        // over into the next row.
        set_global(std::make_unique<Global>(tree.root()));
        // An ending without a finished expedition (an early stop) unlocks no ending rewards.
        g().pass_record.style("春种秋收")->pass_end = {"外勤中断"};
        c.prepare(g());
        // Called directly instead of through init, so nothing but the prepared records plays a
        // part.
        g().unlock_from_records();
        std::vector<std::string> want;
        if (!c.scp.empty()) want.push_back(c.scp);
        // Comparing the whole list also shows that no other collectible was unlocked along the
        // way.
        EXPECT_EQ(g().pass_record.scp_unlocked, want) << c.what;
    }
}

TEST_F(GlobalTest, TenthUnlockedCollectiblePaysOffAtTheNextInit) {
    finish_expedition();
    // A reference into the record, so it shows what later calls add.
    auto& unlocked = g().pass_record.scp_unlocked;
    // Nine names, one short of the ten that the badge needs.
    unlocked = {"狐萝卜", "魂灵烤炉", "厄瑟野食谱", "超大杯", "招牌菜单", "热水壶", "璀璨冰", "常燃火种", "白金砧板"};
    g().init();  // adds the six ending rewards: 15 now, but 9 were counted
    EXPECT_EQ(unlocked.size(), 15u);
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), "棠絮徽章"), 0);
    // This call finds 15 names from the start, so the badge follows now and its tip text is
    // returned. The badge is then recorded itself, and the next call returns nothing.
    EXPECT_EQ(g().unlock_from_records(), (std::vector<std::string>{"[解锁新藏品]\n解锁了藏品[棠絮徽章]"}));
    EXPECT_EQ(g().unlock_from_records(), std::vector<std::string>{});
}

TEST_F(GlobalTest, UnlockedItemsLoseTheirLocks) {
    // Without a lock to begin with, the checks after init would prove nothing.
    ASSERT_TRUE(g().find_res("鲜鳞肉")->locked);
    ASSERT_TRUE(g().find_scp("洋红蒸锅")->locked);
    finish_expedition();
    g().pass_record.scp_unlocked.push_back("枞徽章");  // e.g. from the clue board
    g().init();
    EXPECT_FALSE(g().find_res("鲜鳞肉")->locked);
    EXPECT_FALSE(g().find_res("软肉块")->locked);
    EXPECT_FALSE(g().find_scp("洋红蒸锅")->locked);
    EXPECT_FALSE(g().find_scp("枞徽章")->locked);
    // Its nine learned nodes are missing, so init must leave this one locked and not open the
    // whole table.
    EXPECT_TRUE(g().find_scp("弥途徽章")->locked);
}

// ---- get_scp ----

TEST_F(GlobalTest, GainingACollectibleRunsItsOwnEffect) {
    // Counts one signal per successful gain: two kettles and one cup make 3.
    int renewed = 0;
    auto conn = g().renew_scp.connect([&] { ++renewed; });
    g().get_scp("热水壶");
    g().get_scp("热水壶");
    EXPECT_EQ(held("热水壶"), 2);
    // Each kettle brings one 方面饼, including the second copy.
    EXPECT_EQ(stock("方面饼"), 2);
    g().get_scp("超大杯");
    EXPECT_EQ(g().cook_size, 4);
    EXPECT_EQ(held("超大杯"), 1);
    EXPECT_EQ(renewed, 3);
    // A name outside the table changes nothing.
    g().get_scp("茶壶");
    EXPECT_EQ(renewed, 3);
}

// The stack count depends on how often the most cooked dish appears in dish_list. With no dishes
// it is 1, with two of 家常小炒 it is 2, and with four of 荒地沙拉 it is 3. A second gain sets the same
// number again, so 2 stays 2 and does not become 4.
TEST_F(GlobalTest, SignatureMenuStacksFollowTheMostCookedDish) {
    struct Case {
        std::vector<std::string> dishes;
        int gains;
        int stacks;
    } cases[] = {
        {{}, 1, 1},
        {{"家常小炒", "荒地沙拉", "家常小炒"}, 1, 2},
        {{"家常小炒", "荒地沙拉", "家常小炒"}, 2, 2},  // set, not added
        {{"荒地沙拉", "荒地沙拉", "荒地沙拉", "荒地沙拉"}, 1, 3},
    };
    for (const auto& c : cases) {
        // Clears the stacks of the previous row, as the same state is used throughout.
        g().find_scp("招牌菜单")->num = 0;
        g().dish_list = c.dishes;
        for (int i = 0; i < c.gains; ++i) g().get_scp("招牌菜单");
        EXPECT_EQ(held("招牌菜单"), c.stacks) << c.dishes.size() << " dishes, " << c.gains << " gains";
    }
}

// While the badge is held, another gain adds to its count by an amount tied to the gained item.
// Starting from 1, 热水壶 makes it 2 and 澄亮厨刀 makes it 1 + 12 = 13. Gaining a badge adds no growth.
TEST_F(GlobalTest, TangxuBadgeGrowsByTheGainedLevel) {
    struct Case {
        std::string scp;
        int growth;
    } cases[] = {
        {"热水壶", 1}, {"超大杯", 3}, {"审判提灯", 6}, {"澄亮厨刀", 12}, {"枞徽章", 0}, {"棠絮徽章", 0},
    };
    for (const auto& c : cases) {
        g().find_scp("棠絮徽章")->num = 1;
        g().get_scp(c.scp);
        int badge = c.scp == "棠絮徽章" ? 2 : 1;  // its own copy still counts once
        EXPECT_EQ(held("棠絮徽章"), badge + c.growth) << c.scp;
    }
    // Not held: nothing grows.
    g().find_scp("棠絮徽章")->num = 0;
    g().get_scp("澄亮厨刀");
    EXPECT_EQ(held("棠絮徽章"), 0);
}

TEST_F(GlobalTest, FirstGainInTheProfileIsRecordedAndSaved) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // directories.
    fs::path root = fs::temp_directory_path() / ("ff_global_" + std::to_string(::getpid()));
    fs::create_directories(root / "assets");
    // Points the file system at the temporary directory before the first gain, because that gain
    // already writes the save file.
    ASSERT_TRUE(eng::vfs().init_with_base((root / "assets").string(), (root / "user").string()));
    fs::path file = root / "user" / "save.save";

    g().get_scp("热水壶");
    g().get_scp("热水壶");
    g().get_scp("超大杯");
    // Three gains leave two names, in the order they were first gained.
    EXPECT_EQ(g().pass_record.scp_got, (std::vector<std::string>{"热水壶", "超大杯"}));

    EXPECT_TRUE(fs::exists(file));
    // Deleting the file makes the next check speak only about the next gain.
    fs::remove(file);
    g().get_scp("热水壶");  // known: no save
    EXPECT_FALSE(fs::exists(file));
    g().get_scp("审判提灯");  // new: saved at once
    EXPECT_TRUE(fs::exists(file));
    // The file system lets go of the directory before it is deleted.
    eng::vfs().shutdown();
    fs::remove_all(root);
}

// ---- skill_init ----

TEST_F(GlobalTest, LearnedSkillNodesRaiseTheSkillAndNothingLowersIt) {
    // The starting skill has init_sp 0, max_charge 3 and sp 5. Each of the three skill nodes
    // changes one of these, to 3, 4 and 4, and they combine in any order; money1 has no effect
    // here.
    struct Case {
        std::vector<std::string> learned;
        double init_sp;
        int max_charge;
        double sp;
    } cases[] = {
        {{}, 0.0, 3, 5.0},
        {{"skill0_1"}, 3.0, 3, 5.0},
        {{"skill0_2"}, 0.0, 4, 5.0},
        {{"skill0_3", "money1"}, 0.0, 3, 4.0},
        {{"skill0_3", "skill0_1", "skill0_2"}, 3.0, 4, 4.0},
    };
    for (const auto& c : cases) {
        // Starts each row from the plain table, since skill_init does not undo what earlier nodes
        // raised.
        g().skill_list = skill_table();
        g().unlocked_upgrade = c.learned;
        g().skill_init();
        const Skill& s = g().skill_list[0];
        EXPECT_EQ(s.init_sp, c.init_sp) << c.learned.size();
        EXPECT_EQ(s.max_charge, c.max_charge) << c.learned.size();
        EXPECT_EQ(s.sp, c.sp) << c.learned.size();
    }
    // The last row left max_charge at 4. Forgetting the nodes and running init does not bring back
    // 3, so init does not rebuild the skills.
    g().unlocked_upgrade.clear();
    g().init();
    EXPECT_EQ(g().skill_list[0].max_charge, 4);
}

// ---- Start-up and the per-frame duties ----

TEST_F(GlobalTest, StartUpLoadsThenSetsUpTheRun) {
    // Any value other than 10 will do; it shows that start_up really went on to init.
    g().money = 0;
    // No frame is run after this, so the coroutine must load and set up the run within the spawn
    // itself.
    g().tasks.spawn(g().start_up());
    EXPECT_TRUE(g().save_loaded);
    EXPECT_EQ(g().money, 10);
}

TEST_F(GlobalTest, OnScreenControlsFollowModeAndPage) {
    eng::Node* stick = g().virtual_joystick;
    ASSERT_NE(stick, nullptr);
    auto* knob = stick->find_as<eng::VirtualJoystick>("stick");
    ASSERT_NE(knob, nullptr);
    ASSERT_NE(g().drag_controller, nullptr);
    ASSERT_NE(g().accept_button, nullptr);
    // The first seven values are the input, the last three the expected visibility. In these rows
    // the stick needs mobile mode, no open page, and either vc_available or a fight with
    // controller 1. A fight with controller 2 shows the drag control instead, on desktop too. The
    // accept button follows mobile mode, va_available and the absence of a page, so it stays even
    // when the player cannot move.
    struct Case {
        bool mobile, vc, va, moveable, fighting;
        int controller;
        std::string page;
        bool stick, drag, accept;
    } cases[] = {
        {false, true, true, true, false, 1, "", false, false, false},
        {true, true, true, true, false, 1, "", true, false, true},
        {true, false, false, true, false, 1, "", false, false, false},
        {true, true, true, true, false, 1, "settings", false, false, false},
        {true, true, false, false, true, 1, "", true, false, false},
        {true, true, false, false, true, 2, "", false, true, false},
        {false, false, false, false, true, 2, "", false, true, false},  // drag works on desktop too
        {true, true, true, false, false, 1, "", false, false, true},
    };
    for (const auto& c : cases) {
        auto& s = g();
        s.mobile = c.mobile;
        s.vc_available = c.vc;
        s.va_available = c.va;
        s.player_moveable = c.moveable;
        s.fighting = c.fighting;
        s.fight_controller = c.controller;
        s.cur_ui_page = c.page;
        // The controls are brought up to date during a frame, so one must pass before they are
        // checked.
        frame();
        int i = int(&c - cases);
        EXPECT_EQ(stick->visible, c.stick) << i;
        // A hidden stick is also moved 400 to the left and stops feeding input, so visibility
        // alone is not enough to check.
        EXPECT_EQ(stick->position.x, c.stick ? 0.0f : -400.0f) << i;
        EXPECT_EQ(knob->feeding(), c.stick) << i;
        EXPECT_EQ(g().drag_controller->visible, c.drag) << i;
        EXPECT_EQ(g().accept_button->visible, c.accept) << i;
    }
}

TEST_F(GlobalTest, ExitClosesTheRecipeBookEvenWhenSettingsAreBarred) {
    g().settings_available = false;
    g().cur_ui_page = "recipe";
    tap("exit");
    EXPECT_EQ(g().cur_ui_page, "");
    // During a cook or a day change nothing opens.
    eng::logged_lines().clear();
    // The page is already closed, so this press finds nothing to close and must neither open the
    // settings nor log a line.
    tap("exit");
    EXPECT_EQ(g().cur_ui_page, "");
    EXPECT_TRUE(eng::logged_lines().empty());
}

// One press closes one thing at most. The recipe book or the settings go first, then a page of the
// current screen, and only with nothing open does the press open the settings, provided they are
// available.
TEST_F(GlobalTest, ExitClosesTheTopmostThingFirst) {
    struct Case {
        const char* page;
        bool screen_page, available;
        const char* page_after;
        bool screen_page_after;
    };
    const Case cases[] = {
        {"recipe", true, true, "", true},  // the book over a kitchen: the kitchen stays
        {"settings", true, true, "", true},
        {"", true, true, "", false},   // a screen's page closes before settings open
        {"", true, false, "", false},  // closing needs no settings
        {"", false, true, "settings", false},
        {"", false, false, "", false},
    };
    for (const Case& c : cases) {
        auto& s = g();
        bool open = c.screen_page;
        // Stands in for a screen with a page of its own. The shared flag tells later listeners
        // that the press is used up, so a handler must leave it alone when it is already set. The
        // handler refers to a local variable, so the connection must not outlive this pass.
        eng::Connection screen = s.close_page_requested.connect([&open](bool* closed) {
            if (*closed || !open) return;
            open = false;
            *closed = true;
        });
        if (std::string(c.page) == "settings") s.settings_pressed();
        if (std::string(c.page) == "recipe") s.show_recipe();
        s.settings_available = c.available;
        tap("exit");
        const int i = int(&c - cases);
        EXPECT_EQ(s.cur_ui_page, c.page_after) << i;
        EXPECT_EQ(open, c.screen_page_after) << i;
        // settings_pressed works as a toggle. Closing the page here gives the next row a clean
        // start, and the scheduler must not stay paused afterwards.
        if (s.cur_ui_page == "settings") s.settings_pressed();
        EXPECT_FALSE(eng::scheduler().paused) << i;
    }
}

TEST_F(GlobalTest, AcceptButtonIsOneUsePressThatLeavesHeldKeysAlone) {
    auto& in = eng::input();
    // Starts a new input frame, so that a press from earlier cannot pass for this one.
    in.begin_frame();
    g()._on_accpet_button_pressed();
    EXPECT_TRUE(in.is_action_just_pressed("use"));
    // The button presses and lets go at once: the action counts as just pressed in this frame but
    // not as held.
    EXPECT_FALSE(in.is_action_pressed("use"));
    in.begin_frame();
    in.action_press("use");  // a key held down
    g()._on_accpet_button_pressed();
    // The button's own release must not end a press that comes from somewhere else.
    EXPECT_TRUE(in.is_action_pressed("use"));
}

TEST_F(GlobalTest, ClickLeavesAnEffectAtThePointerForHalfASecond) {
    // Counts by node name, so only the copies made for clicks are included and not other children
    // of the layer.
    auto count_copies = [&] {
        int n = 0;
        for (auto& child : g().background_layer().children())
            if (child->name == "click_effect_copy") ++n;
        return n;
    };
    // The pointer has to be in place before the click, because the effect appears where it is at
    // that moment.
    point_at({300, 200});
    tap("ML");
    ASSERT_EQ(count_copies(), 1);
    for (auto& child : g().background_layer().children())
        if (child->name == "click_effect_copy") {
            EXPECT_EQ(child->position, (eng::Vec2{300, 200}));
        }
    // At 60 frames a second, 20 frames are about 0.33 seconds and 35 are about 0.58, so the half
    // second falls between the two checks.
    frames(20);
    EXPECT_EQ(count_copies(), 1);
    frames(15);
    EXPECT_EQ(count_copies(), 0);
}

}  // namespace
