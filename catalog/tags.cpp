/*
 * Keeps the fixed tag table and works on the ordered tag lists that dishes carry. A list grows
 * through add_tag, one ingredient's tag at a time; tag_level and has_tag then read it by key, and
 * match_requires builds on has_tag. The sorting, label and star functions turn levels into what a
 * row shows. Only add_tag changes its caller's list.
 */
#include "catalog/tags.hpp"

#include <algorithm>

namespace ff {

const std::vector<Tag>& tag_table() {
    static const std::vector<Tag> table{
        {"素菜", 100, "提高烹饪目标\n每级使烹饪目标+30"},
        {"肉类", 345, "降低烹饪速率\n每级使烹饪速率-3%"},
        {"甜味", 15,
         "烧糊度超过阈值后, 每秒烧糊度+1, 烹饪度-1\n阈值为烹饪目标的95%, 不低于0, 烹饪条上有标记\n"
         "每级使阈值降低烹饪目标的15%"},
        {"辣味", 0, "烹饪度高于烹饪目标的一半时, 每秒降低烧糊度\n烧糊度为0时改为降低烹饪度\n每级使每秒降低0.5"},
        {"果味", 160, "每次烧糊额外扣除烹饪度\n每级使每次扣除10点烹饪度"},
        {"鲜味", 130, "提高每次烧糊的基础烧糊度\n每级使基础烧糊度+5"},
        {"谷物", 35, "子弹食材飞得更快, 飞行距离不变\n每级使飞行速度+15%"},
        {"水产", 200, "每个普通食材需要更多烹饪\n每级使所需烹饪量+20%"},
        {"鳞肉", 220, "缩短食材的预警时间\n每级使预警时间×0.85"},
        {"翎貘肉", 300, "缩短波次间隔, 不低于6秒\n每级使波次间隔-0.5秒"},
        {"蛋", 250, "锅会转动\n每级使转速+0.3弧度/秒"},
        {"菌类", 100, "圆饼和子弹食材变大\n每级使尺寸+5%"},
        {"香料", 80, "降低完全烧熟食材的额外烹饪度, 不低于0\n每级使额外烹饪度-15%"},
        {"乳制品", 50, "降低狐火的移动速度, 不低于10%\n每级使移动速度-8%"},
        {"油脂", 65,
         "狐火会打滑, 锅中出现油层\n松开方向后狐火不会立刻停下, 每个物理帧只减速最高速度的(10-等级)%\n"
         "每级使每帧减速少1%"},
        {"明胶", 270, "锅壁会把狐火弹回, 锅中出现黏液\n弹回速度为100+50×等级, 最高400\n每级使弹回速度+50"},
        {"■■", 280,
         "烹饪目标+800\n\n烧糊度×1.5\n\n烹饪度和烧糊度每秒衰减3\n\n波次间隔-2秒\n\n"
         "圆饼和子弹食材的硬度×2, 其中五分之一显示为黑色\n\n"
         "子弹飞行速度×0.7, 黑色子弹×1.7, 飞行距离不变"},
        {"泡影", 210,
         "烹饪目标+800\n\n烧糊度×1.5\n\n烹饪度和烧糊度每秒衰减3\n\n波次间隔-2秒\n\n"
         "锅中出现蓝色黏液, 锅壁弹回速度+200\n\n线条食材的硬度×3"},
        {"文韵", 350,
         "烹饪目标+800\n\n烧糊度×1.5\n\n烹饪度和烧糊度每秒衰减3\n\n"
         "锅从0.05弧度/秒开始转动, 并越转越快\n\n子弹食材的硬度×5"},
    };
    return table;
}

// The pointer stays valid for the whole run, since the table is a constant static; an unknown key
// gives null.
const Tag* find_tag(std::string_view key) {
    for (const auto& t : tag_table())
        if (t.key == key) return &t;
    return nullptr;
}

bool is_mystery_tag(std::string_view key) { return key == "■■" || key == "泡影" || key == "文韵"; }

int tag_level(const TagList& tags, std::string_view key) {
    for (const auto& [k, v] : tags)
        if (k == key) return v;
    return 0;
}

bool has_tag(const TagList& tags, std::string_view key) {
    return std::any_of(tags.begin(), tags.end(), [&](const auto& t) { return t.first == key; });
}

void add_tag(TagList& tags, std::string_view key, int value) {
    for (auto& [k, v] : tags) {
        if (k != key) continue;
        // The cap applies to the sum: 4 and 1 give 5, while 5 and 3 give 6. A tag's first value,
        // stored below, is not capped.
        v = v + value > 5 ? 6 : v + value;
        return;
    }
    tags.emplace_back(std::string(key), value);
}

TagList sorted_by_level(TagList tags) {
    // A stable sort is what keeps equal levels in insertion order; the list came by value, so the
    // caller's order survives.
    std::stable_sort(tags.begin(), tags.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return tags;
}

std::string tag_label_text(std::string_view key, int level, std::string_view type) {
    std::string text(key);
    if (level <= 0) return text;
    if (type == "requirement") return text + " ≥ " + std::to_string(level) + "★";
    if (type == "black_list") return text + " ＞ " + std::to_string(level) + "★";
    text += ' ';
    for (int i = 0; i < level; ++i) text += "★";
    return text;
}

double RequireMatch::percent() const {
    size_t total = met.size() + missing.size();
    // With nothing required, the guard avoids dividing zero by zero.
    return total ? static_cast<double>(met.size()) / static_cast<double>(total) : 0.0;
}

RequireMatch match_requires(const TagList& dish_tags, const std::vector<std::string>& require) {
    RequireMatch m;
    // Presence alone decides, so the tag's level plays no part, and a key required twice is
    // counted twice.
    for (const auto& r : require) (has_tag(dish_tags, r) ? m.met : m.missing).push_back(r);
    return m;
}

float star_green(int num, int i) {
    if (num < i) return -1.f;
    int t = 0;
    // Each full round of five darkens the stars by 0.15, starting from the first. Level 7 has
    // remainder 2, so stars 1 and 2 get 0.85 and the rest stay at 1. Level 10 has no remainder, so
    // all five take the second branch and get 0.85.
    if (num % 5 >= i) t = num / 5;
    else if (num > 5) t = num / 5 - 1;
    return 1.f - 0.15f * static_cast<float>(t);
}

}  // namespace ff
