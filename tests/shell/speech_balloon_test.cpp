/*
 * Checks a speech balloon by running the game clock and comparing what it shows with the time
 * passed. A line is typed at 25 characters a second, and once whole it starts a timer that hides
 * the balloon 2.5 s later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/label.hpp"
#include "shell/speech_balloon.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

struct SpeechBalloonTest : test::GameFixture {
    SpeechBalloon* balloon = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        balloon = tree.root().make_child<SpeechBalloon>();
    }
};

// At 0.42 s, 10.5 characters are due and 10 show. All 31 take 1.24 s, so the hide falls at 3.74 s,
// between the checks at 3.66 s and 3.86 s.
TEST_F(SpeechBalloonTest, TypesTwentyFiveCharactersASecondThenHides) {
    // 31 characters of three bytes each.
    const std::string line = "今天的汤要多放一点盐，火候也要再大一些才好。你说呢？好吧好吧。";
    balloon->show_dialogue(line);
    EXPECT_TRUE(balloon->visible);
    EXPECT_EQ(balloon->text_chars(), 31u);
    EXPECT_EQ(balloon->label->text, "");
    run(0.42);
    EXPECT_EQ(balloon->shown_chars(), 10u);
    EXPECT_EQ(balloon->label->text, "今天的汤要多放一点盐");
    run(0.84);
    EXPECT_EQ(balloon->label->text, line);
    EXPECT_FALSE(balloon->hide_timer.is_stopped());
    // 2.5 s after the line is whole.
    run(2.4);
    EXPECT_TRUE(balloon->visible);
    run(0.2);
    EXPECT_FALSE(balloon->visible);
    EXPECT_EQ(balloon->text, "");
    EXPECT_EQ(balloon->label->text, "");
}

TEST_F(SpeechBalloonTest, ANewLineRestartsTypingAndCancelsThePendingHide) {
    balloon->show_dialogue("早上好");
    run(1.0);
    ASSERT_FALSE(balloon->hide_timer.is_stopped());
    run(1.0);
    balloon->show_dialogue("再来一碗吧，今天的汤很好喝");
    EXPECT_TRUE(balloon->hide_timer.is_stopped());
    run(0.22);
    // 0.22 s makes 5.5 characters, shown as 5.
    EXPECT_EQ(balloon->label->text, "再来一碗吧");
    // Past the moment the first line's hide was due.
    run(1.0);
    EXPECT_TRUE(balloon->visible);
    EXPECT_EQ(balloon->label->text, "再来一碗吧，今天的汤很好喝");
}

TEST_F(SpeechBalloonTest, KeepsTypingWhileTheGameIsPaused) {
    tree.set_paused(true);
    balloon->show_dialogue("早上好");
    run(0.2);
    EXPECT_EQ(balloon->label->text, "早上好");
    // Typing and the hide timer both have to ignore the pause.
    run(2.6);
    EXPECT_FALSE(balloon->visible);
    tree.set_paused(false);
}

TEST_F(SpeechBalloonTest, AnEmptyLineDoesNotHangAround) {
    balloon->show_dialogue("");
    EXPECT_TRUE(balloon->visible);
    run(2.6);
    EXPECT_FALSE(balloon->visible);
}

}  // namespace
