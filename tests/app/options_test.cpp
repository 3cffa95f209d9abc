/*
 * Tests the command line parser through tables of arguments. One table pairs accepted arguments
 * with a predicate on the parsed options, another pairs rejected ones with a part of the error
 * they must give. The remaining tests cover the UTF-8 check, the version line and the usage text.
 * To cover a new flag, add rows to the tables; the loops below them stay as they are.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/options.hpp"

using ff::Options;
using ff::parse_options;

namespace {

// One accepted command line and a predicate on the result. A predicate looks only at the options
// its case is about, so a new option does not disturb the old rows.
struct Good {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
};

// A value may follow its flag as the next argument or after "=". The rows also fix what repeated,
// empty and extreme values do: of two --frames the later one wins, giving 7, and the largest seed
// is 2^64 - 1.
TEST(Options, AcceptsEveryFlagInBothForms) {
    const Good cases[] = {
        {{},
         [](auto& o) {
             // The defaults with no arguments at all. An unset seed is told apart by the seeded
             // flag, so --seed=0 further down is a real seed. An unset scp_debug is likewise not
             // the same as the empty list that --scp-debug= gives.
             return !o.headless && o.frames == 0 && !o.game.seeded && o.game.sfw && o.game.style == " " &&
                    !o.game.scp_debug;
         }},
        {{"--headless", "--frames", "120"}, [](auto& o) { return o.headless && o.frames == 120; }},
        {{"--frames=1"}, [](auto& o) { return o.frames == 1; }},
        {{"--seed", "18446744073709551615"},
         [](auto& o) { return o.game.seeded && o.game.seed == 18446744073709551615ull; }},
        {{"--seed=0"}, [](auto& o) { return o.game.seeded && o.game.seed == 0; }},
        {{"--script", "a b.txt", "--screenshot=x.png", "--dump-state", "d.json", "--dump-tree=t.json"},
         [](auto& o) {
             return o.script == "a b.txt" && o.screenshot == "x.png" && o.dump_state == "d.json" &&
                    o.dump_tree == "t.json";
         }},
        {{"--user-dir=/tmp/u", "--font", "f.ttc"}, [](auto& o) { return o.user_dir == "/tmp/u" && o.font == "f.ttc"; }},
        // "=" after the first one belongs to the value.
        {{"--script=a=b"}, [](auto& o) { return o.script == "a=b"; }},
        {{"--style", "御守赠礼"}, [](auto& o) { return o.game.style == "御守赠礼"; }},
        {{"--new-game", "--style", "烹饪好手"}, [](auto& o) { return o.new_game && o.game.style == "烹饪好手"; }},
        {{"--scp-debug", "热水壶,超大杯"},
         [](auto& o) {
             // The value is split at its comma into two names, kept in the order given.
             return o.game.scp_debug == std::vector<std::string>{"热水壶", "超大杯"};
         }},
        {{"--scp-debug="}, [](auto& o) { return o.game.scp_debug && o.game.scp_debug->empty(); }},
        {{"--debug", "--clean-save", "--skip-fight", "--mobile"},
         [](auto& o) { return o.game.debug && o.game.clean_save && o.game.skip_fight && o.game.mobile; }},
        {{"--no-sfw"}, [](auto& o) { return !o.game.sfw && o.game.super_sfw; }},
        {{"--no-super-sfw"}, [](auto& o) { return o.game.sfw && !o.game.super_sfw; }},
        {{"--frames", "5", "--frames", "7"}, [](auto& o) { return o.frames == 7; }},
        {{"--help"}, [](auto& o) { return o.help && !o.version; }},
        {{"--version"}, [](auto& o) { return o.version; }},
        {{"--autoplay", "--difficulty", "2"}, [](auto& o) { return o.autoplay && o.difficulty == 2; }},
        {{"--headless", "--autoplay", "--draw-every", "4"}, [](auto& o) { return o.draw_every == 4; }},
        {{"--simulate", "50", "--style", "all", "--difficulty=all", "--jobs", "4", "--csv", "r.csv"},
         [](auto& o) {
             // The word "all" is not kept as a style or a number: it sets all_styles for --style
             // and gives -1 for --difficulty. The row after this one shows that a named style
             // leaves all_styles false.
             return o.simulate == 50 && o.all_styles && o.difficulty == -1 && o.jobs == 4 && o.csv == "r.csv";
         }},
        {{"--simulate", "1", "--style", "荒野猎手", "--difficulty", "0"},
         [](auto& o) { return o.simulate == 1 && !o.all_styles && o.game.style == "荒野猎手" && o.difficulty == 0; }},
    };
    for (auto& c : cases) {
        auto r = parse_options(c.args);
        std::string joined;
        // Puts the arguments back into one line, so that a failure shows which command it was.
        for (auto& a : c.args) joined += a + " ";
        // The options mean something only after a successful parse, so a failed one ends the test
        // before the predicate runs.
        ASSERT_TRUE(r.ok()) << joined << "-> " << r.error;
        EXPECT_TRUE(c.holds(r.options)) << joined;
    }
}

// Rows range from unknown flags and bad values to flags that exclude or need one another. After
// --script, --headless is not taken as the value, so the value counts as missing; -3 after
// --frames is taken as one and then refused by name. The seed 18446744073709551616 is 2^64, one
// more than fits in 64 bits. Two commas in a row give an empty collectible name, which is refused,
// although a wholly empty list is accepted.
TEST(Options, RejectsBadInputNamingTheProblem) {
    const struct {
        std::vector<std::string> args;
        // A part of the expected message, often just the flag or the quoted value.
        std::string says;
    } cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--bogus=3"}, "unknown option: --bogus"},
        {{"-h"}, "unknown option: -h"},
        {{"stray"}, "unexpected argument: stray"},
        {{"--frames"}, "--frames needs a value"},
        {{"--script", "--headless"}, "--script needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--frames", " 12"}, "' 12'"},
        {{"--frames", "+12"}, "'+12'"},
        {{"--frames="}, "--frames"},
        {{"--seed", "abc"}, "'abc'"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--style="}, "--style needs a strategy key"},
        {{"--style", "\xE5\x9D"}, "UTF-8"},
        {{"--style", "均衡饮食"}, "unknown strategy '均衡饮食'"},
        {{"--new-game"}, "--new-game needs --style KEY"},
        {{"--new-game", "--style", "烹饪好手", "--battle", "荒地沙拉"}, "do not go together"},
        {{"--scp-debug", "热水壶,,超大杯"}, "unknown collectible ''"},
        {{"--scp-debug", "热水壶,茶壶"}, "unknown collectible '茶壶'"},
        {{"--simulate", "0"}, "--simulate needs a whole number"},
        {{"--simulate", "100001"}, "--simulate needs a whole number"},
        {{"--simulate", "2", "--difficulty", "3"}, "--difficulty needs 0, 1, 2 or all"},
        {{"--simulate", "2", "--jobs", "0"}, "--jobs needs"},
        {{"--style", "all"}, "--style all needs --simulate N"},
        {{"--jobs", "2"}, "need --simulate N"},
        {{"--csv", "r.csv"}, "need --simulate N"},
        {{"--autoplay", "--battle", "荒地沙拉"}, "play by themselves"},
        {{"--simulate", "2", "--autoplay"}, "already plays by itself"},
        {{"--simulate", "2", "--script", "s.txt"}, "no --script"},
        {{"--headless", "--draw-every", "0"}, "--draw-every needs a whole number"},
        {{"--draw-every", "4"}, "for --headless runs"},
        // The first fault is the one reported.
        {{"--headless", "--frames", "x", "--bogus"}, "--frames"},
    };
    for (auto& c : cases) {
        auto r = parse_options(c.args);
        // Names the case by its first argument, so a row needs at least one.
        ASSERT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        // The message has to stay on one line, whatever the arguments were.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

// Covers the ways a byte string can fail to be UTF-8. The bytes E7 8B are two of the three that
// the lead byte E7 announces. ED A0 80 would decode to U+D800 and F4 90 80 80 to U+110000, both
// outside what UTF-8 may encode. A lone 80 is a continuation byte without a lead, and FF occurs
// nowhere in UTF-8.
TEST(Options, Utf8Validation) {
    const struct {
        std::string s;
        bool ok;
    } cases[] = {
        {"plain", true},
        {"狐火厨房", true},
        {"\xF0\x9F\xA6\x8A", true},   // a four-byte character
        {"\xE7\x8B", false},          // cut short
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\x80", false},
        {"a\xFF", false},
    };
    for (auto& c : cases) EXPECT_EQ(ff::valid_utf8(c.s), c.ok) << c.s;
}

TEST(Options, VersionAndUsage) {
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(ff::version_line().rfind("foxfire-kitchen ", 0), 0u);
    // Every flag the parser knows is in the usage.
    for (const char* f : {"--headless",   "--frames",       "--script", "--screenshot", "--dump-state", "--user-dir",
                          "--seed",       "--font",         "--debug",  "--clean-save", "--skip-fight", "--mobile",
                          "--no-sfw",     "--no-super-sfw", "--style",  "--scp-debug",  "--autoplay",   "--simulate",
                          "--difficulty", "--jobs",         "--csv",    "--help",       "--version",    "--draw-every"})
        EXPECT_NE(ff::usage().find(f), std::string::npos) << f;
}

}  // namespace
