#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/practice_battle.hpp"
#include "catalog/dishes.hpp"

namespace {

// The pot a practice battle of the dish gets when none is given: the first, in table
// order, of the smallest pots that make it. The search passes over pots that cannot
// (white list, tags out of reach); these were found by trying every pot.
TEST(PracticePot, IsTheFirstPotThatMakesTheDish) {
    struct Case {
        const char* dish;
        std::vector<std::string> pot;
    } cases[] = {
        {"荒地沙拉", {"甜莓果", "甜莓果"}},
        {"四季团圆", {"地黄瓜", "地黄瓜", "带骨肉", "带骨肉"}},        // two tags at level 6
        {"两面夹芝士堡", {"土司薯", "果奶椰", "盐漠蛤", "带骨肉"}},    // a white list and three tags
        {"哈基蜜馕焙绿豆", {"魔甘草", "土司薯", "绿豆孢", "哈基蜜"}},  // two white-listed keys
        {"涌动之餐", {"甜莓果", "血钻枝"}},                            // a mystery ingredient's own dish
        {"没有这道菜", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dish);
        const auto pot = ff::first_pot_for(c.dish);
        EXPECT_EQ(pot, c.pot);
        if (pot.empty()) continue;
        const auto dishes = ff::get_dish_list(ff::pot_from_keys(pot));
        EXPECT_NE(std::find(dishes.begin(), dishes.end(), c.dish), dishes.end());
    }
}

}  // namespace
