#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

struct Outfit {
    std::string slot;
    std::string key;
    int index = 0;
    int num = 0;
    bool hidden = false;
    std::string info;
};

inline constexpr std::array<std::string_view, 4> cloth_slots{"body", "head", "legs", "inner"};

const std::vector<Outfit>& outfit_table();
const Outfit* find_outfit(std::string_view slot, std::string_view key);
const Outfit* find_outfit_any_slot(std::string_view key);
std::string_view cloth_url_list(std::string_view slot);
std::vector<std::string> default_clothes_got();
std::map<std::string, std::string> default_player_wearing();

}  // namespace ff
