#pragma once
// The medals: what each asks of the player and the outfit it gives.
#include <string>
#include <string_view>
#include <vector>

namespace ff {

struct Medal {
    std::string key;
    int id = 0;         // frame in the medal sheet
    std::string info;   // the condition, as shown
    std::string prize;  // outfit key, in whichever slot holds it
};

// The medal icons: one sheet, frame = id.
inline constexpr std::string_view medal_sheet_url = "art/medals/medals.svg";
inline constexpr int medal_sheet_columns = 6;
inline constexpr int medal_sheet_rows = 4;

// The one medal whose button stays invisible until it is unlocked.
inline constexpr std::string_view hidden_medal = "隐藏奖章Ⅰ";

// All 24 in display order.
const std::vector<Medal>& award_table();
const Medal* find_medal(std::string_view key);

}  // namespace ff
