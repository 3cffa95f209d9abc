#include "catalog/dishes.hpp"

#include <algorithm>

namespace ff {

const std::vector<Dish>& dish_table() {
    static const std::vector<Dish> table{
        {"荒地沙拉", "碗", 0, 1, {"veg", "bullet"}, {{"素菜", 1}}, {{"肉类", 0}}, {}, {}, "荒地上随手采来的蔬菜, 拌一拌就是一餐。"},
        {"蔬菜浓汤", "碗", 1, 2, {"veg", "bullet"}, {{"素菜", 5}}, {{"肉类", 0}}, {}, {}, "各种蔬菜慢慢熬成的浓汤, 暖胃又暖心。"},
        {"鲜蔬满贯", "碗", 2, 3, {"veg2", "ball", "healthy"}, {{"素菜", 6}, {"果味", 3}, {"鲜味", 1}}, {{"肉类", 0}}, {}, {}, "把最新鲜的蔬果都装进一个碗里, 满满当当。"},
        {"椰果奶笼包", "碗", 3, 2, {"veg", "ball", "fancy"}, {{"果味", 1}, {"乳制品", 1}}, {{"辣味", 0}}, {}, {}, "裹着椰果奶香的小笼包, 一口一个停不下来。"},
        {"营养海鲜糊", "碗", 4, 2, {"bullet", "line"}, {{"素菜", 2}}, {}, {{"盐漠蛤", 1}}, {}, "盐漠蛤熬成的糊, 看着朴素, 营养却很足。"},
        {"■米■■粥", "碗", 5, 3, {"boss2", "bullet2", "veg"}, {}, {}, {{"■■■", 1}}, {}, "■■的■在碗里■■, 米粒■■不■■■。"},
        {"酸笋卷粉", "碗", 7, 3, {"veg", "bullet", "line", "expensive"}, {{"素菜", 2}, {"肉类", 2}, {"辣味", 2}}, {{"甜味", 0}}, {{"方面饼", 1}}, {}, "酸辣的馅料卷进软滑的粉皮, 味道相当上头。"},
        {"博识泡面", "碗", 8, 1, {"veg"}, {{"肉类", 1}}, {}, {{"方面饼", 1}}, {}, "博士推荐的泡面吃法, 据说能让人想出好主意。"},
        {"金汤鲜菌", "碗", 9, 2, {"bullet2"}, {{"菌类", 4}, {"香料", 2}}, {{"肉类", 0}, {"素菜", 0}}, {}, {}, "菌菇在金色的汤里翻滚, 香气飘满整个营地。"},
        {"家常小炒", "碟", 0, 1, {"veg", "bullet", "ball"}, {{"素菜", 1}, {"肉类", 1}}, {}, {}, {}, "一荤一素下锅翻炒, 最朴实的家常味道。"},
        {"素炖兽肉", "碟", 1, 2, {"bullet", "ball"}, {{"素菜", 3}, {"肉类", 3}}, {}, {}, {}, "兽肉和蔬菜一起炖到软烂, 适合分给大家吃。"},
        {"四季团圆", "碟", 2, 3, {"veg", "bullet", "ball", "healthy"}, {{"素菜", 6}, {"肉类", 6}}, {}, {}, {}, "荤素俱全的一大盘, 只有丰收的日子才做得出来。"},
        {"汀国手握寿司", "碟", 3, 3, {"line", "bullet2", "expensive"}, {{"鳞肉", 1}}, {{"辣味", 0}}, {{"巳农米", 1}, {"江昆布", 1}}, {}, "远方汀国的做法, 米饭和鳞肉捏在一起, 讲究得很。"},
        {"填馅蛋包", "碟", 4, 2, {"veg2"}, {{"蛋", 2}, {"素菜", 1}, {"肉类", 1}, {"香料", 1}}, {{"辣味", 0}}, {}, {}, "蛋皮里包满了肉和菜, 切开时热气腾腾。"},
        {"深海果冻", "碟", 5, 2, {"line", "ball", "fancy"}, {{"明胶", 1}, {"水产", 1}}, {{"肉类", 1}, {"辣味", 0}}, {}, {}, "晶莹剔透的果冻里, 藏着来自深水的鲜味。"},
        {"两面夹芝士堡", "碟", 6, 3, {"veg2", "ball", "full"}, {{"肉类", 4}, {"乳制品", 1}, {"素菜", 1}}, {}, {{"土司薯", 1}}, {}, "两片土司薯夹着厚厚的肉和芝士, 分量十足。"},
        {"涌动之餐", "碟", 7, 3, {"boss2", "bullet2", "veg"}, {}, {}, {{"血钻枝", 1}}, {}, "盘中的东西似乎还在缓缓涌动……"},
        {"荒地肉串", "盘", 0, 1, {"veg", "ball"}, {{"肉类", 1}}, {{"素菜", 0}}, {}, {}, "肉块串起来在火上烤, 荒地上最受欢迎的吃法。"},
        {"炙烤肋排", "盘", 1, 2, {"veg", "ball"}, {{"肉类", 5}}, {{"素菜", 0}}, {}, {}, "烤得焦香的肋排, 油脂在火上滋滋作响。"},
        {"焦香金腿", "盘", 2, 3, {"bullet", "veg", "ball", "full"}, {{"肉类", 6}, {"油脂", 3}, {"香料", 2}}, {{"素菜", 0}}, {}, {}, "外皮金黄焦脆的大腿肉, 香料的味道渗进每一丝。"},
        {"哈基蜜馕焙绿豆", "盘", 3, 2, {"veg", "bullet", "fancy"}, {{"谷物", 3}, {"香料", 1}}, {}, {{"哈基蜜", 1}, {"绿豆孢", 1}}, {}, "抹上哈基蜜的馕配着烘香的绿豆孢, 甜咸都有。"},
        {"很好吃的蜜饼", "盘", 4, 2, {"veg2", "fancy"}, {{"甜味", 1}, {"谷物", 2}, {"香料", 1}, {"果味", 1}}, {{"肉类", 0}, {"辣味", 0}}, {}, {}, "名字很直接, 味道也确实很好吃。"},
        {"香炸蕈菇", "盘", 5, 1, {"bullet"}, {{"菌类", 1}, {"香料", 1}}, {{"肉类", 0}, {"素菜", 0}}, {}, {}, "炸得酥脆的蕈菇, 撒上香料就是最好的零食。"},
        {"香辣烤鳞", "盘", 6, 2, {"line", "veg"}, {{"香料", 1}, {"辣味", 1}, {"鳞肉", 2}}, {{"甜味", 0}}, {}, {}, "鳞肉抹上辣酱烤到微焦, 辣得人直冒汗。"},
        {"炸羽薯条", "盘", 7, 3, {"veg2", "ball", "full"}, {{"翎貘肉", 2}, {"香料", 1}, {"油脂", 1}}, {{"明胶", 0}}, {{"土司薯", 1}}, {}, "翎貘肉和土司薯一起下油锅, 炸得金黄酥脆。"},
        {"大群之殇", "盘", 8, 3, {"boss2", "line", "ball"}, {}, {}, {{"渊拟种", 1}}, {}, "无数细小的影子在盘里聚了又散, 散了又聚。"},
    };
    return table;
}

const Dish* find_dish(std::string_view key) {
    for (const auto& d : dish_table())
        if (d.key == key) return &d;
    return nullptr;
}

const std::vector<DishKind>& kind_table() {
    static const std::vector<DishKind> table{
        {"veg", 0, "[方块]\n食材在短暂预警后, 直接落入锅中, 并停留在原地\n提供较多烹饪值"},
        {"veg2", 1, "许多 [方块]\n食材在短暂预警后, 直接落入锅中, 并停留在原地\n提供较多烹饪值"},
        {"ball", 2, "[圆饼]\n食材在短暂预警后, 被从场地外抛向锅中\n提供较多烹饪值"},
        {"ball2", 3, "许多 [圆饼]\n食材在短暂预警后, 被从场地外抛向锅中\n提供较多烹饪值"},
        {"bullet", 4, "[子弹]\n食材以子弹的形式射向锅中\n提供较少烹饪值"},
        {"bullet2", 5, "许多 [子弹]\n食材以子弹的形式射向锅中\n提供较少烹饪值"},
        {"delta", 6, "[三角]"},
        {"delta2", 7, "许多 [三角]"},
        {"line", 8, "[线条]\n食材在短暂预警后, 突入锅中, 并停留在原地\n烧熟时立即提供大量烹饪值"},
        {"line2", 9, "许多 [线条]\n食材在短暂预警后, 突入锅中, 并停留在原地\n烧熟时立即提供大量烹饪值"},
        {"boss", 10, "[BOSS]\nBOSS级食材在场时, 通过烹饪普通食材获得的烹饪度大幅减少"},
        {"boss2", 11, "强力 [BOSS]\nBOSS级食材在场时, 通过烹饪普通食材获得的烹饪度大幅减少"},
        {"expensive", 12, "[昂贵]\n烹饪结束时，若烧糊度小于50%，额外获得10金币", false},
        {"healthy", 13, "[健康]\n烹饪结束时，若烧糊度小于50%，额外获得20%建设值", false},
        {"full", 14, "[大份]\n烹饪结束时，若烧糊度小于50%，第二天额外选择一次藏品", false},
        {"fancy", 15, "[新奇]\n烹饪结束时，若烧糊度小于50%，第二天更有可能遇到稀有藏品", false},
    };
    return table;
}

const DishKind* find_kind(std::string_view key) {
    for (const auto& k : kind_table())
        if (k.key == key) return &k;
    return nullptr;
}

std::string_view dish_img_url(std::string_view type) {
    if (type == "碗") return "art/dishes/bowl.svg";
    if (type == "碟") return "art/dishes/plate.svg";
    if (type == "盘") return "art/dishes/grill.svg";
    return {};
}

namespace {

int type_position(std::string_view type) {
    auto it = std::find(dish_types.begin(), dish_types.end(), type);
    return it == dish_types.end() ? 0 : static_cast<int>(it - dish_types.begin());
}

int count_key(const std::vector<ResRef>& pot, std::string_view key) {
    return static_cast<int>(std::count_if(pot.begin(), pot.end(), [&](const ResRef& r) { return r.id == key; }));
}

bool holds(const std::vector<ResRef>& pot, std::string_view type, std::string_view id) {
    return std::any_of(pot.begin(), pot.end(), [&](const ResRef& r) { return r.type == type && r.id == id; });
}

bool allows(const Dish& d, const std::vector<ResRef>& pot, const TagList& tags) {
    for (const auto& [tag, min] : d.tag_min)
        if (!has_tag(tags, tag) || tag_level(tags, tag) < min) return false;
    for (const auto& [tag, max] : d.tag_max)
        if (has_tag(tags, tag) && tag_level(tags, tag) > max) return false;
    for (const auto& [key, n] : d.white_list)
        if (count_key(pot, key) < n) return false;
    for (const auto& [key, n] : d.black_list)
        if (count_key(pot, key) > n) return false;
    return true;
}

int dish_level(std::string_view key) {
    const Dish* d = find_dish(key);
    return d ? d->level : 0;
}

bool contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

int recipe_number(const Dish& d) { return 100 * (type_position(d.type) + 1) + d.index; }

int cookware_frame(int cook_level, std::string_view type) { return (cook_level - 1) * 3 + type_position(type); }

PotSum sum_pot(const std::vector<ResRef>& pot) {
    PotSum s;
    for (const ResRef& ref : pot) {
        const Ingredient* i = find_ingredient(ref);
        if (!i) continue;
        s.hunger += i->hunger;
        s.health += i->health;
        s.san += i->san;
        for (const auto& [tag, level] : i->tag) add_tag(s.tags, tag, level);
    }
    return s;
}

std::vector<ResRef> pot_from_keys(const std::vector<std::string>& keys) {
    std::vector<ResRef> pot;
    pot.reserve(keys.size());
    for (const auto& k : keys) pot.push_back(res_ref(k));
    return pot;
}

std::vector<std::string> get_dish_list(const std::vector<ResRef>& pot, const TagList& tags) {
    if (pot.size() < 2) return {};
    // A mystery ingredient forces its own dish, whatever else is in the pot.
    if (holds(pot, "素菜", "■■■")) return {"■米■■粥"};
    if (holds(pot, "其他", "渊拟种")) return {"大群之殇"};
    if (holds(pot, "素菜", "血钻枝")) return {"涌动之餐"};
    std::vector<const Dish*> ok;
    for (const Dish& d : dish_table())
        if (allows(d, pot, tags)) ok.push_back(&d);
    std::stable_sort(ok.begin(), ok.end(), [](const Dish* a, const Dish* b) { return a->level > b->level; });
    std::vector<std::string> keys;
    keys.reserve(ok.size());
    for (const Dish* d : ok) keys.push_back(d->key);
    return keys;
}

std::vector<std::string> get_dish_list(const std::vector<ResRef>& pot) { return get_dish_list(pot, sum_pot(pot).tags); }

std::string choose_dish(const std::vector<std::string>& previous, const std::vector<std::string>& candidates,
                        std::string_view cur_dish) {
    if (candidates.empty()) return {};
    std::string chosen(cur_dish);
    if (!chosen.empty()) {
        int cur_level = dish_level(chosen);
        for (const auto& c : candidates) {
            if (!contains(previous, c) && dish_level(c) >= cur_level) {
                chosen = c;
                break;
            }
        }
    }
    return contains(candidates, chosen) ? chosen : candidates.front();
}

std::optional<std::string> previous_dish(const std::vector<std::string>& candidates, std::string_view cur_dish) {
    auto it = std::find(candidates.begin(), candidates.end(), cur_dish);
    if (it == candidates.end() || it == candidates.begin()) return std::nullopt;
    return *(it - 1);
}

std::optional<std::string> next_dish(const std::vector<std::string>& candidates, std::string_view cur_dish) {
    auto it = std::find(candidates.begin(), candidates.end(), cur_dish);
    if (it == candidates.end() || it + 1 == candidates.end()) return std::nullopt;
    return *(it + 1);
}

bool previous_arrow_visible(const std::vector<std::string>& candidates, std::string_view cur_dish) {
    return previous_dish(candidates, cur_dish).has_value();
}

bool next_arrow_visible(const std::vector<std::string>& candidates, std::string_view cur_dish) {
    return next_dish(candidates, cur_dish).has_value();
}

DishValues dish_values(const Dish& dish, const PotSum& sum, const std::vector<ResRef>& pot,
                       const std::vector<Collectible>& scp_list) {
    DishValues v;
    const TagList& tags = sum.tags;
    int kettles = scp_num(scp_list, "热水壶");
    if (scp_num(scp_list, "博士徽章") > 0 && kettles > 0 && dish.level == 1) {
        v.health_bonus += kettles;
        v.san_bonus += kettles;
    }
    bool veg = has_tag(tags, "素菜"), meat = has_tag(tags, "肉类");
    if (veg && scp_num(scp_list, "蘅芷的笔记") > 0) v.health_bonus += tag_level(tags, "素菜");
    if (meat && scp_num(scp_list, "霁川的笔记") > 0) v.hunger_bonus += tag_level(tags, "肉类");
    if (veg && meat && tag_level(tags, "素菜") == tag_level(tags, "肉类") && scp_num(scp_list, "珀可的笔记") > 0)
        v.san_bonus += 10;
    v.base_score = sum.hunger + sum.health + sum.san + v.hunger_bonus + v.health_bonus + v.san_bonus;

    v.score_color = eng::Color::hex(score_label_color);
    if (holds(pot, "素菜", "■■■")) {
        // The mystery dish hides its numbers and is not capped.
        v.garbled = true;
        v.caption = "■p■\nL9■";
        v.score_text = "s■■r■";
        v.values_text = "份量 ■■   营养 ■■   味道 ■■";
        return v;
    }
    v.caption = "难度\n弹幕";
    v.values_text = "份量 " + std::to_string(sum.hunger + v.hunger_bonus) + "   营养 " +
                    std::to_string(sum.health + v.health_bonus) + "   味道 " + std::to_string(sum.san + v.san_bonus);
    int cap = 50 * dish.level;
    if (v.base_score >= cap) {
        v.base_score = cap;
        v.capped = true;
        v.score_text = "基础分MAX " + std::to_string(cap);
        v.score_color = eng::Color::hex(score_label_max_color);
    } else {
        v.score_text = "基础分 " + std::to_string(v.base_score);
    }
    return v;
}

bool kinds_shown(const Dish& d) { return d.unlock || d.cook_times > 0; }

}  // namespace ff
