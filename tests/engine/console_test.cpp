/*
 * Follows a console line from its text to the log: the line is split into words, the first word
 * picks a registered handler, the others become its arguments, and the answer or failure is read
 * back as the newest log line. The fixture empties the shared log before each of its tests, so
 * last_log sees only what that test caused.
 */
#include <gtest/gtest.h>

#include "engine/core/console.hpp"
#include "engine/core/log.hpp"

using eng::CommandResult;
using eng::Console;

namespace {

using Words = std::vector<std::string>;

// Quotes switch off splitting without ending the word: a"b c"d is the one word ab cd, and a bare
// "" still yields an empty word. Inside single quotes a double quote is plain text, so JSON can be
// passed as one argument.
TEST(Console, SplitsOnWhitespaceWithQuotesGrouping) {
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        {"give 萝卜 3", {"give", "萝卜", "3"}},
        {"  a\t b  ", {"a", "b"}},
        {"say \"狐火 厨房\" now", {"say", "狐火 厨房", "now"}},
        {"a\"b c\"d", {"ab cd"}},
        {"x \"\"", {"x", ""}},
        {"", {}},
        {"set x '{\"a b\": 1}' 'it\"s'", {"set", "x", "{\"a b\": 1}", "it\"s"}},
        // U+3000 and other multi-byte characters are kept whole, never split.
        {"tip 吃\xE3\x80\x80饭", {"tip", "吃\xE3\x80\x80饭"}},
    };
    for (auto& c : cases) {
        auto w = Console::split(c.line);
        ASSERT_TRUE(w) << c.line;
        EXPECT_EQ(*w, c.words) << c.line;
    }
    // An unclosed quote gives no result at all, unlike the empty line above, whose result is an
    // empty list.
    EXPECT_FALSE(Console::split("say \"open"));
    EXPECT_FALSE(Console::split("say 'open"));
}

struct ConsoleTest : ::testing::Test {
    Console c;
    void SetUp() override { eng::logged_lines().clear(); }
    std::string last_log() { return eng::logged_lines().empty() ? "" : eng::logged_lines().back(); }
};

TEST_F(ConsoleTest, RunsCommandsAndLogsTheAnswer) {
    Words got;
    c.add("give", "give ITEM N", [&](const Words& args) {
        got = args;
        // The arguments leave out the command's own name, so index 0 is the item.
        return CommandResult("gave " + args.at(0));
    });
    auto r = c.run("give \"红 萝卜\" 3");
    EXPECT_FALSE(r.error);
    EXPECT_EQ(got, (Words{"红 萝卜", "3"}));
    EXPECT_EQ(last_log(), "gave 红 萝卜");
}

TEST_F(ConsoleTest, ReportsFailuresAsLogLines) {
    c.add("state", "state",
          [](const Words& args) { return args.empty() ? CommandResult::fail("needs a field") : CommandResult("ok"); });
    const struct {
        std::string line, log;
    } cases[] = {
        {"nope 1", "unknown command: nope"},
        {"state", "state: needs a field"},
        {"state \"x", "unclosed quote in: state \"x"},
        {"help nope", "help: unknown command: nope"},
    };
    for (auto& k : cases) {
        EXPECT_TRUE(c.run(k.line).error) << k.line;
        EXPECT_EQ(last_log(), k.log);
    }
    eng::logged_lines().clear();
    EXPECT_FALSE(c.run("   ").error);
    EXPECT_TRUE(eng::logged_lines().empty());
}

TEST_F(ConsoleTest, HelpListsEveryCommand) {
    c.add("give", "give ITEM N: adds stock", [](const Words&) { return CommandResult(); });
    c.run("help");
    EXPECT_NE(last_log().find("give - give ITEM N: adds stock"), std::string::npos);
    EXPECT_NE(last_log().find("help - "), std::string::npos);
    c.run("help give");
    EXPECT_EQ(last_log(), "give ITEM N: adds stock");
    c.remove("give");
    c.run("help");
    // The listing is one logged string, so searching the newest entry covers all of it.
    EXPECT_EQ(last_log().find("give"), std::string::npos);
}

TEST_F(ConsoleTest, CommandMayReplaceItselfWhileRunning) {
    std::string seen = "captured state survives";
    // The string is captured by value and so lives inside the handler; run has to keep the
    // callable alive until it returns, or seen would be gone when the answer is built from it.
    c.add("once", "", [&, seen](const Words&) {
        c.remove("once");  // destroys the stored handler mid-call
        return CommandResult(seen);
    });
    EXPECT_EQ(c.run("once").text, seen);
    EXPECT_FALSE(c.has("once"));
}

}  // namespace
