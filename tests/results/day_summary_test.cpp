// The day summary: the day's score, construction points and levels, loot and coins, and
// the page that shows them.
#include "results/day_summary.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/hover_panel.hpp"
#include "shell/star_row.hpp"
#include "tests/results/results_fixture.hpp"

namespace ff::test {
namespace {

// Checks the end-of-day page: summary() reads the day's dish and bonuses from global(), adds
// score, construction points, loot and coins to it at once, and starts the page showing them. Only
// the page's bar takes time, so tests look at global() right after summary() and use run() before
// they look at the finished animation. The calculations behind it are static functions and are
// tested without the page. summary() adds to the totals each time it is called, so tests that call
// it repeatedly reset whatever they compare.
struct DaySummaryTest : ResultsFixture {
    DaySummary* page = nullptr;

    void SetUp() override {
        ResultsFixture::SetUp();
        page = tree.root().make_child<DaySummary>();
        // A factor of exactly 1 unless a case says otherwise.
        Global& g = global();
        // Difficulty 0 alone would raise the factor to 1.5, and a higher cook level raises it too,
        // so both are pinned.
        g.explore_difficulty = 1;
        g.cook_level = 1;
    }
    void dish(int hunger, int health, int san, int difficulty = 3) {
        Global& g = global();
        g.hunger = hunger;
        g.health = health;
        g.san = san;
        g.difficulty = difficulty;
    }
    // Adds up everything in stock. It equals the day's loot only if the stock was emptied
    // beforehand.
    int stock_total() const {
        int n = 0;
        for (auto& [k, v] : global().res_num) n += v;
        return n;
    }
};

TEST_F(DaySummaryTest, ScoreMultiplierAndBonusTexts) {
    struct Case {
        int hunger, health, san, difficulty;
        double require_bonus, cooking_bonus;
        const char* base;
        int score;
        const char* rate;
        const char* bonus;
    };
    // The base is the sum of the three values, 9 + 9 + 10 = 28, but 40 + 40 + 40 gives only 100.
    // The two bonuses are added together before they multiply, and fractions are dropped: 28 *
    // 1.85 = 51.8 scores 51.
    const Case cases[] = {
        {9, 9, 10, 2, 0, 0, "菜品基础分 28", 28, "倍率 +0%", "满意度加成:\n+0%\n\n烹饪加成:\n+0%"},
        {40, 40, 40, 2, 0, 0, "菜品基础分 100", 100, "倍率 +0%", "满意度加成:\n+0%\n\n烹饪加成:\n+0%"},
        {9, 9, 10, 2, 0, -0.5, "菜品基础分 28", 14, "倍率 -50%", "满意度加成:\n+0%\n\n烹饪加成:\n-50%"},
        {9, 9, 10, 2, 0.35, 0.5, "菜品基础分 28", 51, "倍率 +85%", "满意度加成:\n+35%\n\n烹饪加成:\n+50%"},
        // 1 + 0.1 + 0.05 is a hair below 1.15 in doubles: still 23 points and +15 %.
        {10, 5, 5, 1, 0.1, 0.05, "菜品基础分 20", 23, "倍率 +15%", "满意度加成:\n+10%\n\n烹饪加成:\n+5%"},
        {10, 5, 5, 1, 0, -0.33, "菜品基础分 20", 13, "倍率 -33%", "满意度加成:\n+0%\n\n烹饪加成:\n-33%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Global& g = global();
        // Starting from 5 instead of 0 shows that the score is added to the total and does not
        // replace it.
        g.total_score = 5;
        dish(c.hunger, c.health, c.san, c.difficulty);
        g.require_bonus = c.require_bonus;
        g.cooking_bonus = c.cooking_bonus;
        page->summary();
        EXPECT_EQ(page->base_label()->text, c.base);
        EXPECT_EQ(page->score_label()->text, std::to_string(c.score));
        EXPECT_EQ(g.total_score, 5 + c.score);
        EXPECT_EQ(page->rate_label()->text, c.rate);
        EXPECT_EQ(page->bonus_label()->text, c.bonus);
    }
}

TEST_F(DaySummaryTest, TitleValuesStarsAndFace) {
    Global& g = global();
    g.day = 3;
    dish(9, 12, 4);
    // Just under all requirements met. The face changes only when the share reaches 1.0.
    g.require_percent = 0.99;
    page->summary();
    EXPECT_EQ(page->title_label()->text, "第3天 烹饪完毕!");
    EXPECT_EQ(page->values_label()->text, "份量 9\n  +\n营养 12\n  +\n味道 4");
    EXPECT_EQ(page->stars(0)->num, 9);
    EXPECT_EQ(page->stars(1)->num, 12);
    EXPECT_EQ(page->stars(2)->num, 4);
    EXPECT_EQ(page->face()->frame, 0);
    g.require_percent = 1.0;
    page->summary();
    EXPECT_EQ(page->face()->frame, 1);
}

TEST_F(DaySummaryTest, ConstructionFactor) {
    struct Case {
        const char* what;
        std::map<std::string, int> held;
        // The defaults match the plain case. An overcook of 0.6 keeps the fans and hood from
        // counting, so they show only where a case lowers it.
        int cook_level = 1, explore_difficulty = 1;
        double require_percent = 0, overcook = 0.6;
        std::string last_dish;
        double factor;
    };
    // The loop takes an empty dish name to mean that no dish was cooked, so the last case makes
    // sense only if a healthy dish was found; this is asserted below.
    const std::string healthy = dish_with("healthy");
    // The badge gives 0.15 at 90 stacks and 0.17 at 104, but nothing unless every tag is met. The
    // fans and hood count up to and including half burnt: 0.5 gives 1.4, 0.51 gives 1.0.
    const Case cases[] = {
        {"plain", {}, 1, 1, 0, 0.6, "", 1.0},
        {"cookware level 3", {}, 3, 1, 0, 0.6, "", 1.2},
        {"easy expedition", {}, 1, 0, 0, 0.6, "", 1.5},
        {"mushroom badge, every tag met", {{"珀可徽章", 90}}, 1, 1, 1.0, 0.6, "", 1.15},
        {"mushroom badge past 90 stacks", {{"珀可徽章", 104}}, 1, 1, 1.0, 0.6, "", 1.17},
        {"mushroom badge, a tag missed", {{"珀可徽章", 104}}, 1, 1, 0.75, 0.6, "", 1.0},
        {"fans and hood, half burnt",
         {{"7209™小团扇", 1}, {"柯洛™晶砾电扇", 1}, {"霆岳开拓者™抽油烟机", 1}},
         1,
         1,
         0,
         0.5,
         "",
         1.4},
        {"fans and hood, over half burnt",
         {{"7209™小团扇", 1}, {"柯洛™晶砾电扇", 1}, {"霆岳开拓者™抽油烟机", 1}},
         1,
         1,
         0,
         0.51,
         "",
         1.0},
        {"tooth beast", {{"恼人牙兽", 3}}, 1, 1, 0, 0.6, "", 1.15},
        {"healthy dish", {}, 1, 1, 0, 0.6, healthy, 1.2},
    };
    ASSERT_FALSE(healthy.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global& g = global();
        // Global lives on across the cases, so collectibles and dishes left by the one before have
        // to be cleared.
        for (auto& s : g.scp_list) s.num = 0;
        for (auto& [key, n] : c.held) g.find_scp(key)->num = n;
        g.cook_level = c.cook_level;
        g.explore_difficulty = c.explore_difficulty;
        g.require_percent = c.require_percent;
        g.overcook_precent = c.overcook;
        g.dish_list.clear();
        if (!c.last_dish.empty()) g.dish_list.push_back(c.last_dish);
        EXPECT_NEAR(DaySummary::construction_factor(), c.factor, 1e-9);
    }
}

TEST_F(DaySummaryTest, LevelCount) {
    // `after` is the total of points since the start, while `levels` counts only the levels gained
    // beyond `from`.
    struct Case {
        int from;
        double after;
        int levels;
    };
    // The first levels take 10, 20 and 40 points, so level 3 starts at a total of 70. From level
    // 1, 69.5 reaches level 2 and gains one. A total of 1750 is level 10, which is 8 levels up
    // from 2 but only 1 up from 9.
    const Case cases[] = {
        {0, 0, 0}, {0, 9.99, 0}, {0, 10, 1}, {0, 35, 2}, {0, 70, 3}, {1, 69.5, 1}, {2, 1750, 8}, {9, 1750, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaySummary::calculate_level(c.from, c.after), c.levels) << c.from << " " << c.after;
}

TEST_F(DaySummaryTest, BarClimbsEveryLevelAndStopsAtTheNewTotal) {
    Global& g = global();
    dish(35, 0, 0, 1);  // 35 points at a factor of 1
    page->summary();
    // Global is final at once; the page only shows it.
    EXPECT_EQ(g.explore_level, 2);
    // Of 35 points, level 0 takes 10 and level 1 takes 20. That leaves 5 of the 40 that level 2
    // asks for, where the bar has to end.
    EXPECT_DOUBLE_EQ(g.explore_score, 35);
    EXPECT_EQ(page->construct_label()->text, "并使区域建设值+35, 带回来了 15 金币");
    EXPECT_EQ(page->level_label()->text, "据点等级0");
    EXPECT_EQ(page->bar_number()->text, "0/10");

    // The bar waits before it climbs, so at this moment it still stands at zero.
    run(0.4);
    EXPECT_TRUE(page->frozen);
    EXPECT_EQ(page->progress_cur, 0);
    run(10);
    EXPECT_FALSE(page->frozen);
    EXPECT_EQ(page->cur_level, 2);
    EXPECT_DOUBLE_EQ(page->progress_cur, 5);
    EXPECT_DOUBLE_EQ(page->progress_target, 5);
    EXPECT_EQ(page->level_label()->text, "据点等级2");
    EXPECT_EQ(page->bar_number()->text, "5/40");
    EXPECT_FLOAT_EQ(page->bar_grow()->size.x, DaySummary::BAR_WIDTH * 5 / 40);
    // The old part showed progress within level 0. Once the bar moves to a new level, nothing old
    // is left to show.
    EXPECT_FLOAT_EQ(page->bar_old()->size.x, 0);
}

TEST_F(DaySummaryTest, BarStartsFromTheOldProgressOfItsLevel) {
    Global& g = global();
    g.explore_level = 1;
    g.explore_score = 15;      // 5 of the 20 of level 1
    g.explore_difficulty = 0;  // factor 1.5
    dish(1, 0, 0, 1);
    page->summary();
    // A point and a half: the text shows the whole part, the total keeps the half.
    EXPECT_DOUBLE_EQ(g.explore_score, 16.5);
    EXPECT_EQ(g.explore_level, 1);
    EXPECT_EQ(page->construct_label()->text, "并使区域建设值+1, 带回来了 3 金币");
    EXPECT_EQ(page->level_label()->text, "据点等级1");
    EXPECT_EQ(page->bar_number()->text, "5/20");
    // Both bars start at the old 5 of 20. Afterwards only the growing one moves, so the difference
    // between them is the day's gain.
    EXPECT_FLOAT_EQ(page->bar_old()->size.x, DaySummary::BAR_WIDTH * 5 / 20);
    EXPECT_FLOAT_EQ(page->bar_grow()->size.x, DaySummary::BAR_WIDTH * 5 / 20);
    run(5);
    EXPECT_DOUBLE_EQ(page->progress_cur, 6.5);
    // The text drops the half point, while the bar's width below keeps it.
    EXPECT_EQ(page->bar_number()->text, "6/20");
    EXPECT_FLOAT_EQ(page->bar_old()->size.x, DaySummary::BAR_WIDTH * 5 / 20);  // the old part stays
    EXPECT_FLOAT_EQ(page->bar_grow()->size.x, DaySummary::BAR_WIDTH * 6.5f / 20);
}

TEST_F(DaySummaryTest, LootCountAndCoinsFollowThePortion) {
    const std::string expensive = dish_with("expensive");
    ASSERT_FALSE(expensive.empty());
    struct Case {
        int hunger;
        bool expensive;
        int items, coins;
    };
    // Three items are the least, even at a negative portion, and fifteen the most: 5 gives 6, 10
    // gives 9, and 20 and 35 both give 15. There is one coin per item, and an expensive dish adds
    // 10 coins but no items.
    const Case cases[] = {{0, false, 3, 3},    {0, true, 3, 13},    {5, false, 6, 6}, {10, false, 9, 9},
                          {20, false, 15, 15}, {35, false, 15, 15}, {-4, false, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        Global& g = global();
        g.money = 10;
        g.dish_list.assign(1, c.expensive ? expensive : dish_of("碗"));
        // The stock is emptied so that its total can be compared with this day's loot alone.
        for (auto& [k, v] : g.res_num) v = 0;
        dish(c.hunger, 0, 0);
        page->summary();
        EXPECT_EQ(page->loot.size(), size_t(c.items));
        EXPECT_EQ(g.money, 10 + c.coins);
        // Only the part about coins is compared, because the points before it change with the
        // dish.
        EXPECT_EQ(page->construct_label()->text.substr(page->construct_label()->text.find("带回来了")),
                  "带回来了 " + std::to_string(c.coins) + " 金币");
        // Every item lands in the stock and shows in the row, in order.
        EXPECT_EQ(stock_total(), c.items);
        // The same ingredient can be drawn several times, so the stock is compared with counts per
        // key.
        std::map<std::string, int> drawn;
        for (auto& key : page->loot) ++drawn[key];
        for (auto& [key, n] : drawn) EXPECT_EQ(g.res_num[key], n) << key;
        auto icons = page->loot_icons();
        ASSERT_EQ(icons.size(), page->loot.size());
        const Ingredient* first = find_ingredient(page->loot.front());
        EXPECT_EQ(icons.front()->texture, std::string(url_list(first->category)));
        EXPECT_EQ(icons.front()->frame, first->index);
        EXPECT_EQ(page->loot_label()->text, "本餐后, 据点产出了以下的食材");
    }
}

TEST_F(DaySummaryTest, LevelWeightsAndItemWeights) {
    using W = std::array<double, 4>;
    // The weights move in a straight line between r 0 and r 100: at 50 the second level is halfway
    // from 10 to 55, which is 32.5. Values outside that range count as its nearest end.
    const std::pair<double, W> levels[] = {{0, {90, 10, 0, 0}},
                                           {100, {10, 55, 25, 10}},
                                           {50, {50, 32.5, 12.5, 5}},
                                           {-20, {90, 10, 0, 0}},
                                           {300, {10, 55, 25, 10}}};
    for (auto& [r, expected] : levels) {
        W w = DaySummary::calculate_level_probabilities(r);
        for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(w[i], expected[i]) << "r " << r << " level " << i;
    }

    Global& g = global();
    g.res_num["卷心菜"] = 0;
    g.res_num["木屑菌"] = 5;
    g.res_num["甜莓果"] = 10;
    g.res_num["魔甘草"] = 12;
    // The less there is in stock, the heavier the weight: 0 gives 20, 5 gives 10. From 10 up it
    // stays at 1, so a plentiful ingredient can still drop. An unknown key counts as not in stock.
    EXPECT_EQ(DaySummary::get_weighted_items({"卷心菜", "木屑菌", "甜莓果", "魔甘草", "不存在"}),
              (std::vector<double>{20, 10, 1, 1, 20}));

    // The level draw follows the weights.
    std::array<int, 4> seen{};
    const int draws = 4000;
    // The weights for r 100 are used because no level in them is zero. Over 4000 draws the
    // standard deviation of a share is below 0.008, so a tolerance of 0.03 is rarely missed by
    // chance.
    for (int i = 0; i < draws; ++i) ++seen[DaySummary::select_level_by_probability(levels[1].second)];
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(seen[i] / double(draws), levels[1].second[i] / 100, 0.03) << i;
}

TEST_F(DaySummaryTest, LockedIngredientsNeverDrop) {
    Global& g = global();
    // Nutrition 0 aims 90 % of the draws at level 0 and the rest at level 1; lock all of
    // level 1 and all of level 0 but one.
    std::string kept;
    for (auto& r : g.res_list) {
        // The first unlocked ingredient of level 0 stays open, and the rest of both levels is
        // locked around it.
        if (r.level == 0 && kept.empty() && !r.locked) {
            kept = r.key;
            continue;
        }
        if (r.level == 0 || r.level == 1) r.locked = true;
    }
    ASSERT_FALSE(kept.empty());
    dish(20, 0, 0);
    for (int day = 0; day < 5; ++day) {
        page->summary();
        // Without this check an empty loot would pass, as the loop below would have nothing to
        // compare.
        EXPECT_FALSE(page->loot.empty());
        for (auto& key : page->loot) EXPECT_EQ(key, kept);
    }
}

TEST_F(DaySummaryTest, BossIngredientOnDayEight) {
    Global& g = global();
    const std::string bowl = dish_of("碗"), plate = dish_of("碟"), grill = dish_of("盘");
    // Spells out counted pairs as a flat list of dishes: two plates and five bowls become seven
    // names in that order.
    auto list = [](std::initializer_list<std::pair<std::string, int>> parts) {
        std::vector<std::string> out;
        for (auto& [key, n] : parts) out.insert(out.end(), n, key);
        return out;
    };
    // Five bowls beat two plates and one grill platter: the bowls' ingredient for certain.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(DaySummary::boss_loot(list({{plate, 2}, {bowl, 5}, {grill, 1}})), "■■■");
    // Four and four: either, about evenly.
    std::map<std::string, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[DaySummary::boss_loot(list({{plate, 4}, {grill, 4}}))];
    // Checked before the lookups below, because operator[] on a map would add a missing key and
    // change the size.
    EXPECT_EQ(seen.size(), 2u);
    // Half of 400 draws is 200 with a standard deviation of 10, so 40 allows four of them.
    EXPECT_NEAR(seen["血钻枝"], 200, 40);
    EXPECT_NEAR(seen["渊拟种"], 200, 40);
    // Two of each earn nothing, although the tie at four above did.
    EXPECT_EQ(DaySummary::boss_loot(list({{plate, 2}, {bowl, 2}, {grill, 2}})), "");

    // The summary of day 8 adds it as one more item and one more coin; other days do not.
    g.dish_list = list({{bowl, 5}, {plate, 2}, {grill, 1}});
    // A portion of 0 gives the least loot, three items and three coins, so the boss ingredient
    // shows as the fourth of each.
    dish(0, 0, 0);
    for (int day : {7, 8}) {
        g.day = day;
        g.money = 0;
        g.res_num["■■■"] = 0;
        page->summary();
        const bool boss = day == 8;
        EXPECT_EQ(page->loot.size(), boss ? 4u : 3u);
        EXPECT_EQ(g.money, boss ? 4 : 3);
        EXPECT_EQ(g.res_num["■■■"], boss ? 1 : 0);
        if (boss) {
            // The boss ingredient is added after the ordinary draws and therefore comes last in
            // the row.
            EXPECT_EQ(page->loot.back(), "■■■");
        }
    }
}

TEST_F(DaySummaryTest, SlidesInAndTheNextDayButtonHandsOverOnce) {
    Global& g = global();
    EXPECT_FALSE(page->visible);
    EXPECT_TRUE(page->next_button()->disabled);
    dish(5, 5, 5);
    page->summary();
    EXPECT_FALSE(page->next_button()->disabled);
    run(1.5);
    EXPECT_TRUE(page->visible);
    EXPECT_NEAR(page->position.x, DaySummary::SHOWN.x, 0.5);

    click(page->next_button());
    // The page starts to leave at the click itself, and the button is disabled with it, so the day
    // cannot be ended twice while the page slides out.
    EXPECT_FALSE(page->show);
    EXPECT_TRUE(page->next_button()->disabled);
    click(page->next_button());  // a second press on the disabled button does nothing
    run(4);
    // The day has moved on by exactly one, in spite of two clicks.
    EXPECT_EQ(g.day, 2);
    EXPECT_FALSE(page->visible);
}

TEST_F(DaySummaryTest, HoverAreasShowTheirTips) {
    Global& g = global();
    const std::pair<eng::Control*, const char*> areas[] = {
        {page->values_box(), "各指标之和即为菜品基础分"},
        {page->bonus_box(), "关于[满意度加成]："},
        {page->bar_area(), "根据菜品得分获得区域建设值\n区域建设值满后, 据点等级提升1级"},
    };
    for (auto& [area, start] : areas) {
        // rfind with position 0 tests the beginning only, so a tip may go on after the given
        // words.
        EXPECT_EQ(area->tip.rfind(start, 0), 0u) << area->tip;
        area->mouse_entered.emit();
        EXPECT_TRUE(g.tip_panel->visible);
        EXPECT_EQ(g.tip_panel->text(), area->tip);
        area->mouse_exited.emit();
        EXPECT_FALSE(g.tip_panel->visible);
    }
    // Each loot icon names its ingredient.
    dish(0, 0, 0);
    page->summary();
    // The icon is only the picture; the area that reacts to the pointer is its parent. The cast is
    // unchecked and relies on that parent being a Control.
    auto* item = static_cast<eng::Control*>(page->loot_icons().back()->parent());
    EXPECT_EQ(item->name, page->loot.back());
    EXPECT_EQ(item->tip, page->loot.back());
    item->mouse_entered.emit();
    EXPECT_EQ(g.tip_panel->text(), page->loot.back());
    item->mouse_exited.emit();
    EXPECT_FALSE(g.tip_panel->visible);
}

}  // namespace
}  // namespace ff::test
