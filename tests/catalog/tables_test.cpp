// The fixed tables: invariants that catch transcription faults, and spot rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalog/collectibles.hpp"
#include "catalog/dishes.hpp"
#include "catalog/ingredients.hpp"
#include "catalog/tags.hpp"

namespace ff {
namespace {

// Collecting keys into a set drops repeats, so comparing the set's size with the expected row
// count shows up a key used twice. It works for any row type with a key member that converts to
// std::string.
template <class T>
std::set<std::string> keys_of(const std::vector<T>& table) {
    std::set<std::string> keys;
    for (const auto& row : table) keys.insert(row.key);
    return keys;
}

// Row counts are checked first and distinct keys second, against the same numbers. Adding or
// removing a row means changing both figures for that table.
TEST(CatalogTables, CountsAndUniqueKeys) {
    EXPECT_EQ(ingredient_table().size(), 36u);
    EXPECT_EQ(tag_table().size(), 19u);
    EXPECT_EQ(dish_table().size(), 26u);
    EXPECT_EQ(kind_table().size(), 16u);
    EXPECT_EQ(collectible_table().size(), 69u);
    EXPECT_EQ(style_table().size(), 8u);
    // StrategiesAndSkill reads element 0 of this table, so it relies on this row being there.
    ASSERT_EQ(skill_table().size(), 1u);

    // With the row counts already pinned, an equal set size means no key repeats: 36 ingredient
    // rows with one key used twice would give a set of 35.
    EXPECT_EQ(keys_of(ingredient_table()).size(), 36u);
    EXPECT_EQ(keys_of(tag_table()).size(), 19u);
    EXPECT_EQ(keys_of(dish_table()).size(), 26u);
    EXPECT_EQ(keys_of(kind_table()).size(), 16u);
    EXPECT_EQ(keys_of(collectible_table()).size(), 69u);
    EXPECT_EQ(keys_of(style_table()).size(), 8u);
}

// One pass over the table checks order, icon frames, lookup, lock state and tags together. The
// checks on order and on known tags are ASSERTs, so the first fault of those kinds ends the test,
// while the others are reported and the walk goes on.
TEST(CatalogTables, IngredientsByCategoryWithValidIconsAndTags) {
    // Categories come in walking order, each as one run, with unique frames inside a 6x6 sheet.
    size_t cat = 0;
    // The category is part of the pair because frame numbers may recur between categories: frame 9
    // is used by both "■■■" in "素菜" and "火腿肠" in "肉类".
    std::set<std::pair<std::string, int>> frames;
    for (const Ingredient& i : ingredient_table()) {
        while (cat < res_types.size() && i.category != res_types[cat]) ++cat;
        // cat moves forward and is not reset between rows. A row whose category has already been
        // passed finds no match further on, runs cat up to res_types.size() and fails here.
        ASSERT_LT(cat, res_types.size()) << i.key << " is out of category order";
        EXPECT_TRUE(frames.insert({i.category, i.index}).second) << i.key;
        EXPECT_GE(i.index, 0);
        // Frames count from 0, so the last usable one is columns times rows minus 1, which is 35
        // on a 6x6 sheet.
        EXPECT_LT(i.index, icon_sheet_columns * icon_sheet_rows);
        EXPECT_FALSE(url_list(i.category).empty());
        // Addresses are compared, not contents: the lookup must return the table's own row. The
        // loop therefore has to take rows by reference, since a copy would have another address.
        EXPECT_EQ(find_ingredient(i.key), &i);
        // The flag and the text state the same fact twice and must agree: a row is locked exactly
        // when its unlock text is something other than unlock_free.
        EXPECT_EQ(i.locked, i.unlock_info != unlock_free) << i.key;

        EXPECT_FALSE(i.tag.empty()) << i.key;
        for (const auto& [tag, level] : i.tag) {
            ASSERT_NE(find_tag(tag), nullptr) << i.key << " uses unknown tag " << tag;
            // Mystery tags come at 6, only from the level-4 ingredients; the rest at 1..3.
            if (is_mystery_tag(tag)) {
                EXPECT_EQ(level, 6) << i.key;
                EXPECT_EQ(i.level, 4) << i.key;
            } else {
                EXPECT_TRUE(level >= 1 && level <= 3) << i.key << " " << tag;
            }
        }
    }
    // A lookup without a match gives null, both by key alone and by category plus key.
    EXPECT_EQ(find_ingredient("不存在"), nullptr);
    EXPECT_EQ(find_ingredient(ResRef{"肉类", "卷心菜"}), nullptr);
    // res_ref finds the category from the key alone, and equality of two refs covers both parts,
    // so the same key under another category is a different ref.
    EXPECT_EQ(res_ref("渊拟种"), (ResRef{"其他", "渊拟种"}));
    EXPECT_NE(res_ref("渊拟种"), (ResRef{"素菜", "渊拟种"}));
}

TEST(CatalogTables, IngredientSpotRows) {
    struct Row {
        const char* key;
        const char* category;
        int index, level, hunger, health, san;
        TagList tag;
        bool locked;
        std::string_view unlock_info;
    };
    // The rows cover the three categories, free and locked ingredients, and levels from -1 to 4.
    // Level -1 is a real value with its own colour in level_color, not a marker for a missing
    // level.
    const Row rows[] = {
        {"甘菜根", "素菜", 11, 2, 4, 2, 6, {{"甜味", 3}, {"素菜", 3}}, false, unlock_free},
        {"■■■", "素菜", 9, 4, 0, 20, 15, {{"■■", 6}}, false, unlock_free},
        {"土司薯", "素菜", 4, 1, 6, 1, 1, {{"素菜", 2}, {"谷物", 2}}, true, unlock_clue_board},
        {"鲜鳞肉", "肉类", 6, 3, 4, 8, 8, {{"肉类", 3}, {"鳞肉", 2}, {"水产", 2}, {"鲜味", 1}}, true, unlock_ending},
        {"火腿肠", "肉类", 9, -1, 1, 1, 0, {{"肉类", 1}}, false, unlock_free},
        {"晶砾虫", "肉类", 7, 1, 4, 3, 2, {{"肉类", 1}, {"明胶", 1}, {"油脂", 1}, {"蛋", 2}}, true, unlock_clue_board},
        {"方面饼", "其他", 8, -1, 1, 0, 1, {{"谷物", 1}}, false, unlock_free},
        {"渊拟种", "其他", 10, 4, 10, 10, 15, {{"泡影", 6}}, false, unlock_free},
    };
    for (const Row& r : rows) {
        // The comparisons below don't name the ingredient themselves, so the trace puts its key
        // into any failure message.
        SCOPED_TRACE(r.key);
        const Ingredient* i = find_ingredient(r.key);
        // This has to be an ASSERT, because the lines below dereference the pointer.
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->category, r.category);
        EXPECT_EQ(i->index, r.index);
        EXPECT_EQ(i->level, r.level);
        EXPECT_EQ(std::tie(i->hunger, i->health, i->san), std::tie(r.hunger, r.health, r.san));
        EXPECT_EQ(i->tag, r.tag);
        EXPECT_EQ(i->locked, r.locked);
        EXPECT_EQ(i->unlock_info, r.unlock_info);
    }
    // The level-4 members are exactly the three mystery ingredients.
    std::set<std::string> top;
    for (const Ingredient& i : ingredient_table())
        if (i.level == 4) top.insert(i.key);
    EXPECT_EQ(top, (std::set<std::string>{"■■■", "血钻枝", "渊拟种"}));
}

// The two colour functions start at different levels: level_color runs from -1 to 4,
// scp_level_color from 0 upwards.
TEST(CatalogTables, LevelColours) {
    EXPECT_EQ(level_color(-1), eng::Color::hex(0x999999FF));
    EXPECT_EQ(level_color(0), eng::Color::hex(0xB1CC7AFF));
    EXPECT_EQ(level_color(4), eng::Color::hex(0xE68A8AFF));
    EXPECT_EQ(scp_level_color(0), eng::Color::hex(0xA8E68AFF));
    EXPECT_EQ(scp_level_color(3), eng::Color::hex(0xF2C291FF));
    // Out-of-range levels from a bad file clamp rather than read past the table.
    EXPECT_EQ(level_color(9), level_color(4));
    // The lower end clamps as well, and here it is 0, so -3 gives the colour of level 0.
    EXPECT_EQ(scp_level_color(-3), scp_level_color(0));
}

TEST(CatalogTables, TagVocabulary) {
    // Counting the ordinary tags also fixes the number of mystery ones: 16 of the 19 rows leaves
    // 3.
    int ordinary = 0;
    for (const Tag& t : tag_table()) {
        SCOPED_TRACE(t.key);
        EXPECT_TRUE(t.hue >= 0 && t.hue <= 359);
        ASSERT_FALSE(t.info.empty());
        if (is_mystery_tag(t.key)) {
            EXPECT_NE(t.info.find("\n\n"), std::string::npos);  // several effects, blank-line apart
        } else {
            ++ordinary;
            // Both searches run from the end of the text. They give the same position when the
            // last line break is the one before "每级使"; a further line after it would move the
            // second result and fail the check.
            EXPECT_EQ(t.info.rfind("\n每级使"), t.info.rfind('\n'));  // last line gives the per-level amount
        }
    }
    EXPECT_EQ(ordinary, 16);
    // The first and last keys pin the ends of the table, so a reordering that moves either one is
    // noticed.
    EXPECT_EQ(tag_table().front().key, "素菜");
    EXPECT_EQ(tag_table().back().key, "文韵");
    EXPECT_EQ(find_tag("翎貘肉")->hue, 300);
    EXPECT_EQ(find_tag("■■")->hue, 280);
}

TEST(CatalogTables, DishRulesReferToKnownNames) {
    // find_kind only tells that a name is in the kind table. These names are checked separately,
    // so a dish that lists one fails whether or not the table knows it.
    const std::set<std::string> absent_kinds{"ball2", "delta", "delta2", "line2", "boss"};
    // Frames are unique within a dish type, so two types may use the same index.
    std::set<std::pair<std::string, int>> frames;
    for (const Dish& d : dish_table()) {
        SCOPED_TRACE(d.key);
        EXPECT_TRUE(d.level >= 1 && d.level <= 3);
        EXPECT_FALSE(dish_img_url(d.type).empty());
        EXPECT_TRUE(frames.insert({d.type, d.index}).second);
        EXPECT_FALSE(d.info.empty());
        // The fixed table holds the starting state: not unlocked, cooked zero times and with an
        // empty black list.
        EXPECT_FALSE(d.unlock);
        EXPECT_EQ(d.cook_times, 0);
        EXPECT_TRUE(d.black_list.empty());
        ASSERT_FALSE(d.atk.empty());
        for (const auto& k : d.atk) {
            EXPECT_NE(find_kind(k), nullptr) << k;
            EXPECT_EQ(absent_kinds.count(k), 0u) << k;
        }
        for (const auto& [tag, v] : d.tag_min) EXPECT_NE(find_tag(tag), nullptr) << tag;
        for (const auto& [tag, v] : d.tag_max) EXPECT_NE(find_tag(tag), nullptr) << tag;
        // The white list names ingredients, while the two lists above name tags, so its keys go
        // through a different lookup.
        for (const auto& [key, v] : d.white_list) EXPECT_NE(find_ingredient(key), nullptr) << key;
    }
    // Wave kinds first, then the four bonus kinds, in badge frame order.
    for (size_t i = 0; i < kind_table().size(); ++i) {
        // A kind's frame equals its row position, so moving a row without renumbering it fails
        // here.
        EXPECT_EQ(kind_table()[i].frame, static_cast<int>(i));
        // Rows 0 to 11 are wave kinds, which leaves rows 12 to 15 of the 16 for the bonus kinds.
        EXPECT_EQ(kind_table()[i].wave, i < 12) << kind_table()[i].key;
    }
}

TEST(CatalogTables, DishSpotRows) {
    const Dish* sushi = find_dish("汀国手握寿司");
    ASSERT_NE(sushi, nullptr);
    EXPECT_EQ(sushi->type, "碟");
    EXPECT_EQ(sushi->level, 3);
    EXPECT_EQ(sushi->atk, (std::vector<std::string>{"line", "bullet2", "expensive"}));
    EXPECT_EQ(sushi->tag_min, (TagList{{"鳞肉", 1}}));
    // A maximum of 0 is stored as an entry of its own and differs from having no entry for that
    // tag.
    EXPECT_EQ(sushi->tag_max, (TagList{{"辣味", 0}}));
    EXPECT_EQ(sushi->white_list, (CountList{{"巳农米", 1}, {"江昆布", 1}}));

    const Dish* jelly = find_dish("深海果冻");
    ASSERT_NE(jelly, nullptr);
    EXPECT_EQ(jelly->tag_max, (TagList{{"肉类", 1}, {"辣味", 0}}));

    const Dish* mush = find_dish("金汤鲜菌");
    ASSERT_NE(mush, nullptr);
    EXPECT_EQ(mush->tag_min, (TagList{{"菌类", 4}, {"香料", 2}}));
    EXPECT_EQ(mush->tag_max, (TagList{{"肉类", 0}, {"素菜", 0}}));

    // Recipe book numbers and cookware frames.
    EXPECT_EQ(recipe_number(*find_dish("荒地沙拉")), 100);
    EXPECT_EQ(recipe_number(*find_dish("涌动之餐")), 207);
    EXPECT_EQ(recipe_number(*find_dish("大群之殇")), 308);
    // Frames 0, 4 and 8 are the diagonal of a 3 by 3 grid counted from 0, with level and cookware
    // type each moving one step per line.
    EXPECT_EQ(cookware_frame(1, "碗"), 0);
    EXPECT_EQ(cookware_frame(2, "碟"), 4);
    EXPECT_EQ(cookware_frame(3, "盘"), 8);

    EXPECT_EQ(find_kind("full")->info, "[大份]\n烹饪结束时，若烧糊度小于50%，第二天额外选择一次藏品");
}

TEST(CatalogTables, CollectiblesAndRoutes) {
    std::set<int> ids;
    for (const Collectible& c : collectible_table()) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(ids.insert(c.id).second);
        // The ranges hold 61 and 8 ids, together the 69 rows that CountsAndUniqueKeys expects. As
        // ids are also unique, the table uses each id in both ranges exactly once.
        EXPECT_TRUE((c.id >= 0 && c.id <= 60) || (c.id >= 96 && c.id <= 103));
        EXPECT_LT(c.id, scp_sheet_columns * scp_sheet_rows);
        EXPECT_EQ(c.level == 4, c.id >= 96);  // badges, and only badges, sit in the last rows
        EXPECT_EQ(c.locked, c.unlock_info != unlock_free);
        EXPECT_EQ(c.num, 0);
        EXPECT_FALSE(c.info.empty());
    }
    struct Row {
        const char* key;
        int id, level;
        std::string_view unlock_info;
    };
    const Row rows[] = {
        {"珀可徽章", 96, 4, unlock_free},
        {"洛维塔徽章", 98, 4, unlock_strategy},
        {"狐萝卜", 0, 2, unlock_free},
        {"热水壶", 5, 0, unlock_free},
        {"烹饪技巧概要Ⅲ", 8, 3, unlock_ending},
        {"7209™小团扇", 16, 1, unlock_free},
        {"荒地调度券", 49, 2, unlock_clue_board},
        {"外置大脑", 60, 3, unlock_clue_board},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        const Collectible* c = find_collectible(r.key);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->id, r.id);
        EXPECT_EQ(c->level, r.level);
        EXPECT_EQ(c->unlock_info, r.unlock_info);
    }
    // A mutable copy is what the state store will hold and count from.
    std::vector<Collectible> mine = collectible_table();
    // This overload searches the given vector and returns a pointer into it, so the write changes
    // the copy. The pointer lasts only until the vector reallocates.
    find_collectible(mine, "热水壶")->num = 3;
    EXPECT_EQ(scp_num(mine, "热水壶"), 3);
    // An unknown key counts as 0, so a caller need not check that the collectible exists before
    // asking for its number.
    EXPECT_EQ(scp_num(mine, "不存在"), 0);
    // Counting in the copy leaves the fixed table at 0.
    EXPECT_EQ(scp_num(collectible_table(), "热水壶"), 0);
}

TEST(CatalogTables, StrategiesAndSkill) {
    for (const Strategy& s : style_table()) {
        SCOPED_TRACE(s.key);
        // A strategy names its badge by key. The badge must exist and have level 4, the level that
        // CollectiblesAndRoutes reserves for ids from 96 up.
        const Collectible* badge = find_collectible(s.badge);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->level, 4);
        for (const auto& r : s.res) EXPECT_NE(find_ingredient(r), nullptr) << r;
    }
    EXPECT_EQ(style_table().front().key, "最爱蘑菇");
    const Strategy* gift = find_style("御守赠礼");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->badge, "棠絮徽章");
    // An ingredient may be listed more than once in res, and the repeats count, so the list must
    // not be reduced to distinct names.
    EXPECT_EQ(std::count(gift->res.begin(), gift->res.end(), "木屑菌"), 2);
    EXPECT_EQ(find_style(" "), nullptr);

    const Skill& s = skill_table()[0];
    EXPECT_EQ(s.name, "家乡的舞乐");
    // Exact comparison of these floating-point values is sound, because 5.0 and 0.0 have exact
    // binary forms.
    EXPECT_EQ(s.sp, 5.0);
    EXPECT_EQ(s.max_charge, 3);
    EXPECT_EQ(s.init_sp, 0.0);
}

}  // namespace
}  // namespace ff
