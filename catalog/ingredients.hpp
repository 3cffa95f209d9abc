#pragma once
// The ingredient catalogue: 36 ingredients in three categories, their values and tags.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/tags.hpp"
#include "engine/core/math.hpp"

namespace ff {

// Categories, always walked in this order.
inline constexpr std::array<std::string_view, 3> res_types{"素菜", "肉类", "其他"};

// Where an ingredient sits: category and key, compared field by field.
struct ResRef {
    std::string type;
    std::string id;
    bool operator==(const ResRef&) const = default;
};

struct Ingredient {
    std::string key;
    std::string category;
    int index = 0;        // frame in the category's icon sheet
    int level = 0;        // -1..4
    int hunger = 0;       // portion
    int health = 0;       // nutrition
    int san = 0;          // taste
    TagList tag;          // in table order
    bool locked = false;  // locked ones never drop as loot nor stock the shop
    std::string unlock_info;
};

inline constexpr std::string_view unlock_free = "无需解锁";
inline constexpr std::string_view unlock_clue_board = "从线索板解锁";
inline constexpr std::string_view unlock_ending = "达成任意结局后解锁";

// All 36, category by category in res_types order, then table order.
const std::vector<Ingredient>& ingredient_table();
const Ingredient* find_ingredient(std::string_view key);
const Ingredient* find_ingredient(const ResRef& ref);  // nullptr unless the category matches too

// A reference for a key, with the category looked up; an unknown key gives an empty type.
ResRef res_ref(std::string_view key);

// Rarity colour of ingredient buttons, stock items and shop slots; levels outside -1..4 are clamped.
eng::Color level_color(int level);
inline constexpr std::array<uint32_t, 6> level_color_list{0x999999FF, 0xB1CC7AFF, 0x8AA8E6FF,
                                                          0xC78AE6FF, 0xF2C291FF, 0xE68A8AFF};  // levels -1..4

// Icon sheet of a category (6 x 6 frames, row by row); "" for an unknown category.
std::string_view url_list(std::string_view category);
inline constexpr int icon_sheet_columns = 6;
inline constexpr int icon_sheet_rows = 6;

}  // namespace ff
