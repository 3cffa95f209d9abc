#pragma once
// The practice entry: one battle of a chosen dish straight from the command line,
// for players who want to try a dish and for the end-to-end tests.
#include <string>
#include <string_view>
#include <vector>

namespace ff {

struct PracticeOptions {
    std::string dish;
    std::vector<std::string> pot;  // ingredient keys; filled in from the dish when not given
    std::vector<std::string> scp;  // collectibles held, a repeated key stacks
    std::vector<std::string> upgrade;
    int cook_level = 1;
    int explore_difficulty = -1;  // -1 keeps the profile's
    bool bot = false;
    bool given = false;  // any practice flag was on the command line
    bool active() const { return !dish.empty(); }
};

// Applies one practice flag; returns an error or "". `flag` is one of practice_flag_names.
std::string set_practice_option(PracticeOptions& p, std::string_view flag, const std::string& value);
inline constexpr std::string_view practice_flag_names[] = {"--battle", "--pot", "--scp", "--upgrade",
                                                            "--cook-level", "--explore-difficulty"};
// Checks every key against the tables and fills the pot; returns an error or "".
std::string finish_practice(PracticeOptions& p);

// The first pot, smallest first and in ingredient table order, whose dishes include `dish`.
std::vector<std::string> first_pot_for(std::string_view dish);

class Battle;

// Global as the camp leaves it when cooking starts: the dish, its pot, values and tags,
// the collectibles, learning-tree nodes and cookware of the options.
void prepare_practice(const PracticeOptions& p);
// Makes the battle screen over the current screen (with the bot when asked) and starts it.
Battle* make_practice_battle(bool bot);

// Sets up Global for the dish and starts the battle; after it, prints the result line
// and quits (headless) or goes back to the main menu.
void start_practice(const PracticeOptions& p, bool headless);

// "result: dish=... hp_max=... overcook_precent=... cooking_bonus=..."
std::string practice_result_line(double hp_max);

}  // namespace ff
