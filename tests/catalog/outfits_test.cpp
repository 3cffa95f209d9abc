// The outfit and medal tables: transcription checks, the cross-links between them, and spot rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalog/medals.hpp"
#include "catalog/outfits.hpp"

namespace ff {
namespace {

// Stands between an outfit's own text and the name of the medal that gives it; a closing bracket
// ends the info.
const std::string source_mark = "\n\n来源: [";

TEST(OutfitTables, SlotsInOrderWithUniqueKeysAndFrames) {
    ASSERT_EQ(outfit_table().size(), 39u);
    // Only ever moves forward through cloth_slots. An outfit listed after a later slot's outfits
    // finds no match ahead, runs the index to the end and fails the assertion.
    size_t slot = 0;
    std::array<int, 4> per_slot{};
    std::set<std::pair<std::string, std::string>> keys;
    for (const Outfit& o : outfit_table()) {
        while (slot < cloth_slots.size() && o.slot != cloth_slots[slot]) ++slot;
        // Has to stop the test, because per_slot is indexed with this value next.
        ASSERT_LT(slot, cloth_slots.size()) << o.key << " is out of slot order";
        // Frames run 0, 1, 2... within a slot: the icon and layer sheets are laid out so.
        EXPECT_EQ(o.index, per_slot[slot]++) << o.key;
        EXPECT_TRUE(keys.insert({o.slot, o.key}).second) << o.key;
        EXPECT_EQ(o.num, 0) << o.key;
        // Compares addresses: the lookup must return the table's own entry, not an equal one from
        // elsewhere.
        EXPECT_EQ(find_outfit(o.slot, o.key), &o);
    }
    // These add up to the 39 rows asserted above, in the order of cloth_slots.
    EXPECT_EQ(per_slot, (std::array<int, 4>{12, 18, 4, 5}));
    for (std::string_view s : cloth_slots) EXPECT_FALSE(cloth_url_list(s).empty()) << s;
    EXPECT_EQ(cloth_url_list("feet"), "");
    EXPECT_EQ(find_outfit("head", "野趣"), nullptr);
    EXPECT_EQ(find_outfit_any_slot("不存在"), nullptr);
}

TEST(OutfitTables, MedalsAndPrizesPointAtEachOther) {
    ASSERT_EQ(award_table().size(), 24u);
    std::set<std::string> medal_keys;
    std::set<int> icons;
    for (const Medal& m : award_table()) {
        EXPECT_TRUE(medal_keys.insert(m.key).second) << m.key;
        EXPECT_TRUE(icons.insert(m.id).second) << m.key;
        EXPECT_EQ(find_medal(m.key), &m);
        const Outfit* prize = find_outfit_any_slot(m.prize);
        ASSERT_NE(prize, nullptr) << m.key << " gives unknown " << m.prize;
        // The link is checked from the medal's side first. Since an outfit's info ends with one
        // medal's name, two medals can't share a prize.
        EXPECT_TRUE(prize->info.ends_with(source_mark + m.key + "]")) << m.key << " / " << prize->key;
    }
    // With 24 different icon numbers, a lowest of 0 and a highest of 23 mean that each number in
    // between is used exactly once.
    EXPECT_EQ(*icons.begin(), 0);
    EXPECT_EQ(*icons.rbegin(), 23);
    EXPECT_EQ(find_medal("不存在"), nullptr);

    // The other way: an outfit naming a medal is that medal's prize, and nothing else names one.
    int sourced = 0;
    for (const Outfit& o : outfit_table()) {
        // When the mark is absent, find() gives npos and substr(0, npos) takes the whole text, so
        // the flavour checks cover outfits without a medal too.
        const size_t at = o.info.find(source_mark);
        const std::string flavour = o.info.substr(0, at);
        EXPECT_FALSE(flavour.empty()) << o.key;
        // Two line breaks make three lines.
        EXPECT_LE(std::count(flavour.begin(), flavour.end(), '\n'), 2) << o.key << " has more than three lines";
        if (at == std::string::npos) continue;
        ++sourced;
        // What follows the mark is the medal's name with the closing bracket, for example
        // "拓荒奖章Ⅰ]". The bracket is checked and then removed before the lookup.
        std::string medal = o.info.substr(at + source_mark.size());
        ASSERT_TRUE(medal.ends_with("]")) << o.key;
        medal.pop_back();
        const Medal* m = find_medal(medal);
        ASSERT_NE(m, nullptr) << o.key << " names unknown medal " << medal;
        EXPECT_EQ(m->prize, o.key);
    }
    EXPECT_EQ(sourced, 24);
}

TEST(OutfitTables, DefaultsAreOwnedAndWearable) {
    EXPECT_EQ(default_clothes_got().size(), 9u);
    for (const std::string& key : default_clothes_got()) {
        const Outfit* o = find_outfit_any_slot(key);
        ASSERT_NE(o, nullptr) << key;
        EXPECT_FALSE(o->hidden) << key;
    }
    const Wearing& worn = default_player_wearing();
    // Equal sizes, together with a hit for every slot below, mean that exactly one outfit is worn
    // per slot and no unknown slot is present.
    ASSERT_EQ(worn.size(), cloth_slots.size());
    for (std::string_view slot : cloth_slots) {
        const auto it = worn.find(std::string(slot));
        ASSERT_NE(it, worn.end()) << slot;
        // Looks in this slot only, so an outfit worn in the wrong slot fails even if its key
        // exists elsewhere.
        const Outfit* o = find_outfit(slot, it->second);
        ASSERT_NE(o, nullptr) << slot << " " << it->second;
        EXPECT_FALSE(o->hidden);
        // What is worn at the start must also be among the outfits owned at the start.
        EXPECT_NE(std::ranges::find(default_clothes_got(), it->second), default_clothes_got().end());
    }
}

TEST(OutfitTables, SpotRowsAndTheHiddenSet) {
    struct Row {
        const char* slot;
        const char* key;
        int index;
        bool hidden;
    };
    // The index is the frame number within the slot, so it starts again at 0 for each slot.
    const Row rows[] = {
        {"body", "光溜溜", 0, true},       {"body", "氤氲", 3, true},       {"body", "新装", 6, true},
        {"body", "晴萼 FA062", 11, false}, {"head", "散发", 0, false},      {"head", "春之颂(帽)", 4, false},
        {"head", "隐形眼镜", 10, false},   {"head", "狂欢假面", 14, false}, {"head", "喀秋莎", 17, false},
        {"legs", "光脚", 0, false},        {"inner", "真空", 0, true},      {"inner", "肥皂泡泡", 3, true},
    };
    for (const Row& r : rows) {
        const Outfit* o = find_outfit(r.slot, r.key);
        ASSERT_NE(o, nullptr) << r.key;
        EXPECT_EQ(o->index, r.index) << r.key;
        EXPECT_EQ(o->hidden, r.hidden) << r.key;
    }
    std::set<std::string> hidden;
    for (const Outfit& o : outfit_table())
        if (o.hidden) hidden.insert(o.key);
    // Compares the whole set, so an outfit hidden or revealed by mistake fails here even if it has
    // no spot row.
    EXPECT_EQ(hidden, (std::set<std::string>{"光溜溜", "氤氲", "新装", "真空", "拥抱自然", "肥皂泡泡", "最终防线"}));
}

TEST(OutfitTables, MedalSpotRows) {
    struct Row {
        const char* key;
        int id;
        const char* info;
        const char* prize;
    };
    const Row rows[] = {
        {"拓荒奖章Ⅰ", 0, "在单次外勤中,最高坚持4天", "春之颂(帽)"},
        {"神之恩惠奖章", 12, "使用策略[神之恩惠]达成任意结局", "奇怪的墨镜"},
        {"深处一瞥奖章", 21, "烹饪过[■米■■粥]的情况下,通过结局[荒地奇遇]", "坍缩之眼"},
        {"服务奖章Ⅰ", 23, "在一次外勤中,连续9天,满足小珀的所有需求,并达成任意结局", "喀秋莎"},
        {"隐藏奖章Ⅰ", 11, "隐藏的奖章", "氤氲"},
    };
    for (const Row& r : rows) {
        const Medal* m = find_medal(r.key);
        ASSERT_NE(m, nullptr) << r.key;
        EXPECT_EQ(m->id, r.id) << r.key;
        EXPECT_EQ(m->info, r.info) << r.key;
        EXPECT_EQ(m->prize, r.prize) << r.key;
    }
    // Display order is not icon order: icons 9 to 11 come last.
    EXPECT_EQ(award_table()[9].key, "神之恩惠奖章");
    EXPECT_EQ(award_table().back().key, hidden_medal);
    // The medal listed last gives an outfit that is itself hidden.
    EXPECT_TRUE(find_outfit_any_slot(find_medal(hidden_medal)->prize)->hidden);
}

TEST(OutfitTables, LookupsInAMutableCopy) {
    // The same key in two slots: slot order decides, not list order.
    std::vector<Outfit> list{{"inner", "双份", 0, 0, false, ""}, {"head", "双份", 5, 0, false, ""}};
    Outfit* o = find_outfit_any_slot(list, "双份");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->slot, "head");
    // The overload for a mutable list returns a pointer into that list, so the change must show in
    // the next lookup while the entry with the same key in the other slot keeps 0.
    o->num = 1;
    EXPECT_EQ(find_outfit(list, "head", "双份")->num, 1);
    EXPECT_EQ(find_outfit(list, "inner", "双份")->num, 0);
    // A key that exists only in other slots gives null, with no fallback to them.
    EXPECT_EQ(find_outfit(list, "body", "双份"), nullptr);
}

}  // namespace
}  // namespace ff
