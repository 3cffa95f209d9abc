/*
 * Holds the fixed dish and wave-kind catalogues and works out what a pot of ingredients can
 * become. A pot is first summed into portion, nutrition, taste and tag levels. Each dish's limits
 * are then tested against those tags and the raw references, giving candidate keys ordered from
 * hardest to easiest. The panel's choice and its two arrows work on that ordered list, and the
 * chosen dish is finally turned into bonuses, a capped score and display text. The tables are
 * built once and stay constant, so the rest is computed from the arguments and those tables alone.
 */
#include "catalog/dishes.hpp"

#include <algorithm>

namespace ff {

// Built on the first call and never changed afterwards, so pointers to its rows stay valid. Row
// order matters: it decides the order of equally hard candidates. The index restarts for each type
// and may have gaps (bowls go from 5 to 7), so read the field and never derive it from a row's
// position. Designated initialisers must follow the field order of Dish.
const std::vector<Dish>& dish_table() {
    static const std::vector<Dish> table{
        {.key = "荒地沙拉",
         .type = "碗",
         .index = 0,
         .level = 1,
         .atk = {"veg", "bullet"},
         .tag_min = {{"素菜", 1}},
         .tag_max = {{"肉类", 0}},
         .info = "荒地上随手采来的蔬菜, 拌一拌就是一餐。"},
        {.key = "蔬菜浓汤",
         .type = "碗",
         .index = 1,
         .level = 2,
         .atk = {"veg", "bullet"},
         .tag_min = {{"素菜", 5}},
         .tag_max = {{"肉类", 0}},
         .info = "各种蔬菜慢慢熬成的浓汤, 暖胃又暖心。"},
        {.key = "鲜蔬满贯",
         .type = "碗",
         .index = 2,
         .level = 3,
         .atk = {"veg2", "ball", "healthy"},
         .tag_min = {{"素菜", 6}, {"果味", 3}, {"鲜味", 1}},
         .tag_max = {{"肉类", 0}},
         .info = "把最新鲜的蔬果都装进一个碗里, 满满当当。"},
        {.key = "椰果奶笼包",
         .type = "碗",
         .index = 3,
         .level = 2,
         .atk = {"veg", "ball", "fancy"},
         .tag_min = {{"果味", 1}, {"乳制品", 1}},
         .tag_max = {{"辣味", 0}},
         .info = "裹着椰果奶香的小笼包, 一口一个停不下来。"},
        {.key = "营养海鲜糊",
         .type = "碗",
         .index = 4,
         .level = 2,
         .atk = {"bullet", "line"},
         .tag_min = {{"素菜", 2}},
         .white_list = {{"盐漠蛤", 1}},
         .info = "盐漠蛤熬成的糊, 看着朴素, 营养却很足。"},
        {.key = "■米■■粥",
         .type = "碗",
         .index = 5,
         .level = 3,
         .atk = {"boss2", "bullet2", "veg"},
         .white_list = {{"■■■", 1}},
         .info = "■■的■在碗里■■, 米粒■■不■■■。"},
        {.key = "酸笋卷粉",
         .type = "碗",
         .index = 7,
         .level = 3,
         .atk = {"veg", "bullet", "line", "expensive"},
         .tag_min = {{"素菜", 2}, {"肉类", 2}, {"辣味", 2}},
         .tag_max = {{"甜味", 0}},
         .white_list = {{"方面饼", 1}},
         .info = "酸辣的馅料卷进软滑的粉皮, 味道相当上头。"},
        {.key = "博识泡面",
         .type = "碗",
         .index = 8,
         .level = 1,
         .atk = {"veg"},
         .tag_min = {{"肉类", 1}},
         .white_list = {{"方面饼", 1}},
         .info = "博士推荐的泡面吃法, 据说能让人想出好主意。"},
        {.key = "金汤鲜菌",
         .type = "碗",
         .index = 9,
         .level = 2,
         .atk = {"bullet2"},
         .tag_min = {{"菌类", 4}, {"香料", 2}},
         .tag_max = {{"肉类", 0}, {"素菜", 0}},
         .info = "菌菇在金色的汤里翻滚, 香气飘满整个营地。"},
        {.key = "家常小炒",
         .type = "碟",
         .index = 0,
         .level = 1,
         .atk = {"veg", "bullet", "ball"},
         .tag_min = {{"素菜", 1}, {"肉类", 1}},
         .info = "一荤一素下锅翻炒, 最朴实的家常味道。"},
        {.key = "素炖兽肉",
         .type = "碟",
         .index = 1,
         .level = 2,
         .atk = {"bullet", "ball"},
         .tag_min = {{"素菜", 3}, {"肉类", 3}},
         .info = "兽肉和蔬菜一起炖到软烂, 适合分给大家吃。"},
        {.key = "四季团圆",
         .type = "碟",
         .index = 2,
         .level = 3,
         .atk = {"veg", "bullet", "ball", "healthy"},
         .tag_min = {{"素菜", 6}, {"肉类", 6}},
         .info = "荤素俱全的一大盘, 只有丰收的日子才做得出来。"},
        {.key = "汀国手握寿司",
         .type = "碟",
         .index = 3,
         .level = 3,
         .atk = {"line", "bullet2", "expensive"},
         .tag_min = {{"鳞肉", 1}},
         .tag_max = {{"辣味", 0}},
         .white_list = {{"巳农米", 1}, {"江昆布", 1}},
         .info = "远方汀国的做法, 米饭和鳞肉捏在一起, 讲究得很。"},
        {.key = "填馅蛋包",
         .type = "碟",
         .index = 4,
         .level = 2,
         .atk = {"veg2"},
         .tag_min = {{"蛋", 2}, {"素菜", 1}, {"肉类", 1}, {"香料", 1}},
         .tag_max = {{"辣味", 0}},
         .info = "蛋皮里包满了肉和菜, 切开时热气腾腾。"},
        {.key = "深海果冻",
         .type = "碟",
         .index = 5,
         .level = 2,
         .atk = {"line", "ball", "fancy"},
         .tag_min = {{"明胶", 1}, {"水产", 1}},
         .tag_max = {{"肉类", 1}, {"辣味", 0}},
         .info = "晶莹剔透的果冻里, 藏着来自深水的鲜味。"},
        {.key = "两面夹芝士堡",
         .type = "碟",
         .index = 6,
         .level = 3,
         .atk = {"veg2", "ball", "full"},
         .tag_min = {{"肉类", 4}, {"乳制品", 1}, {"素菜", 1}},
         .white_list = {{"土司薯", 1}},
         .info = "两片土司薯夹着厚厚的肉和芝士, 分量十足。"},
        {.key = "涌动之餐",
         .type = "碟",
         .index = 7,
         .level = 3,
         .atk = {"boss2", "bullet2", "veg"},
         .white_list = {{"血钻枝", 1}},
         .info = "盘中的东西似乎还在缓缓涌动……"},
        {.key = "荒地肉串",
         .type = "盘",
         .index = 0,
         .level = 1,
         .atk = {"veg", "ball"},
         .tag_min = {{"肉类", 1}},
         .tag_max = {{"素菜", 0}},
         .info = "肉块串起来在火上烤, 荒地上最受欢迎的吃法。"},
        {.key = "炙烤肋排",
         .type = "盘",
         .index = 1,
         .level = 2,
         .atk = {"veg", "ball"},
         .tag_min = {{"肉类", 5}},
         .tag_max = {{"素菜", 0}},
         .info = "烤得焦香的肋排, 油脂在火上滋滋作响。"},
        {.key = "焦香金腿",
         .type = "盘",
         .index = 2,
         .level = 3,
         .atk = {"bullet", "veg", "ball", "full"},
         .tag_min = {{"肉类", 6}, {"油脂", 3}, {"香料", 2}},
         .tag_max = {{"素菜", 0}},
         .info = "外皮金黄焦脆的大腿肉, 香料的味道渗进每一丝。"},
        {.key = "哈基蜜馕焙绿豆",
         .type = "盘",
         .index = 3,
         .level = 2,
         .atk = {"veg", "bullet", "fancy"},
         .tag_min = {{"谷物", 3}, {"香料", 1}},
         .white_list = {{"哈基蜜", 1}, {"绿豆孢", 1}},
         .info = "抹上哈基蜜的馕配着烘香的绿豆孢, 甜咸都有。"},
        {.key = "很好吃的蜜饼",
         .type = "盘",
         .index = 4,
         .level = 2,
         .atk = {"veg2", "fancy"},
         .tag_min = {{"甜味", 1}, {"谷物", 2}, {"香料", 1}, {"果味", 1}},
         .tag_max = {{"肉类", 0}, {"辣味", 0}},
         .info = "名字很直接, 味道也确实很好吃。"},
        {.key = "香炸蕈菇",
         .type = "盘",
         .index = 5,
         .level = 1,
         .atk = {"bullet"},
         .tag_min = {{"菌类", 1}, {"香料", 1}},
         .tag_max = {{"肉类", 0}, {"素菜", 0}},
         .info = "炸得酥脆的蕈菇, 撒上香料就是最好的零食。"},
        {.key = "香辣烤鳞",
         .type = "盘",
         .index = 6,
         .level = 2,
         .atk = {"line", "veg"},
         .tag_min = {{"香料", 1}, {"辣味", 1}, {"鳞肉", 2}},
         .tag_max = {{"甜味", 0}},
         .info = "鳞肉抹上辣酱烤到微焦, 辣得人直冒汗。"},
        {.key = "炸羽薯条",
         .type = "盘",
         .index = 7,
         .level = 3,
         .atk = {"veg2", "ball", "full"},
         .tag_min = {{"翎貘肉", 2}, {"香料", 1}, {"油脂", 1}},
         .tag_max = {{"明胶", 0}},
         .white_list = {{"土司薯", 1}},
         .info = "翎貘肉和土司薯一起下油锅, 炸得金黄酥脆。"},
        {.key = "大群之殇",
         .type = "盘",
         .index = 8,
         .level = 3,
         .atk = {"boss2", "line", "ball"},
         .white_list = {{"渊拟种", 1}},
         .info = "无数细小的影子在盘里聚了又散, 散了又聚。"},
    };
    return table;
}

// Linear scan by exact key, with nullptr for an unknown one. The row found is the constant
// catalogue entry, so its unlock flag and cook counts keep their start values; progress has to be
// read from the state store's copies.
const Dish* find_dish(std::string_view key) {
    for (const auto& d : dish_table())
        if (d.key == key) return &d;
    return nullptr;
}

// The keys here are the words used in each dish's atk list, so renaming one means changing both
// tables. A row that stops after three values gets wave = true from the member's default.
const std::vector<DishKind>& kind_table() {
    // Key, badge frame, hover text; the four bonus kinds last, marked as no wave.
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

// An unknown type gives an empty view here, whereas type_position falls back to the bowl's
// position.
std::string_view dish_img_url(std::string_view type) {
    if (type == "碗") return "art/dishes/bowl.svg";
    if (type == "碟") return "art/dishes/plate.svg";
    if (type == "盘") return "art/dishes/grill.svg";
    return {};
}

namespace {

// Position in dish_types, which both the recipe numbers and the cookware frames are built on, so
// reordering that array would shift them. An unknown type yields 0, the same as a bowl.
int type_position(std::string_view type) {
    auto it = std::find(dish_types.begin(), dish_types.end(), type);
    return it == dish_types.end() ? 0 : static_cast<int>(it - dish_types.begin());
}

// Compares the key only and ignores the category, unlike holds below. Repeats count separately:
// the same ingredient put in twice gives 2.
int count_key(const std::vector<ResRef>& pot, std::string_view key) {
    return static_cast<int>(std::count_if(pot.begin(), pot.end(), [&](const ResRef& r) { return r.id == key; }));
}

bool holds(const std::vector<ResRef>& pot, std::string_view type, std::string_view id) {
    return std::any_of(pot.begin(), pot.end(), [&](const ResRef& r) { return r.type == type && r.id == id; });
}

// The full test of one dish against a pot; the first broken limit rejects it. Tag limits look at
// the summed levels, while the white and black lists count references in the pot itself.
bool allows(const Dish& d, const std::vector<ResRef>& pot, const TagList& tags) {
    // A required tag must be present as well as strong enough. With 素菜 at 4, 蔬菜浓汤 (minimum 5) is
    // refused, but 荒地沙拉 (minimum 1) passes this loop.
    for (const auto& [tag, min] : d.tag_min)
        if (!has_tag(tags, tag) || tag_level(tags, tag) < min) return false;
    // An absent tag passes any maximum. A maximum is inclusive: 深海果冻 accepts 肉类 at 1 and refuses
    // it at 2.
    for (const auto& [tag, max] : d.tag_max)
        if (has_tag(tags, tag) && tag_level(tags, tag) > max) return false;
    for (const auto& [key, n] : d.white_list)
        if (count_key(pot, key) < n) return false;
    for (const auto& [key, n] : d.black_list)
        if (count_key(pot, key) > n) return false;
    return true;
}

// An unknown or empty key ranks as 0, below the real levels 1 to 3, so any known dish counts as at
// least as hard.
int dish_level(std::string_view key) {
    const Dish* d = find_dish(key);
    return d ? d->level : 0;
}

bool contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

// The type gives the hundreds and the index the rest: a 碟 with index 3 gives 100 * (1 + 1) + 3 =
// 203. The numbers stay unique only while each type's indexes are distinct and below 100.
int recipe_number(const Dish& d) { return 100 * (type_position(d.type) + 1) + d.index; }

// Levels count from 1, with three frames per level in dish_types order. Level 2 with 盘 gives (2 -
// 1) * 3 + 2 = 5; a level of 0 would give a negative frame.
int cookware_frame(int cook_level, std::string_view type) { return (cook_level - 1) * 3 + type_position(type); }

// Each reference adds its values again, so two of the same ingredient count double. A reference
// whose key and category don't match a catalogue entry adds nothing.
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

// Keeps one reference per key, in order and with repeats. An unknown key still takes a place, with
// an empty type, so it counts towards the pot's size although sum_pot skips it.
std::vector<ResRef> pot_from_keys(const std::vector<std::string>& keys) {
    std::vector<ResRef> pot;
    pot.reserve(keys.size());
    for (const auto& k : keys) pot.push_back(res_ref(k));
    return pot;
}

// The tags must be the sum of this same pot, since the limits are checked against both. Take a pot
// of two or more references with 素菜 at 5, no other tag and no white-listed key: it gives 蔬菜浓汤
// (level 2), then 荒地沙拉 (level 1).
std::vector<std::string> get_dish_list(const std::vector<ResRef>& pot, const TagList& tags) {
    if (pot.size() < 2) return {};
    // A mystery ingredient forces its own dish, whatever else is in the pot.
    if (holds(pot, "素菜", "■■■")) return {"■米■■粥"};
    // These checks run in order, so a pot holding several forcing ingredients gets the dish of the
    // first match. The category has to match too, and the single result leaves the arrows nothing
    // to move to.
    if (holds(pot, "其他", "渊拟种")) return {"大群之殇"};
    if (holds(pot, "素菜", "血钻枝")) return {"涌动之餐"};
    std::vector<const Dish*> ok;
    for (const Dish& d : dish_table())
        if (allows(d, pot, tags)) ok.push_back(&d);
    // The sort must be stable, because equally hard dishes are promised in table order and
    // choose_dish falls back to the first entry.
    std::stable_sort(ok.begin(), ok.end(), [](const Dish* a, const Dish* b) { return a->level > b->level; });
    std::vector<std::string> keys;
    keys.reserve(ok.size());
    for (const Dish* d : ok) keys.push_back(d->key);
    return keys;
}

// Shortcut for callers that have no sum yet. One that already holds a PotSum can pass its tags and
// avoid adding the pot up twice.
std::vector<std::string> get_dish_list(const std::vector<ResRef>& pot) { return get_dish_list(pot, sum_pot(pot).tags); }

// Needs both the old and new candidate lists to tell which dishes have just become possible. With
// 家常小炒 (level 1) chosen, raising 素菜 and 肉类 to 3 newly allows 素炖兽肉 (level 2), which takes over. A
// harder dish that was already possible doesn't, so a player's choice of an easier one survives.
std::string choose_dish(const std::vector<std::string>& previous, const std::vector<std::string>& candidates,
                        std::string_view cur_dish) {
    if (candidates.empty()) return {};
    std::string chosen(cur_dish);
    if (!chosen.empty()) {
        int cur_level = dish_level(chosen);
        // Candidates come hardest first, so stopping at the first match picks the hardest new
        // dish, with ties going to the earlier table row.
        for (const auto& c : candidates) {
            if (!contains(previous, c) && dish_level(c) >= cur_level) {
                chosen = c;
                break;
            }
        }
    }
    // Covers both an empty choice and a chosen dish that the pot no longer allows; either way the
    // hardest candidate is used.
    return contains(candidates, chosen) ? chosen : candidates.front();
}

// There is no wrap-around: the first candidate has nothing before it. A dish missing from the list
// has no neighbour on either side, which hides both arrows.
std::optional<std::string> previous_dish(const std::vector<std::string>& candidates, std::string_view cur_dish) {
    auto it = std::find(candidates.begin(), candidates.end(), cur_dish);
    if (it == candidates.end() || it == candidates.begin()) return std::nullopt;
    return *(it - 1);
}

std::optional<std::string> next_dish(const std::vector<std::string>& candidates, std::string_view cur_dish) {
    auto it = std::find(candidates.begin(), candidates.end(), cur_dish);
    // The end test has to come first, because stepping past end() is undefined.
    if (it == candidates.end() || it + 1 == candidates.end()) return std::nullopt;
    return *(it + 1);
}

bool previous_arrow_visible(const std::vector<std::string>& candidates, std::string_view cur_dish) {
    return previous_dish(candidates, cur_dish).has_value();
}

bool next_arrow_visible(const std::vector<std::string>& candidates, std::string_view cur_dish) {
    return next_dish(candidates, cur_dish).has_value();
}

// Bonuses come first, then the score from the raw sums plus those bonuses, then the texts. The sum
// must belong to the given pot.
DishValues dish_values(const Dish& dish, const PotSum& sum, const std::vector<ResRef>& pot,
                       const std::vector<Collectible>& scp_list) {
    DishValues v;
    const TagList& tags = sum.tags;
    int kettles = scp_num(scp_list, "热水壶");
    // The badge only switches the effect on; its size is the number of kettles. Three kettles add
    // 3 nutrition and 3 taste, to level 1 dishes only.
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

    // Set before the branch below so that the early return also carries a colour.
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
    // These figures include the bonuses but not the cap, so together they can exceed the score
    // shown.
    v.values_text = "份量 " + std::to_string(sum.hunger + v.hunger_bonus) + "   营养 " +
                    std::to_string(sum.health + v.health_bonus) + "   味道 " + std::to_string(sum.san + v.san_bonus);
    // The cap is 50, 100 or 150 for levels 1 to 3. A level 2 dish summing to 104 is cut to 100 and
    // marked as capped; exactly 100 is marked too.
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

// One finished cooking is enough to reveal the kinds, even when the dish was never unlocked.
bool kinds_shown(const Dish& d) { return d.unlock || d.cook_times > 0; }

}  // namespace ff
