// From a pot of ingredients to tags, candidate dishes, the kept choice and the shown values.
#include <gtest/gtest.h>

#include "catalog/dishes.hpp"

namespace ff {
namespace {

using Keys = std::vector<std::string>;

TEST(DishResolution, PotTagsSumInFirstSeenOrderCappedAtSix) {
    PotSum s = sum_pot(pot_from_keys({"盐漠蛤", "卷心菜"}));
    EXPECT_EQ(s.tags, (TagList{{"肉类", 1}, {"水产", 1}, {"素菜", 2}}));
    EXPECT_EQ(std::tie(s.hunger, s.health, s.san), std::make_tuple(4, 2, 2));

    EXPECT_EQ(sum_pot(pot_from_keys({"卷心菜", "卷心菜", "卷心菜"})).tags, (TagList{{"素菜", 6}}));
    EXPECT_EQ(sum_pot(pot_from_keys({"卷心菜", "卷心菜", "卷心菜", "卷心菜"})).tags, (TagList{{"素菜", 6}}));
    EXPECT_EQ(sum_pot(pot_from_keys({"■■■"})).tags, (TagList{{"■■", 6}}));

    // The cap: a sum above 5 becomes 6, otherwise it just adds.
    TagList t{{"甜味", 2}};
    add_tag(t, "甜味", 3);
    EXPECT_EQ(tag_level(t, "甜味"), 5);
    add_tag(t, "甜味", 1);
    EXPECT_EQ(tag_level(t, "甜味"), 6);

    // A reference that names no ingredient (a stale save, a removed pack) adds nothing.
    PotSum bad = sum_pot({{"素菜", "不存在"}, {"肉类", "卷心菜"}, {"素菜", "卷心菜"}});
    EXPECT_EQ(bad.tags, (TagList{{"素菜", 2}}));
    EXPECT_EQ(bad.hunger, 2);
}

TEST(DishResolution, CandidatesInOrder) {
    struct Case {
        Keys pot;
        Keys dishes;
    };
    const Case cases[] = {
        // Fewer than two references never make a dish, not even a mystery one.
        {{}, {}},
        {{"■■■"}, {}},
        // Mystery ingredients force their dish, in a fixed precedence.
        {{"■■■", "卷心菜"}, {"■米■■粥"}},
        {{"■■■", "渊拟种"}, {"■米■■粥"}},
        {{"渊拟种", "血钻枝"}, {"大群之殇"}},
        {{"血钻枝", "卷心菜"}, {"涌动之餐"}},
        // Tag thresholds; higher levels first.
        {{"卷心菜", "卷心菜"}, {"荒地沙拉"}},
        {{"卷心菜", "卷心菜", "卷心菜"}, {"蔬菜浓汤", "荒地沙拉"}},
        {{"盐漠蛤", "卷心菜"}, {"营养海鲜糊", "家常小炒"}},
        // tag_max: "深海果冻" takes "肉类" 1 but not 2.
        {{"鲜鳞籽", "盐漠蛤"}, {"深海果冻", "荒地肉串"}},
        {{"鲜鳞籽", "盐漠蛤", "盐漠蛤"}, {"荒地肉串"}},
        // tag_max 0: any "辣味" rules out "椰果奶笼包".
        {{"果奶椰", "卷心菜"}, {"椰果奶笼包", "荒地沙拉"}},
        {{"果奶椰", "卷心菜", "萝卜椒"}, {"蔬菜浓汤", "荒地沙拉"}},
        // Equal levels keep table order; white_list needs the ingredient itself.
        {{"方面饼", "火腿肠"}, {"博识泡面", "荒地肉串"}},
        {{"哈基蜜", "绿豆孢", "方面饼", "魔甘草"}, {"哈基蜜馕焙绿豆", "荒地沙拉"}},
        {{"巳农米", "江昆布", "生鳞片"}, {"汀国手握寿司", "家常小炒"}},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const auto& k : c.pot) name += k + " ";
        SCOPED_TRACE(name);
        EXPECT_EQ(get_dish_list(pot_from_keys(c.pot)), c.dishes);
    }
}

TEST(DishResolution, KeptChoiceAndArrows) {
    const Keys one{"荒地沙拉"}, both{"蔬菜浓汤", "荒地沙拉"};
    // A newly possible dish at least as hard takes over at once.
    EXPECT_EQ(choose_dish(one, both, "荒地沙拉"), "蔬菜浓汤");
    // An easier newcomer does not displace the chosen dish.
    EXPECT_EQ(choose_dish({"蔬菜浓汤"}, both, "蔬菜浓汤"), "蔬菜浓汤");
    // The chosen dish stays while possible; otherwise the first candidate.
    EXPECT_EQ(choose_dish(both, one, "荒地沙拉"), "荒地沙拉");
    EXPECT_EQ(choose_dish(both, one, "蔬菜浓汤"), "荒地沙拉");
    EXPECT_EQ(choose_dish({}, both, ""), "蔬菜浓汤");
    EXPECT_EQ(choose_dish(both, {}, "蔬菜浓汤"), "");

    EXPECT_FALSE(previous_arrow_visible(both, "蔬菜浓汤"));
    EXPECT_TRUE(next_arrow_visible(both, "蔬菜浓汤"));
    auto next = next_dish(both, "蔬菜浓汤");
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, "荒地沙拉");
    EXPECT_FALSE(next_arrow_visible(both, *next));
    EXPECT_TRUE(previous_arrow_visible(both, *next));
    EXPECT_EQ(previous_dish(both, *next), "蔬菜浓汤");
    // A dish no longer among the candidates moves nowhere.
    EXPECT_FALSE(previous_dish(one, "蔬菜浓汤"));
    EXPECT_FALSE(next_dish(one, "蔬菜浓汤"));
}

std::vector<Collectible> holding(std::initializer_list<std::pair<const char*, int>> held) {
    std::vector<Collectible> list = collectible_table();
    for (const auto& [key, n] : held) find_collectible(list, key)->num = n;
    return list;
}

TEST(DishResolution, BaseScoreCapAndTexts) {
    const Dish& salad = *find_dish("荒地沙拉");
    const auto none = holding({});
    const auto pot = pot_from_keys({"卷心菜", "卷心菜"});

    DishValues at_cap = dish_values(salad, PotSum{30, 20, 10, {}}, pot, none);
    EXPECT_EQ(at_cap.base_score, 50);
    EXPECT_TRUE(at_cap.capped);
    EXPECT_EQ(at_cap.score_text, "基础分MAX 50");
    EXPECT_EQ(at_cap.score_color, eng::Color::hex(0xD96C57FF));
    EXPECT_EQ(at_cap.values_text, "份量 30   营养 20   味道 10");
    EXPECT_EQ(at_cap.caption, "难度\n弹幕");

    DishValues over = dish_values(*find_dish("蔬菜浓汤"), PotSum{90, 90, 90, {}}, pot, none);
    EXPECT_EQ(over.base_score, 100);
    EXPECT_EQ(over.score_text, "基础分MAX 100");

    DishValues below = dish_values(salad, PotSum{30, 19, 0, {}}, pot, none);
    EXPECT_EQ(below.base_score, 49);
    EXPECT_FALSE(below.capped);
    EXPECT_EQ(below.score_text, "基础分 49");
    EXPECT_EQ(below.score_color, eng::Color::hex(0x8E997BFF));

    // "■■■" in the pot hides every number and leaves the score uncapped.
    auto mystery_pot = pot_from_keys({"■■■", "卷心菜"});
    DishValues m = dish_values(*find_dish("■米■■粥"), PotSum{100, 100, 100, {}}, mystery_pot, none);
    EXPECT_TRUE(m.garbled);
    EXPECT_EQ(m.base_score, 300);
    EXPECT_EQ(m.caption, "■p■\nL9■");
    EXPECT_EQ(m.score_text, "s■■r■");
    EXPECT_EQ(m.values_text, "份量 ■■   营养 ■■   味道 ■■");
}

TEST(DishResolution, CollectibleBonuses) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> held;
        const char* dish;
        TagList tags;
        int hunger, health, san;  // bonuses
    };
    const Case cases[] = {
        {"珀可 equal levels", {{"珀可的笔记", 1}}, "家常小炒", {{"素菜", 2}, {"肉类", 2}}, 0, 0, 10},
        {"珀可 no meat", {{"珀可的笔记", 1}}, "荒地沙拉", {{"素菜", 2}}, 0, 0, 0},
        {"珀可 unequal", {{"珀可的笔记", 1}}, "家常小炒", {{"素菜", 3}, {"肉类", 2}}, 0, 0, 0},
        {"notes by level", {{"蘅芷的笔记", 1}, {"霁川的笔记", 1}}, "家常小炒", {{"素菜", 3}, {"肉类", 2}}, 2, 3, 0},
        {"kettles on level 1", {{"博士徽章", 1}, {"热水壶", 3}}, "荒地沙拉", {{"素菜", 2}}, 0, 3, 3},
        {"kettles skip level 2", {{"博士徽章", 1}, {"热水壶", 3}}, "蔬菜浓汤", {{"素菜", 5}}, 0, 0, 0},
        {"kettles need the badge", {{"热水壶", 3}}, "荒地沙拉", {{"素菜", 2}}, 0, 0, 0},
        {"not held", {}, "家常小炒", {{"素菜", 2}, {"肉类", 2}}, 0, 0, 0},
    };
    const auto pot = pot_from_keys({"卷心菜", "盐漠蛤"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Collectible> list = collectible_table();
        for (const auto& [key, n] : c.held) find_collectible(list, key)->num = n;
        DishValues v = dish_values(*find_dish(c.dish), PotSum{1, 1, 1, c.tags}, pot, list);
        EXPECT_EQ(std::tie(v.hunger_bonus, v.health_bonus, v.san_bonus), std::tie(c.hunger, c.health, c.san));
        EXPECT_EQ(v.base_score, 3 + c.hunger + c.health + c.san);
    }
}

TEST(DishResolution, KindsShowOnlyOnceCookedOrUnlocked) {
    Dish d = *find_dish("荒地沙拉");
    EXPECT_FALSE(kinds_shown(d));
    d.cook_times = 1;
    EXPECT_TRUE(kinds_shown(d));
    d.cook_times = 0;
    d.unlock = true;
    EXPECT_TRUE(kinds_shown(d));
}

}  // namespace
}  // namespace ff
