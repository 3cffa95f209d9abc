/*
 * Drives the console's get, set and call commands and the JSON dump of the global game state,
 * checking both the reply and the state left behind. The fixture starts a game, then registers the
 * commands on a console of its own, and the tests feed it whole command lines. A reply carries an
 * error flag and a text, which for a successful get is JSON. Writes are read back through get or
 * straight from the game's members, while refused lines are checked by comparing two dumps. The
 * last test takes the game away to show that the commands look it up when they run.
 */
#include <gtest/gtest.h>

#include "core/game.hpp"
#include "core/global_console.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;
using nlohmann::json;

namespace {

// Googletest builds a new fixture object for each test, so the console is new each time as well.
struct GlobalConsoleTest : test::GameFixture {
    eng::Console console;

    // The base sets up the game first; the commands are then added to this test's console.
    void SetUp() override {
        GameFixture::SetUp();
        add_global_commands(console);
    }
    // Fetches the game on each call instead of keeping a reference, which would dangle once
    // set_global() replaces the game.
    Global& g() { return global(); }
    // Reads a field back as JSON. Parsing runs with exceptions off, so a reply that is not JSON
    // becomes a discarded value and fails the caller's comparison instead of throwing. The error
    // check has to be an EXPECT, because ASSERT cannot be used in a function that returns a value.
    json get(const std::string& field) {
        auto r = console.run("get " + field);
        EXPECT_FALSE(r.error) << r.text;
        return json::parse(r.text, nullptr, false);
    }
};

// Checks names only: a missing key is reported by name and the loop goes on, while a key the dump
// has beyond this list goes unnoticed. A new field must be added here by hand to be covered.
TEST_F(GlobalConsoleTest, DumpNamesEveryFieldOfTheStateStore) {
    json state = dump_state();
    for (const char* key : {"day",
                            "money",
                            "cook_level",
                            "cook_size",
                            "deep_dmg",
                            "res_cooking",
                            "res_cooked",
                            "cur_dish",
                            "dish_list",
                            "dish_tags",
                            "hunger",
                            "health",
                            "san",
                            "atk_rate",
                            "dmg_rate",
                            "cook_rate",
                            "scope_rate",
                            "fighting",
                            "player_moveable",
                            "require",
                            "explore_level",
                            "explore_score",
                            "explore_level_target",
                            "total_score",
                            "overcook_precent",
                            "require_percent",
                            "require_perfect_time",
                            "require_bonus",
                            "cooking_bonus",
                            "boss",
                            "bgm_list",
                            "beat_boss",
                            "difficulty",
                            "skill_charge",
                            "sp",
                            "clothes_got",
                            "player_wearing",
                            "cur_skill",
                            "explore_difficulty",
                            "diamond",
                            "unlocked_upgrade",
                            "settings_prefer",
                            "desktop_prefer",
                            "fight_controller",
                            "pass_record",
                            "vc_available",
                            "va_available",
                            "cur_ui_page",
                            "settings_available",
                            "in_game",
                            "trainning",
                            "cur_story",
                            "shop_res_selling",
                            "infoing",
                            "password",
                            "save_loaded",
                            "notification_pool",
                            "pool_size",
                            "style",
                            "clean_save",
                            "debug",
                            "skip_fight",
                            "mobile",
                            "sfw",
                            "super_sfw",
                            "scp_debug",
                            "res_num",
                            "scp_num",
                            "recipe_record",
                            "skill_list",
                            "screen"})
        EXPECT_TRUE(state.contains(key)) << key;

    // Values as a reader expects them: whole objects keyed by the game's names.
    EXPECT_EQ(state["player_wearing"]["body"], "野趣");
    // Rows with a count of zero are written out too. Indexing a missing key would yield null,
    // which does not equal 0, so a dropped row fails here.
    EXPECT_EQ(state["res_num"]["木屑菌"], 0);
    EXPECT_EQ(state["scp_num"]["热水壶"], 0);
    EXPECT_EQ(state["recipe_record"]["博识泡面"], (json{{"cook_times", 0}, {"perfect_times", 0}}));
    // Strategies without a finished expedition have their rows as well, with pass_time 0 and an
    // empty list of endings.
    EXPECT_EQ(state["pass_record"]["style_record"].size(), 8u);
    EXPECT_EQ(state["pass_record"]["style_record"]["御守赠礼"], (json{{"pass_time", 0}, {"pass_end", json::array()}}));
    EXPECT_EQ(state["infoing"], (json{{"type", ""}, {"id", ""}}));
    // An unchosen style is one space, not an empty string, so a test for emptiness would not
    // recognise it.
    EXPECT_EQ(state["style"], " ");
    EXPECT_EQ(state["cur_story"], -1);
}

// Each row is set and then read back through the console. The rows cover plain numbers, a bare
// word that is not valid JSON and is taken as a string, and JSON wrapped in single quotes so that
// its spaces and double quotes reach the command as one value.
TEST_F(GlobalConsoleTest, SetTakesJsonOrABareWordAndGetReadsItBack) {
    // Objects with fixed options are merged: setting only SFX to 2.5 leaves BGM at 5.0 in the
    // expected value. A whole number may be written as 2.0, and since the JSON library compares
    // numbers by value, 2 and 2.0 count as equal here.
    struct Case {
        std::string line;  // after "set "
        std::string field;
        json want;
    } cases[] = {
        {"day 5", "day", 5},
        {"fight_controller 2.0", "fight_controller", 2},
        {"trainning true", "trainning", true},
        {"style 御守赠礼", "style", "御守赠礼"},
        {"cur_dish '\"博识泡面\"'", "cur_dish", "博识泡面"},
        {"dish_list '[\"荒地沙拉\", \"荒地沙拉\"]'", "dish_list", json{"荒地沙拉", "荒地沙拉"}},
        {"dish_tags '{\"肉类\": 3}'", "dish_tags", json{{"肉类", 3}}},
        {"res_cooking '[{\"type\": \"其他\", \"id\": \"方面饼\"}]'", "res_cooking",
         json::array({{{"type", "其他"}, {"id", "方面饼"}}})},
        {"settings_prefer '{\"SFX\": 2.5}'", "settings_prefer", json{{"BGM", 5.0}, {"SFX", 2.5}}},
        {"desktop_prefer '{\"window_scale\": 1.5, \"damage_numbers\": false}'", "desktop_prefer",
         json{{"fullscreen", false}, {"window_scale", 1.5}, {"focus_pause", true}, {"damage_numbers", false}}},
    };
    // A refused set ends the test at once, since reading the field back would then only add a
    // misleading second failure.
    for (const auto& c : cases) {
        auto r = console.run("set " + c.line);
        ASSERT_FALSE(r.error) << c.line << ": " << r.text;
        EXPECT_EQ(get(c.field), c.want) << c.line;
    }
    // Looks at the members themselves, so that a set and a get that merely agree with each other
    // are not enough to pass.
    EXPECT_EQ(g().day, 5);
    EXPECT_EQ(g().style, "御守赠礼");

    // Rows of fixed tables: the listed ones change, the rest stay.
    ASSERT_FALSE(console.run("set res_num '{\"木屑菌\": 3, \"甜莓果\": 1}'").error);
    // The second set names only one of the two rows. The other keeps its 3, and the named one
    // becomes 2 rather than 1 + 2 = 3, so a set replaces a count and does not add to it.
    ASSERT_FALSE(console.run("set res_num '{\"甜莓果\": 2}'").error);
    EXPECT_EQ(g().res_num["木屑菌"], 3);
    EXPECT_EQ(g().res_num["甜莓果"], 2);
    ASSERT_FALSE(console.run("set scp_num '{\"超大杯\": 2}'").error);
    EXPECT_EQ(g().scp_count("超大杯"), 2);
    // A row may be given in part: perfect_times is left out here and the command still succeeds.
    ASSERT_FALSE(console.run("set recipe_record '{\"博识泡面\": {\"cook_times\": 4}}'").error);
    EXPECT_EQ(g().find_recipe("博识泡面")->cook_times, 4);
    // Only the head slot is named, so the body slot must keep the outfit it had from the start.
    ASSERT_FALSE(console.run("set player_wearing '{\"head\": \"散发\"}'").error);
    EXPECT_EQ(g().player_wearing["head"], "散发");
    EXPECT_EQ(g().player_wearing["body"], "野趣");
    // The merge reaches down to single rows inside a nested object: one strategy gets its
    // pass_time and ending while another stays at 0.
    ASSERT_FALSE(console
                     .run("set pass_record '{\"style_record\": {\"御守赠礼\": {\"pass_time\": 1, \"pass_end\": "
                          "[\"圆满收队\"]}}}'")
                     .error);
    EXPECT_EQ(g().pass_record.style("御守赠礼")->pass_time, 1);
    EXPECT_EQ(g().pass_record.style("最爱蘑菇")->pass_time, 0);
}

TEST_F(GlobalConsoleTest, BadNamesAndValuesAreRefusedAndChangeNothing) {
    // A stock other than zero makes a half-applied set visible. The JSON library's default object
    // keeps its keys sorted, so in the row with 木屑菌 and 空气 the valid 7 comes before the unknown
    // name. Writing row by row would turn this 1 into 7 before the error is found.
    g().res_num["木屑菌"] = 1;
    json before = dump_state();
    // The second member is a piece of the expected message, not all of it, so a row may leave out
    // the field name in front. The rows go from usage errors through type, range and name checks
    // to read-only fields and call arguments.
    struct Case {
        std::string line;
        std::string says;
    } cases[] = {
        {"get", "usage: get FIELD"},
        {"get nothing", "unknown field: nothing"},
        {"set day", "usage: set FIELD JSON"},
        {"set nothing 1", "unknown field: nothing"},
        {"set day x", "day: needs a whole number"},
        {"set day 11", "day: must be from 1 to 10"},
        {"set money 1.5", "needs a whole number"},
        {"set money -1", "must be from 0"},
        {"set trainning 1", "needs true or false"},
        {"set style 均衡饮食", "unknown strategy: 均衡饮食"},
        {"set cur_dish 空气", "unknown dish: 空气"},
        {"set overcook_precent 1.5", "must be from 0 to 1"},
        {"set res_cooking '[{\"type\": \"肉类\", \"id\": \"方面饼\"}]'", "no ingredient 方面饼 in category 肉类"},
        // One bad row refuses the whole object.
        {"set res_num '{\"木屑菌\": 7, \"空气\": 1}'", "unknown ingredient: 空气"},
        {"set res_num '{\"木屑菌\": -2}'", "must not be negative"},
        {"set res_num {木屑菌:7}", "wrap JSON in '...'"},
        {"set player_wearing '{\"body\": \"露营帽\"}'", "no outfit 露营帽 in slot body"},
        {"set player_wearing '{\"hat\": \"露营帽\"}'", "unknown slot: hat"},
        {"set pass_record '{\"best_score\": 9, \"style_record\": {\"外星\": {}}}'", "unknown strategy 外星"},
        {"set pass_record '{\"scp_got\": [\"茶壶\"]}'", "unknown collectible: 茶壶"},
        {"set desktop_prefer '{\"window_scale\": 3}'", "window_scale: must be 1, 1.5 or 2"},
        {"set desktop_prefer '{\"vsync\": true}'", "unknown option: vsync"},
        {"set pass_record '{\"style_record\": {\"御守赠礼\": {\"pass_end\": [\"回家\"]}}}'", "unknown ending: 回家"},
        {"set skill_list []", "skill_list can only be read"},
        {"set notification_pool 3", "can only be read"},
        {"call nothing", "unknown operation: nothing"},
        {"call get_scp", "usage: call get_scp SCP"},
        {"call get_scp 茶壶", "unknown collectible: 茶壶"},
        {"call emit_change_clothes body 露营帽", "no outfit 露营帽 in slot body"},
        {"call game_over 失败", "unknown ending: 失败"},
    };
    for (const auto& c : cases) {
        auto r = console.run(c.line);
        EXPECT_TRUE(r.error) << c.line;
        EXPECT_NE(r.text.find(c.says), std::string::npos) << c.line << " -> " << r.text;
    }
    // One comparison covers all the rows together. If it fails, it shows that some line changed
    // the state but not which one.
    EXPECT_EQ(dump_state(), before);
}

TEST_F(GlobalConsoleTest, CallRunsOperationsOfTheStateStore) {
    int renewed = 0;
    // The counter shows that an operation run from the console also tells its listeners, here
    // exactly once per gain. The cup raises cook_size from 3 to 4.
    auto conn = g().renew_scp.connect([&] { ++renewed; });
    EXPECT_FALSE(console.run("call get_scp 超大杯").error);
    EXPECT_EQ(g().cook_size, 4);
    EXPECT_EQ(renewed, 1);

    // Changing clothes takes a slot and an outfit, and must both store the outfit and emit the
    // signal once.
    int changed = 0;
    auto conn2 = g().change_clothes.connect([&] { ++changed; });
    EXPECT_FALSE(console.run("call emit_change_clothes head 散发").error);
    EXPECT_EQ(g().player_wearing["head"], "散发");
    EXPECT_EQ(changed, 1);

    // The strategy has to be set before init, which hands out its badge. The cook_size raised to 4
    // above drops back to 3, which shows that the run was really reset.
    g().style = "御守赠礼";
    EXPECT_FALSE(console.run("call init").error);
    EXPECT_EQ(g().scp_count("棠絮徽章"), 1);
    EXPECT_EQ(g().cook_size, 3);

    // Without a name, call lists the operations together with the arguments they take.
    auto listed = console.run("call");
    EXPECT_NE(listed.text.find("get_scp SCP"), std::string::npos) << listed.text;
    EXPECT_NE(listed.text.find("_on_accpet_button_pressed"), std::string::npos);
}

// With no game set, g() must not be used. The lines are otherwise valid, so the error can only
// come from the absent game.
TEST_F(GlobalConsoleTest, CommandsSaySoWhenNoGameRuns) {
    set_global(nullptr);
    for (const char* line : {"get day", "set day 2", "call init"}) {
        auto r = console.run(line);
        EXPECT_TRUE(r.error) << line;
        EXPECT_NE(r.text.find("no game is running"), std::string::npos) << r.text;
    }
    // The dump is then an empty object, not null, so callers can still look up keys in it.
    EXPECT_EQ(dump_state(), json::object());
}

}  // namespace
