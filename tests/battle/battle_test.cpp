/*
 * Checks the rules of a battle one at a time: the bar that progress (hp) and burn (dmg) share,
 * what a hit and a frame do to it, the values set at the start, the waves, the hints and the skill
 * button, and the bot that plays. Tags, items, difficulty and cookware wear reach the battle
 * through global(), so they are set before the call that reads them. Tests of a single rule use
 * bare() and call the method themselves, so nothing else moves the bar; tests of timing use
 * started().
 */
#include <cmath>
#include <set>

#include "battle/boss_figure.hpp"
#include "battle/bot.hpp"
#include "battle/bullet.hpp"
#include "battle/falling_piece.hpp"
#include "battle/foxfire.hpp"
#include "battle/ingredient_piece.hpp"
#include "battle/line_piece.hpp"
#include "battle/scp_icon.hpp"
#include "battle/skill_button.hpp"
#include "battle/wave_director.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "tests/battle/battle_fixture.hpp"

using namespace ff;
using ff::test::BattleFixture;

namespace {

using BattleBar = BattleFixture;

// Progress and burn together never exceed hp_max. Going past it ends the battle; reaching it
// exactly through add_hp does not.
TEST_F(BattleBar, AddHpAndAddDmgShareOneBar) {
    struct Case {
        const char* what;
        double hp, dmg;
        // Picks the method that gets num.
        bool burn;  // add_dmg, else add_hp
        double num;
        double hp_after, dmg_after;
        bool ends;
    };
    // Burn takes its amount out of progress even while the bar has room: 30 and 5 with 10 more
    // burn give 20 and 15. Negative burn becomes progress, but one larger than the burn only
    // clears it. In the overfill case 2 goes to 94 while the burn is still 5; 101 is too much, so
    // progress is cut to 95 and the battle ends, then the burn drops to 3.
    const Case cases[] = {
        {"burn eats progress first", 15, 0, true, 20, 0, 20, false},
        {"burn within progress", 30, 5, true, 10, 20, 15, false},
        {"burn past the bar", 30, 5, true, 200, 0, 100, true},
        {"negative burn beyond the burn clears it", 20, 5, true, -10, 20, 0, false},
        {"negative burn moves burn into progress", 20, 5, true, -3, 23, 2, false},
        {"negative burn that overfills ends through add_hp", 94, 5, true, -2, 95, 3, true},
        {"progress past the bar", 95, 0, false, 10, 100, 0, true},
        {"progress exactly to the bar", 95, 0, false, 5, 100, 0, false},
        {"negative progress floors at 0", 20, 5, false, -50, 0, 5, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Battle& b = bare(100);
        b.hp = c.hp;
        b.dmg = c.dmg;
        if (c.burn) b.add_dmg(c.num);
        else b.add_hp(c.num);
        EXPECT_DOUBLE_EQ(b.hp, c.hp_after) << c.what;
        EXPECT_DOUBLE_EQ(b.dmg, c.dmg_after) << c.what;
        EXPECT_EQ(b.fight_end, c.ends) << c.what;
        TearDown();
    }
}

TEST_F(BattleBar, RandomAmountsKeepTheBarWithinItsTarget) {
    Battle& b = bare(225);
    auto& rng = global().rng;
    // The loop leaves once the battle has ended, but the checks still run for the amount that
    // ended it.
    for (int i = 0; i < 20000 && !b.fight_end; ++i) {
        double num = rng.randf_range(-40, 40);
        if (rng.randf() < 0.5) b.add_dmg(num);
        else b.add_hp(num);
        ASSERT_GE(b.dmg, 0) << i;
        ASSERT_LE(b.dmg, b.hp_max) << i;
        ASSERT_GE(b.hp, 0) << i;
        // The small allowance is for rounding in the sum; the limits above hold exactly.
        ASSERT_LE(b.hp + b.dmg, b.hp_max + 1e-9) << i;
    }
}

TEST_F(BattleBar, CaseCookShowsTheAmountAndAddsProgress) {
    Battle& b = started();
    ASSERT_DOUBLE_EQ(b.hp_max, 50);
    // The bare signal and the emit function both reach the bar of a started battle: 2.5 first,
    // then 200 more, cut to the target of 50.
    global().fight_cook.emit(2.5);
    EXPECT_DOUBLE_EQ(b.hp, 2.5);
    global().emit_fight_cook(200);
    EXPECT_DOUBLE_EQ(b.hp, 50);
    EXPECT_TRUE(b.fight_end);
}

// One hit at dish level 1 (base burn 10), cook target 100, expedition difficulty 1.
TEST_F(BattleBar, CaseDmgStepByStep) {
    struct Case {
        const char* what;
        std::function<void(Battle&)> setup;
        // Scales the burn only: at 0.1 the burn is 1 but the cookware still wears by 5.
        double rate;
        double dmg_after, hp_after;
        // Cookware wear, kept in global().deep_dmg.
        int wear_after;
    };
    // Umami: 10 + 2 x 5 = 20. Wear floor: 10 + 10 = 20 is below the 40 % that the cookware was
    // worn before the hit, so burn becomes 40; the hit's own wear of 5 is added afterwards. Fruit:
    // the burn of 10 takes 10 progress and two levels of 果味 take 20 more, so 50 falls to 20.
    const Case cases[] = {
        {"plain hit", [](Battle&) {}, 1.0, 10, 0, 5},
        {"umami adds 5 a level",
         [](Battle&) {
             tags({{"鲜味", 2}});
         },
         1.0, 20, 0, 5},
        {"wear floor lifts burn to the wear share",
         [](Battle& b) {
             global().deep_dmg = 40;
             b.dmg = 10;
         },
         1.0, 40, 0, 45},
        {"bin softens the first burn", [](Battle&) { hold("厨余垃圾箱"); }, 1.0, 1, 0, 5},
        {"easy expedition", [](Battle&) { global().explore_difficulty = 0; }, 1.0, 3, 0, 2},
        {"hard expedition wears more", [](Battle&) { global().explore_difficulty = 2; }, 1.0, 10, 0, 7},
        {"copper cookware wears less", [](Battle&) { global().cook_level = 3; }, 1.0, 10, 0, 3},
        {"easy copper wears 1",
         [](Battle&) {
             global().cook_level = 3;
             global().explore_difficulty = 0;
         },
         1.0, 3, 0, 1},
        {"dodge rate", [](Battle&) {}, 0.1, 1, 0, 5},
        {"burn rate", [](Battle&) { global().dmg_rate = 1.5; }, 1.0, 15, 0, 5},
        {"fruit eats progress",
         [](Battle& b) {
             tags({{"果味", 2}});
             b.hp = 50;
         },
         1.0, 10, 20, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        Battle& b = bare(100);
        // Runs after bare(), so a case can change the bar as well as the global state.
        c.setup(b);
        b.case_dmg(c.rate);
        EXPECT_NEAR(b.dmg, c.dmg_after, 1e-9) << c.what;
        EXPECT_NEAR(b.hp, c.hp_after, 1e-9) << c.what;
        EXPECT_EQ(global().deep_dmg, c.wear_after) << c.what;
        TearDown();
    }
}

TEST_F(BattleBar, PerBattleCountersOfCaseDmg) {
    auto& g = global();
    Battle& b = bare(100);
    hold("厨余垃圾箱");
    // Starts at 9 so that the tenth and last coin falls within this test: the second burn brings
    // it to 11 and later ones pay nothing.
    hold("可回收垃圾箱", 9);
    hold("惩戒羽");
    const int money = g.money;
    b.case_dmg();
    EXPECT_NEAR(b.dmg, 1, 1e-9);  // the bin's first burn
    EXPECT_EQ(g.scp_count("厨余垃圾箱"), 2);
    EXPECT_NEAR(g.atk_rate, 1.3, 1e-9);
    EXPECT_EQ(g.scp_count("惩戒羽"), 2);
    // Only the first burn is softened to 1; five more of 10 make 51. The wear stays far below that
    // share, so its floor does not interfere.
    for (int i = 0; i < 5; ++i) b.case_dmg();
    EXPECT_NEAR(b.dmg, 51, 1e-9);
    EXPECT_NEAR(g.atk_rate, 1.3, 1e-9);  // the feather fires once
    EXPECT_EQ(g.scp_count("可回收垃圾箱"), 11);
    EXPECT_EQ(g.money, money + 2);  // a coin per burn, up to ten a battle
}

TEST_F(BattleBar, ChanceRulesOfCaseDmg) {
    struct Case {
        const char* what;
        const char* scp;
        std::vector<std::string> upgrades;
        // zero_burn is the share of hits that burn nothing, no_wear the share that leave the
        // cookware as it was.
        double zero_burn, no_wear;  // expected shares
    };
    // A hit cancelled by the grill spares the bar and the cookware alike, while the durable nodes
    // spare only the cookware. The two nodes together give 15 % and not 20 %, since the higher one
    // replaces the lower.
    const Case cases[] = {
        {"grill cancels deep_dmg/3 percent", "主播Z联名烤炉", {}, 0.33, 0.33},
        {"durable1", nullptr, {"durable1"}, 0, 0.05},
        {"durable3 wins over durable1", nullptr, {"durable1", "durable3"}, 0, 0.15},
    };
    for (const Case& c : cases) {
        SetUp();
        // The target is huge so that no battle ends midway. Even with burn lifted to the 99 % wear
        // share, 10 million are left for at most 4000 x 10.
        Battle& b = bare(1e9);
        if (c.scp) hold(c.scp);
        global().unlocked_upgrade = c.upgrades;
        int zero = 0, kept = 0;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            // Set again before each hit: the grill's chance stays at 99 / 3 = 33 %, and a value
            // still at 99 afterwards means that the hit wore nothing.
            global().deep_dmg = 99;
            double before = b.dmg;
            b.case_dmg();
            if (b.dmg == before) ++zero;
            if (global().deep_dmg == 99) ++kept;
        }
        EXPECT_NEAR(zero / double(n), c.zero_burn, 0.025) << c.what;
        EXPECT_NEAR(kept / double(n), c.no_wear, 0.025) << c.what;
        TearDown();
    }
}

// The learned spell-theory chain: only its highest node sets the chance of a strong cook.
TEST_F(BattleBar, SpellTheoryNodesSetTheStrongCookChance) {
    const std::pair<std::vector<std::string>, double> cases[] = {
        {{}, 0}, {{"crt1"}, 0.05}, {{"crt1", "crt2"}, 0.10}, {{"crt1", "crt2", "crt3"}, 0.15}};
    for (const auto& [learned, share] : cases) {
        global().unlocked_upgrade = learned;
        int strong = 0;
        const int n = 4000;
        // Adds 1 for each strong cook. Chances that added up would give 0.30 for all three nodes,
        // far outside the tolerance.
        for (int i = 0; i < n; ++i) strong += strength_bonus() == 1.5;
        EXPECT_NEAR(strong / double(n), share, 0.02) << learned.size() << " nodes";
    }
}

TEST_F(BattleBar, FryingPanLightsEveryPieceOnEveryBurn) {
    auto& g = global();
    Battle& b = bare(100);
    hold("主播Z联名煎锅");
    auto* piece = b.director->add_veg({10, 10});
    // With no wear there is no floor that could add burn of its own.
    g.deep_dmg = 0;
    // A hit of rate 0 neither burns nor wears, yet the pan still lights the piece.
    b.case_dmg(0.0);  // no burn at all
    EXPECT_EQ(g.deep_dmg, 0);
    EXPECT_TRUE(piece->cooking);
}

TEST_F(BattleBar, EachFrameEffectOverOneSecond) {
    struct Case {
        const char* what;
        std::function<void(Battle&)> setup;
        // Where the bar stands after starting from 20 progress and 10 burn, unless the setup
        // changes that.
        double hp, dmg;  // after one second
    };
    // The differences are rates per second. Sweet turns 1 progress into burn, ice turns 2 burn
    // into progress, and the mystery tags take 3 from burn or, when there is none, from progress.
    // Spice works only above half the bar, so 50 of 100 changes nothing, and the blowtorch adds
    // its 2 only while there is burn.
    const Case cases[] = {
        {"nothing", [](Battle&) {}, 20, 10},
        {"overheat burns 20 a second", [](Battle& b) { b.fever_p = b.fever_p_max; }, 20, 30},
        {"sweet past its threshold",
         [](Battle&) {
             tags({{"甜味", 7}});
         },
         19, 11},
        {"sweet below its threshold",
         [](Battle&) {
             tags({{"甜味", 1}});
         },
         20, 10},
        {"sweet with the candy figure",
         [](Battle&) {
             tags({{"甜味", 7}});
             hold("小糖人");
         },
         21, 11},
        {"ice moves 2 a second", [](Battle&) { hold("璀璨冰"); }, 22, 8},
        {"oil paper with oil 3",
         [](Battle&) {
             hold("烧烤用油纸");
             tags({{"油脂", 3}});
         },
         21.6, 8.4},
        {"pot cools by wear",
         [](Battle&) {
             hold("主播Z联名煮锅");
             global().deep_dmg = 50;
         },
         21.5, 8.5},
        {"spice past half the bar",
         [](Battle& b) {
             tags({{"辣味", 2}});
             b.hp = 60;
         },
         60, 9},
        {"spice at or below half does nothing",
         [](Battle& b) {
             tags({{"辣味", 2}});
             b.hp = 50;
         },
         50, 10},
        {"spice without burn eats progress",
         [](Battle& b) {
             tags({{"辣味", 2}});
             b.hp = 80;
             b.dmg = 0;
         },
         79, 0},
        {"ember", [](Battle&) { hold("常燃火种"); }, 21, 10},
        {"happy teeth", [](Battle&) { hold("高兴牙牙"); }, 21, 10},
        {"happy teeth hate spice",
         [](Battle&) {
             hold("高兴牙牙");
             tags({{"辣味", 1}});
         },
         20, 10},
        {"rune base", [](Battle&) { hold("符文圆底"); }, 22, 10},
        {"blowtorch waits for a burn",
         [](Battle& b) {
             hold("小火龙的喷枪");
             b.dmg = 0;
         },
         20, 0},
        {"blowtorch after a burn", [](Battle&) { hold("小火龙的喷枪"); }, 22, 10},
        {"mystery decays burn first",
         [](Battle&) {
             tags({{"■■", 1}});
         },
         20, 7},
        {"mystery decays progress",
         [](Battle& b) {
             tags({{"文韵", 1}});
             b.dmg = 0;
         },
         17, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Battle& b = bare(100);
        b.hp = 20;
        b.dmg = 10;
        // Comes after the two starting values so that a case can replace them.
        c.setup(b);
        // Sixty steps of 1/60 s make the second; calling bar_effects directly keeps waves and
        // pieces out of it.
        for (int i = 0; i < 60; ++i) b.bar_effects(1.0 / 60);
        EXPECT_NEAR(b.hp, c.hp, 1e-6) << c.what;
        EXPECT_NEAR(b.dmg, c.dmg, 1e-6) << c.what;
        TearDown();
    }
}

TEST_F(BattleBar, SteadyProgressEndsTheBattleAtAFullBar) {
    Battle& b = bare(100);
    hold("常燃火种");
    hold("璀璨冰");
    b.hp = 89.5;
    b.dmg = 10;
    // The bar holds 99.5, and the ember alone adds 1 in this second, so the battle ends and the
    // sum is cut to exactly 100.
    b.bar_effects(1.0);
    EXPECT_TRUE(b.fight_end);
    EXPECT_DOUBLE_EQ(b.hp + b.dmg, 100);
}

TEST_F(BattleBar, OverheatNeverBurnsPastTheBar) {
    Battle& b = bare(100);
    b.fever_p = b.fever_p_max;
    b.hp = 0;
    b.dmg = 99.9;
    // At 20 a second this step would burn 1 and bring 99.9 to 100.9.
    b.bar_effects(0.05);
    EXPECT_LE(b.dmg, 100);
}

// A frame near a full bar: whatever rises, progress and burn together stay within the target.
TEST_F(BattleBar, NoEffectFillsTheBarPastItsTarget) {
    struct Case {
        const char* what;
        std::function<void(Battle&)> setup;
    };
    const Case cases[] = {
        {"overheat", [](Battle& b) { b.fever_p = b.fever_p_max; }},
        {"sweet with the candy figure",
         [](Battle&) {
             tags({{"甜味", 7}});
             hold("小糖人");
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        Battle& b = bare(100);
        b.hp = 40;
        // Only 0.01 is free, while overheat alone would add 1 in this step.
        b.dmg = 59.99;
        c.setup(b);
        b.bar_effects(0.05);
        EXPECT_LE(b.hp + b.dmg, 100 + 1e-9) << c.what;
        // What does not fit must be left out, not made room for by taking progress away.
        EXPECT_GE(b.hp, 40) << c.what;
        TearDown();
    }
}

TEST_F(BattleBar, OverheatStartsAtTheLimit) {
    Battle& b = bare(1000);
    // Overheat begins after 2 s: 119 frames are 1.98 s and burn nothing, and 61 more make 3 s,
    // which is one second of burning at 20. The tolerance of 0.4 allows for one frame more or
    // less, about 0.33.
    b.fever_p_max = 2;
    for (int i = 0; i < 119; ++i) b.bar_effects(1.0 / 60);
    EXPECT_DOUBLE_EQ(b.dmg, 0);
    for (int i = 0; i < 61; ++i) b.bar_effects(1.0 / 60);
    EXPECT_NEAR(b.dmg, 20, 0.4);
}

using BattleInit = BattleFixture;

TEST_F(BattleInit, CookTargetRatesAndWaveInterval) {
    struct Case {
        const char* what;
        int difficulty;
        TagList tags;
        std::vector<std::pair<const char*, int>> scps;
        double hp_max, interval;
        // Rates default to 1, so a row names only those its case changes.
        double atk = 1, cook = 1, dmg = 1;
    };
    // Two levels of vegetables make 100 + 2 x 30 = 160. Each mystery tag adds 800 to the target
    // and multiplies the burn rate by 1.5, so two give 1650 and 2.25, but the interval is
    // shortened by 2 s only once. Meat costs 3 % cooking a level. The knives' gains are added up,
    // while the nut pack's two factors are multiplied.
    const Case cases[] = {
        {"level 1", 1, {}, {}, 50, 9.5},
        {"level 2", 2, {}, {}, 100, 9.0},
        {"level 3", 3, {}, {}, 225, 8.5},
        {"vegetables add 30 a level", 2, {{"素菜", 2}}, {}, 160, 9.0},
        {"mystery", 1, {{"■■", 1}}, {}, 850, 7.5, 1, 1, 1.5},
        {"two mysteries", 1, {{"泡影", 1}, {"文韵", 1}}, {}, 1650, 7.5, 1, 1, 2.25},
        {"tapir meat shortens to the floor", 3, {{"翎貘肉", 6}}, {}, 225, 6.0},
        {"incense burner floors the target at 1", 1, {{"香料", 6}}, {{"盐漠香薰炉", 1}}, 1, 9.5},
        {"fox carrot", 2, {}, {{"狐萝卜", 3}}, 84, 9.0},
        {"meat slows cooking", 1, {{"肉类", 2}}, {}, 50, 9.5, 1, 0.94},
        {"golden spatula", 1, {}, {{"金铲铲", 1}}, 50, 9.5, 1.16},
        {"knives add up", 1, {}, {{"白金砧板", 1}, {"赤金菜刀", 1}, {"澄亮厨刀", 1}}, 50, 9.5, 1.4},
        {"nut pack with fruit 6", 1, {{"果味", 6}}, {{"每日坚果包", 1}}, 50, 9.5, 1, 1, 0.4 * 0.65},
        {"spice notes", 1, {{"辣味", 6}}, {{"朔的笔记", 1}}, 50, 9.5, 1, 1.32},
    };
    for (const Case& c : cases) {
        SetUp();
        global().difficulty = c.difficulty;
        global().money = 12;
        tags(c.tags);
        for (auto [k, n] : c.scps) hold(k, n);
        Battle& b = bare();
        // Replaces the target of 100 that bare() set, reading the level, tags and items set above.
        b.fight_init_values();
        EXPECT_NEAR(b.hp_max, c.hp_max, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(b.wave_interval, c.interval) << c.what;
        EXPECT_NEAR(global().atk_rate, c.atk, 1e-9) << c.what;
        EXPECT_NEAR(global().cook_rate, c.cook, 1e-9) << c.what;
        EXPECT_NEAR(global().dmg_rate, c.dmg, 1e-9) << c.what;
        TearDown();
    }
}

TEST_F(BattleInit, RequirementsAndStartValues) {
    auto& g = global();
    // The dish has the first two of these three tags, so the requirements are only partly met.
    g.require = {"素菜", "肉类", "辣味"};
    tags({{"素菜", 1}, {"肉类", 1}, {"甜味", 1}, {"油脂", 4}, {"果味", 1}});
    hold("魂灵烤炉");
    hold("厄瑟野食谱");
    hold("营养均衡指南");
    hold("热水壶", 2);
    hold("泼油锅");
    Battle& b = bare();
    b.fight_init_values();
    EXPECT_NEAR(g.cook_rate, 0.97 + 0.2, 1e-9);
    EXPECT_NEAR(g.dmg_rate, 0.81, 1e-9);
    EXPECT_DOUBLE_EQ(b.hp, 20 + 6);
    EXPECT_DOUBLE_EQ(b.fever_p_max, 80);
    EXPECT_TRUE(b.oil_overlay->visible);
    EXPECT_FALSE(b.slime_overlay->visible);
    EXPECT_TRUE(b.end_node->sweet_arrow->visible);
    // The arrow marks 80 % of a bar that is 300 wide and starts at x 120, so it stands at 360.
    EXPECT_FLOAT_EQ(b.end_node->sweet_arrow->position.x, 120 + 300 * 0.8f);
}

TEST_F(BattleInit, BadgesAdjustTheirStacks) {
    auto& g = global();
    g.res_cooked = {{"其他", "方面饼"}, {"其他", "方面饼"}, {"素菜", "卷心菜"}};
    tags({{"肉类", 1}, {"素菜", 4}});
    hold("博士徽章");
    hold("枞徽章", 1);
    Battle& b = bare();
    b.fight_init_values();
    EXPECT_EQ(g.scp_count("博士徽章"), 13);
    EXPECT_EQ(g.scp_count("枞徽章"), 2);  // -1 but not below 1, then +1
    // Icons for the held ones of the row, in the row's order.
    ASSERT_EQ(b.scp_row->child_count(), 3u);
    auto* icon = static_cast<ScpIcon*>(b.scp_row->child(1));
    EXPECT_EQ(icon->key, "枞徽章");
    EXPECT_EQ(static_cast<ScpIcon*>(b.scp_row->child(2))->key, "博士徽章");
    EXPECT_EQ(icon->count->text, "2");
    // The row follows the stacks as they change in the battle.
    g.set_scp_count("枞徽章", 5);
    // The icon takes the new count in a frame, not at the moment it is set.
    frame();
    EXPECT_EQ(icon->count->text, "5");
}

TEST_F(BattleInit, WaveKindsByLevelBossAndDebug) {
    auto& g = global();
    g.cur_dish = "酸笋卷粉";  // veg, bullet, line and the bonus kind "expensive"
    Battle& b = bare();
    b.fight_init_values();
    // The bonus kind is left out of the list that the waves draw from.
    EXPECT_EQ(b.cur_attack_type_list, (std::vector<std::string>{"veg", "bullet", "line"}));
    g.difficulty = 2;
    EXPECT_EQ(b.wave_kinds(), b.cur_attack_type_list);
    // Level 1 plays one random kind a wave, higher levels the whole list. Sixty draws are ample to
    // see each of the three kinds.
    g.difficulty = 1;
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) {
        auto k = b.wave_kinds();
        ASSERT_EQ(k.size(), 1u);
        drawn.insert(k[0]);
    }
    EXPECT_EQ(drawn.size(), 3u);
    g.boss = 2;
    EXPECT_EQ(b.wave_kinds(), (std::vector<std::string>{"boss2", "ball0"}));
    // The debug setting goes before the boss, and the boss before the dish's own kinds.
    b.atk_debug = "line";
    EXPECT_EQ(b.wave_kinds(), (std::vector<std::string>{"line"}));

    g.boss = 0;
    // A dish that isn't known falls back to the veg wave instead of leaving the battle without
    // any.
    g.cur_dish = "没有这道菜";
    b.fight_init_values();
    EXPECT_EQ(b.cur_attack_type_list, (std::vector<std::string>{"veg"}));
}

TEST_F(BattleInit, CreationTimelineAndWaves) {
    auto& g = global();
    g.difficulty = 2;  // every kind each tick, so the veg wave always comes
    g.cur_dish = "家常小炒";
    Battle& b = started();
    EXPECT_EQ(b.type, 1);
    EXPECT_TRUE(g.fighting);
    EXPECT_FALSE(b.foxfire->move);
    run(0.15);
    EXPECT_TRUE(b.foxfire->move);
    run(1.8);  // before the first tick at 2.1 s
    EXPECT_TRUE(b.director->pieces().empty());
    // Brings the time to 2.25 s, past the first tick; the check before it was at 1.95 s.
    run(0.3);
    EXPECT_FALSE(b.director->pieces().empty());
    EXPECT_FALSE(b.wave_timer.is_stopped());
    EXPECT_DOUBLE_EQ(b.wave_timer.wait_time, 9.0);
}

TEST_F(BattleInit, PauseHoldsTheWaveTimerButNotAWaveUnderWay) {
    auto& g = global();
    g.difficulty = 2;
    Battle& b = started();
    // Just after the first tick at 2.1 s, so its wave is still putting out pieces when the pause
    // begins.
    run(2.2);
    const double left = b.wave_timer.time_left();
    size_t pieces = b.director->pieces().size();
    eng::scheduler().paused = true;
    run(3.0);
    EXPECT_NEAR(b.wave_timer.time_left(), left, 1e-9);
    // The veg wave keeps spawning on real time.
    EXPECT_GT(b.director->pieces().size(), pieces);
    eng::scheduler().paused = false;
}

TEST_F(BattleInit, PotShapeFromTheDishOrTheDebugSetting) {
    struct Case {
        const char* dish;
        int type_debug;
        int type;
    };
    for (Case c : {Case{"家常小炒", 0, 1}, Case{"鲜蔬满贯", 0, 2}, Case{"家常小炒", 3, 3}}) {
        SetUp();
        global().cur_dish = c.dish;
        // Built by hand because type_debug must be set before start() chooses the pot; started()
        // would be too late for it.
        battle = global().screen_holder().add_child(std::make_unique<Battle>());
        battle->type_debug = c.type_debug;
        battle->start();
        EXPECT_EQ(battle->type, c.type) << c.dish;
        for (int i = 0; i < 3; ++i) {
            // Types count from 1 and the arrays from 0. The walls of the two hidden pots must be
            // off, or the foxfire would run into something nobody sees.
            EXPECT_EQ(battle->director->pots[i]->visible, i + 1 == c.type) << c.dish << i;
            EXPECT_EQ(battle->director->walls[i]->collision_layer, i + 1 == c.type ? 16u : 0u) << c.dish << i;
            EXPECT_EQ(battle->director->walls[i]->enabled, i + 1 == c.type) << c.dish << i;
        }
        TearDown();
    }
}

TEST_F(BattleInit, HintsByControllerAndDevice) {
    EXPECT_EQ(Battle::start_hint_text(1, true), "推动 [虚拟摇杆] 来移动");
    EXPECT_EQ(Battle::corner_hint_text(1, true), "");
    EXPECT_EQ(Battle::start_hint_text(2, false), "[WASD] 或 [方向键]\n或 [按住鼠标左键] 来移动");
    EXPECT_EQ(Battle::corner_hint_text(2, false),
              "[空格] 或 [鼠标右键] 使用技能\n[WASD] 或 [方向键] / [按住鼠标左键] 移动");

    Battle& b = started();
    EXPECT_TRUE(b.start_hint->visible);
    EXPECT_FALSE(b.corner_hint->visible);
    eng::input().begin_frame();
    eng::input().action_press("left");
    b.process(1.0 / 60);
    EXPECT_TRUE(b.moved);
    EXPECT_FALSE(b.start_hint->visible);
    EXPECT_TRUE(b.corner_hint->visible);

    // On a touch screen the joystick's push (a held action, never a fresh key press
    // after the first frame) clears the play area too.
    TearDown();
    SetUp();
    global().mobile = true;
    Battle& t = started();
    frame();
    EXPECT_TRUE(t.start_hint->visible);
    // A push of less than half strength is enough.
    eng::input().action_press("right", 0.4f);
    frame();
    frame();
    EXPECT_FALSE(t.start_hint->visible);
}

TEST_F(BattleInit, SkipFightEndsAtOnce) {
    auto& g = global();
    g.skip_fight = true;
    // Level 3 gives an unburnt dish 1.5, so the bonus below shows that a skipped battle counts as
    // perfectly cooked.
    g.difficulty = 3;
    Battle& b = started();
    EXPECT_TRUE(b.fight_end);
    // Longer than the 3.5 s of the end sequence.
    run(4.0);
    EXPECT_DOUBLE_EQ(g.overcook_precent, 0);
    EXPECT_DOUBLE_EQ(g.cooking_bonus, 1.5);
}

TEST_F(BattleInit, SkillButtonShowsPointsChargesAndMax) {
    Battle& b = bare();
    auto* s = b.skill_button;
    // Charges, points, points needed for a charge, and the most charges. The text cuts the points
    // to whole numbers while the ring keeps the fraction: 2.7 / 5.0 of 1000 is 540.
    s->refresh(0, 2.7, 5.0, 3);
    EXPECT_EQ(s->text->text, "2 / 5.0");
    EXPECT_DOUBLE_EQ(s->ring_value, 540);
    EXPECT_FALSE(s->charge_count->visible);
    EXPECT_FLOAT_EQ(s->base->self_modulate.a, 0.5f);
    // At the maximum the ring is full whatever the points are.
    s->refresh(3, 0, 5.0, 3);
    EXPECT_EQ(s->text->text, "MAX");
    EXPECT_DOUBLE_EQ(s->ring_value, 1000);
    EXPECT_TRUE(s->charge_count->visible);
    EXPECT_EQ(s->charge_count->text, "3");
    // Back below the maximum with the same points: the count returns in place of "MAX".
    s->refresh(2, 0, 5.0, 3);
    EXPECT_EQ(s->text->text, "0 / 5.0");
    // The text stays the same from 0 to 0.5 points, but the ring must still move to 0.5 / 5.0 =
    // 100.
    s->refresh(2, 0.5, 5.0, 3);
    EXPECT_EQ(s->text->text, "0 / 5.0");
    EXPECT_DOUBLE_EQ(s->ring_value, 100);
    ASSERT_FALSE(s->ring->points.empty());
    // The ring starts at the top, an angle of -PI / 2, and a tenth of the points covers a tenth of
    // the circle.
    const eng::Vec2 end = s->ring->points.back().normalized();
    EXPECT_NEAR(end.x, std::cos(-eng::PI / 2 + 2 * eng::PI * 0.1), 1e-4);  // the ring ends at the charge
    EXPECT_NEAR(end.y, std::sin(-eng::PI / 2 + 2 * eng::PI * 0.1), 1e-4);

    // In a battle it shows the run's charges in the frames that are drawn.
    auto& g = global();
    ASSERT_FALSE(g.skill_list.empty());
    g.skill_charge = 1;
    frame();
    (void)tree.visible_nodes();
    EXPECT_TRUE(s->charge_count->visible);
    EXPECT_EQ(s->charge_count->text, "1");
}

}  // namespace

namespace {

using BattleBot = BattleFixture;

TEST_F(BattleBot, ApproachesReadyPiecesAndBacksOffFromCloseOnes) {
    Battle& b = bare(1000);
    b.foxfire->position = {576, 324};
    b.foxfire->move = true;
    // The bot is not added to the tree: choose() only answers when asked, and nothing steers the
    // foxfire between the checks.
    Bot bot(b);
    auto* far = b.director->add_veg({110, 0});
    run(1.2);  // past the warning
    ASSERT_TRUE(far->ready);
    Bot::Choice c = bot.choose();
    EXPECT_GT(c.dir.x, 0.9f);  // toward the piece

    // The foxfire stands at the pot centre, so this piece is 30 to its left and the other 110 to
    // its right.
    auto* close = b.director->add_veg({-30, 0});  // near the core, not on it
    run(1.2);
    ASSERT_TRUE(close->ready);
    c = bot.choose();
    // Moving right fits both wishes, away from the close piece and toward the far one, so no dash
    // is called for.
    EXPECT_GT(c.dir.x, 0.f);  // away from the one at the core, not toward it
    EXPECT_FALSE(c.dash);
}

using eng::Vec2;

// A battle as the camp makes it but without waves, its bar too long to fill, the bot
// playing it.
struct PlayedBattle : BattleFixture {
    // pot is the shape, 1 to 3. Both debug settings must be in place before start(), which reads
    // them.
    Battle& played(int pot = 1) {
        battle = global().screen_holder().add_child(std::make_unique<Battle>());
        battle->atk_debug = "none";
        battle->type_debug = pot;
        auto* bot = battle->add_child(std::make_unique<Bot>(*battle));
        battle->move_child(bot, 0);  // its presses are seen in the same step
        battle->start();
        // Set after start(), because start() works out the target from the dish and would
        // overwrite it.
        battle->hp_max = 1e9;
        run(2.2);  // the foxfire answers
        return *battle;
    }
    Vec2 foxfire_offset() const { return battle->foxfire->global_position() - battle->director->global_position(); }
};

TEST_F(PlayedBattle, MeetsAFallingWallOfBulletsAtItsGapOrDashesThroughItAtTheLast) {
    struct Case {
        const char* what;
        float gap;  // x of the two missing bullets' middle; 0: none missing
        int charges;
    };
    // Without a charge the bot has to walk from x -50 to the gap; without a gap its one dash is
    // the only way through.
    for (Case c : {Case{"gap across the pot", 75, 0}, Case{"no gap", 0, 1}}) {
        SCOPED_TRACE(c.what);
        Battle& b = played();
        b.foxfire->position = b.director->global_position() + Vec2{-50, 40};
        global().skill_charge = c.charges;
        global().sp = 0;
        // Bullets 20 apart across the square pot, down from above it, too tough for the
        // light to cook a way through.
        for (int j = -8; j <= 8; ++j) {
            const float x = 20.f * float(j);
            // With the gap at 75 this leaves out x 60, 80 and 100, so the opening lies between the
            // bullets at 40 and 120.
            if (c.gap != 0 && std::abs(x - c.gap) < 30) continue;
            Bullet* bullet = b.director->add_bullet({x, -150});
            bullet->hp = bullet->hp_max = 1e6;
            b.director->shoot(bullet, {0.3, 5, 200, {0, 1}});
        }
        // The wall reaches the foxfire's row about a second on; till then it keeps its charge.
        for (double t = 0; t < 2.5; t += FRAME) {
            if (t < 0.9) {
                EXPECT_EQ(global().skill_charge, c.charges) << t;
            }
            frame();
        }
        EXPECT_EQ(b.dmg, 0);
        // In the case without a gap this proves that the one charge was spent; the check in the
        // loop proves that it was not spent too early.
        EXPECT_EQ(global().skill_charge, 0);
        // Torn down and set up after the case, not before it, as the fixture is already set up for
        // the first one and must be again for its final TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(PlayedBattle, NeverTouchesASlipperyWall) {
    // The slime throws the foxfire back from the wall, out of its control; the head it
    // cooks sits beyond the platter's end.
    tags({{"泡影", 6}});
    global().boss = 2;
    Battle& b = played(3);
    auto head = std::make_unique<Boss2Figure>();
    head->position = {200, 0};
    head->stay_time = 9;
    b.director->backdrop_layer->add_child(std::move(head));
    for (double t = 0; t < 6; t += FRAME) {
        // Checked before every frame, since a single bounce may be over long before the six
        // seconds are.
        ASSERT_FALSE(b.foxfire->bouncing) << t;
        frame();
    }
    // Staying away from the walls by not moving at all must not pass.
    EXPECT_GT(foxfire_offset().x, 60);  // it went to cook the head
}

TEST_F(BattleBot, CrossesAWarningThatEndsLaterButNotOneAboutToEnd) {
    Battle& b = bare(1000);
    b.foxfire->move = true;
    Bot bot(b);
    // The piece that draws the foxfire to the right; the bar comes to stand at x 20, between the
    // two.
    b.director->add_veg({70, 0});
    run(1.2);
    // A bar warned for 1.5 s between the foxfire and the piece, wall to wall.
    LinePiece* bar = b.director->add_line({20, -80}, eng::PI / 2);
    bar->warn_time = 1.5;
    run(0.1);
    b.foxfire->position = b.director->global_position() + Vec2{-5, 0};
    // 0.1 s of the warning has gone, so about 1.4 s are left to cross.
    ASSERT_GT(bar->heading().harmless_for, 1.3);
    EXPECT_GT(bot.choose().dir.x, 0.5f);  // over it while it cannot hurt
    // 1.85 s after the bar was added, less than 0.2 s of harmless time is left, too little to
    // cross. The foxfire has not moved, so only the time left changes the bot's answer.
    run(1.75);
    ASSERT_LT(bar->heading().harmless_for, 0.2);
    EXPECT_LE(bot.choose().dir.x, 0.f);  // not onto it now
    run(0.2);
    ASSERT_TRUE(bar->ready);
    // Once the bar is ready it can hurt, so no harmless time may be reported.
    EXPECT_EQ(bar->heading().harmless_for, 0);
}

TEST_F(BattleBot, GoesForABossFigureAndKeepsItsCoreOffIt) {
    global().boss = 2;
    global().fighting = true;  // or the figure leaves at once
    Battle& b = bare(1000);
    b.foxfire->move = true;
    Bot bot(b);
    auto head = std::make_unique<Boss2Figure>();
    // Left of the centre, with the ordinary piece on the right, so the sign of the direction tells
    // which of the two the bot chose.
    head->position = {-130, 0};
    head->stay_time = 9;
    b.director->backdrop_layer->add_child(std::move(head));
    b.director->add_veg({50, 0});  // nearer, but worth a tenth in a boss battle
    run(1.2);
    struct Case {
        float x;      // the foxfire, from the pot centre
        bool toward;  // it heads for the figure (left) or backs off (right)
    };
    // The figure's edge is 46 left of the centre.
    for (Case c : {Case{0, true}, Case{-36, false}}) {
        SCOPED_TRACE(c.x);
        b.foxfire->position = {576 + c.x, 324};
        Bot::Choice got = bot.choose();
        if (c.toward) {
            EXPECT_LT(got.dir.x, -0.5f);
        } else {
            EXPECT_GT(got.dir.x, 0.f);
        }
    }
}

}  // namespace
