/*
 * Steps the game through simulated frames and checks how a day change, the end of a run and a
 * change of screen play out in the banner, run summary, fade curtain and day panel. Tests set
 * fields on the shared Global, trigger a step such as emit_next_day, then use run() to stop just
 * before and just after a delayed effect is due. Because that Global keeps its state, tables of
 * cases that end a run or change screens call fresh() before each case. DayPanelTest adds the
 * camp's panel to the same fixture.
 */
#include <gtest/gtest.h>

#include "camp/day_panel.hpp"
#include "core/placeholder_screen.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "results/run_summary.hpp"
#include "shell/day_banner.hpp"
#include "shell/fade_curtain.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

struct DayCycleTest : test::GameFixture {
    double now = 0;  // seconds stepped since the fixture began

    // The base set-up comes first, because the widgets are built on the Global it provides.
    void SetUp() override {
        GameFixture::SetUp();
        global().build_day_cycle_widgets();
    }
    // A new Global, as at start-up, with the day-cycle widgets in place.
    void fresh() {
        // A reference or signal connection taken from the previous Global must not be used after
        // this, so callers fetch global() again. The clock in now keeps running.
        set_global(std::make_unique<Global>(tree.root()));
        global().build_day_cycle_widgets();
    }
    // Adding 0.5 before the cut to int rounds to the nearest frame, so a quotient that falls just
    // short of a whole number does not lose one. now moves on after the frame, so a signal handler
    // that runs inside frame() reads the time before that frame.
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / FRAME + 0.5); i < n; ++i) {
            frame();
            now += FRAME;
        }
    }
    // Looking the widget up through global() on each call keeps this right after fresh() has
    // replaced the Global.
    DayBanner& banner() { return *global().day_banner; }
    RunSummary& summary() { return *global().end_summary; }
};

TEST_F(DayCycleTest, BannerOfEachOrdinaryDay) {
    struct Case {
        int from_day, level, target;
        const char* day_line;
        const char* disaster_line;
        int target_after;
    };
    // The checks come on leaving days 3, 6 and 9. A level equal to or above the target passes and
    // raises the target by 3, as in 3 to 6 and 6 to 9; on other days the target stays.
    const Case cases[] = {
        {1, 0, 3, "第 2 天", "距离下次天灾还有 1 天", 3},
        {2, 0, 3, "第 3 天", "天灾将在今晚抵达", 3},
        {3, 3, 3, "第 4 天", "小队成功防范了天灾, 探索继续, 距离下次天灾还有 2 天", 6},  // exactly the target holds
        {4, 3, 6, "第 5 天", "距离下次天灾还有 1 天", 6},
        {6, 8, 6, "第 7 天", "小队成功防范了天灾, 探索继续, 距离下次天灾还有 2 天", 9},
        {8, 9, 9, "最后一天", "天灾将在今晚抵达", 9},
    };
    Global& g = global();
    int next_days = 0;
    auto c1 = g.next_day.connect([&] { ++next_days; });
    for (const Case& c : cases) {
        // One Global serves these cases in turn, so day, level and target are set again for each.
        g.day = c.from_day;
        g.explore_level = c.level;
        g.explore_level_target = c.target;
        next_days = 0;
        g.emit_next_day();
        run(0.1);
        EXPECT_EQ(banner().day_label()->text, c.day_line) << c.from_day;
        EXPECT_EQ(banner().disaster_label()->text, c.disaster_line) << c.from_day;
        EXPECT_EQ(banner().animation()->current_animation(), "in") << c.from_day;
        EXPECT_TRUE(banner().visible);
        // Together with the 0.1 s above this makes 3.6 s, just past the roughly 3.5 s during which
        // a further day change is ignored. With a shorter wait the next case's call would have no
        // effect.
        run(3.5);
        EXPECT_EQ(g.day, c.from_day + 1);
        EXPECT_EQ(g.explore_level_target, c.target_after) << c.from_day;
        EXPECT_EQ(next_days, 1) << c.from_day;
        EXPECT_FALSE(summary().shown());
    }
    run(1.0);
    EXPECT_FALSE(banner().visible);  // it went by
}

TEST_F(DayCycleTest, DisasterChecksEndTheRun) {
    struct Case {
        int from_day, level, target;
        bool beat_boss;
        const char* day_line;
        const char* line;
        const char* end;
        int days_reported;
    };
    const char* fail = "天灾来袭, 据点无力抵挡, 拓荒小队只能连夜撤退";
    const char* done = "据点成功防范了最后一轮天灾, 拓荒小队完成了建设目标, 收队!";
    // Losing depends on level against target alone. beat_boss matters only once the last check is
    // passed, where it chooses between the two good endings. A lost run reports the day it left,
    // such as 3, while a finished one reports 10.
    const Case cases[] = {
        {3, 2, 3, false, "第 4 天", fail, "外勤中断", 3},
        {6, 5, 6, true, "第 7 天", fail, "外勤中断", 6},  // a beaten boss does not save a failed check
        {9, 8, 9, true, "结束", fail, "外勤中断", 9},
        {9, 9, 9, true, "结束", done, "荒地奇遇", 10},
        {9, 12, 9, false, "结束", done, "圆满收队", 10},
    };
    for (const Case& c : cases) {
        fresh();
        Global& g = global();
        g.day = c.from_day;
        g.explore_level = c.level;
        g.explore_level_target = c.target;
        g.beat_boss = c.beat_boss;
        g.settings_available = g.vc_available = false;  // as the cook button left them
        int next_days = 0;
        auto conn = g.next_day.connect([&] { ++next_days; });
        eng::audio().player("disaster").stop();  // the voice outlives the last case

        g.emit_next_day();
        run(0.1);
        EXPECT_EQ(banner().day_label()->text, c.day_line) << c.from_day;
        EXPECT_EQ(banner().disaster_label()->text, c.line) << c.from_day;
        // An ending plays "in2", where an ordinary day plays "in".
        EXPECT_EQ(banner().animation()->current_animation(), "in2");
        // A lost outpost looks like no other banner; a finished one keeps the gold.
        EXPECT_EQ(banner().failed(), std::string(c.end) == "外勤中断") << c.from_day;
        EXPECT_EQ(eng::audio().player("disaster").playing(), banner().failed()) << c.from_day;
        // This stops at 2.4 s and the next step at 2.6 s, which brackets the summary's arrival at
        // about 2.5 s.
        run(2.3);
        EXPECT_FALSE(summary().shown()) << "the banner is read first";
        run(0.2);
        ASSERT_TRUE(summary().shown()) << c.from_day;
        EXPECT_EQ(summary().ending(), c.end);
        EXPECT_EQ(g.day, c.days_reported);
        EXPECT_NE(summary().text()->text.find("坚持了 " + std::to_string(c.days_reported) + " 天"), std::string::npos);
        // An ordinary day would have sent next_day after 1 s and given the settings back after
        // about 3.5 s. Waiting well past both shows that an ending does neither.
        run(5);
        EXPECT_EQ(next_days, 0);
        EXPECT_EQ(g.explore_level_target, c.target);
        EXPECT_FALSE(g.settings_available);
        EXPECT_FALSE(g.vc_available);
        EXPECT_FALSE(g.va_available);
    }
}

TEST_F(DayCycleTest, TimelineOfAnOrdinaryDayChange) {
    Global& g = global();
    g.settings_available = g.vc_available = false;  // since the cook button
    eng::input().action_press("left");
    // -1 marks a signal that has not fired yet, since now does not go below 0.
    double next_day_at = -1, renew_scp_at = -1;
    auto c1 = g.next_day.connect([&] { next_day_at = now; });
    auto c2 = g.renew_scp.connect([&] { renew_scp_at = now; });

    g.emit_next_day();
    EXPECT_FALSE(eng::input().is_action_pressed("left")) << "the avatar stops walking";
    // The day number rises at once, though next_day follows only about a second later.
    EXPECT_EQ(g.day, 2);
    run(0.5);
    g.emit_next_day();  // a second press of the same day change
    // The clock stands at 0.95 s here and at 1.05 s after the next step, on either side of the
    // signal due at 1 s. It counts from the first press, so the second press at 0.5 s must not
    // restart it.
    run(0.45);
    EXPECT_LT(next_day_at, 0);
    run(0.1);
    EXPECT_NEAR(next_day_at, 1.0, FRAME);
    // Exact equality holds when both signals fire in the same frame, because now changes only
    // between frames.
    EXPECT_EQ(renew_scp_at, next_day_at);
    // This reaches 3.45 s with the controls still locked; the next 0.1 s passes the point where
    // they come back.
    run(2.4);
    EXPECT_FALSE(g.settings_available);
    EXPECT_FALSE(g.vc_available);
    run(0.1);
    EXPECT_TRUE(g.settings_available);
    EXPECT_TRUE(g.vc_available);
    EXPECT_EQ(g.day, 2) << "the second press was ignored";

    g.emit_next_day();  // the next day's press is taken again
    run(3.6);
    EXPECT_EQ(g.day, 3);
}

TEST_F(DayCycleTest, FirBadgeDoublesAfterEachNewDay) {
    Global& g = global();
    Collectible* badge = g.find_scp("枞徽章");
    ASSERT_NE(badge, nullptr);
    badge->num = 3;
    std::vector<int> seen_by_next_day;
    // The handler records the count at the moment of the signal. It sees 3 and then 6 while the
    // badge ends at 6 and then 12, so the doubling has to come after the next_day handlers.
    auto c = g.next_day.connect([&] { seen_by_next_day.push_back(badge->num); });
    for (int expected : {6, 12}) {
        g.emit_next_day();
        run(3.6);
        EXPECT_EQ(badge->num, expected);
    }
    EXPECT_EQ(seen_by_next_day, (std::vector<int>{3, 6})) << "the camp's new day sees the old count";

    // Without the badge there is nothing to double, and the count stays 0.
    badge->num = 0;
    g.emit_next_day();
    run(3.6);
    EXPECT_EQ(badge->num, 0);
}

TEST_F(DayCycleTest, GivingUpReportsTheDaysHeldOut) {
    struct Case {
        int day;
        const char* end;
        int reported;
    };
    // Giving up does not count the day in progress, so day 5 reports 4 and day 1 reports 0. The
    // completed ending keeps its 10.
    for (Case c : {Case{5, "外勤中断", 4}, Case{1, "外勤中断", 0}, Case{10, "圆满收队", 10}}) {
        fresh();
        Global& g = global();
        g.day = c.day;
        // The flags start on so that the check below shows game_over turning them off.
        g.settings_available = g.vc_available = g.va_available = true;
        g.game_over(c.end);
        EXPECT_EQ(g.day, c.reported) << c.day;
        EXPECT_TRUE(summary().shown());
        EXPECT_EQ(summary().ending(), c.end);
        EXPECT_FALSE(g.settings_available || g.vc_available || g.va_available);
        // A second deduction would turn the reported 4 into 3, and the new text would replace the
        // first ending.
        g.game_over("外勤中断");  // the give-up pressed again
        EXPECT_EQ(g.day, c.reported) << "counted once";
        EXPECT_EQ(summary().ending(), c.end);
        g.emit_next_day();  // no more days once it has ended
        run(4);
        EXPECT_EQ(g.day, c.reported);
    }
}

TEST_F(DayCycleTest, SummaryButtonLeadsOnAfterTwoSeconds) {
    Global& g = global();
    // With no story chapter chosen, the button leads to Home, as in the "replay home" case further
    // down.
    g.cur_story = -1;
    g.game_over("外勤中断");
    run(1.9);
    click(summary().button());
    // This wait is longer than the curtain needs to close, so a click wrongly accepted at 1.9 s
    // would have hidden the summary by now.
    run(1.2);
    EXPECT_TRUE(summary().shown()) << "the button waits 2 s";
    click(summary().button());
    // The curtain takes about a second to close: at 0.9 s the summary is still up, and at 1.1 s it
    // has gone and the screen has changed.
    run(0.9);
    EXPECT_TRUE(summary().shown()) << "hidden behind the curtain, not before";
    run(0.2);
    EXPECT_FALSE(summary().shown());
    EXPECT_EQ(g.screens().current_id(), ScreenId::Home);
}

TEST_F(DayCycleTest, ScreenChangesHideBehindTheCurtain) {
    struct Case {
        const char* name;
        // A pointer to member lets one table drive three different methods, and it also tells a
        // replay apart when in_game is set up below.
        void (Global::*op)();
        int cur_story;
        bool from_summary;  // the run-end summary is open and must go
        ScreenId screen;
        bool in_game, settings, vc;
        Global::SettingsButtons buttons;
    };
    // For replay, cur_story decides the target: 0 opens the story and -1 goes home. The empty
    // braces in the last row leave the three button flags at their defaults.
    const Case cases[] = {
        {"new_game", &Global::new_game, -1, false, ScreenId::Camp, true, true, true, {true, true, false}},
        {"replay to the story", &Global::replay, 0, true, ScreenId::Story, false, false, false, {true, false, true}},
        {"replay home", &Global::replay, -1, true, ScreenId::Home, false, true, true, {true, false, true}},
        {"return_to_main_menu", &Global::return_to_main_menu, -1, true, ScreenId::MainMenu, false, true, false, {}},
    };
    for (const Case& c : cases) {
        fresh();
        Global& g = global();
        g.screens().change_to(ScreenId::Home);
        g.in_game = c.op == &Global::replay;  // only an expedition's end replays from the camp
        g.cur_story = c.cur_story;
        // va_available starts on so that the check after the change can show it was turned off.
        g.va_available = true;
        if (c.from_summary) g.game_over("外勤中断");  // an ending that picks no story chapter
        // The count is taken after the set-up has made its own screen change, so a rise of exactly
        // 1 belongs to the method under test.
        const int changes = g.screens().changes();

        (g.*c.op)();
        // The first stop is just before the curtain is fully closed and the second just after. The
        // swap has to fall between them, or the player would see it happen.
        run(0.9);
        EXPECT_GT(g.fade->opacity(), 0.9f) << c.name;
        EXPECT_EQ(g.screens().changes(), changes) << c.name << ": not before the curtain is closed";
        EXPECT_FALSE(g.vc_available) << c.name;
        run(0.2);
        EXPECT_EQ(g.screens().changes(), changes + 1) << c.name;
        EXPECT_EQ(g.screens().current_id(), c.screen) << c.name;
        EXPECT_EQ(g.in_game, c.in_game) << c.name;
        EXPECT_EQ(g.settings_available, c.settings) << c.name;
        EXPECT_EQ(g.vc_available, c.vc) << c.name;
        EXPECT_FALSE(g.va_available) << c.name;
        EXPECT_EQ(g.settings_buttons.recipe, c.buttons.recipe) << c.name;
        EXPECT_EQ(g.settings_buttons.give_up, c.buttons.give_up) << c.name;
        EXPECT_EQ(g.settings_buttons.main_menu, c.buttons.main_menu) << c.name;
        EXPECT_FALSE(summary().shown()) << c.name;
        // About 2.1 s after the call the curtain must have opened again completely.
        run(1.0);
        EXPECT_FLOAT_EQ(g.fade->opacity(), 0) << c.name;
    }
}

TEST_F(DayCycleTest, NewGameLocksTheSettingsDuringTheFade) {
    Global& g = global();
    g.settings_available = true;
    g.new_game();
    // Half a second is midway through the closing: the settings are already locked although the
    // old screen is still current.
    run(0.5);
    EXPECT_FALSE(g.settings_available);
    EXPECT_EQ(g.screens().current_id(), ScreenId::MainMenu);
}

TEST_F(DayCycleTest, ShowerCurtainIsTheEmptyBanner) {
    Global& g = global();
    g.take_a_shower();
    EXPECT_EQ(banner().day_label()->text, "");
    EXPECT_EQ(banner().disaster_label()->text, "");
    // The outfit changes 1.5 s in, behind the band.
    run(1.5);
    // Visible, at x 0 and fully opaque, the band covers what changes behind it at this moment.
    EXPECT_TRUE(banner().visible);
    EXPECT_FLOAT_EQ(banner().band()->position.x, 0);
    EXPECT_FLOAT_EQ(banner().band()->modulate.a, 1);
}

TEST_F(DayCycleTest, OutpostLevelCosts) {
    // The level table of the outpost: climbing cost and the points from level 0.
    const int cost[] = {10, 20, 40, 70, 110, 160, 220, 290, 370, 460, 560};
    // These are running totals of the costs above: reaching level 3 takes 10 + 20 + 40 = 70
    // points. The two lists have to change together.
    const int points[] = {0, 10, 30, 70, 140, 250, 410, 630, 920, 1290, 1750};
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(Global::level_threshold(k), cost[k]) << k;
        EXPECT_EQ(Global::level_points(k), points[k]) << k;
    }
}

// Puts a day panel under the tree root, on top of the widgets that DayCycleTest builds.
struct DayPanelTest : DayCycleTest {
    DayPanel* panel = nullptr;
    void SetUp() override {
        DayCycleTest::SetUp();
        panel = tree.root().make_child<DayPanel>();
    }
    void TearDown() override {
        // The panel goes first, while the tree and the Global from the base fixture still exist.
        panel->free();
        DayCycleTest::TearDown();
    }
};

TEST_F(DayPanelTest, RenewShowsDayLevelBarAndWarning) {
    struct Case {
        int day, level;
        double score;
        int target;
        const char* day_text;
        const char* level_text;
        float bar;
        const char* number;
        const char* warning;
        bool red;
    };
    // The bar is 140 wide and shows progress within the level. A score of 139.9 at level 3 is 69.9
    // past that level's 70 points, so the bar is 69.9 / 70 * 140 = 139.8, while the number is cut
    // to 69. At 700 on level 6 the number shows 290/220 but the bar stops at 140. The red warning
    // belongs to the days when the disaster is due that night.
    const Case cases[] = {
        {1, 0, 5.7, 3, "第 1 天", "据点等级 0", 79.8f, "5/10", "天灾预警: 3 级天灾将在第 3 天到来", false},
        {4, 2, 50, 6, "第 4 天", "据点等级 2", 70, "20/40", "天灾预警: 6 级天灾将在第 6 天到来", false},
        {6, 3, 139.9, 6, "第 6 天", "据点等级 3", 139.8f, "69/70", "天灾预警: 6 级天灾将在今晚到来!", true},
        {9, 8, 920, 9, "最后一天", "据点等级 8", 0, "0/370", "天灾预警: 9 级天灾将在今晚到来!", true},
        {7, 6, 700, 9, "第 7 天", "据点等级 6", 140, "290/220", "天灾预警: 9 级天灾将在第 9 天到来", false},
    };
    Global& g = global();
    for (const Case& c : cases) {
        g.day = c.day;
        g.explore_level = c.level;
        g.explore_score = c.score;
        g.explore_level_target = c.target;
        panel->renew();
        EXPECT_EQ(panel->day_label()->text, c.day_text);
        EXPECT_EQ(panel->level_label()->text, c.level_text);
        EXPECT_NEAR(panel->bar()->size.x, c.bar, 1e-3) << c.day;
        EXPECT_EQ(panel->bar_number()->text, c.number);
        // Two labels share the warning's place, so renew has to show one and hide the other. Days
        // 6, 9 and then 7 also check the way back from red.
        eng::Label* shown = c.red ? panel->warning_red() : panel->warning();
        eng::Label* hidden = c.red ? panel->warning() : panel->warning_red();
        EXPECT_EQ(shown->text, c.warning);
        EXPECT_TRUE(shown->visible) << c.day;
        EXPECT_FALSE(hidden->visible) << c.day;
    }
}

TEST_F(DayPanelTest, RenewsOnTheNewDayAndSlidesAway) {
    Global& g = global();
    g.emit_next_day();
    // next_day fires about 1 s after the call. Nothing here calls renew, so the new text shows
    // that the panel follows the signal itself.
    run(1.05);
    EXPECT_EQ(panel->day_label()->text, "第 2 天");

    panel->show = false;
    // Hiding is a slide upwards, and visible turns off only once the panel is off the screen. It
    // is therefore still true at 0.1 s and false at 0.6 s.
    run(0.1);
    EXPECT_TRUE(panel->visible) << "still on its way out";
    EXPECT_LT(panel->position.y, 0);
    run(0.5);
    EXPECT_FALSE(panel->visible);
    EXPECT_LT(panel->position.y, -100);
    panel->show = true;
    run(1.0);
    EXPECT_TRUE(panel->visible);
    EXPECT_NEAR(panel->position.x, DayPanel::SHOWN.x, 1e-3);
    // The slide eases towards its resting place, so y gets a wider tolerance than x, which does
    // not take part in the movement.
    EXPECT_NEAR(panel->position.y, DayPanel::SHOWN.y, 0.1);
}

// The stand-in screens carry a whole expedition: camp days, the run end, home.
TEST_F(DayCycleTest, StandInsPlayAnExpeditionThrough) {
    Global& g = global();
    g.screens().change_to(ScreenId::Home);
    // The button is looked up on each call because the current screen is replaced along the way.
    // The cast is unchecked and holds only while that screen is a PlaceholderScreen.
    auto action = [&] { return static_cast<PlaceholderScreen*>(g.screens().current())->action(); };
    g.style = "烹饪好手";
    g.new_game();
    // The curtain has to close before the camp becomes the current screen, which takes about a
    // second.
    run(1.1);
    ASSERT_EQ(g.screens().current_id(), ScreenId::Camp);
    EXPECT_NE(g.screens().current()->find("day_panel"), nullptr);
    for (int day = 2; day <= 3; ++day) {
        // The second click lands while the day change is under way and is ignored, so the day goes
        // up by one and not two.
        click(action());
        click(action());
        run(3.6);
        EXPECT_EQ(g.day, day);
    }
    click(action());  // level 0 does not hold the first disaster
    // The summary follows a lost check after about 2.5 s.
    run(2.6);
    ASSERT_TRUE(summary().shown());
    EXPECT_EQ(g.day, 3);
    // The summary's button ignores clicks for its first 2 s.
    run(2.0);
    click(summary().button());
    run(1.1);
    EXPECT_EQ(g.screens().current_id(), ScreenId::Home);
    EXPECT_FALSE(summary().shown());
}

}  // namespace
