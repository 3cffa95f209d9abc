#pragma once
// The practice entry: one battle of a chosen dish straight from the command line,
// for players who want to try a dish and for the end-to-end tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/practice_battle.hpp"

namespace ff {

struct PracticeOptions : PracticeSetup {
    bool bot = false;
    bool weak_bot = false;  // the bot plays as a weak player (see Bot)
    bool given = false;     // any practice flag was on the command line
    // Wave practice: one wave kind on one pot shape, every wave tick.
    std::string wave;       // the kind; with it --pot is the shape 1 to 3 and --battle is optional
    int wave_pot = 0;       // 0: the dish's own shape
    int wave_variant = -1;  // -1: the bag's shuffled order
    bool active() const { return !dish.empty(); }
};

// Applies one practice flag; returns an error or "". `flag` is one of practice_flag_names.
std::string set_practice_option(PracticeOptions& p, std::string_view flag, const std::string& value);
inline constexpr std::string_view practice_flag_names[] = {"--battle",  "--pot",        "--scp",
                                                           "--upgrade", "--cook-level", "--explore-difficulty"};
// Wave practice: its flags and the kinds it plays.
inline constexpr std::string_view wave_flag_names[] = {"--wave", "--variant"};
// The kinds --wave plays, and the dish it plays them in when --battle is not given.
inline constexpr std::string_view practice_wave_kinds[] = {"veg",   "veg2", "bullet", "bullet2", "ball",
                                                           "ball0", "line", "boss1",  "boss2",   "boss3"};
inline constexpr std::string_view wave_practice_dish = "家常小炒";

// Checks every key against the tables and fills the pot; returns an error or "".
std::string finish_practice(PracticeOptions& p);

// Sets up Global for the dish and starts the battle; after it, prints the result line
// and quits (headless) or goes back to the main menu.
void start_practice(const PracticeOptions& p, bool headless);

// "result: dish=... hp_max=... overcook_precent=... cooking_bonus=..."
std::string practice_result_line(double hp_max);

}  // namespace ff
