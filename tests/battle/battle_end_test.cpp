/*
 * Follows a battle from the full bar to the camp: the timed end sequence, the burn badges, the
 * bonuses, the stock used up and the pot row that shows the next dish. Some tests fill the bar of
 * a bare battle and wait for the finish_cook signal; others set the global state and call
 * fight_end or emit_finish_cook directly, which skips the screen. Table tests set the fixture up
 * and tear it down around each case, so items, tags and counters don't leak into the next.
 */
#include "camp/pot_row.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/fade_curtain.hpp"
#include "tests/battle/battle_fixture.hpp"

using namespace ff;
using ff::test::BattleFixture;

namespace {

using BattleEnd = BattleFixture;

// Runs frames until `done` or the time runs out; returns the real time it took.
double until(BattleFixture& f, const std::function<bool()>& done, double limit = 20) {
    // Adds 1/60 s a frame, also while play is paused. Reaching the limit is not a failure here:
    // the caller's check of the returned time or of the flag has to catch it.
    double t = 0;
    while (!done() && t < limit) {
        f.frame();
        t += 1.0 / 60;
    }
    return t;
}

TEST_F(BattleEnd, TimelineFromAFullBarToFinishCook) {
    auto& g = global();
    g.res_cooking = {{"素菜", "卷心菜"}, {"肉类", "圆肉片"}};
    g.res_num["卷心菜"] = 2;
    g.res_num["圆肉片"] = 1;
    Battle& b = bare(100);
    g.fighting = true;
    bool finished = false, paused_at_finish = true;
    eng::Connection c = g.finish_cook.connect([&] {
        finished = true;
        // The pause state is kept as it was during the signal, since play goes on right
        // afterwards.
        paused_at_finish = eng::scheduler().paused;
    });
    b.add_dmg(30);
    // 30 burn and 80 progress exceed the bar of 100, so progress is cut to 70 and the battle ends
    // with a burn share of 30 / 100 = 0.3.
    b.add_hp(80);
    EXPECT_TRUE(b.fight_end);
    EXPECT_TRUE(eng::scheduler().paused);
    frame();
    EXPECT_DOUBLE_EQ(b.hp, 70);
    EXPECT_DOUBLE_EQ(g.overcook_precent, 0.3);
    EXPECT_FALSE(g.fighting);
    EXPECT_FALSE(g.vc_available);

    double fade_at = until(*this, [&] { return g.fade->opacity() > 0; });
    EXPECT_NEAR(fade_at, 2.5, 0.05);
    // until counts from zero on each call, so the time of the fade is added to get the time since
    // the bar filled.
    double finish_at = fade_at + until(*this, [&] { return finished; });
    EXPECT_NEAR(finish_at, 3.5, 0.05);
    EXPECT_TRUE(paused_at_finish);  // the summary opens before play goes on
    EXPECT_FALSE(eng::scheduler().paused);
    until(
        *this, [] { return Battle::current() == nullptr; }, 0.2);
    EXPECT_EQ(Battle::current(), nullptr);  // the screen is gone

    EXPECT_EQ(g.dish_list, (std::vector<std::string>{"家常小炒"}));
    EXPECT_EQ(g.find_recipe("家常小炒")->cook_times, 1);
    EXPECT_EQ(g.find_recipe("家常小炒")->perfect_times, 0);
    // Level 1 is worth 0.5, and burn counts double against it: 0.5 x (1 - 2 x 0.3) = 0.2.
    EXPECT_NEAR(g.cooking_bonus, 0.5 * (1 - 0.6), 1e-9);
    // Each piece in the pot uses up one of its kind: 2 - 1 and 1 - 1.
    EXPECT_EQ(g.res_num["卷心菜"], 1);
    EXPECT_EQ(g.res_num["圆肉片"], 0);
    EXPECT_TRUE(g.res_cooking.empty());
}

TEST_F(BattleEnd, BurnBadgesAtTheEnd) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> scps;
        double dmg;
        double overcook;
        int totem_after;
        // Seconds on top of the usual 3.5.
        double extra_time;
    };
    // Seven fir stacks take 7 / 2 = 3 points in whole numbers, so 20 becomes 17. The totem acts
    // from exactly half a bar and is used up. The last case fixes the order: 51 - 2 = 49 no longer
    // needs the totem, which would have been spent had it gone first.
    const Case cases[] = {
        {"fir badge removes stacks/2 burn", {{"枞徽章", 7}}, 20, 0.17, 0, 0},
        {"totem wipes half a bar", {{"不糊图腾", 1}}, 50, 0, 0, 1.5},
        {"totem keeps below half", {{"不糊图腾", 1}}, 49.9, 0.499, 1, 0},
        {"fir first, then the totem", {{"枞徽章", 4}, {"不糊图腾", 1}}, 51, 0.49, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (auto [k, n] : c.scps) hold(k, n);
        Battle& b = bare(100);
        bool finished = false;
        eng::Connection conn = global().finish_cook.connect([&] { finished = true; });
        b.dmg = c.dmg;
        // Every case has some burn, so 100 more progress overfills the bar and ends the battle.
        b.add_hp(100);
        double t = until(*this, [&] { return finished; });
        EXPECT_NEAR(global().overcook_precent, c.overcook, 1e-9) << c.what;
        EXPECT_EQ(global().scp_count("不糊图腾"), c.totem_after) << c.what;
        EXPECT_NEAR(t, 3.5 + c.extra_time, 0.05) << c.what;
        if (c.overcook == 0) {
            EXPECT_EQ(global().find_recipe("家常小炒")->perfect_times, 1) << c.what;
        }
        TearDown();
    }
}

TEST_F(BattleEnd, BossFinaleLengthensTheEnd) {
    struct Case {
        int boss;
        double finish_at;
    };
    for (Case c : {Case{0, 3.5}, Case{1, 3.5 + 5.5}, Case{2, 3.5 + 3.5}, Case{3, 3.5 + 3.5}}) {
        SetUp();
        global().boss = c.boss;
        Battle& b = bare(100);
        bool finished = false;
        eng::Connection conn = global().finish_cook.connect([&] { finished = true; });
        // This fills the empty bar exactly, which add_hp alone does not take as the end; the
        // frames that follow have to notice the full bar.
        b.add_hp(100);
        EXPECT_NEAR(until(*this, [&] { return finished; }), c.finish_at, 0.05) << c.boss;
        // The boss mark must be gone afterwards, or the next dish would count as a boss dish.
        EXPECT_EQ(global().boss, 0);
        TearDown();
    }
}

TEST_F(BattleEnd, CookingAndSatisfactionBonuses) {
    struct Case {
        const char* what;
        double overcook;
        int difficulty;
        double require_percent;
        int required;
        int san;
        int poke;  // 珀可徽章 stacks, 0 for none
        double cooking, satisfaction;
    };
    // Up to half burnt, cooking is the level's worth x (1 - 2 x burn), with 0.5 a level: 1.0 x (1
    // - 0.5) = 0.5. A fully burnt dish gives -1, and 40 badge stacks take 40 % off that penalty.
    // Satisfaction is 0.1 for each requirement met and 0.2 more when all are: two of two give 0.4.
    // Two of three with taste 30 give 0.2 + 0.3.
    const Case cases[] = {
        {"unburnt level 3", 0, 3, 0, 0, 0, 0, 1.5, 0},
        {"half burnt", 0.5, 2, 0, 0, 0, 0, 0, 0},
        {"quarter burnt level 2", 0.25, 2, 0, 0, 0, 0, 0.5, 0},
        {"fully burnt", 1, 1, 0, 0, 0, 0, -1, 0},
        {"badge softens a burnt dish", 1, 1, 1, 2, 0, 40, -0.6, 0.4},
        {"badge cancels the penalty", 1, 1, 1, 2, 0, 100, 0, 0.4},
        {"badge needs every requirement", 1, 1, 0.5, 2, 0, 100, -1, 0.1},
        {"badge never rewards an unburnt dish", 0.1, 1, 1, 1, 0, 100, 0.4, 0.3},
        {"two of three met, taste 30", 0, 1, 2.0 / 3, 3, 30, 0, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SetUp();
        auto& g = global();
        g.overcook_precent = c.overcook;
        g.difficulty = c.difficulty;
        g.require_percent = c.require_percent;
        // The share met is set by hand above, so only the number of entries matters, not which tag
        // they name.
        g.require.assign(static_cast<size_t>(c.required), "素菜");
        g.san = c.san;
        if (c.poke) hold("珀可徽章", c.poke);
        g.emit_finish_cook();
        EXPECT_NEAR(g.cooking_bonus, c.cooking, 1e-9) << c.what;
        EXPECT_NEAR(g.require_bonus, c.satisfaction, 1e-9) << c.what;
        EXPECT_EQ(g.require_perfect_time, c.require_percent >= 1 ? 1 : 0) << c.what;
        TearDown();
    }
}

TEST_F(BattleEnd, SignatureMenuCountsTheMostCookedDish) {
    auto& g = global();
    hold("招牌菜单");
    // emit_finish_cook appends the current dish to this list before the menu counts, so three
    // entries become four.
    g.dish_list = {"家常小炒", "鲜蔬满贯", "家常小炒", "家常小炒"};
    g.emit_finish_cook();  // a fourth 家常小炒: clamped to 3
    EXPECT_EQ(g.scp_count("招牌菜单"), 3);
    EXPECT_NEAR(g.require_bonus, 0.3, 1e-9);
    // With the list empty only the dish just finished counts, so the stacks fall back from 3 to 1:
    // they are set anew and not added up.
    g.dish_list.clear();
    g.cur_dish = "鲜蔬满贯";
    g.emit_finish_cook();
    EXPECT_EQ(g.scp_count("招牌菜单"), 1);
}

TEST_F(BattleEnd, StockIsConsumedInPotOrderAndFillerSparesSome) {
    auto& g = global();
    g.res_num["卷心菜"] = 0;  // a stale pot must not drive the stock negative
    g.res_cooking = {{"素菜", "卷心菜"}};
    g.emit_finish_cook();
    EXPECT_EQ(g.res_num["卷心菜"], 0);

    hold("填充物");
    g.res_num["卷心菜"] = 5000;
    // Using up all 4000 would leave 1000 of the 5000, so whatever is left beyond 1000 was spared.
    g.res_cooking.assign(4000, {"素菜", "卷心菜"});
    int choose = 0, finish = 0;
    eng::Connection a = g.choose_res.connect([&] { ++choose; });
    eng::Connection b = g.finish_cook.connect([&] {
        ++finish;
        EXPECT_EQ(choose, 1);  // the pot row is refreshed before the camp reacts
    });
    g.emit_finish_cook();
    const int spared = g.res_num["卷心菜"] - 1000;
    // About one in four is spared. The tolerance is roughly three standard deviations for 4000
    // draws.
    EXPECT_NEAR(spared / 4000.0, 25.0 / 99, 0.02);
    EXPECT_EQ(finish, 1);
}

TEST_F(BattleEnd, FullyCookedPieceBonus) {
    struct Case {
        const char* what;
        TagList tags;
        bool lid;
        double progress;
    };
    // Spice takes 15 % a level: level 2 leaves 2.0 x 0.7 = 1.4, and level 7 would take 105 %, so
    // the result stops at 0.
    const Case cases[] = {
        {"plain", {}, false, 2.0},
        {"spice 2 takes 30 %", {{"香料", 2}}, false, 1.4},
        {"spice 7 takes it all", {{"香料", 7}}, false, 0},
        {"the lid doubles", {}, true, 4.0},
    };
    for (const Case& c : cases) {
        SetUp();
        tags(c.tags);
        if (c.lid) hold("小锅盖");
        // One below its limit of 10, so the second of the two cooked pieces must not raise it; the
        // badge on the next line goes from 12 to 14.
        hold("烹饪技巧概要Ⅲ", 9);
        hold("洛维塔徽章", 12);
        // -1 means that no progress has arrived yet; fight_cooked must still see it, which proves
        // that it is emitted before fight_cook.
        double got = -1;
        bool smiled_first = false;
        eng::Connection a = global().fight_cooked.connect([&] { smiled_first = got < 0; });
        eng::Connection b = global().fight_cook.connect([&](double n) { got = n; });
        global().emit_fight_cooked(2.0);
        EXPECT_NEAR(got, c.progress, 1e-9) << c.what;
        EXPECT_TRUE(smiled_first) << c.what;
        global().emit_fight_cooked(2.0);
        EXPECT_EQ(global().scp_count("烹饪技巧概要Ⅲ"), 10) << c.what;  // at most 10
        EXPECT_EQ(global().scp_count("洛维塔徽章"), 14) << c.what;     // no limit
        TearDown();
    }
}

TEST_F(BattleEnd, FightEndResetsCountersAndMendsTheCookware) {
    auto& g = global();
    // Per-battle counters go back to 1 and not to 0, since the item is still held.
    for (const char* k : {"烹饪技巧概要Ⅲ", "厨余垃圾箱", "可回收垃圾箱", "机械电饭煲", "惩戒羽"}) hold(k, 7);
    hold("狐萝卜", 8);
    hold("澜渊烹饪小帮手");
    hold("附魔书");
    tags({{"鲜味", 6}, {"素菜", 5}, {"肉类", 5}});
    g.deep_dmg = 90;
    g.hunger = 30;
    g.health = 30;
    g.san = 30;  // 90, capped at 50 x level 1
    g.tasks.spawn(g.fight_end());
    // Just past the 3.5 s that the end sequence takes.
    run(3.6);
    for (const char* k : {"烹饪技巧概要Ⅲ", "厨余垃圾箱", "可回收垃圾箱", "机械电饭煲", "惩戒羽"})
        EXPECT_EQ(g.scp_count(k), 1) << k;
    EXPECT_EQ(g.scp_count("狐萝卜"), 9);  // three tags at 5+, stopped at 9
    // The wear drops by 41 in all, from 90 to 49.
    EXPECT_EQ(g.deep_dmg, 90 - 6 - 10 - 25);
}

TEST_F(BattleEnd, BossDishRecordsTheWin) {
    struct Case {
        double overcook;
        bool beat;
    };
    // A boss counts as beaten up to and including half a bar of burn.
    for (Case c : {Case{0.5, true}, Case{0.51, false}}) {
        SetUp();
        auto& g = global();
        g.boss = 2;
        g.bgm_list = {"Boss2"};
        g.overcook_precent = c.overcook;
        g.tasks.spawn(g.fight_end());
        run(3.6);
        EXPECT_EQ(g.beat_boss, c.beat) << c.overcook;
        EXPECT_EQ(g.boss, 0);
        EXPECT_EQ(g.bgm_list, (std::vector<std::string>{"Bgm1", "Bgm2", "Bgm3", "Bgm4"}));
        TearDown();
    }
}

TEST_F(BattleEnd, PotRowFollowsThePot) {
    auto& g = global();
    g.cook_size = 4;
    // Without a dish there is nothing to cook, so the button starts disabled.
    g.cur_dish.clear();
    auto* row = g.screen_holder().add_child(std::make_unique<PotRow>());
    EXPECT_FLOAT_EQ(row->size.x, 410);
    EXPECT_TRUE(row->cook_button->disabled);
    ASSERT_EQ(row->slots->child_count(), 5u);  // the template and four places

    g.res_cooking = {{"素菜", "卷心菜"}, {"肉类", "圆肉片"}};
    g.cur_dish = "家常小炒";
    // The row rebuilds its places on this signal; changing the pot alone is not enough.
    g.emit_choose_res();
    EXPECT_FALSE(row->cook_button->disabled);
    EXPECT_EQ(row->slots->child(1)->name, "slot_卷心菜");
    EXPECT_EQ(row->slots->child(2)->name, "slot_圆肉片");
    // Child 0 is the hidden template, so the places start at index 1.
    EXPECT_FALSE(row->slots->child(0)->visible);
    EXPECT_FALSE(row->slots->child(1)->find_as<eng::Sprite>("icon")->texture.empty());
    // Two pieces in a pot of four leave the third place without a picture.
    EXPECT_TRUE(row->slots->child(3)->find_as<eng::Sprite>("icon")->texture.empty());
}

}  // namespace
