#pragma once
// A battle outside the camp: one dish with a pot, collectibles and learning-tree nodes
// chosen, over whatever screen is up. The command line's practice and the recipe book's
// both start theirs here.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Node;
}

namespace ff {

class Battle;

struct PracticeSetup {
    std::string dish;
    std::vector<std::string> pot;  // ingredient keys; filled in from the dish when not given
    std::vector<std::string> scp;  // collectibles held, a repeated key stacks
    std::vector<std::string> upgrade;
    int cook_level = 1;
    int explore_difficulty = -1;  // -1 keeps the profile's
};

// The first pot, smallest first and in ingredient table order, whose dishes include `dish`.
std::vector<std::string> first_pot_for(std::string_view dish);

// Global as the camp leaves it when cooking starts: the dish, its pot, values and tags,
// the collectibles, learning-tree nodes and cookware of the setup.
void prepare_practice(const PracticeSetup& p);
// Makes the battle screen over the current screen (with the bot when asked, a weak one
// with weak_bot) and starts it; before_start may set the battle's developer settings first.
// It goes beside the screens, or under `parent` when one is given.
Battle* make_practice_battle(bool bot, const std::function<void(Battle&)>& before_start = {}, bool weak_bot = false,
                             eng::Node* parent = nullptr);

}  // namespace ff
