#pragma once
// The dish table, the kinds a dish's battle uses, and the rule that turns a pot into dishes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/collectibles.hpp"
#include "catalog/ingredients.hpp"
#include "catalog/tags.hpp"
#include "engine/core/math.hpp"

namespace ff {

// Ingredient key -> count of pot references.
using CountList = std::vector<std::pair<std::string, int>>;

struct Dish {
    std::string key;
    std::string type;              // "碗", "碟" or "盘": pot shape, picture sheet and cookware frame
    int index = 0;                 // frame in the type's picture sheet
    int level = 1;                 // 1..3, the dish's difficulty
    std::vector<std::string> atk;  // wave kinds mixed with bonus kinds, in order
    // Empty unless named ({}), so a row names only the lists it uses.
    TagList tag_min{};       // present at this level or more
    TagList tag_max{};       // when present, at most this level (0: must be absent)
    CountList white_list{};  // at least this many references with the key
    CountList black_list{};  // at most this many references with the key
    std::string info;        // recipe book flavour line
    // Persistent records; the state store owns mutable copies.
    bool unlock = false;
    int cook_times = 0;
    int perfect_times = 0;
};

struct DishKind {
    std::string key;
    int frame = 0;  // badge sheet frame
    std::string info;
    bool wave = true;  // false for the four bonus kinds, which the battle skips
};

inline constexpr std::array<std::string_view, 3> dish_types{"碗", "碟", "盘"};

const std::vector<Dish>& dish_table();
const Dish* find_dish(std::string_view key);
const std::vector<DishKind>& kind_table();
const DishKind* find_kind(std::string_view key);

// Picture sheet of a dish type (the panel's img_url); "" for an unknown type.
std::string_view dish_img_url(std::string_view type);
// Badge sheet of the kinds.
inline constexpr std::string_view kind_sheet_url = "art/badges/kinds.svg";
// Recipe book number: 100 + index for bowls, 200 for plates, 300 for grill platters.
int recipe_number(const Dish& d);
// Cookware frame: three cookware levels by three types.
int cookware_frame(int cook_level, std::string_view type);

// What a pot adds up to. Unknown references are skipped.
struct PotSum {
    int hunger = 0, health = 0, san = 0;
    TagList tags;  // capped at 6, in order of first appearance
};
PotSum sum_pot(const std::vector<ResRef>& pot);
std::vector<ResRef> pot_from_keys(const std::vector<std::string>& keys);

// Candidate dishes of a pot with its summed tags, highest level first, equal levels in table order.
std::vector<std::string> get_dish_list(const std::vector<ResRef>& pot, const TagList& tags);
std::vector<std::string> get_dish_list(const std::vector<ResRef>& pot);

// Which candidate the panel keeps after the pot changed: a newly possible dish at least as
// hard as the chosen one takes over; else the chosen one stays while possible; else the first.
// "" when there are no candidates.
std::string choose_dish(const std::vector<std::string>& previous, const std::vector<std::string>& candidates,
                        std::string_view cur_dish);
// The arrows: the candidate before / after `cur_dish`, if any.
std::optional<std::string> previous_dish(const std::vector<std::string>& candidates, std::string_view cur_dish);
std::optional<std::string> next_dish(const std::vector<std::string>& candidates, std::string_view cur_dish);
bool previous_arrow_visible(const std::vector<std::string>& candidates, std::string_view cur_dish);
bool next_arrow_visible(const std::vector<std::string>& candidates, std::string_view cur_dish);

// The chosen dish's values as the panel shows them. `scp_list` is the held collectibles' table.
struct DishValues {
    int hunger_bonus = 0, health_bonus = 0, san_bonus = 0;
    int base_score = 0;  // capped at 50 x level, except in the "■■■" case
    bool capped = false;
    bool garbled = false;  // the pot holds "■■■"
    std::string caption, values_text, score_text;
    eng::Color score_color;
};
inline constexpr uint32_t score_label_max_color = 0xD96C57FF;
inline constexpr uint32_t score_label_color = 0x8E997BFF;
DishValues dish_values(const Dish& dish, const PotSum& sum, const std::vector<ResRef>& pot,
                       const std::vector<Collectible>& scp_list);

// A dish never cooked (and not unlocked) keeps its kinds hidden.
bool kinds_shown(const Dish& d);

}  // namespace ff
