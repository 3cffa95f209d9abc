/*
 * Checks the text the simulator makes of hand-built outcomes, without playing a game, and how it
 * derives the seed of each expedition from the one it is given.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/simulator.hpp"

namespace ff {
namespace {

SimulationOutcome outcome(uint64_t seed, const std::string& ending, int score, std::vector<CookedDish> dishes,
                          const std::string& failure = "") {
    // Days are 3 for an expedition that broke off and 10 otherwise, and crystals are a tenth of
    // the score; a non-empty failure makes the outcome count as failed.
    SimulationOutcome o;
    o.job = {0, seed, {"烹饪好手", 1}};
    o.result = {"烹饪好手", 1, ending, ending == "外勤中断" ? 3 : 10, score, score / 10, std::move(dishes)};
    o.failure = failure;
    return o;
}

TEST(SimulatorReport, ATableRowAveragesTheExpeditionsThatRanAndCountsTheFailedApart) {
    const std::vector<SimulationOutcome> outcomes = {
        outcome(1, "圆满收队", 1000, {{"家常小炒", 1, 0.1, false}, {"大群之殇", 3, 0.7, true}}),
        outcome(2, "外勤中断", 400, {{"家常小炒", 1, 0.3, false}, {"四季团圆", 3, 0.1, false}}),
        outcome(3, "", 0, {{"家常小炒", 1, 1.0, false}}, "coins are negative: -1"),
    };
    // The failed outcome carries a level 1 dish burnt to 100 %, so the 20 % for level 1, (0.1 +
    // 0.3) / 2, also proves that its dishes stay out of the averages.
    const std::string t = Simulator::table(outcomes);
    // Two ran, one failed; endings 50 % and 50 %; days (10 + 3) / 2; score 700; crystals 70;
    // level 1 burns 20 %, level 3 40 %; one boss dish, over 60 %.
    EXPECT_NE(t.find("烹饪好手 难度1 | 2 (+1 failed) | 50% 50% 0% | 6.5 | 700 | 70.0 | 20% - 40% | 0/1 | 家常小炒×2"),
              std::string::npos)
        << t;

    EXPECT_EQ(Simulator::line(outcomes[0]),
              "expedition seed=1 style=烹饪好手 difficulty=1 ending=圆满收队 days=10 score=1000 crystals=100");
    EXPECT_EQ(Simulator::line(outcomes[2]),
              "expedition seed=3 style=烹饪好手 difficulty=1 failed: coins are negative: -1");
    // Dishes and their burns are two lists joined by semicolons in the same order.
    const std::string csv = Simulator::csv(outcomes);
    EXPECT_NE(csv.find("1,烹饪好手,1,圆满收队,10,1000,100,家常小炒;大群之殇,0.100;0.700,\"\"\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",\"coins are negative: -1\"\n"), std::string::npos) << csv;
}

TEST(SimulatorReport, TheFirstExpeditionPlaysTheSeedGivenAndTheOthersSeedsOfTheirOwn) {
    EXPECT_EQ(Simulator::expedition_seed(42, 0), 42u);
    std::set<uint64_t> seeds;
    // The set drops duplicates, so a size of 1000 means no two expeditions share a seed.
    for (uint64_t k = 0; k < 1000; ++k) seeds.insert(Simulator::expedition_seed(42, k));
    EXPECT_EQ(seeds.size(), 1000u);
    EXPECT_NE(Simulator::expedition_seed(42, 1), Simulator::expedition_seed(43, 1));
}

}  // namespace
}  // namespace ff
