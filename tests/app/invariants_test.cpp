/*
 * Checks that the invariant checker stays silent on a sound game and names the rule that was
 * broken. One test damages the global state in a different way per case; the other rewrites the
 * save file under a single checker. Both go through checked, which repeats the check and hands
 * back the first complaint.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "app/invariants.hpp"
#include "catalog/ingredients.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

struct InvariantsTest : test::GameFixture {
    // A folder of each test's own: ctest runs the cases side by side.
    test::UserFolder folder;
    std::string save;
    // The path is built here, before SetUp runs, so the tests can hand it to a checker at once.
    InvariantsTest() {
        folder.make("foxfire-invariants");
        save = (folder.root / "save.save").string();
    }
    void TearDown() override {
        // Removing a file that does not exist is no error, so tests that write no save pass
        // through here too.
        std::filesystem::remove(save);
        GameFixture::TearDown();
    }
    // The first break it reports within half a second of checks.
    std::optional<std::string> checked(Invariants& inv) {
        for (int i = 0; i < 30; ++i)
            if (auto bad = inv.check()) return bad;
        return std::nullopt;
    }
};

TEST_F(InvariantsTest, NamesEachBrokenRule) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::function<void(Global&)> brk;
        const char* says;
    } cases[] = {
        {"coins", [](Global& g) { g.money = -1; }, "coins are negative"},
        {"crystals", [](Global& g) { g.diamond = -3; }, "crystals are negative"},
        {"stock", [](Global& g) { g.res_num["甜莓果"] = -1; }, "stock of 甜莓果"},
        {"day", [](Global& g) { g.day = 11; }, "day 11"},
        {"pot",
         [](Global& g) {
             g.res_num["魔甘草"] = 1;
             g.res_cooking = {res_ref("魔甘草"), res_ref("魔甘草")};
         },
         "the pot holds 2 of 魔甘草 but the stock only 1"},
        {"a rate", [nan](Global& g) { g.scope_rate = nan; }, "not finite"},
        {"points", [](Global& g) { g.explore_score = std::numeric_limits<double>::infinity(); }, "not finite"},
        // Only the scan of the whole state reaches this one.
        {"a volume", [nan](Global& g) { g.settings_prefer["BGM"] = nan; }, "settings_prefer"},
    };
    // The cases share one test body, so each sets the game up and tears it down itself; otherwise
    // the negative coins of the first would still be there in the second.
    for (auto& c : cases) {
        SetUp();
        Invariants inv(save);
        // Silence before the break shows that the later complaint comes from the break and not
        // from the setup.
        EXPECT_EQ(checked(inv), std::nullopt) << "before breaking " << c.what;
        c.brk(global());
        auto bad = checked(inv);
        ASSERT_TRUE(bad) << c.what;
        // Only a part of the message is compared, so its wording around that part may change.
        EXPECT_NE(bad->find(c.says), std::string::npos) << c.what << ": " << *bad;
        TearDown();
    }
}

TEST_F(InvariantsTest, ReadsTheSaveFileAgainAfterEachWrite) {
    Invariants inv(save);
    EXPECT_EQ(checked(inv), std::nullopt) << "no save file yet";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next check.
    std::ofstream(save) << "{\"diamond\": 3}\n";
    EXPECT_EQ(checked(inv), std::nullopt);
    std::ofstream(save) << "{\"diamond\": 3}\n{\"money\": \n";
    auto bad = checked(inv);
    ASSERT_TRUE(bad);
    EXPECT_NE(bad->find("does not parse at line 2"), std::string::npos) << *bad;
    // Opening with trunc and writing nothing leaves a file of zero bytes. A missing file was
    // accepted above, an empty one is not.
    std::ofstream(save, std::ios::trunc);
    bad = checked(inv);
    ASSERT_TRUE(bad);
    EXPECT_NE(bad->find("empty"), std::string::npos) << *bad;
}

}  // namespace
}  // namespace ff
