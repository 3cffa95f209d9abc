/*
 * Tests the input script in two stages. parse_script turns text into timed steps or a single error
 * with file and line. ScriptRunner then plays the steps as it is told the elapsed time, sending
 * input to the engine and other work to the callbacks of a ScriptHost. The fixture stands in for
 * the host and logs each call with its frame number, so the tests can compare exact frames.
 */
#include <gtest/gtest.h>

#include "app/script.hpp"
#include "engine/core/console.hpp"
#include "engine/input/input.hpp"

using ff::parse_script;
using ff::ScriptHost;
using ff::ScriptRunner;
using ff::ScriptStep;
using Verb = ScriptStep::Verb;
using Type = eng::PointerEvent::Type;
using Button = eng::PointerEvent::Button;

namespace {

TEST(Script, ParsesEveryVerbWithAbsoluteAndRelativeTimes) {
    // The text mixes in a comment, a blank line, a Windows line ending and leading spaces, none of
    // which may disturb the steps.
    const char* text =
        "# opening\n"
        "\n"
        "0 press ui_left 0.5\r\n"
        "  +0.25 release ui_left\n"
        "0.5 tap ui_accept\n"
        "+0 move 0 647.5\n"
        "1 click 10 20 right\n"
        "1 mousedown 1 2\n"
        "1 mouseup 1 2 left\n"
        "2 wheel -3\n"
        "2 touch move 2 100 200\n"
        "3 console give \"红 萝卜\" 3\n"
        "3 screenshot shot.png\n"
        "3 dump state.json\n"
        "4.5 quit 7\n"
        "4.5 click-on \"开始 游戏\"\n"
        "4.5 tree tree.json\n";
    auto r = parse_script(text, "t.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    // Of the 17 lines, the comment and the blank one give no step.
    ASSERT_EQ(r.steps.size(), 15u);
    auto& s = r.steps;
    EXPECT_EQ(s[0].verb, Verb::Press);
    EXPECT_EQ(s[0].text, "ui_left");
    EXPECT_FLOAT_EQ(s[0].strength, 0.5f);
    // Skipped lines still count: the first step stands on the third line.
    EXPECT_EQ(s[0].line, 3);
    // A time with a plus is added to the time of the step before: 0 + 0.25. The move further down
    // has +0 after 0.5 and so stays at 0.5.
    EXPECT_DOUBLE_EQ(s[1].time, 0.25);
    EXPECT_DOUBLE_EQ(s[3].time, 0.5);
    EXPECT_FLOAT_EQ(s[3].pos.y, 647.5f);
    EXPECT_EQ(s[4].button, Button::Right);
    // This mousedown names no button, and left is the default.
    EXPECT_EQ(s[5].button, Button::Left);
    EXPECT_FLOAT_EQ(s[7].wheel, -3);
    EXPECT_EQ(s[8].touch, Type::Move);
    EXPECT_EQ(s[8].index, 2);
    // The console gets its line as written, quotes included.
    EXPECT_EQ(s[9].text, "give \"红 萝卜\" 3");
    EXPECT_EQ(s[11].text, "state.json");
    EXPECT_EQ(s[12].code, 7);
    EXPECT_EQ(s[13].verb, Verb::ClickOn);
    // Here the quotes only hold the two words together and are dropped, unlike in the console
    // step.
    EXPECT_EQ(s[13].text, "开始 游戏");
    EXPECT_EQ(s[14].verb, Verb::Tree);
    EXPECT_EQ(s[14].text, "tree.json");
    // A script without steps is valid.
    EXPECT_TRUE(parse_script("", "empty").ok());
}

TEST(Script, ReportsTheFirstBadLineWithFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 jump", "s.txt:1: unknown verb 'jump'"},
        {"0 tap a\n\n# x\n1 fly", "s.txt:4: unknown verb 'fly'"},
        {"0.5", "s.txt:1: missing verb"},
        {"soon tap a", "s.txt:1: bad time 'soon'"},
        {"-1 tap a", "s.txt:1: bad time '-1'"},
        {"+-1 tap a", "s.txt:1: bad time '+-1'"},
        {"1x tap a", "s.txt:1: bad time '1x'"},
        {"nan tap a", "s.txt:1: bad time 'nan'"},
        {"2 tap a\n1 tap b", "s.txt:2: time goes backwards"},
        {"0 tap", "s.txt:1: wrong number of arguments, expected: tap ACTION"},
        {"0 tap a b", "s.txt:1: wrong number of arguments"},
        {"0 release", "s.txt:1: wrong number of arguments"},
        {"0 move 1", "s.txt:1: wrong number of arguments, expected: move X Y"},
        {"0 click 1 2 left 4", "s.txt:1: wrong number of arguments"},
        {"0 console", "s.txt:1: wrong number of arguments"},
        {"0 quit 1 2", "s.txt:1: wrong number of arguments"},
        {"0 click-on", "s.txt:1: wrong number of arguments, expected: click-on TEXT"},
        {"0 click-on a b", "s.txt:1: wrong number of arguments"},
        {"0 tree", "s.txt:1: wrong number of arguments, expected: tree FILE"},
        {"0 press a 2", "s.txt:1: strength must be a number from 0 to 1"},
        {"0 move 1,5 3", "s.txt:1: bad number '1,5'"},
        {"0 move 1152 0", "s.txt:1: point 1152 0 is outside the 1152x648 view"},
        {"0 click 5 -1", "outside the 1152x648 view"},
        {"0 mousedown 5 648", "outside the 1152x648 view"},
        {"0 touch down 0 2000 5", "outside the 1152x648 view"},
        {"0 click 1 2 middle", "button must be left or right"},
        {"0 touch tap 0 1 1", "touch needs down, move or up"},
        {"0 touch down -1 1 1", "touch index"},
        {"0 wheel up", "bad number 'up'"},
        {"0 quit 256", "quit code"},
        {"0 quit x", "quit code"},
        {"0 screenshot \"a.png", "s.txt:1: unclosed quote"},
    };
    for (auto& c : cases) {
        auto r = parse_script(c.text, "s.txt");
        ASSERT_FALSE(r.ok()) << c.text;
        // Some rows give only a part of the message and leave out the file and line.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
        // An error yields no steps at all, so the good lines before it cannot be run by mistake.
        EXPECT_TRUE(r.steps.empty());
    }
}

// Frames of 1/60 s, as a headless run plays them.
struct RunnerTest : ::testing::Test {
    std::vector<std::string> log;
    // The frame being played. The loop in play counts with this member so that the callbacks can
    // stamp their log entries with it.
    int frame = 0;
    // Stays -1 until the script quits.
    int quit_code = -1;
    // What the dump callback returns; false plays a dump that could not be written.
    bool dump_ok = true;

    void SetUp() override {
        // Throws away pointer events left by an earlier test, which would otherwise show up in
        // this one's list.
        eng::input().take_pointer_events();
        // The command captures this fixture, so TearDown must remove it before the fixture is
        // gone.
        eng::console().add("rec", "", [this](const std::vector<std::string>& a) {
            log.push_back(a.at(0) + "@" + std::to_string(frame));
            return eng::CommandResult();
        });
    }
    void TearDown() override { eng::console().remove("rec"); }

    ScriptRunner runner(const char* text) {
        auto r = parse_script(text, "r.txt");
        EXPECT_TRUE(r.ok()) << r.error;
        ScriptHost host;
        host.dump = [this](const std::string& f) {
            log.push_back("dump " + f + "@" + std::to_string(frame));
            return dump_ok;
        };
        // Knows a single node, at (40, 50); any other key is not found.
        host.find = [](const std::string& key) -> std::optional<eng::Vec2> {
            if (key == "开始") return eng::Vec2{40, 50};
            return std::nullopt;
        };
        host.quit = [this](int code) { quit_code = code; };
        return ScriptRunner(std::move(r.steps), std::move(host), "r.txt");
    }
    // The runner gets the total time since the start, not the length of a frame. The optional
    // callback runs after the update, so it sees the events made in that same frame.
    void play(ScriptRunner& r, int frames, std::function<void()> each = {}) {
        double elapsed = 0;
        for (frame = 0; frame < frames; ++frame) {
            r.update(elapsed);
            if (each) each();
            elapsed += 1.0 / 60;
        }
    }
};

// At 60 frames a second, 0.5 s is frame 30 and 1 s is frame 60. Quitting ends the script at once:
// the step after it at the same time does not run, nor does the one at 2 s, although 200 frames go
// well past frame 120.
TEST_F(RunnerTest, StepsRunAtTheStartOfTheFrameTheirTimeIsReached) {
    auto r = runner(
        "0 console rec a\n"
        "0.5 console rec b\n"
        "+0.5 console rec c\n"
        "1 dump d.json\n"
        "1 quit 4\n"
        "1 console rec after_quit\n"
        "2 console rec never\n");
    play(r, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@30", "c@60", "dump d.json@60"}));
    EXPECT_EQ(quit_code, 4);
    // Finished in spite of the two steps that were left out.
    EXPECT_TRUE(r.finished());
    EXPECT_FALSE(r.failed());
}

// A click is one step that gives two events, down on frame 6 and up on frame 7. The touch and the
// mousedown only go down, as their release is a step of its own. Mouse events carry the touch
// index -1, which tells them from the touch with index 1.
TEST_F(RunnerTest, ClicksAndTouchesBecomePointerEventsReleasedAFrameLater) {
    auto r = runner(
        "0.1 click 10 20 right\n"
        "+0 touch down 1 30 40\n"
        "0.2 mousedown 5 6\n"
        "+0.05 mouseup 7 8\n");
    std::vector<std::tuple<int, Type, Button, float, int>> seen;
    play(r, 30, [&] {
        for (auto& e : eng::input().take_pointer_events())
            seen.emplace_back(frame, e.type, e.button, e.pos.x, e.touch_index);
    });
    using T = std::tuple<int, Type, Button, float, int>;
    EXPECT_EQ(seen, (std::vector<T>{
                        {6, Type::Down, Button::Right, 10.f, -1},
                        {6, Type::Down, Button::Left, 30.f, 1},
                        {7, Type::Up, Button::Right, 10.f, -1},
                        {12, Type::Down, Button::Left, 5.f, -1},
                        {15, Type::Up, Button::Left, 7.f, -1},
                    }));
    EXPECT_TRUE(r.finished());
}

// The tap presses on the first update and releases on the second. A run that stopped at the first
// would leave the action held down.
TEST_F(RunnerTest, TapIsNotFinishedUntilItsReleaseHasRun) {
    auto r = runner("0 tap ui_accept\n");
    r.update(0);
    EXPECT_FALSE(r.finished());
    r.update(1.0 / 60);
    EXPECT_TRUE(r.finished());
}

TEST_F(RunnerTest, AFailedDumpIsRememberedAndTheScriptGoesOn) {
    dump_ok = false;
    auto r = runner("0 dump /nowhere/d.json\n0.1 console rec next\n");
    play(r, 10);
    EXPECT_TRUE(r.failed());
    // 0.1 s is frame 6, so the step after the failed dump ran on time.
    EXPECT_EQ(log.back(), "next@6");
}

// The first node is found and clicked at its position. The second is not, which ends the run at
// 0.2 s, before the last step is due at 0.3 s, frame 18 of the 30 played.
TEST_F(RunnerTest, ClickOnClicksWhereTheNodeIsAndStopsTheRunWhenThereIsNone) {
    auto r = runner(
        "0 click-on 开始\n"
        "0.1 console rec before\n"
        "0.2 click-on 结束\n"
        "0.3 console rec after\n");
    std::vector<std::tuple<int, Type, float, float>> seen;
    // Captured because the missing node is reported on stderr, with the script's name and line.
    testing::internal::CaptureStderr();
    play(r, 30, [&] {
        for (auto& e : eng::input().take_pointer_events()) seen.emplace_back(frame, e.type, e.pos.x, e.pos.y);
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "r.txt:3: no node \"结束\"\n");
    using T = std::tuple<int, Type, float, float>;
    // As with a plain click, the release comes one frame after the press and at the same point.
    EXPECT_EQ(seen, (std::vector<T>{{0, Type::Down, 40.f, 50.f}, {1, Type::Up, 40.f, 50.f}}));
    // The rest of the script never runs, and the run ends as a bad script does.
    EXPECT_EQ(log, std::vector<std::string>{"before@6"});
    EXPECT_EQ(quit_code, 2);
    EXPECT_TRUE(r.failed());
}

}  // namespace
