#pragma once
// The tag vocabulary and the ordered tag maps that ingredients and dishes carry.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ff {

// Tag key -> level, in insertion order. Order matters: it decides how a dish's tags are listed.
using TagList = std::vector<std::pair<std::string, int>>;

struct Tag {
    std::string key;
    int hue = 0;       // degrees 0..359; drawn as hue / 359
    std::string info;  // hover text: what it changes, then "每级使..." per level
};

// The 19 tags, ordinary ones first, the three mystery tags last.
const std::vector<Tag>& tag_table();
const Tag* find_tag(std::string_view key);
bool is_mystery_tag(std::string_view key);

// Level of `key` in `tags`, 0 when absent.
int tag_level(const TagList& tags, std::string_view key);
bool has_tag(const TagList& tags, std::string_view key);

// Adds one ingredient's tag into a dish's tags: a new tag keeps `value`, a known one grows
// but never past 6.
void add_tag(TagList& tags, std::string_view key, int value);

// The order a tag row shows: highest level first, equal levels keep their order.
TagList sorted_by_level(TagList tags);

// Text of a tag label. type is "normal", "requirement" or "black_list"; level 0 shows no level.
std::string tag_label_text(std::string_view key, int level, std::string_view type);

// Required tags against a dish's tags: met ones first (requirement order), then the missing.
struct RequireMatch {
    std::vector<std::string> met;
    std::vector<std::string> missing;
    bool all_met() const { return missing.empty(); }
    // met / required; 0 when nothing is required (the row then keeps its previous value).
    double percent() const;
};
RequireMatch match_requires(const TagList& dish_tags, const std::vector<std::string>& require);

// Star row: green channel of star i (1..5) for a level `num`, or -1 when the star is hidden.
float star_green(int num, int i);

}  // namespace ff
