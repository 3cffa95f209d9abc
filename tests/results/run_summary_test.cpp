// The run-end summary: final score, crystals, story chapter, medals, strategy records, the
// outfit case and the two grids.
#include "results/run_summary.hpp"

#include <algorithm>
#include <functional>
#include <set>

#include "catalog/medals.hpp"
#include "catalog/outfits.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/collectible_icon.hpp"
#include "tests/results/results_fixture.hpp"

namespace ff::test {
namespace {

// Plays the end of an expedition by hand: a test writes the end state into Global with expedition,
// calls end_summary with an ending name, then reads the widgets and the Global fields it changed.
// 外勤中断 is the give-up; 圆满收队 and 荒地奇遇 are the two finished endings. State carries over from one
// summary to the next within a test, so a test that repeats endings either rebuilds the fixture or
// calls close first.
struct RunSummaryTest : ResultsFixture {
    // Looks the summary up again on each call, because tests that run SetUp in a loop could be
    // left with a stale reference.
    RunSummary& summary() { return *global().end_summary; }
    // An expedition as the day cycle leaves it at its end.
    void expedition(const char* style, int difficulty, int day, int total) {
        // Sets these five fields and nothing else: dishes, clothes, crystals and records keep what
        // an earlier step gave them. The total is the score before the difficulty factor.
        Global& g = global();
        g.style = style;
        g.explore_difficulty = difficulty;
        g.day = day;
        g.total_score = total;
        g.in_game = true;
    }
    static Collectible& scp(const char* key) { return *global().find_scp(key); }
    static bool owns(const char* key) {
        const auto& got = global().clothes_got;
        // Exactly one entry counts as owning, so a piece granted twice fails just like a missing
        // one.
        return std::count(got.begin(), got.end(), key) == 1;
    }
};

// The factor is 1.0, 1.1 or 1.2 for difficulty 0, 1 or 2, and the fraction is cut off, not
// rounded. Counted in tenths, 7 at difficulty 1 is 77 tenths, which gives 7.
TEST_F(RunSummaryTest, FinalScoreTakesTheWholePartOfTheDifficultyFactor) {
    struct Case {
        int total, difficulty, score;
    };
    const Case cases[] = {
        {900, 2, 1080}, {900, 1, 990}, {900, 0, 900}, {19, 2, 22},  // 22.8
        {5, 1, 5},                                                  // 5.5
        {7, 1, 7},  // 7.7: a double product lands on either side of it; tenths do not
        {0, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunSummary::final_score(c.total, c.difficulty), c.score) << c.total << " " << c.difficulty;
}

TEST_F(RunSummaryTest, CrystalsAndStoryChapterPerEndingAndDifficulty) {
    struct Case {
        const char* end;
        int difficulty, day, total;
        int crystals;
        const char* detail;
        int story;
    };
    // Crystals are the sum of three parts: ten per day, a tenth of the final score rounded down,
    // and a clear bonus that depends on ending and difficulty. In the first row 900 becomes 1080
    // at difficulty 2, so 10 × 10 + 108 + 70 = 278. In the second, 455 gives 45, not 45.5.
    const Case cases[] = {
        {"圆满收队", 2, 10, 900, 278, "天数奖励 100\n分数奖励 108\n通关奖励 70", 1},
        {"圆满收队", 0, 10, 455, 155, "天数奖励 100\n分数奖励 45\n通关奖励 10", 1},
        {"荒地奇遇", 0, 10, 300, 150, "天数奖励 100\n分数奖励 30\n通关奖励 20", 2},
        {"荒地奇遇", 2, 10, 1000, 340, "天数奖励 100\n分数奖励 120\n通关奖励 120", 2},
        {"外勤中断", 1, 3, 200, 52, "天数奖励 30\n分数奖励 22", -1},  // no bonus, no chapter
        {"外勤中断", 0, 0, 95, 9, "天数奖励 0\n分数奖励 9", -1},      // a give-up on day 1
    };
    for (const Case& c : cases) {
        // Each row starts from a rebuilt fixture, so crystals, records and the story chapter of
        // one ending cannot reach the next.
        SetUp();
        // Taken after SetUp, so that it names the Global this row works on.
        Global& g = global();
        expedition("最爱蘑菇", c.difficulty, c.day, c.total);
        // A starting balance other than zero tells adding the crystals apart from overwriting the
        // balance.
        g.diamond = 5;
        summary().end_summary(c.end);
        EXPECT_EQ(summary().crystals, c.crystals) << c.end << " " << c.difficulty;
        EXPECT_EQ(g.diamond, 5 + c.crystals) << c.end;
        EXPECT_EQ(summary().crystal_label()->text, "获得 [嵌晶石     ] ×" + std::to_string(c.crystals)) << c.end;
        EXPECT_EQ(summary().crystal_detail()->text, c.detail) << c.end;
        EXPECT_EQ(g.cur_story, c.story) << c.end;
        // total_score is read after the call, so label and field have to agree once the summary is
        // done.
        EXPECT_EQ(summary().score_label()->text, "最终得分 " + std::to_string(g.total_score));
        EXPECT_NE(summary().text()->text.find("[难度" + std::to_string(c.difficulty) + "]下坚持了 " +
                                              std::to_string(c.day) + " 天"),
                  std::string::npos);
        TearDown();
    }
    // The last loop pass ended in TearDown, and the test framework calls TearDown once more after
    // the body. This gives that call a fixture to take down.
    SetUp();
}

// Uses one fixture for the three endings, so it also shows that a title picture, tint or line left
// by the previous ending is replaced.
TEST_F(RunSummaryTest, EndingChoosesTitleTintAndLine) {
    const char* ends[] = {"外勤中断", "圆满收队", "荒地奇遇"};
    const uint32_t tints[] = {0xFF8080FF, 0xEEFFE6FF, 0xBB99FFFF};
    const char* lines[] = {"干员们只能提前返回了", "最终圆满完成了任务", "深深认识到了这点"};
    for (int i = 0; i < 3; ++i) {
        // Runs before the first ending too, so close has to cope with a summary that has not been
        // filled yet.
        summary().close();
        expedition("烹饪好手", 1, 10, 100);
        summary().end_summary(ends[i]);
        // Exactly one picture may show: the one whose index matches the ending's place in the
        // table.
        for (int t = 0; t < 3; ++t) EXPECT_EQ(summary().title_picture(t)->visible, t == i) << ends[i];
        EXPECT_EQ(summary().title()->text, ends[i]);
        EXPECT_EQ(summary().card()->self_modulate, eng::Color::hex(tints[i]));
        EXPECT_NE(summary().text()->text.find(lines[i]), std::string::npos);
        EXPECT_EQ(summary().animation()->current_animation(), "in");
    }
}

// Each condition just below and at its threshold.
TEST_F(RunSummaryTest, MedalConditions) {
    // The name only labels a failure. The setup runs after expedition and may overwrite its
    // values, and cheap_dishes goes straight to earned_medals instead of being counted from the
    // dish list.
    struct Case {
        const char* name;
        const char* medal;
        const char* end;
        std::function<void(Global&)> setup;
        int cheap_dishes;
        bool earned;
    };
    auto day = [](int d) { return [d](Global& g) { g.day = d; }; };
    // Captures by value, because the returned function runs long after the badge and n parameters
    // are gone.
    auto stacks = [](const char* badge, int n) { return [=](Global& g) { g.find_scp(badge)->num = n; }; };
    // The dish under test stands second, so looking at the first dish alone would not find it.
    auto cooked = [](const char* dish) { return [=](Global& g) { g.dish_list = {"荒地沙拉", dish}; }; };
    auto perfect = [](int n) { return [n](Global& g) { g.require_perfect_time = n; }; };
    // Rows without a setup still need something callable, since calling an empty std::function
    // throws.
    auto none = [](Global&) {};
    const Case cases[] = {
        {"3 days", "拓荒奖章Ⅰ", "外勤中断", day(3), 0, false},
        {"4 days", "拓荒奖章Ⅰ", "外勤中断", day(4), 0, true},
        {"6 days", "拓荒奖章Ⅱ", "外勤中断", day(6), 0, false},
        {"7 days", "拓荒奖章Ⅱ", "外勤中断", day(7), 0, true},
        {"9 days", "拓荒奖章Ⅲ", "外勤中断", day(9), 0, false},
        {"10 days", "拓荒奖章Ⅲ", "圆满收队", day(10), 0, true},
        {"strategy", "春种秋收奖章", "圆满收队", none, 0, true},
        {"strategy, given up", "春种秋收奖章", "外勤中断", none, 0, false},
        {"7 cheap dishes", "成本控制奖章", "圆满收队", none, 7, false},
        {"8 cheap dishes", "成本控制奖章", "圆满收队", none, 8, true},
        {"8 cheap dishes, given up", "成本控制奖章", "外勤中断", none, 8, false},
        {"珀可 99", "珀可奖章", "圆满收队", stacks("珀可徽章", 99), 0, false},
        {"珀可 100", "珀可奖章", "圆满收队", stacks("珀可徽章", 100), 0, true},
        {"枞 599", "枞奖章", "荒地奇遇", stacks("枞徽章", 599), 0, false},
        {"枞 600", "枞奖章", "荒地奇遇", stacks("枞徽章", 600), 0, true},
        {"洛维塔 199", "洛维塔奖章", "圆满收队", stacks("洛维塔徽章", 199), 0, false},
        {"洛维塔 200", "洛维塔奖章", "圆满收队", stacks("洛维塔徽章", 200), 0, true},
        {"弥途 100, given up", "弥途奖章", "外勤中断", stacks("弥途徽章", 100), 0, false},
        {"大群之殇, clear", "平凡喜乐奖章", "圆满收队", cooked("大群之殇"), 0, false},
        {"大群之殇, wonder", "平凡喜乐奖章", "荒地奇遇", cooked("大群之殇"), 0, true},
        {"粥, wonder", "深处一瞥奖章", "荒地奇遇", cooked("■米■■粥"), 0, true},
        {"涌动之餐, wonder", "再起新篇奖章", "荒地奇遇", cooked("涌动之餐"), 0, true},
        {"8 perfect days", "服务奖章Ⅰ", "圆满收队", perfect(8), 0, false},
        {"9 perfect days", "服务奖章Ⅰ", "荒地奇遇", perfect(9), 0, true},
        {"9 perfect days, given up", "服务奖章Ⅰ", "外勤中断", perfect(9), 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Global& g = global();
        // The baseline of day 5 already earns 拓荒奖章Ⅰ and the strategy can earn its own medal, so
        // the check below looks for the row's medal and ignores the others in the list.
        expedition("春种秋收", 0, 5, 0);
        c.setup(g);
        const auto got = RunSummary::earned_medals(g, c.end, c.cheap_dishes);
        EXPECT_EQ(std::find(got.begin(), got.end(), c.medal) != got.end(), c.earned) << c.name;
        TearDown();
    }
    SetUp();
}

// The ten days, the strategy, eight cheap dishes and 大群之殇 with the 荒地奇遇 ending meet six medal
// conditions at once. One of the six is held beforehand, so five are left to win.
TEST_F(RunSummaryTest, MedalsAreGrantedOnceInOrder) {
    Global& g = global();
    expedition("头号顾客", 0, 10, 0);
    g.dish_list.assign(8, "荒地沙拉");  // level 1
    g.dish_list.push_back("大群之殇");
    g.pass_record.award_unlocked = {"拓荒奖章Ⅱ"};  // won before
    summary().end_summary("荒地奇遇");
    const std::vector<std::string> won{"拓荒奖章Ⅰ", "拓荒奖章Ⅲ", "头号顾客奖章", "成本控制奖章", "平凡喜乐奖章"};
    EXPECT_EQ(summary().medals_won, won);
    // The medal held before keeps its place at the front, and new ones are appended in the order
    // they were won.
    std::vector<std::string> all{"拓荒奖章Ⅱ"};
    all.insert(all.end(), won.begin(), won.end());
    EXPECT_EQ(g.pass_record.award_unlocked, all);
    // Shown on the summary too, so a player knows a prize waits at home.
    ASSERT_EQ(summary().medal_row()->child_count(), won.size() + 1);
    // Child 0 is the template, so the first medal won sits at index 1. That is also why the row
    // holds one child more than there are medals.
    EXPECT_EQ(summary().medal_row()->child(1)->find_as<eng::Sprite>("icon")->frame, find_medal("拓荒奖章Ⅰ")->id);
    EXPECT_TRUE(summary().medal_row()->visible);

    // A strategy with no medal of its own records none.
    summary().close();
    // The helper leaves dish_list alone, so the day and cheap-dish conditions may well be met
    // again. Their medals are in award_unlocked by now, and nothing new may be granted.
    expedition("御守赠礼", 0, 10, 0);
    summary().end_summary("圆满收队");
    EXPECT_TRUE(summary().medals_won.empty());
    EXPECT_EQ(g.pass_record.award_unlocked, all);
    EXPECT_FALSE(summary().medal_row()->visible);
}

TEST_F(RunSummaryTest, StrategyRecordsCountFinishedExpeditionsOnly) {
    Global& g = global();
    struct Run {
        const char* end;
        int difficulty, total;
        int pass_time;
        std::vector<std::string> pass_end;
        int best_score, best_difficulty;
    };
    // The rows run in order on one Global, and the expected values are running totals. The best
    // score is the one after the factor: 500 at difficulty 1 is 550, 300 at difficulty 0 stays
    // below it, and 600 at difficulty 2 raises it to 720. The give-up would have scored 2400, so
    // its row shows that it is left out.
    const Run runs[] = {
        {"圆满收队", 1, 500, 1, {"圆满收队"}, 550, 1},
        {"圆满收队", 0, 300, 2, {"圆满收队"}, 550, 1},   // a second win with the same ending
        {"外勤中断", 2, 2000, 2, {"圆满收队"}, 550, 1},  // a give-up changes nothing
        {"荒地奇遇", 2, 600, 3, {"圆满收队", "荒地奇遇"}, 720, 2},
    };
    for (const Run& r : runs) {
        summary().close();
        expedition("博士甄选", r.difficulty, 10, r.total);
        summary().end_summary(r.end);
        const StyleRecord& rec = *g.pass_record.style("博士甄选");
        EXPECT_EQ(rec.pass_time, r.pass_time) << r.end;
        // Endings are kept once each, in the order first reached, while pass_time counts repeated
        // wins as well.
        EXPECT_EQ(rec.pass_end, r.pass_end) << r.end;
        EXPECT_EQ(g.pass_record.best_score, r.best_score) << r.end;
        EXPECT_EQ(g.pass_record.best_difficulty, r.best_difficulty) << r.end;
    }
    // A strategy that was not played still has a record, and its count stays at zero.
    EXPECT_EQ(g.pass_record.style("最爱蘑菇")->pass_time, 0);
}

TEST_F(RunSummaryTest, EndingWearingNothingGivesOutfitsAndChapter999) {
    struct Case {
        const char* end;
        const char* inner;
    };
    // The outer piece 新装 is the same for the three endings; the inner piece depends on the ending.
    const Case cases[] = {{"外勤中断", "拥抱自然"}, {"圆满收队", "最终防线"}, {"荒地奇遇", "真空"}};
    for (const Case& c : cases) {
        SetUp();
        Global& g = global();
        expedition("最爱蘑菇", 0, 10, 0);
        // This body value is what triggers the outfit case; the inner slot keeps its default.
        g.player_wearing["body"] = "光溜溜";
        int redress = 0;
        auto conn = g.change_clothes.connect([&] { ++redress; });
        summary().end_summary(c.end);
        // The outfit chapter replaces the one the ending would have set, also for the give-up,
        // which otherwise sets none.
        EXPECT_EQ(g.cur_story, RunSummary::OUTFIT_STORY) << c.end;
        EXPECT_TRUE(owns("新装")) << c.end;
        EXPECT_TRUE(owns(c.inner)) << c.end;
        EXPECT_EQ(g.find_cloth("body", "新装")->num, 1);
        EXPECT_EQ(g.find_cloth("inner", c.inner)->num, 1);
        EXPECT_EQ(g.player_wearing["body"], "新装");
        EXPECT_EQ(g.player_wearing["inner"], c.inner);
        // Two pieces are put on, body and inner, and each one signals a change of clothes.
        EXPECT_EQ(redress, 2);
        TearDown();
    }
    SetUp();

    // Owned already: neither granted again nor put on.
    Global& g = global();
    expedition("最爱蘑菇", 0, 10, 0);
    // Both pieces are listed before the summary runs. owns wants exactly one entry, so a second
    // grant would make it fail.
    g.clothes_got.push_back("新装");
    g.clothes_got.push_back("真空");
    g.player_wearing["body"] = "光溜溜";
    summary().end_summary("荒地奇遇");
    EXPECT_TRUE(owns("新装"));
    EXPECT_TRUE(owns("真空"));
    EXPECT_EQ(g.player_wearing["body"], "光溜溜");
    EXPECT_EQ(g.player_wearing["inner"], "棉质内搭");
    // The chapter follows from what was worn at the end, not from whether a piece was handed out.
    EXPECT_EQ(g.cur_story, RunSummary::OUTFIT_STORY);
}

TEST_F(RunSummaryTest, GridsHoldEveryDishAndCollectibleInRows) {
    struct Height {
        int n;
        float dishes, collectibles;
    };
    // Dishes stand six to a row and collectibles eleven. A grid is 10 high plus 100 per row of
    // dishes or 50 per row of collectibles: 22 entries make four dish rows, 410, and two
    // collectible rows, 110.
    const Height heights[] = {{1, 110, 60}, {6, 110, 60}, {7, 210, 60}, {11, 210, 60}, {12, 210, 110}, {22, 410, 110}};
    for (const Height& h : heights) {
        EXPECT_EQ(RunSummary::dish_list_height(h.n), h.dishes) << h.n;
        EXPECT_EQ(RunSummary::scp_list_height(h.n), h.collectibles) << h.n;
    }

    Global& g = global();
    expedition("最爱蘑菇", 0, 10, 0);
    g.dish_list = {"荒地沙拉", "蔬菜浓汤", "家常小炒", "素炖兽肉", "荒地肉串",
                   "炙烤肋排", "鲜蔬满贯", "填馅蛋包", "香炸蕈菇", "很好吃的蜜饼"};
    int held = 0;
    // Gives out twelve collectibles, one more than a row holds, to force a second row. The third
    // gets four copies so that one entry has a count to show.
    for (Collectible& c : g.scp_list)
        if (held < 12 && c.level < 4) c.num = ++held == 3 ? 4 : 1;
    summary().end_summary("圆满收队");

    eng::Control& dishes = *summary().dish_grid();
    EXPECT_EQ(dishes.size.y, 210);
    EXPECT_EQ(summary().dish_heading()->text, "烹饪过的菜  10道");
    ASSERT_EQ(dishes.child_count(), 11u);                              // the template and ten entries
    const auto* bowl = dishes.child(8)->find_as<eng::Sprite>("bowl");  // "碟": frame 7, plate sheet
    EXPECT_EQ(bowl->frame, 7);
    EXPECT_EQ(bowl->find_as<eng::Sprite>("picture")->texture, "art/dishes/plate.svg");
    EXPECT_EQ(bowl->find_as<eng::Sprite>("picture")->frame, 4);
    // The entries sampled here and above show frames 6, 7 and 8, so the bowl has to follow the
    // dish instead of staying fixed.
    EXPECT_EQ(dishes.child(1)->find_as<eng::Sprite>("bowl")->frame, 6);
    EXPECT_EQ(dishes.child(5)->find_as<eng::Sprite>("bowl")->frame, 8);

    eng::Control& scps = *summary().scp_grid();
    EXPECT_EQ(scps.size.y, 110);
    EXPECT_EQ(summary().scp_heading()->text, "获得的藏品  12个");
    ASSERT_EQ(scps.child_count(), 13u);
    EXPECT_EQ(static_cast<CollectibleIcon*>(scps.child(3))->count_label()->text, "4");
    // A single copy shows no number.
    EXPECT_EQ(static_cast<CollectibleIcon*>(scps.child(1))->count_label()->text, "");

    // No two entries share a cell, and every one fits its grid.
    for (eng::Control* grid : {&dishes, &scps}) {
        std::set<std::pair<float, float>> cells;
        // Starts at 1 to skip the template at child 0, which is not a laid-out entry.
        for (size_t i = 1; i < grid->child_count(); ++i) {
            auto* c = static_cast<eng::Control*>(grid->child(i));
            EXPECT_TRUE(cells.insert({c->position.x, c->position.y}).second);
            // Entries may be drawn scaled, so the drawn size is size times scale. The small margin
            // absorbs float rounding.
            EXPECT_LE(c->position.x + c->size.x * c->scale.x, grid->size.x + 0.01f);
            EXPECT_LE(c->position.y + c->size.y * c->scale.y, grid->size.y + 0.01f);
        }
    }
    // The dish grid grows with its rows, so the collectibles heading has to move down with it or
    // the two would overlap.
    EXPECT_LT(dishes.position.y + dishes.size.y, summary().scp_heading()->position.y + 0.01f);

    // A second summary starts its lists afresh.
    summary().close();
    g.dish_list = {"荒地沙拉"};
    summary().end_summary("外勤中断");
    // The reference from before close is still used, so the grid itself must survive and only its
    // entries are replaced: the template and one dish remain.
    EXPECT_EQ(dishes.child_count(), 2u);
    EXPECT_EQ(dishes.size.y, 110);
}

}  // namespace
}  // namespace ff::test
