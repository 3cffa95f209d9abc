#pragma once
// Collectibles (the expedition's relics), the strategies that start an expedition, and skills.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace ff {

struct Collectible {
    std::string key;
    int id = 0;     // frame in the collectible sheet: 0..60 ordinary, 96..103 badges
    int level = 0;  // 0 common, 1 blue, 2 purple, 3 gold, 4 badge
    std::string unlock_info;
    bool locked = false;  // locked ones are never drawn
    std::string info;     // hover text stating what it does
    int num = 0;          // 0 = not held; copies or stacks otherwise
};

inline constexpr std::string_view unlock_strategy = "解锁对应策略后解锁";
inline constexpr std::string_view scp_sheet_url = "art/collectibles/collectibles.svg";
inline constexpr int scp_sheet_columns = 6;
inline constexpr int scp_sheet_rows = 18;

// All 69 in table order: the eight badges first.
const std::vector<Collectible>& collectible_table();
const Collectible* find_collectible(std::string_view key);
// Lookups in a mutable copy (the state store's).
Collectible* find_collectible(std::vector<Collectible>& list, std::string_view key);
const Collectible* find_collectible(const std::vector<Collectible>& list, std::string_view key);
// Copies or stacks held in `list`; 0 for an unknown key.
int scp_num(const std::vector<Collectible>& list, std::string_view key);

// Outline and hover tint of a collectible of this level (clamped to 0..4).
eng::Color scp_level_color(int level);
inline constexpr std::array<uint32_t, 5> scp_level_color_list{0xA8E68AFF, 0x8AA8E6FF, 0xC78AE6FF, 0xF2C291FF,
                                                              0xE68A8AFF};

// A strategy: its badge and exactly five starting ingredients (a repeated key counts twice).
struct Strategy {
    std::string key;
    std::string badge;
    std::array<std::string, 5> res;
};
const std::vector<Strategy>& style_table();
const Strategy* find_style(std::string_view key);

// The foxfire's skill; the learning tree raises a copy of these start values.
struct Skill {
    std::string name;
    double sp = 0.0;  // skill points per charge
    int max_charge = 0;
    double init_sp = 0.0;  // skill points at the start of a battle
};
// Indexed by skill number.
const std::vector<Skill>& skill_table();

}  // namespace ff
