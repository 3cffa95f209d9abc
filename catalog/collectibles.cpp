/*
 * Holds the fixed tables of collectibles, strategies and skills and finds entries by key. Each
 * table is a static inside its function, built on the first call and handed out by const
 * reference, so pointers into it stay valid while the program runs. The collectible finders also
 * work on a caller's own list, such as the held one whose num counts change, and then return
 * pointers into that list. An unknown key gives null, or 0 from scp_num.
 */
#include "catalog/collectibles.hpp"

#include <algorithm>
#include <unordered_map>

#include "catalog/ingredients.hpp"

namespace ff {

namespace {

// Unlock routes: free, clue board, any good ending, the badge's own strategy condition.
enum Route { RN, RC, RE, RS };

// The compact form of a collectible before build expands it. id is the frame in the icon sheet,
// not the place in the table: 狐萝卜 has id 0 but stands ninth. Levels run from 0 to 4, and 4 is used
// by the badges alone.
struct Row {
    const char* key;
    int id;
    int level;
    Route route;
    const char* info;
};

// Expands the rows in the order they are written, which becomes the order of the table. The info
// strings are display text and no number in them is read here. The effects are coded apart from
// them: the halving of 赏金追捕令 sits in halved_price, and the 3 layers per purchase of 岚盏徽章 in
// ShopSlot::buy. A changed effect therefore needs both places changed.
std::vector<Collectible> build() {
    static const Row rows[] = {
        {"珀可徽章", 96, 4, RN,
         "开始烹饪时: 每满足一个需求标签, 层数+5\n烹饪结束时: 若烧糊度超过一半且满足所有需求, "
         "负的烹饪加成提高0.01×层数, 最多提高到0\n结算时: 若满足所有需求, 建设值加成+0.15, 层数超过90后每多5层再+0.01"},
        {"枞徽章", 97, 4, RS,
         "战斗开始时: 若有[肉类]标签, 层数-1 (不低于1); 随后若[素菜]≥4, 层数+1\n战斗结束时: 烧糊度-层数÷2\n每过一天: "
         "层数×2"},
        {"洛维塔徽章", 98, 4, RS, "战斗开始时: 火力+0.01×[肉类]等级×(1+层数÷10)\n每完全烧熟一个食材: 层数+1"},
        {"博士徽章", 99, 4, RS,
         "每日选择藏品时: 额外出现一张[热水壶]卡牌, 价值1+层数÷5个\n1级菜品: "
         "营养和味道各+持有的[热水壶]数量\n战斗开始时: 锅中每有一个[方面饼], 层数+6"},
        {"禾蔓徽章", 100, 4, RN,
         "开始烹饪时: 菜品每有一个3级及以上的标签, 层数+2, 其余标签每个+1\n战斗中: 光照范围+0.01×层数"},
        {"岚盏徽章", 101, 4, RN,
         "每次在商店购买: 层数+3\n层数每越过一个5的倍数, 获得1金币; 每越过一个50的倍数, 获得15金币"},
        {"弥途徽章", 102, 4, RS,
         "战斗中: 每秒技能点+0.01×(层数÷2)\n每次冲刺: 层数+1+[香料]等级÷3\n[香料]≥6且有可用充能时, "
         "移动中受到的撞击变为自动冲刺, 只承受十分之一的烧糊度"},
        {"棠絮徽章", 103, 4, RS, "每获得一个藏品: 按其等级0/1/2/3, 层数+1/3/6/12\n每日选择藏品时: 每40层多一次选择"},
        {"狐萝卜", 0, 2, RN, "烹饪目标×(0.93-0.03×层数)\n战斗结束时: 菜品每有一个5级及以上的标签, 层数+1, 最多9层"},
        {"魂灵烤炉", 1, 1, RN, "每满足一个需求标签, 烹饪速率+0.1"},
        {"厄瑟野食谱", 2, 1, RN, "每满足一个需求标签, 烧糊速率×0.9"},
        {"超大杯", 3, 1, RN, "获得时: 锅的容量+1"},
        {"招牌菜单", 4, 2, RN,
         "层数为本次外勤中做得最多的菜品的烹饪次数, 限制在1~3 (获得时和每次烹饪结束时更新)\n烹饪结束时: "
         "满意度加成+0.1×层数"},
        {"热水壶", 5, 0, RN, "每获得一个: 库存中[方面饼]+1\n战斗开始时: 每个热水壶使烹饪度+3"},
        {"璀璨冰", 6, 2, RN, "每秒将2点烧糊度转为烹饪度"},
        {"常燃火种", 7, 2, RN, "每秒烹饪度+1"},
        {"烹饪技巧概要Ⅲ", 8, 3, RE, "每完全烧熟一个食材: 层数+1, 最多10层\n光照范围+0.05×层数\n每场战斗后层数回到1"},
        {"洋红蒸锅", 9, 3, RE, "食材离开光照后, 继续烹饪1秒"},
        {"主播Z联名煎锅", 10, 2, RN, "每次烧糊时, 点亮场上所有食材"},
        {"主播Z联名煮锅", 11, 2, RN, "每秒将0.03×磨损度的烧糊度转为烹饪度"},
        {"主播Z联名烤炉", 12, 2, RN, "每次烧糊时, 从1到100中抽取一个数, 若不大于磨损度÷3, 这次烧糊不增加烧糊度"},
        {"白金砧板", 13, 1, RN, "火力+0.05"},
        {"赤金菜刀", 14, 2, RN, "火力+0.1"},
        {"澄亮厨刀", 15, 3, RN, "火力+0.25"},
        {"7209™小团扇", 16, 1, RN, "烧糊度不超过50%时, 建设值加成+0.05"},
        {"柯洛™晶砾电扇", 17, 2, RN, "烧糊度不超过50%时, 建设值加成+0.1"},
        {"霆岳开拓者™抽油烟机", 18, 3, RE, "烧糊度不超过50%时, 建设值加成+0.25"},
        {"厨余垃圾箱", 19, 1, RN, "每场战斗的第一次烧糊, 烧糊度×0.1"},
        {"小火龙的喷枪", 20, 1, RN, "烧糊度大于0时, 每秒烹饪度+2"},
        {"营养均衡指南", 21, 1, RN, "战斗开始时: 菜品每有5种不同的标签, 烹饪度+20"},
        {"蘅芷的笔记", 22, 1, RN, "营养+[素菜]等级"},
        {"霁川的笔记", 23, 1, RN, "份量+[肉类]等级"},
        {"珀可的笔记", 24, 2, RN, "[素菜]和[肉类]都有且等级相同时, 味道+10"},
        {"骇鳍解剖技巧", 25, 1, RN, "火力+0.01×[水产]等级\n[水产]≥6时再+0.1"},
        {"自动打蛋器", 26, 1, RN, "锅的转速降为十分之一"},
        {"机械电饭煲", 27, 3, RN,
         "战斗中: 层数每秒+1 (初始+5×[谷物]等级-1)\n达到35时点亮所有食材, 之后每2秒再点亮一次\n每场战斗后层数回到1"},
        {"小锅盖", 28, 1, RN, "完全烧熟食材的额外烹饪度×2"},
        {"朔的笔记", 29, 1, RN, "烹饪速率+0.02×[辣味]等级\n[辣味]≥6时再+0.2"},
        {"可回收垃圾箱", 30, 1, RN, "每次烧糊获得1金币, 每场战斗最多10金币"},
        {"便捷维修套组", 31, 2, RN, "商店的维修价格固定为10"},
        {"送货员", 32, 1, RN, "商店每天第一次刷新免费\n购买时下一次刷新立即免费"},
        {"赏金追捕令", 33, 3, RN, "商店价格减半 (取整, 至少1金币)"},
        {"盐漠香薰炉", 34, 1, RN, "烹饪目标-5×[香料]等级\n[香料]≥6时再-20"},
        {"小糖人", 35, 1, RN, "[甜味]效果生效时, 烹饪度改为每秒+1, 不再减少"},
        {"每日坚果包", 36, 1, RN, "烧糊速率×(1-0.1×[果味]等级)\n[果味]≥6时再×0.65"},
        {"澜渊烹饪小帮手", 37, 2, RN, "战斗结束时: 磨损度-[鲜味]等级, [鲜味]≥6时再-10 (不低于0)"},
        {"捕鳞蓑", 38, 2, RN, "[鳞肉]≥3时: 受击冷却+5秒"},
        {"一只篮球", 39, 2, RN, "光照范围+0.05×[翎貘肉]等级"},
        {"泼油锅", 40, 2, RN, "过热上限+5秒×[油脂]等级"},
        {"食用蘑菇图鉴", 41, 1, RN, "子弹食材的飞行速度×(1-0.05×[菌类]等级), 不低于0.2倍"},
        {"塔柯瘤奶配方", 42, 2, RN, "每秒技能点+0.1×[乳制品]等级\n[乳制品]≥6时再+0.4"},
        {"果冻模具", 43, 1, RN, "初始技能点+3×[明胶]等级"},
        {"附魔书", 44, 3, RE, "战斗结束时: 磨损度-基础分÷2 (基础分最多为50×菜品难度), 不低于0"},
        {"审判提灯", 45, 2, RN, "光照范围+0.2"},
        {"民用蓄电池", 46, 1, RN, "每秒技能点+0.1"},
        {"工业级晶砾电池", 47, 2, RN, "每秒技能点+0.3"},
        {"军用动力甲电池", 48, 3, RE, "每秒技能点+0.6"},
        {"荒地调度券", 49, 2, RC, "每次付费刷新商店, 有50%的几率使下一次刷新免费"},
        {"化器为伥", 50, 2, RC, "火力+0.03×厨具等级\n厨具等级为3时再+0.1"},
        {"金铲铲", 51, 3, RC, "每持有5金币, 火力+0.08"},
        {"生碳酸饮", 52, 2, RC, "站着不动时, 光照范围每秒+0.2, 最多+1.0\n移动时会很快失去"},
        {"烧烤用油纸", 53, 1, RN, "有[油脂]时: 每秒将0.2×[油脂]等级的烧糊度转为烹饪度, [油脂]≥3时再多转1点"},
        {"惩戒羽", 54, 2, RC, "每场战斗的第一次烧糊: 立即烧熟所有非BOSS食材, 本场战斗火力+0.3"},
        {"不糊图腾", 55, 3, RN, "战斗结束时若烧糊度不低于烹饪目标的一半: 清空烧糊度, 失去此藏品"},
        {"填充物", 56, 2, RC, "烹饪结束时: 锅中每个食材有25/99的几率不被消耗"},
        {"高兴牙牙", 57, 1, RN, "菜品没有[辣味]时, 每秒烹饪度+1"},
        {"符文圆底", 58, 3, RC, "每秒烹饪度+烹饪目标的2%\n烹饪条上的数字被隐藏"},
        {"恼人牙兽", 59, 2, RC, "每过一天: 吞掉一个随机的4级以下库存食材, 层数+1\n建设值加成+0.05×层数"},
        {"外置大脑", 60, 3, RC,
         "每次冲刺引发一次爆发: 所有食材获得66.66×火力的烹饪量, 光照下的非BOSS食材被烧糊\n有可用充能时显示标记"},
    };
    std::vector<Collectible> out;
    for (const Row& r : rows) {
        Collectible c;
        c.key = r.key;
        c.id = r.id;
        c.level = r.level;
        // The last arm takes whatever is not matched before it, so a new Route without an arm of
        // its own would get the strategy text.
        c.unlock_info = r.route == RN   ? unlock_free
                        : r.route == RC ? unlock_clue_board
                        : r.route == RE ? unlock_ending
                                        : unlock_strategy;
        // Only RN entries start unlocked; 金铲铲, with RC, starts locked and carries the clue board
        // text.
        c.locked = r.route != RN;
        c.info = r.info;
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

// The table is built once and not changed afterwards. The hash index in find_collectible relies on
// that, since it keeps views of the keys stored here.
const std::vector<Collectible>& collectible_table() {
    static const std::vector<Collectible> table = build();
    return table;
}

const Collectible* find_collectible(std::string_view key) { return find_collectible(collectible_table(), key); }

const Collectible* find_collectible(const std::vector<Collectible>& list, std::string_view key) {
    // A held list is a copy of the table, in its order: the table's place of a key is
    // looked up by hash and checked, as battles and screens ask every frame. Any other
    // list is searched through.
    static const std::unordered_map<std::string_view, size_t> place = [] {
        // The map's keys are views into the table's strings, not copies. emplace keeps the first
        // place of a repeated key, which is also the one a search from the front would find.
        std::unordered_map<std::string_view, size_t> m;
        const auto& table = collectible_table();
        for (size_t i = 0; i < table.size(); ++i) m.emplace(table[i].key, i);
        return m;
    }();
    // The size check comes before the access, since the list may be shorter than the table. In a
    // list of 3, a key whose table place is 10 fails it and is searched for below; the key
    // comparison does the same for a list in another order.
    if (auto it = place.find(key); it != place.end() && it->second < list.size() && list[it->second].key == key)
        return &list[it->second];
    // Also reached by a key that exists nowhere, so a miss costs a pass over the whole list.
    for (const auto& c : list)
        if (c.key == key) return &c;
    return nullptr;
}

// std::as_const selects the const overload; without it the call would pick this function again and
// recurse without end. Casting const away is allowed because the caller passed a list it may
// change. The pointer is lost once the vector reallocates, so it should not be kept while entries
// are added.
Collectible* find_collectible(std::vector<Collectible>& list, std::string_view key) {
    return const_cast<Collectible*>(find_collectible(std::as_const(list), key));
}

// Gives 0 both for a key that is not in the list and for an entry whose count is 0, so callers can
// compare the result without a null check.
int scp_num(const std::vector<Collectible>& list, std::string_view key) {
    const Collectible* c = find_collectible(list, key);
    return c ? c->num : 0;
}

// Level 4 has a colour of its own here, unlike in the shop's price table, which ends at 3.
// Anything outside 0 to 4 takes the nearest end: level 7 reads entry 4.
eng::Color scp_level_color(int level) {
    return eng::Color::hex(scp_level_color_list[static_cast<size_t>(std::clamp(level, 0, 4))]);
}

// Each strategy pairs one of the eight badges with five ingredient keys, some of them repeated.
// The badge and ingredient names are plain strings that nothing here checks, so they must match
// the catalogue keys exactly; a misspelt badge would make find_collectible return null.
const std::vector<Strategy>& style_table() {
    static const std::vector<Strategy> table{
        {"最爱蘑菇", "珀可徽章", {"朝天蘑", "木屑菌", "木屑菌", "圆肉片", "甜莓果"}},
        {"烹饪好手", "禾蔓徽章", {"甜莓果", "魔甘草", "魔甘草", "卷心菜", "木屑菌"}},
        {"头号顾客", "岚盏徽章", {"魔甘草", "盐漠蛤", "盐漠蛤", "翎貘蛋", "木屑菌"}},
        {"春种秋收", "枞徽章", {"地黄瓜", "魔甘草", "卷心菜", "卷心菜", "木屑菌"}},
        {"荒野猎手", "洛维塔徽章", {"圆肉片", "晶砾虫", "晶砾虫", "盐漠蛤", "魔甘草"}},
        {"博士甄选", "博士徽章", {"甜莓果", "魔甘草", "翎貘蛋", "火腿肠", "方面饼"}},
        {"神之恩惠", "弥途徽章", {"十八香", "魔甘草", "魔甘草", "木屑菌", "甜莓果"}},
        {"御守赠礼", "棠絮徽章", {"萝卜椒", "魔甘草", "木屑菌", "木屑菌", "甜莓果"}},
    };
    return table;
}

// A plain search is enough for eight entries. The match is exact, and the result points into the
// static table, so it can be kept.
const Strategy* find_style(std::string_view key) {
    for (const auto& s : style_table())
        if (s.key == key) return &s;
    return nullptr;
}

// The values are matched to Skill's fields by position, so reordering those fields means
// reordering the values here as well.
const std::vector<Skill>& skill_table() {
    static const std::vector<Skill> table{{"家乡的舞乐", 5.0, 3, 0.0}};
    return table;
}

}  // namespace ff
