/*
 * Follows a dialogue script from its text to the screen. Dialogue::parse turns the text into named
 * sections of steps, or into errors that carry a line and a reason, and DialogueBalloon plays one
 * section: it types lines, offers responses and reports to its host. The parser test calls parse
 * directly. The balloon tests go through play(), which parses, connects a host that records into
 * calls and ends, and puts the balloon in the tree; presses, clicks or key taps then move it on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/button.hpp"
#include "shell/story/dialogue.hpp"
#include "shell/story/dialogue_balloon.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

// The names and the line limit the parser checks a script against. Ten characters keep the
// overlong example short; play() raises the limit for the balloon tests.
Dialogue::Vocabulary words() {
    Dialogue::Vocabulary w;
    w.speakers = {"棠絮", "小珀", "旁白"};
    w.values = {"ending", "difficulty"};
    w.max_line_chars = 10;
    return w;
}

TEST(DialogueParserTest, EachBadLineIsNamedWithItsLineAndReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"棠絮：早", 1, "a line before the first section title (~ title)"},
        {"~ a\n~", 2, "a section title is missing after ~"},
        {"~ a\n~ a", 2, "section a appears twice"},
        {"~ a\n阿狸：你好", 2, "unknown speaker 阿狸"},
        {"~ a\n棠絮 你好", 2, "a spoken line is 名字：台词"},
        {"~ a\n棠絮：", 2, "the spoken line has no text"},
        {"~ a\n棠絮：一二三四五六七八九十一", 2, "the line has 11 characters, the balloon holds 10"},
        {"~ a\n@dance 棠絮", 2, "unknown command @dance"},
        {"~ a\n@talk 棠絮", 2, "@talk needs a name and an expression frame number"},
        {"~ a\n@talk 棠絮 x", 2, "@talk needs a name and an expression frame number"},
        {"~ a\n@talk 棠絮 99999999999", 2, "@talk needs a name and an expression frame number"},
        {"~ a\n@talk 棠絮 -1", 2, "@talk needs a name and an expression frame number"},
        {"~ a\n@show_c 阿狸", 2, "unknown speaker 阿狸"},
        {"~ a\n@end now", 2, "@end takes nothing"},
        {"~ a\n-> b", 2, "no label b in section a"},
        {"~ a\n= b\n= b", 3, "label b appears twice in section a"},
        {"~ a\n- 好 -> b\n= b", 2, "a response must follow a spoken line"},
        {"~ a\n棠絮：选\n- 好 -> b\n= b", 3, "a choice needs 2 to 4 responses, not 1"},
        {"~ a\n棠絮：选\n- 1 -> b\n- 2 -> b\n- 3 -> b\n- 4 -> b\n- 5 -> b\n= b", 3,
         "a choice needs 2 to 4 responses, not 5"},
        {"~ a\n棠絮：选\n- 好\n- 不 -> b\n- 行 -> b\n= b", 3, "a response is - text -> label"},
        {"~ a\n[ending = 1] -> b\n= b", 2, "unknown comparison = (==, !=, >=, <=, >, <)"},
        {"~ a\n[weather == 晴] -> b\n= b", 2, "unknown value weather in the condition"},
        {"~ a\n[ending ==] -> b\n= b", 2, "a condition is [名字 比较 值], e.g. [ending == 圆满收队]"},
        {"~ a\n[ending == 1 -> b", 2, "the condition has no closing ]"},
        {"~ a\n[ending == 1] = b", 2, "a condition cannot stand before a label or a title"},
        {"~ a\n棠絮：\xff\xfe", 2, "not UTF-8 text"},
    };
    for (const Case& c : cases) {
        Dialogue d = Dialogue::parse(c.text, "t.dialogue", words());
        // Fatal, because the checks below read errors[0], which an empty list does not have.
        ASSERT_EQ(d.errors.size(), 1u) << c.text;
        EXPECT_EQ(d.errors[0].line, c.line) << c.text;
        EXPECT_EQ(d.errors[0].reason, c.reason) << c.text;
        EXPECT_EQ(d.errors[0].message(), "t.dialogue:" + std::to_string(c.line) + ": " + c.reason);
    }
    // What a good file may hold: comments, indents, both colons, conditions on anything.
    Dialogue good = Dialogue::parse(
        "# 注释\n\n~ a\n\u3000棠絮：你好\n小珀: 嗯\n[difficulty >= 1] 棠絮：难\n棠絮：选\n- 是 -> b\n[ending == x] - "
        "否 -> b\n= "
        "b\n@talk 小珀 3\n@end\n",
        "t.dialogue", words());
    // The message is evaluated only when the check fails, so errors[0] is not read from the empty
    // list of a good file.
    EXPECT_TRUE(good.ok()) << good.errors[0].message();
    // Nine lines follow the title, and they give nine steps, with the responses and the label
    // counted. The comment, the blank line and the title give none.
    EXPECT_EQ(good.section("a")->steps.size(), 9u);
}

struct DialogueBalloonTest : test::GameFixture {
    std::vector<std::string> calls;
    int ends = 0;

    // The text must parse and must hold a section named a, since the section is dereferenced
    // without a check. The values are what the conditions in the script compare against, by name.
    DialogueBalloon* play(const std::string& text, std::map<std::string, std::string> values = {}) {
        Dialogue::Vocabulary w = words();
        w.max_line_chars = 64;
        Dialogue d = Dialogue::parse(text, "t.dialogue", w);
        EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.errors[0].message());
        DialogueBalloon::Host host{
            [this](const std::string& n, int f) { calls.push_back("talk " + n + " " + std::to_string(f)); },
            [this](const std::string& n) { calls.push_back("show " + n); },
            [this](const std::string& n) { calls.push_back("hide " + n); },
            [this] { ++ends; },
            {},
        };
        return tree.root().make_child<DialogueBalloon>(*d.section("a"), std::move(host), std::move(values));
    }
    // The whole text of the current line, however much of it has been typed; shown_text() is the
    // typed part. It is empty when there is no line.
    std::string said(DialogueBalloon* b) { return b->line() ? b->line()->text : ""; }
};

TEST_F(DialogueBalloonTest, AResponseLeadsToItsLabelAndAConditionPicksItsBranch) {
    const std::string text =
        "~ a\n棠絮：吃什么？\n- 蘑菇 -> m\n- 果子 -> f\n[difficulty >= 2] - 全都要 -> all\n"
        "= m\n小珀：蘑菇！\n-> done\n= f\n小珀：果子！\n-> done\n= all\n小珀：都要！\n"
        "= done\n[ending == 圆满收队] -> clear\n棠絮：下次吧\n@end\n= clear\n棠絮：庆功！\n@end\n";
    struct Case {
        const char* name;
        std::map<std::string, std::string> values;
        size_t offered;
        int pick;
        const char* answer;
        const char* last;
    };
    // Difficulty 0 fails the >= 2 condition and leaves two responses, while 2 passes and adds the
    // third. The last case sets no difficulty at all, and the condition then fails too.
    for (const Case& c : {Case{"second response", {{"difficulty", "0"}}, 2, 1, "果子！", "下次吧"},
                          Case{"a condition adds the third", {{"difficulty", "2"}}, 3, 2, "都要！", "下次吧"},
                          Case{"the ending picks the branch", {{"ending", "圆满收队"}}, 2, 0, "蘑菇！", "庆功！"}}) {
        SetUp();
        // The counter belongs to this fixture and the inherited SetUp does not touch it, so it is
        // cleared by hand for each case.
        ends = 0;
        DialogueBalloon* b = play(text, c.values);
        b->press();  // the question is whole: its responses come up
        ASSERT_EQ(b->response_buttons().size(), c.offered) << c.name;
        b->press();  // a choice waits for its answer
        EXPECT_EQ(said(b), "吃什么？") << c.name;
        click(b->response_buttons()[size_t(c.pick)]);
        EXPECT_EQ(said(b), c.answer) << c.name;
        EXPECT_TRUE(b->response_buttons().empty());
        // The first press completes the answer. The second moves on, through the jump to done and
        // its condition, to the closing line.
        b->press();
        b->press();
        EXPECT_EQ(said(b), c.last) << c.name;
        EXPECT_EQ(ends, 0);
        // Again one press completes the line and one passes it, and only the second reaches @end.
        // That is why ends is still 0 just above.
        b->press();
        b->press();
        EXPECT_TRUE(b->finished()) << c.name;
        EXPECT_EQ(ends, 1) << c.name;
        TearDown();
    }
}

TEST_F(DialogueBalloonTest, TheMovementKeysAndUsePickAResponse) {
    DialogueBalloon* b = play("~ a\n棠絮：选\n- 一 -> x\n- 二 -> y\n= x\n棠絮：一\n@end\n= y\n棠絮：二\n@end\n");
    tap("use");  // completes the question
    ASSERT_EQ(b->response_buttons().size(), 2u);
    // The selection starts at 0 and goes to 1, back to 0, then up past the top to 1, so both
    // directions wrap.
    tap("down");
    tap("down");  // wraps round to the first
    tap("up");
    EXPECT_EQ(b->selected(), 1);
    tap("use");
    EXPECT_EQ(said(b), "二");
}

TEST_F(DialogueBalloonTest, TypingTicksOnLettersOnlyAndUseCompletesThenAdvances) {
    DialogueBalloon* b =
        play("~ a\n@show_c 棠絮\n@talk 棠絮 2\n棠絮：你好，小珀！ OK…\n小珀：嗯\n@hide_c 棠絮\n@end\n");
    // Commands before the first spoken line have already run when play() returns, in script order,
    // without a frame or a press.
    EXPECT_EQ((std::vector<std::string>{"show 棠絮", "talk 棠絮 2"}), calls);
    EXPECT_EQ(b->shown_text(), "");
    // Time for five characters, plus a millisecond so that rounding cannot hold back the fifth.
    run(5.0 / DialogueBalloon::CHARS_PER_SECOND + 0.001);
    EXPECT_EQ(b->shown_text(), "你好，小珀");
    EXPECT_EQ(b->ticks(), 4);  // not the comma
    run(1.0);
    EXPECT_EQ(b->shown_text(), "你好，小珀！ OK…");
    EXPECT_EQ(b->ticks(), 6);  // O and K; not ！, the space or …
    // The line is fully typed by now, so this single use goes on to the next one.
    tap("use");
    EXPECT_EQ(said(b), "嗯");
    run(1.0 / 60);
    tap("use");  // completes the line at once
    EXPECT_EQ(b->shown_text(), "嗯");
    EXPECT_EQ(said(b), "嗯");
    EXPECT_EQ(ends, 0);
    tap("use");
    EXPECT_EQ(calls.back(), "hide 棠絮");
    EXPECT_EQ(ends, 1);
    // The U prefix makes each sign one element. A plain string would be walked byte by byte and
    // would split the Chinese ones.
    for (char32_t c : std::u32string(U"棠a9")) EXPECT_TRUE(sounds_when_typed(c));
    for (char32_t c : std::u32string(U" \u3000，。！？、：；「」（）…—“”~.!?"))
        EXPECT_FALSE(sounds_when_typed(c)) << uint32_t(c);
}

TEST_F(DialogueBalloonTest, ASectionWithoutEndOrThatLoopsStillEnds) {
    // Running off the last step counts as the end, even without @end.
    play("~ a\n@talk 棠絮 0\n");
    EXPECT_EQ(ends, 1);
    ends = 0;
    // The label jumps to itself with no line to wait at. The balloon has to notice this and finish
    // inside play(), or the call would never return.
    play("~ a\n= x\n-> x\n");
    EXPECT_EQ(ends, 1);
}

}  // namespace
