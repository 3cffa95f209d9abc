// What the tag label, tag row, requirement row and star row compute from plain data.
#include <gtest/gtest.h>

#include "catalog/ingredients.hpp"
#include "catalog/tags.hpp"

namespace ff {
namespace {

TEST(Tags, RowOrderHighestFirstStable) {
    // "甘菜根" lists "甜味" before "素菜", both at 3: the map's order stands.
    EXPECT_EQ(sorted_by_level(find_ingredient("甘菜根")->tag), (TagList{{"甜味", 3}, {"素菜", 3}}));
    // Equal levels keep their input order: b stays before d at level 3, and a before c at level 1.
    // An unstable sort could swap them.
    EXPECT_EQ(sorted_by_level({{"a", 1}, {"b", 3}, {"c", 1}, {"d", 3}, {"e", 6}}),
              (TagList{{"e", 6}, {"b", 3}, {"d", 3}, {"a", 1}, {"c", 1}}));
}

TEST(Tags, LabelText) {
    struct Case {
        const char* key;
        int level;
        const char* type;
        const char* text;
    };
    // The type picks the form. A requirement reads "at least", a black list entry reads "more
    // than" but shrinks to the bare name at level 0, and a normal label draws one star per level.
    const Case cases[] = {
        {"谷物", 3, "requirement", "谷物 ≥ 3★"}, {"肉类", 0, "black_list", "肉类"},
        {"肉类", 2, "black_list", "肉类 ＞ 2★"}, {"素菜", 3, "normal", "素菜 ★★★"},
        {"■■", 6, "normal", "■■ ★★★★★★"},
    };
    for (const Case& c : cases) EXPECT_EQ(tag_label_text(c.key, c.level, c.type), c.text);
}

TEST(Tags, RequirementsMetAtAnyLevel) {
    RequireMatch m = match_requires({{"素菜", 1}}, {"素菜", "蛋"});
    EXPECT_EQ(m.met, (std::vector<std::string>{"素菜"}));
    EXPECT_EQ(m.missing, (std::vector<std::string>{"蛋"}));
    EXPECT_FALSE(m.all_met());
    // The share is met over required: one of two tags gives 0.5.
    EXPECT_DOUBLE_EQ(m.percent(), 0.5);

    // Missing ones go last whatever their place in the requirement.
    RequireMatch late = match_requires({{"蛋", 1}, {"油脂", 2}}, {"素菜", "蛋", "油脂"});
    EXPECT_EQ(late.met, (std::vector<std::string>{"蛋", "油脂"}));
    EXPECT_EQ(late.missing, (std::vector<std::string>{"素菜"}));

    // An empty requirement counts as met, yet its percent is 0 rather than 1, so percent cannot
    // stand in for all_met.
    RequireMatch none = match_requires({{"蛋", 1}}, {});
    EXPECT_TRUE(none.all_met());
    EXPECT_EQ(none.percent(), 0.0);
}

TEST(Tags, StarRowTint) {
    struct Case {
        int num;
        std::array<float, 5> green;  // -1 = hidden
    };
    // Past five, the levels wrap round and darken the stars again from the left. At 6 the first
    // star drops to 0.85; at 10 the whole row has; at 11 the first star drops a second time, to
    // 0.7.
    const Case cases[] = {
        {3, {1, 1, 1, -1, -1}},
        {5, {1, 1, 1, 1, 1}},
        {6, {0.85f, 1, 1, 1, 1}},
        {10, {0.85f, 0.85f, 0.85f, 0.85f, 0.85f}},
        {11, {0.7f, 0.85f, 0.85f, 0.85f, 0.85f}},
    };
    for (const Case& c : cases)
        for (int i = 1; i <= 5; ++i)
            EXPECT_FLOAT_EQ(star_green(c.num, i), c.green[static_cast<size_t>(i - 1)]) << c.num << " star " << i;
}

}  // namespace
}  // namespace ff
