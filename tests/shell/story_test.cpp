/*
 * Plays small story chapters through the real story screen and checks what the player sees:
 * portraits, dialogue lines, the skip button and the way out. A test picks a chapter, changes to
 * the story screen and runs the clock past the opening delay, after which the dialogue exists and
 * can be pressed on. Every fixture test reads its dialogue from a temporary folder, so the file
 * can be rewritten or overlaid by a pack; the last test instead parses the game's own file without
 * opening a screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/story/dialogue_balloon.hpp"
#include "shell/story/portrait.hpp"
#include "shell/story/story.hpp"
#include "tests/engine/zip_writer.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;
namespace fs = std::filesystem;

namespace {

// A small dialogue file of one's own in a game folder of its own, so each case can
// break it as a content pack might.
struct StoryTest : test::GameFixture {
    test::UserFolder folder;
    fs::path root;

    // The folder has to be written and mounted before a story opens, since the story finds its
    // dialogue through the mounted assets. Logged lines are cleared last, so that set-up messages
    // do not count as a test's own.
    void SetUp() override {
        GameFixture::SetUp();
        folder.make("ffstory");
        root = folder.root;
        fs::create_directories(root / "assets/dialogue");
        write(
            "~ story0\n@show_c 棠絮\n@show_c 小珀\n@talk 棠絮 1\n棠絮：你好\n@talk 小珀 2\n小珀：饿了\n@end\n"
            "~ story1\n旁白：一\n@end\n~ story2\n旁白：二\n@end\n~ story999\n旁白：九\n@end\n");
        ASSERT_TRUE(folder.mount((root / "assets").string()));
        global().screens().set_factory(ScreenId::Story, [] { return std::make_unique<Story>(); });
        eng::logged_lines().clear();
    }
    void TearDown() override {
        folder.remove();
        GameFixture::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next story opens. Earlier content is replaced, not added to.
    void write(const std::string& text) { std::ofstream(root / "assets/dialogue/story.dialogue") << text; }

    // The chapter is set before the change of screen, because the new story takes its chapter from
    // there. The cast holds only while the factory registered in SetUp makes a Story for this
    // screen.
    Story* open(int chapter) {
        global().cur_story = chapter;
        global().screens().change_to(ScreenId::Story);
        return static_cast<Story*>(global().screens().current());
    }
    void press_skip(Story* s) { click(s->skip_button); }
};

TEST_F(StoryTest, EachChapterHasItsBackgroundPortraitAndSectionAndPlaysOnce) {
    struct Case {
        int story;
        int background;  // 1 or 2
        const char* picture;
        const char* first_line;
    };
    for (Case c : {Case{0, 2, "art/story/tangxu_0.svg", "你好"}, Case{1, 1, "art/story/tangxu_2.svg", "一"},
                   Case{2, 2, "art/story/tangxu_1.svg", "二"}, Case{999, 2, "art/story/tangxu_3.svg", "九"}}) {
        Story* s = open(c.story);
        EXPECT_FALSE(global().settings_available);
        EXPECT_FALSE(global().vc_available);
        EXPECT_EQ(s->backgrounds[0]->visible, c.background == 1) << c.story;
        EXPECT_EQ(s->backgrounds[1]->visible, c.background == 2) << c.story;
        EXPECT_EQ(s->portraits.at("棠絮")->picture()->texture, c.picture) << c.story;
        // The two runs end 0.05 s before and 0.05 s after the opening delay, so the dialogue must
        // appear between them.
        run(Story::OPEN_DELAY - 0.05);
        EXPECT_EQ(s->current_dialogue, nullptr);
        EXPECT_FALSE(s->overlay->visible);
        run(0.1);
        ASSERT_NE(s->current_dialogue, nullptr) << c.story;
        EXPECT_EQ(s->current_dialogue->line()->text, c.first_line);
        EXPECT_TRUE(s->overlay->visible);
        // -1 means that no chapter is pending. It is cleared once the story has begun, which keeps
        // the same chapter from playing again.
        EXPECT_EQ(global().cur_story, -1);
    }
}

TEST_F(StoryTest, TalkBrightensTheSpeakerAndDimsTheRest) {
    Story* s = open(0);
    run(1.1);
    Portrait* tx = s->portraits.at("棠絮");
    Portrait* xp = s->portraits.at("小珀");
    EXPECT_TRUE(tx->shown() && xp->shown());
    EXPECT_FLOAT_EQ(tx->brightness(), Portrait::TALKING);
    // The number after the name in "@talk 棠絮 1" picks the portrait's frame.
    EXPECT_EQ(tx->frame(), 1);
    EXPECT_FLOAT_EQ(xp->brightness(), Portrait::LISTENING);
    // This one is never brought on in the chapter, yet it is dimmed like the other listeners.
    EXPECT_FLOAT_EQ(s->portraits.at("禾蔓")->brightness(), Portrait::LISTENING);
    // Two presses lead from the first line to the second, and the "@talk 小珀 2" between them runs
    // on the way, swapping who is bright.
    s->current_dialogue->press();
    s->current_dialogue->press();
    EXPECT_FLOAT_EQ(tx->brightness(), Portrait::LISTENING);
    EXPECT_FLOAT_EQ(xp->brightness(), Portrait::TALKING);
    EXPECT_EQ(xp->frame(), 2);
    EXPECT_EQ(xp->talking()->current_animation(), "talk");
    s->hide_c("小珀");
    EXPECT_EQ(xp->motion()->current_animation(), "out");
    EXPECT_FALSE(xp->talking()->is_playing());
    // The parallax: m = 324 - pointer x, kept within 1150.
    s->apply_parallax(24);
    // Here m = 324 - 24 = 300. The background moves by 0.01 of it, 3, and the nearer portraits by
    // 0.03, 9.
    EXPECT_FLOAT_EQ(s->background_row->position.x, 3.f);
    EXPECT_FLOAT_EQ(s->portrait_row->position.x, 9.f);
    s->apply_parallax(-5000);
    // 324 + 5000 is far beyond the limit, so m stops at 1150 and the row at 34.5.
    EXPECT_FLOAT_EQ(s->portrait_row->position.x, 0.03f * 1150);
}

// The first press only asks, and the second skips. Leaving the button withdraws the question, so
// two presses with a move away between them must not end the dialogue.
TEST_F(StoryTest, SkipNeedsTwoPressesWithoutLeavingTheButton) {
    Story* s = open(0);
    run(1.1);
    press_skip(s);
    EXPECT_TRUE(s->skipping);
    EXPECT_TRUE(s->skip_label->visible);
    ASSERT_NE(s->current_dialogue, nullptr);
    // Off the button: the next press asks again.
    pointer(eng::PointerEvent::Type::Move, {300, 300});
    EXPECT_FALSE(s->skipping);
    EXPECT_FALSE(s->skip_label->visible);
    pointer(eng::PointerEvent::Type::Move, centre(s->skip_button));
    press_skip(s);
    EXPECT_TRUE(s->skip_label->visible);
    EXPECT_NE(s->current_dialogue, nullptr);
    press_skip(s);
    EXPECT_EQ(s->current_dialogue, nullptr);
    EXPECT_FALSE(s->overlay->visible);
    run(1.1);  // replay: with no chapter pending, home
    EXPECT_EQ(global().screens().current_id(), ScreenId::Home);
    // The story had locked the settings button; arriving home has to unlock it.
    EXPECT_TRUE(global().settings_available);
}

TEST_F(StoryTest, TheLastLineEndsIntoReplayAndABrokenFileEndsTooWithItsReason) {
    Story* s = open(1);
    run(1.1);
    s->current_dialogue->press();
    s->current_dialogue->press();
    run(1.1);
    EXPECT_EQ(global().screens().current_id(), ScreenId::Home);

    struct Case {
        const char* text;
        int chapter;
        const char* line;
    };
    // Three ways to fail: a command the parser does not know, reported with its line; a chapter
    // whose title is absent from the file; and a number that has no chapter at all. None may leave
    // the player stuck.
    for (Case c : {Case{"~ story0\n@wave 棠絮\n", 0, "dialogue/story.dialogue:2: unknown command @wave"},
                   Case{"~ story1\n旁白：一\n", 2, "dialogue/story.dialogue: unknown title story2"},
                   Case{"~ story1\n旁白：一\n", 5, "No story chapter 5"}}) {
        write(c.text);
        // Cleared for each case, so that front() is the first thing this case logged.
        eng::logged_lines().clear();
        open(c.chapter);
        // Nothing is pressed here: a broken story has to find its own way home in this time.
        run(2.2);
        EXPECT_EQ(global().screens().current_id(), ScreenId::Home) << c.line;
        EXPECT_EQ(global().cur_story, -1);
        ASSERT_FALSE(eng::logged_lines().empty()) << c.line;
        EXPECT_EQ(eng::logged_lines().front(), c.line);
    }
}

TEST_F(StoryTest, AContentPackReplacesTheStory) {
    fs::create_directories(root / "mods");
    // The path inside the zip matches the one under the assets folder, which is what lets the
    // pack's file stand in for it. The temporary stream closes here, before the packs are loaded.
    std::ofstream(root / "mods/story.zip", std::ios::binary)
        << test_zip::make_zip({{"dialogue/story.dialogue", "~ story0\n旁白：包里的故事\n@end\n"}});
    eng::vfs().load_all_mods(root.string());
    Story* s = open(0);
    run(1.1);
    ASSERT_NE(s->current_dialogue, nullptr);
    EXPECT_EQ(s->current_dialogue->line()->text, "包里的故事");
}

// The game's own chapters: they parse, and each holds 20 to 60 lines and an end; the
// balloon checks every line fits.
TEST(StoryFileTest, TheShippedChaptersParseAndEnd) {
    // The parser is given the names and the line length it may accept, so a misspelt speaker or an
    // overlong line in the shipped file fails this test.
    Dialogue::Vocabulary words;
    words.speakers = {"棠絮", "小珀", "禾蔓", "岚盏", DialogueBalloon::NARRATOR};
    words.values = {"chapter", "ending", "body", "head", "legs", "inner", "difficulty", "mobile"};
    words.max_line_chars = DialogueBalloon::MAX_LINE_CHARS;
    std::ifstream in(FF_SOURCE_DIR "/assets/dialogue/story.dialogue");
    std::stringstream text;
    text << in.rdbuf();
    Dialogue d = Dialogue::parse(text.str(), "story.dialogue", words);
    // The message is built only on failure, so errors[0] is not touched when the list is empty.
    ASSERT_TRUE(d.ok()) << d.errors[0].message();
    for (auto& c : Story::chapters()) {
        const DialogueSection* s = d.section(c.title);
        // Has to stop the test here, as the loop below reads through the pointer.
        ASSERT_NE(s, nullptr) << c.title;
        size_t lines = 0;
        bool ends = false;
        for (auto& step : s->steps) {
            lines += step.kind == DialogueStep::Kind::Line;
            ends |= step.kind == DialogueStep::Kind::Command && step.command == "end";
        }
        EXPECT_GE(lines, 20u) << c.title;
        EXPECT_LE(lines, 60u) << c.title;
        EXPECT_TRUE(ends) << c.title;
    }
}

}  // namespace
