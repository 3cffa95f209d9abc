// The records that outlive an expedition: medals, strategy records and outfit grants.
#include <algorithm>

#include "catalog/medals.hpp"
#include "catalog/outfits.hpp"
#include "core/global.hpp"

namespace ff {

namespace {
bool listed(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}
}  // namespace

bool PassRecord::has_award(std::string_view key) const { return listed(award_unlocked, key); }

bool PassRecord::unlock_award(std::string_view key) {
    // A strategy without a medal of its own names none; nothing is recorded for it.
    if (!find_medal(key) || has_award(key)) return false;
    award_unlocked.emplace_back(key);
    return true;
}

void PassRecord::record_pass(std::string_view style_key, const std::string& end, int difficulty, int score) {
    if (StyleRecord* r = style(style_key)) {
        if (!listed(r->pass_end, end)) r->pass_end.push_back(end);
        ++r->pass_time;
    }
    best_difficulty = std::max(best_difficulty, difficulty);
    best_score = std::max(best_score, score);
}

bool Global::grant_cloth(const std::string& key) {
    Outfit* o = find_outfit_any_slot(cloth_list, key);
    if (!o || listed(clothes_got, key)) return false;
    clothes_got.push_back(key);
    o->num = 1;
    return true;
}

}  // namespace ff
