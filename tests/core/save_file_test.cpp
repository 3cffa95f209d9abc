/*
 * Checks that a player's profile survives the trip to disk and back into a new Global, including
 * merged lines, wrong types, out-of-range numbers, unreadable files and a process killed in
 * mid-save. The usual path is to put text in the user folder with write_save, call restart to load
 * it, then compare single fields or the whole profile and look at the logged lines. The log is
 * shared state, so restart clears it just before loading and a test sees what its own load
 * reported. Restarting replaces the Global, so a reference taken earlier must not be used
 * afterwards.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "catalog/outfits.hpp"
#include "core/save_file.hpp"
#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

struct SaveFileTest : test::GameFixture {
    test::UserFolder folder;
    fs::path user;

    // The folder has to be mounted before the base fixture sets up. A failed mount returns from
    // here at once, and gtest then skips the test body. The log is cleared last, since lines
    // logged while setting up would upset the tests that expect an empty log.
    void SetUp() override {
        folder.make("ffsave");
        user = folder.user();
        ASSERT_TRUE(folder.mount());
        GameFixture::SetUp();
        eng::logged_lines().clear();
    }
    // Undoes SetUp in reverse: the game goes first, while its folder still exists.
    void TearDown() override {
        GameFixture::TearDown();
        folder.remove();
    }

    // Binary mode keeps line ends byte for byte. The stream is a temporary, so the file is flushed
    // and closed when the statement ends, before a restart can read it. An existing file is
    // overwritten.
    void write_save(const std::string& text) { std::ofstream(user / save_file_name, std::ios::binary) << text; }
    // A file that cannot be opened gives an empty string, not an error, so a test that needs the
    // file has to check for that itself.
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A new process start: a fresh Global reads the file.
    Global& restart() {
        // Without this line, the argument of the next call would be constructed while the old
        // Global is still in place, putting both on the same tree root.
        set_global(nullptr);
        set_global(std::make_unique<Global>(tree.root()));
        eng::logged_lines().clear();
        global().load_save();
        return global();
    }
    // The profile as the file would hold it, for whole-profile comparisons.
    json profile() { return build_save(global()); }
    // rfind with position 0 can match only at the start of a line, so other log lines that merely
    // contain the words do not count.
    std::vector<std::string> parse_errors() {
        std::vector<std::string> out;
        for (auto& l : eng::logged_lines())
            if (l.rfind("JSON Parse Error: ", 0) == 0) out.push_back(l);
        return out;
    }
};

// Changes fields all over the profile, saves, restarts and compares the whole JSON, so a key that
// loading loses or alters shows up without being named here.
TEST_F(SaveFileTest, SavedProfileLoadsBackWhole) {
    Global& g = global();
    g.clothes_got.push_back("氤氲");  // owned hidden outfits stay owned
    g.player_wearing["body"] = "洋装";
    g.player_wearing["head"] = "发箍";
    g.explore_difficulty = 2;
    g.diamond = 345;
    g.unlocked_upgrade = {"money1", "skill0_2"};
    g.settings_prefer["BGM"] = 7.5;
    g.settings_prefer["SFX"] = 0;
    g.fight_controller = 2;
    g.desktop_prefer = {true, 2.0, false, false};
    g.recipe[0].cook_times = 4;
    g.recipe[0].perfect_times = 1;
    g.pass_record.best_score = 1234;
    g.pass_record.best_difficulty = 1;
    g.pass_record.style("御守赠礼")->pass_time = 2;
    g.pass_record.style("御守赠礼")->pass_end = {"圆满收队", "荒地奇遇"};
    g.pass_record.award_unlocked = {"隐藏奖章Ⅰ"};
    g.pass_record.scp_got = {"热水壶", "超大杯"};
    g.pass_record.scp_unlocked = {"洋红蒸锅"};
    g.pass_record.res_unlocked = {"鲜鳞肉"};
    // Being in stock at the save is enough to get this resource noted in res_got, which is checked
    // after the restart.
    g.res_num["果奶椰"] = 1;
    // Run state is not part of the profile.
    g.money = 99;
    g.day = 5;

    json written = g.save();
    std::string text = read(user / save_file_name);
    ASSERT_FALSE(text.empty());
    // The only line break being the last byte proves that the profile is a single line, the unit
    // in which loading merges and reports.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line, ending in a line break";
    EXPECT_EQ(json::parse(text), written);
    // Counts the top-level keys. A key added to the profile or dropped from it changes this
    // number, and also the one in the killed-save test.
    EXPECT_EQ(written.size(), 11u);
    EXPECT_FALSE(written.contains("money"));

    Global& back = restart();
    // A file was found, so this is not a first start: no tutorial, and cur_story is -1 where a
    // first start has 0.
    EXPECT_FALSE(back.trainning);
    EXPECT_EQ(back.cur_story, -1);
    EXPECT_EQ(profile(), written);
    EXPECT_EQ(back.pass_record.res_got, std::vector<std::string>{"果奶椰"});
    // These are the values of a fresh Global, not the 99 and 5 set before the save.
    EXPECT_EQ(back.money, 10);
    EXPECT_EQ(back.day, 1);
}

// The stock goes from 1 to 3 between the saves, and the second save finds the resource already
// listed, so it must not add it again.
TEST_F(SaveFileTest, StockIsNotedInResGotOnceAcrossSaves) {
    Global& g = global();
    g.res_num["果奶椰"] = 1;
    g.save();
    g.res_num["果奶椰"] = 3;
    json second = g.save();
    EXPECT_EQ(second["pass_record"]["res_got"], json::array({"果奶椰"}));
}

// No file is a normal first start, not an error: the load counts as done, logs nothing and writes
// nothing.
TEST_F(SaveFileTest, MissingFileStartsTheTutorialAndTheOpeningStory) {
    Global& g = restart();
    EXPECT_TRUE(g.save_loaded);
    EXPECT_TRUE(g.trainning);
    EXPECT_EQ(g.cur_story, 0);
    EXPECT_FALSE(fs::exists(user / save_file_name)) << "written first at the next save point";
    EXPECT_TRUE(eng::logged_lines().empty());
}

TEST_F(SaveFileTest, FilesWithoutAUsableLineKeepTheDefaults) {
    // Taken from the fixture's own Global before anything is loaded, as the yardstick for each
    // text below.
    const json defaults = profile();
    for (std::string text : {"", "\n\n", "{\"diamond\": }\n", "[1, 2]\n"}) {
        SCOPED_TRACE(text);
        eng::logged_lines().clear();
        write_save(text);
        Global& g = restart();
        EXPECT_TRUE(g.save_loaded);
        EXPECT_FALSE(g.trainning) << "a file exists: no tutorial";
        EXPECT_EQ(g.cur_story, -1);
        EXPECT_EQ(profile(), defaults);
        // Blank lines are passed over in silence, so the first two texts expect no error. The
        // other two hold one bad line each: one is broken JSON, the other is valid JSON but a list
        // where an object is needed.
        const bool broken = text.find_first_not_of('\n') != std::string::npos;
        EXPECT_EQ(parse_errors().size(), broken ? 1u : 0u);
    }
}

// The bad line sits between two good ones, which shows that loading neither stops at it nor drops
// what came before.
TEST_F(SaveFileTest, BrokenLineIsReportedSkippedAndKeptAside) {
    const std::string bad = "{\"diamond\": 5,,}";
    const std::string text = "{\"diamond\": 3}\n" + bad + "\n{\"fight_controller\": 2}\n";
    write_save(text);
    Global& g = restart();
    EXPECT_EQ(g.diamond, 3);
    EXPECT_EQ(g.fight_controller, 2);
    auto errors = parse_errors();
    ASSERT_EQ(errors.size(), 1u);
    const std::string tail = " in " + bad + " at line 2";
    EXPECT_EQ(errors[0].substr(errors[0].size() - tail.size()), tail) << errors[0];
    // Columns count from 1 too: the brace is 1, the quoted key 2 to 10, the colon 11, the space
    // 12, the 5 is 13, the first comma 14, and the second comma, where parsing fails, 15.
    EXPECT_NE(errors[0].find("column 15"), std::string::npos) << errors[0];
    // The copy is already there after loading, before any save. It holds the complete file, good
    // lines included.
    EXPECT_EQ(read(user / broken_save_file_name), text);
    // The next save point replaces the file; the damaged original survives beside it.
    g.save();
    EXPECT_EQ(read(user / broken_save_file_name), text);
}

TEST_F(SaveFileTest, FileEditedElsewhereStillLoads) {
    // A byte order mark and Windows line ends, as a text editor may leave them.
    write_save("\xEF\xBB\xBF{\"diamond\": 3}\r\n\r\n{\"fight_controller\": 2}\r\n");
    Global& g = restart();
    EXPECT_EQ(g.diamond, 3);
    EXPECT_EQ(g.fight_controller, 2);
    EXPECT_TRUE(parse_errors().empty());
}

// Each case: the file's lines, then what must hold after loading them into the defaults.
TEST_F(SaveFileTest, MergeRules) {
    // The entries of lines are written one per line and in order, so a row with two entries shows
    // how a later line acts on what an earlier one left.
    struct Case {
        const char* name;
        std::vector<json> lines;
        std::function<void(Global&)> check;
    };
    const auto default_wearing = default_player_wearing();
    const Case cases[] = {
        {"second line wins, outfit lists merge",
         {{{"diamond", 3}, {"clothes_got", {"春之颂", "头巾"}}, {"fight_controller", 2}},
          {{"diamond", 8}, {"clothes_got", {"头巾", "过膝袜"}}}},
         [](Global& g) {
             // The second line stores 8 over the 3. It does not mention fight_controller, so the 2
             // from the first line stays.
             EXPECT_EQ(g.diamond, 8);
             EXPECT_EQ(g.fight_controller, 2);
             auto got = default_clothes_got();
             // The expected list is the defaults, then the first line's two outfits, then the one
             // new outfit of the second line. 头巾 is in both lines and must appear once, at its
             // first place.
             for (auto k : {"春之颂", "头巾", "过膝袜"}) got.push_back(k);
             EXPECT_EQ(g.clothes_got, got);
         }},
        {"a hidden outfit voids the whole stored set",
         {{{"player_wearing", {{"head", "发箍"}, {"body", "氤氲"}}}}},
         [&](Global& g) { EXPECT_EQ(g.player_wearing, default_wearing); }},
        {"an outfit of another slot voids the whole stored set",
         {{{"player_wearing", {{"legs", "过膝袜"}, {"body", "露营帽"}}}}},
         [&](Global& g) { EXPECT_EQ(g.player_wearing, default_wearing); }},
        {"a good partial set changes only its slots",
         {{{"player_wearing", {{"body", "洋装"}}}}},
         [&](Global& g) {
             // Starts from the defaults because a slot the file does not name keeps what it had.
             auto want = default_wearing;
             want["body"] = "洋装";
             EXPECT_EQ(g.player_wearing, want);
         }},
        {"whole numbers take the whole part",
         {json::parse(R"({"fight_controller": 2.0, "cur_skill": 0.9, "diamond": 12.7, "explore_difficulty": 1.99})")},
         [](Global& g) {
             // The fraction is dropped, not rounded: rounding would turn 0.9 into 1, 12.7 into 13
             // and 1.99 into 2.
             EXPECT_EQ(g.fight_controller, 2);
             EXPECT_EQ(g.cur_skill, 0);
             EXPECT_EQ(g.diamond, 12);
             EXPECT_EQ(g.explore_difficulty, 1);
         }},
        {"volumes keep their fraction, an unstored bus keeps its value",
         {{{"settings_prefer", {{"BGM", 7.5}}}}},
         [](Global& g) {
             EXPECT_EQ(g.settings_prefer["BGM"], 7.5);
             EXPECT_EQ(g.settings_prefer["SFX"], 5.0);
         }},
        {"dish records: named dishes copied, unknown ones ignored",
         {{{"recipe_record",
            {{"荒地沙拉", {{"cook_times", 4}, {"perfect_times", 2}}}, {"不存在的菜", {{"cook_times", 9}}}}}}},
         [](Global& g) {
             EXPECT_EQ(g.find_recipe("荒地沙拉")->cook_times, 4);
             EXPECT_EQ(g.find_recipe("荒地沙拉")->perfect_times, 2);
             // This dish is not in the file, so its count stays at 0.
             EXPECT_EQ(g.find_recipe("蔬菜浓汤")->cook_times, 0);
         }},
        {"a stored strategy record replaces its own as a whole, others keep theirs",
         {{{"pass_record",
            {{"style_record",
              {{"最爱蘑菇", {{"pass_time", 3}, {"pass_end", {"圆满收队"}}}}, {"烹饪好手", {{"pass_time", 5}}}}},
             {"scp_got", {"热水壶"}}}}},
          {{"pass_record",
            {{"style_record", {{"烹饪好手", {{"pass_end", {"外勤中断"}}}}}},
             {"scp_got", {"超大杯"}},
             {"best_score", 70}}}}},
         [](Global& g) {
             // The second line's record for 烹饪好手 holds only pass_end, so the pass_time of 5 from
             // the first line falls back to 0. 最爱蘑菇 is missing from the second line and keeps its
             // 3.
             auto& pr = g.pass_record;
             EXPECT_EQ(pr.style("最爱蘑菇")->pass_time, 3);
             EXPECT_EQ(pr.style("最爱蘑菇")->pass_end, std::vector<std::string>{"圆满收队"});
             EXPECT_EQ(pr.style("烹饪好手")->pass_time, 0) << "replaced whole, not merged";
             EXPECT_EQ(pr.style("烹饪好手")->pass_end, std::vector<std::string>{"外勤中断"});
             EXPECT_EQ(pr.style("御守赠礼")->pass_time, 0);
             EXPECT_EQ(pr.scp_got, std::vector<std::string>{"超大杯"}) << "other keys replace as a whole";
             EXPECT_EQ(pr.best_score, 70);
             // Loading must leave the list as long as style_table, whichever strategies the file
             // names.
             EXPECT_EQ(pr.style_record.size(), style_table().size());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        // dump without an indent never breaks a line, and it escapes breaks inside strings, so
        // each entry stays one line of the file.
        for (auto& l : c.lines) text += l.dump() + "\n";
        write_save(text);
        // Each row loads into a fresh Global, so no row builds on the one before.
        c.check(restart());
        EXPECT_TRUE(parse_errors().empty());
    }
}

// A value of the wrong JSON type, at the top or inside a record, changes nothing.
TEST_F(SaveFileTest, WrongTypesChangeNothing) {
    // Lines go straight into the live Global through apply_save_line, with no file or restart. One
    // Global can serve them all because none of them may change it.
    Global& g = global();
    const json defaults = profile();
    // The last two are aimed at keys that do hold a list or an object: the list has no string
    // among its entries, and the object has just an unknown key.
    const std::vector<json> wrong{
        nullptr, true, 1, -3.5, "x", json::array({1, nullptr, json::object()}), json::object({{"a", 1}})};
    // For these keys a number is the right type, so pairs of such a key with 1 or -3.5 are left
    // out below; they may rightly change the profile.
    const std::vector<std::string> numeric{"explore_difficulty", "diamond",       "cur_skill",
                                           "fight_controller",   "best_score",    "best_difficulty",
                                           "cook_times",         "perfect_times", "pass_time"};
    auto is_numeric = [&](const std::string& k) { return std::count(numeric.begin(), numeric.end(), k) > 0; };
    std::vector<json> lines;
    for (auto& [key, _] : defaults.items())
        for (auto& v : wrong)
            if (!(v.is_number() && is_numeric(key))) lines.push_back({{key, v}});
    for (auto& [key, _] : defaults["pass_record"].items())
        for (auto& v : wrong)
            if (!(v.is_number() && is_numeric(key))) lines.push_back({{"pass_record", {{key, v}}}});
    // A dish that exists is needed here. Under an unknown name the record would be ignored
    // whatever it held, and the test would prove nothing.
    for (const char* key : {"cook_times", "perfect_times"})
        for (auto& v : wrong)
            if (!v.is_number()) lines.push_back({{"recipe_record", {{"荒地沙拉", {{key, v}}}}}});
    for (auto& v : wrong) {
        lines.push_back({{"recipe_record", {{"荒地沙拉", v}}}});
        lines.push_back({{"player_wearing", {{"body", v}}}});
        // A number is a valid volume, so the two numbers are swapped for the string \"5\", which
        // must not be read as one.
        lines.push_back({{"settings_prefer", {{"BGM", v.is_number() ? json("5") : v}}}});
        // A stored strategy record of the wrong type leaves the current one.
        if (!v.is_object()) lines.push_back({{"pass_record", {{"style_record", {{"最爱蘑菇", v}}}}}});
    }
    for (auto& line : lines) {
        SCOPED_TRACE(line.dump());
        apply_save_line(g, line);
        // Stops at the first line that changes something. The Global is shared, so the later
        // comparisons would all fail for the same reason.
        ASSERT_EQ(profile(), defaults);
    }
}

TEST_F(SaveFileTest, OutOfRangeNumbersAreClamped) {
    // However many a line holds, each is clamped and the line still applies.
    auto many_overflows = [](int n) {
        // Builds n numbers too large for a double: n - 1 in the list, odd places as -1e400 and
        // even ones as a 1 with 400 zeros, then the diamond value. With n = 17 that is 16 and 1.
        // The quoted 1e400 at the end of the list is a string, not a number.
        std::string line = R"({"junk": [)";
        for (int i = 1; i < n; ++i) line += i % 2 ? "-1e400, " : "1" + std::string(400, '0') + ", ";
        return line + R"("1e400"], "diamond": 1e400})";
    };
    struct Case {
        std::string line;
        std::function<int(Global&)> field;
        int want;
    };
    // Each number goes to the nearest end of its field's range: fight_controller turns 7 into 2
    // and -1e20 into 1, explore_difficulty turns 3 into 2, and a volume of 1e99 becomes 10. The
    // 64-bit extremes are there because simply narrowing them goes wrong: 18446744073709551615 cut
    // down to an int would be -1, not max_count. Values too small for a double, such as 1e-400,
    // count as 0.
    const Case cases[] = {
        {R"({"diamond": -5})", [](Global& g) { return g.diamond; }, 0},
        {R"({"diamond": 1e300})", [](Global& g) { return g.diamond; }, max_count},
        {R"({"diamond": 18446744073709551615})", [](Global& g) { return g.diamond; }, max_count},
        {R"({"diamond": -9223372036854775808})", [](Global& g) { return g.diamond; }, 0},
        {R"({"diamond": 123456789012345678901234567890})", [](Global& g) { return g.diamond; }, max_count},
        // Past the range of a real: the library would refuse the whole line.
        {R"({"diamond": 1e400, "cur_skill": 0})", [](Global& g) { return g.diamond; }, max_count},
        {R"({"best": -1E+999, "diamond": 6})", [](Global& g) { return g.diamond; }, 6},
        {R"({"diamond": 1e-400, "cur_skill": 0})", [](Global& g) { return g.diamond; }, 0},
        {R"({"diamond": 0.0000000001e-999})", [](Global& g) { return g.diamond; }, 0},
        {many_overflows(17).c_str(), [](Global& g) { return g.diamond; }, max_count},
        {many_overflows(1000).c_str(), [](Global& g) { return g.diamond; }, max_count},
        {R"({"fight_controller": 7})", [](Global& g) { return g.fight_controller; }, 2},
        {R"({"fight_controller": -1e20})", [](Global& g) { return g.fight_controller; }, 1},
        {R"({"explore_difficulty": 3})", [](Global& g) { return g.explore_difficulty; }, 2},
        {R"({"cur_skill": 4})", [](Global& g) { return g.cur_skill; }, 0},
        {R"({"pass_record": {"best_difficulty": -2}})", [](Global& g) { return g.pass_record.best_difficulty; }, 0},
        {R"({"settings_prefer": {"SFX": 1e99}})", [](Global& g) { return int(g.settings_prefer["SFX"]); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        write_save(c.line + "\n");
        Global& g = restart();
        EXPECT_EQ(c.field(g), c.want);
        // A number out of range is not a broken line, so nothing may be reported.
        EXPECT_TRUE(parse_errors().empty());
    }
}

// Hostile lines never crash and never keep the other keys or lines from applying.
TEST_F(SaveFileTest, HostileLinesLeaveTheRestApplying) {
    // A reader that calls itself once per level could run out of stack at this depth.
    const std::string deep_arrays = std::string(10000, '[') + std::string(10000, ']');
    std::string deep_objects;
    for (int i = 0; i < 10000; ++i) deep_objects += "{\"a\":";
    deep_objects += "1" + std::string(10000, '}');
    // Sized from the limit itself, so the row follows if the limit changes. The rest of its line
    // takes 26 bytes, which leaves the file just small enough to be read.
    const std::string big(eng::size_limit(eng::FileKind::save) - 100, 'x');
    const std::string long_key(256u << 10, 'x');
    json many = json::array();
    // The names are all different, so dropping duplicates cannot be what keeps the lists short.
    // Two copies come to about 818 000 bytes, still under the 1 MiB limit for the file.
    for (int i = 0; i < 30000; ++i) many.push_back("外套" + std::to_string(i));
    struct Case {
        std::string name;
        std::string text;
        int diamond;
        size_t errors;
    };
    // In the rows with an error the bad line comes first and the 4 stands on the line after it.
    // Two of the bad lines hold a diamond of 1, which must not be applied. In the nested rows
    // diamond follows the deep value on the same line, so reaching it shows that the value was
    // passed over, not that the line was given up.
    const Case cases[] = {
        {"unknown keys", R"({"unknown": [1], "Diamond": 9, "diamond": 4, "pass_record": {"new_record": {}}})", 4, 0},
        {"arrays nested 10000 deep", "{\"junk\": " + deep_arrays + ", \"diamond\": 4}", 4, 0},
        {"objects nested 10000 deep", "{\"pass_record\": " + deep_objects + ", \"diamond\": 4}", 4, 0},
        {"deep nesting in a list", "{\"clothes_got\": [\"头巾\", " + deep_arrays + "], \"diamond\": 4}", 4, 0},
        {"unclosed deep nesting", "{\"diamond\": 1, \"x\": " + std::string(100000, '[') + "\n{\"diamond\": 4}", 4, 1},
        {"invalid UTF-8", "{\"clothes_got\": [\"\xff\xfe\"], \"diamond\": 1}\n{\"diamond\": 4}", 4, 1},
        {"a string just within the file's limit", "{\"junk\": \"" + big + "\", \"diamond\": 4}", 4, 0},
        {"a broken long line", "{\"junk\": \"" + long_key + "\n{\"diamond\": 4}", 4, 1},
        {"30 000 outfit keys",
         "{\"clothes_got\": " + many.dump() + ", \"unlocked_upgrade\": " + many.dump() + ", \"diamond\": 4}", 4, 0},
        {"a number JSON does not allow", "{\"diamond\": 01e999}\n{\"diamond\": 4}", 4, 1},
        {"a list entry past any key's length", "{\"scp_got\": [\"" + long_key + "\"], \"diamond\": 4}", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_save(c.text);
        Global& g = restart();
        EXPECT_EQ(g.diamond, c.diamond);
        auto errors = parse_errors();
        EXPECT_EQ(errors.size(), c.errors);
        for (auto& e : errors) {
            // The bound depends on max_echoed_bytes and not on the line, so the row with a 256 KiB
            // string must meet it as well.
            EXPECT_LT(e.size(), 2 * max_echoed_bytes + 100) << "a bad line is echoed only in part";
            // printable returns text unchanged when nothing in it needs repair. The maximum is
            // larger than the text, so shortening cannot be the cause of a difference.
            EXPECT_EQ(printable(e, e.size() + 3), e) << "the console gets valid UTF-8";
        }
        // Checked for each row, which works because only the last one stores anything in scp_got.
        EXPECT_TRUE(g.pass_record.scp_got.empty()) << "a key that long is no collectible";
        EXPECT_LE(g.clothes_got.size(), default_clothes_got().size() + max_list_entries);
        EXPECT_LE(g.unlocked_upgrade.size(), max_list_entries);
        if (c.name == "deep nesting in a list") {
            // The good entry stands before the nested arrays in the list. It being last shows that
            // it was kept and that the nested entry added nothing.
            EXPECT_EQ(g.clothes_got.back(), "头巾");
        }
    }
}

TEST_F(SaveFileTest, PrintableRepairsAndCuts) {
    struct Case {
        std::string in;
        size_t max;
        std::string want;
    };
    // Each byte that is not part of a valid character becomes one U+FFFD, the bytes EF BF BD: two
    // for C0 AF, three for the surrogate, two for the cut character. In the last row the four
    // characters take 3 bytes each, so 7 falls inside the third; the cut goes back to 6, and the
    // dots come on top of the maximum. The literals are split after \\xff because the b would
    // otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"狐火 ok", 100, "狐火 ok"},
        {"a\xff"
         "b",
         100,
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC0\xAF", 100, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
        {"\xED\xA0\x80", 100, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xE7\x8B", 100, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // cut short
        {"\x1b[2Jx", 100, "\xEF\xBF\xBD[2Jx"},                          // no terminal control codes
        {"狐火厨房", 7, "狐火..."},                                     // cut at a character boundary
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.in, c.max), c.want) << c.in;
}

// Something is there that cannot be a profile: it is named, and the start is not a first one.
TEST_F(SaveFileTest, UnreadableFileIsReportedNotHidden) {
    const fs::path file = user / save_file_name;
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string line;
    };
    // The kind of file has to be found out before reading. Opening a pipe that nobody writes to
    // would block, and the two devices never come to an end. The last row is 3 times 1048576
    // bytes, the 3145728 in its message.
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(file); }, "a folder, not a file the game wrote"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "a pipe, not a file the game wrote"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, "a device, not a file the game wrote"},
        {"a link to /dev/urandom", [&] { fs::create_symlink("/dev/urandom", file); },
         "a device, not a file the game wrote"},
        {"over the limit", [&] { write_save(std::string(3u << 20, '\n')); },
         "3145728 bytes, over the 1 MiB limit for the save file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before left, be it a folder, a pipe or a link. For a link it removes
        // the link itself, not the device behind it.
        fs::remove_all(file);
        c.make();
        // Has to be asked before the restart, because loading moves a plain file aside.
        // symlink_status looks at the link and not its target. Only the oversized file counts as
        // plain.
        const bool plain_file = fs::is_regular_file(fs::symlink_status(file));
        Global& g = restart();
        EXPECT_FALSE(g.trainning) << "something is there: not a first start";
        EXPECT_EQ(g.cur_story, -1);
        EXPECT_TRUE(g.save_loaded);
        std::vector<std::string> lines{"Cannot read save.save: " + c.line};
        if (plain_file) lines.push_back("Kept it aside as save.broken");
        // Compares the complete log, so an additional line fails the test as well.
        EXPECT_EQ(eng::logged_lines(), lines);
        if (plain_file) {
            EXPECT_FALSE(fs::exists(file)) << "the next save cannot replace it";
            EXPECT_EQ(fs::file_size(user / broken_save_file_name), 3u << 20) << "kept whole";
        }
    }
    // A folder can be neither read nor replaced; the profile is still returned.
    fs::remove_all(file);
    fs::create_directories(file);
    Global& g = restart();
    g.diamond = 5;
    json written = g.save();
    EXPECT_EQ(written["diamond"], 5);
    EXPECT_EQ(eng::logged_lines().back().rfind("Save failed: ", 0), 0u);
}

// A profile the next start would refuse to read keeps the one on disk in its place.
TEST_F(SaveFileTest, ProfileTooLargeToReadBackIsNotWritten) {
    Global& g = global();
    g.diamond = 3;
    g.save();
    const std::string before = read(user / save_file_name);
    // The number of entries is within what loading accepts; it is their total size that takes the
    // file over the limit.
    g.unlocked_upgrade.assign(max_list_entries, std::string(200, 'u'));
    json written = g.save();
    EXPECT_EQ(written["unlocked_upgrade"].size(), max_list_entries) << "the profile is still returned";
    // The file must still be, byte for byte, the one from the first save with a diamond of 3.
    EXPECT_EQ(read(user / save_file_name), before);
    ASSERT_FALSE(eng::logged_lines().empty());
    EXPECT_EQ(eng::logged_lines().back().rfind("Save failed: ", 0), 0u);
    EXPECT_NE(eng::logged_lines().back().find("over the 1 MiB limit for the save file"), std::string::npos);
}

// Killing the process at any moment of a save leaves a file that loads to a whole profile:
// the old one or the new one, never a mix or a cut; and at most the one temporary file of
// the save it cut short, which the next start removes.
TEST_F(SaveFileTest, KilledMidSaveLeavesAWholeProfile) {
    Global& g = global();
    // The long list makes each save bigger, which gives the kill more chance to land inside one,
    // and its length of 200 is checked after each kill.
    g.pass_record.scp_got.assign(200, "");
    for (size_t i = 0; i < g.pass_record.scp_got.size(); ++i) g.pass_record.scp_got[i] = "藏品" + std::to_string(i);
    g.diamond = 0;
    // Makes sure that a file exists. A child killed before its own first save would otherwise
    // leave nothing to read.
    g.save();
    auto temporaries = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(user)) n += e.path().filename().string().rfind(".tmp-", 0) == 0;
        return n;
    };
    // Mounts the same folders again, as a new process would. This is also the step that clears
    // leftover temporary files.
    auto start = [&] { return eng::vfs().init_with_base(FF_SOURCE_DIR "/assets", user.string()); };
    eng::Random rng;
    // A fixed seed repeats the same delays in each run, though how far the child gets in that time
    // still depends on the machine.
    rng.seed(20261230);
    int cut_short = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must never return into gtest. It saves over and over with a growing diamond
        // until it is killed, or leaves through _exit, which skips the exit handlers and buffered
        // output inherited from the parent.
        if (child == 0) {
            if (!start()) ::_exit(1);
            for (int n = 1;; ++n) {
                global().diamond = n;
                global().save();
            }
        }
        // Waits of 0 to 3 milliseconds spread the kills over different moments, some perhaps
        // before the child's first save.
        std::this_thread::sleep_for(std::chrono::microseconds(rng.randi_range(0, 3000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that left through _exit(1) did not die of a signal, so a failed start is told
        // apart from a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not start";
        std::string text = read(user / save_file_name);
        std::string error;
        // Parses the first line directly instead of restarting, so the parent's Global stays out
        // of it. Without a line break the whole text would be parsed, and the check on the last
        // byte would then fail.
        auto line = parse_save_line(text.substr(0, text.find('\n')), error);
        ASSERT_TRUE(line) << error;
        ASSERT_EQ(text.back(), '\n');
        EXPECT_EQ(line->size(), 11u);
        EXPECT_EQ((*line)["pass_record"]["scp_got"].size(), 200u);
        // The child may have reached any number, so only the type can be checked.
        EXPECT_TRUE((*line)["diamond"].is_number_integer());
        const int left = temporaries();
        // A child begins to save only after its start has removed the leftover of the round
        // before, so two never build up.
        ASSERT_LE(left, 1);
        cut_short += left;
    }
    ASSERT_TRUE(start());
    EXPECT_EQ(temporaries(), 0);
    // Printed and not asserted because it depends on timing. A count near zero would mean that few
    // kills landed inside a save and the run proved little.
    std::printf("%d of 200 kills cut a save short\n", cut_short);
}

}  // namespace
