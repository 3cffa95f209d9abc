/*
 * Provides the wardrobe catalogue, the lookups on it and the clothes a player starts with. Compact
 * rows are expanded once into Outfit objects, and a medal's name is worked into the description on
 * the way. Lookups go by slot and key, or by key alone, and run either on that constant catalogue
 * or on a list the caller passes in. The mutable versions reuse the constant ones, so the matching
 * rule lives in one place.
 */
#include "catalog/outfits.hpp"

#include <utility>

namespace ff {

namespace {

// Plain pointers to string literals, which live as long as the program. The medal comes last with
// a null default so that rows without one can leave it out.
struct Row {
    const char* slot;
    const char* key;
    int index;
    bool hidden;
    const char* info;
    const char* medal = nullptr;  // the medal whose prize this is
};

// Expands the rows in the order written. The index restarts at 0 in each slot, so it identifies an
// outfit only together with its slot.
std::vector<Outfit> build() {
    static const Row rows[] = {
        {"body", "光溜溜", 0, true, "刚洗完澡, 还冒着热气。\n先裹好毛巾再出门吧。"},
        {"body", "洋装", 1, false, "去别人家做客时穿的小洋装。\n裙摆上绣着一圈狐尾花。"},
        {"body", "野趣", 2, false, "耐脏又透气的外勤服。\n口袋多到能装下一整天的零食。"},
        {"body", "氤氲", 3, true, "像锅里升起的一缕白雾, 轻轻软软。", "隐藏奖章Ⅰ"},
        {"body", "春之颂", 4, false, "嫩芽色的春装, 走过的地方好像都会开花。", "拓荒奖章Ⅲ"},
        {"body", "隐狐", 5, false, "与荒草同色的猎装, 蹲下就找不见了。\n只有尾巴尖会出卖你。", "荒野猎手奖章"},
        {"body", "新装", 6, true, "一件只有聪明人才看得见的新衣服。\n嗯……应该是有的吧？"},
        {"body", "无拘无束", 7, false, "珀可最喜欢的宽松衣服。\n随便坐, 随便躺, 随便吃。", "珀可奖章"},
        {"body", "小锅盖", 8, false, "胸前印着一只小锅盖的围裙。\n禾蔓说, 穿上它颠勺手就不抖了。", "禾蔓奖章"},
        {"body", "盐漠生活", 9, false, "挡得住风沙, 也挡得住盐漠的太阳。", "岚盏奖章"},
        {"body", "岑舟制服", 10, false, "笔挺的制服, 口袋里总插着一支记录用的笔。", "博士奖章"},
        {"body", "晴萼 FA062", 11, false, "晴萼牌泳衣, 型号FA062。\n营地里没有海, 但有一个很大的澡盆。",
         "平凡喜乐奖章"},

        {"head", "散发", 0, false, "什么都不戴, 让耳朵吹吹风。"},
        {"head", "发箍", 1, false, "简单的发箍, 做饭时头发不会掉进锅里。"},
        {"head", "露营帽", 2, false, "宽檐的露营帽, 晒太阳和挡雨都靠它。\n帽檐上留着两个给耳朵的洞。"},
        {"head", "头巾", 3, false, "一块旧布扎成的头巾。\n省下来的钱, 够多买两把香料。", "成本控制奖章"},
        {"head", "春之颂(帽)", 4, false, "编着小花的草帽, 和春装是一对。", "拓荒奖章Ⅰ"},
        {"head", "无拘无束(帽)", 5, false, "软塌塌的睡帽, 戴上就想打个盹。", "最爱蘑菇奖章"},
        {"head", "小锅盖(帽)", 6, false, "真的是一个小锅盖。\n据说戴着它能听见汤快溢出来的声音。", "烹饪好手奖章"},
        {"head", "盐漠生活(帽)", 7, false, "垂着面纱的遮阳帽, 防风又防沙。", "头号顾客奖章"},
        {"head", "枞泡泡", 8, false, "圆滚滚的泡泡帽, 闻起来有松针的味道。", "春种秋收奖章"},
        {"head", "晋阶", 9, false, "戴上它, 感觉自己又学会了一道新菜。", "博士甄选奖章"},
        {"head", "隐形眼镜", 10, false, "看不见的眼镜, 却让书上的字清楚多了。", "知识学爆奖章"},
        {"head", "剧作家的注目", 11, false, "总觉得有谁在看着这里, 等着下一幕开场。", "再起新篇奖章"},
        {"head", "奇怪的墨镜", 12, false, "镜片里映着不属于这里的星空。", "神之恩惠奖章"},
        {"head", "便符", 13, false, "贴在额前的小符纸, 写着“今日宜开火”。", "枞奖章"},
        {"head", "狂欢假面", 14, false, "篝火晚会上戴的假面, 笑得比谁都开心。", "洛维塔奖章"},
        {"head", "奇怪的眼镜", 15, false, "镜片上一圈又一圈, 看久了会头晕。", "弥途奖章"},
        {"head", "坍缩之眼", 16, false, "不要盯着它看太久。\n它也在看着锅底。", "深处一瞥奖章"},
        {"head", "喀秋莎", 17, false, "小珀送的头饰, 据说是一首老歌的名字。", "服务奖章Ⅰ"},

        {"legs", "光脚", 0, false, "踩在营地的草地上, 凉凉的很舒服。\n小心别踩到晶砾虫。"},
        {"legs", "绒裤袜", 1, false, "厚厚的绒裤袜, 夜里守着锅也不会冷。"},
        {"legs", "登山靴", 2, false, "结实的登山靴, 走过了好多条荒地小路。"},
        {"legs", "过膝袜", 3, false, "长长的过膝袜, 走得再远也不怕草叶划腿。", "拓荒奖章Ⅱ"},

        {"inner", "真空", 0, true, "今天好像忘了什么……\n算了, 反正外套扣得很紧。"},
        {"inner", "棉质内搭", 1, false, "柔软的棉质内搭, 洗了很多次, 越穿越舒服。"},
        {"inner", "拥抱自然", 2, true, "风从四面八方吹来。\n这就是荒地的自由吗？"},
        {"inner", "肥皂泡泡", 3, true, "浑身都是香香的泡泡。\n冲干净之前可不能出门哦。"},
        {"inner", "最终防线", 4, true, "无论发生什么, 这条防线绝不后退。"},
    };
    std::vector<Outfit> out;
    for (const Row& r : rows) {
        Outfit o;
        o.slot = r.slot;
        o.key = r.key;
        o.index = r.index;
        o.hidden = r.hidden;
        o.info = r.info;
        // The row for 氤氲 ends up with a blank line and "来源: [隐藏奖章Ⅰ]" after its text. The null test
        // is required, since appending a null pointer is undefined. The std::string wrapper is
        // needed as well, because two character pointers can't be added.
        if (r.medal) o.info += std::string("\n\n来源: [") + r.medal + "]";
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace

// Built on the first call and constant from then on, so pointers into it stay valid.
const std::vector<Outfit>& outfit_table() {
    static const std::vector<Outfit> table = build();
    return table;
}

const Outfit* find_outfit(std::string_view slot, std::string_view key) {
    return find_outfit(outfit_table(), slot, key);
}

const Outfit* find_outfit_any_slot(std::string_view key) { return find_outfit_any_slot(outfit_table(), key); }

// Both slot and key must match, as a key alone need not be unique across slots. Returns nullptr
// when nothing matches.
const Outfit* find_outfit(const std::vector<Outfit>& list, std::string_view slot, std::string_view key) {
    for (const auto& o : list)
        if (o.slot == slot && o.key == key) return &o;
    return nullptr;
}

// std::as_const selects the constant overload; without it this function would call itself forever.
// Casting const away is allowed because the caller's list is itself mutable. The pointer lasts
// only until the list reallocates or the outfit is moved.
Outfit* find_outfit(std::vector<Outfit>& list, std::string_view slot, std::string_view key) {
    return const_cast<Outfit*>(find_outfit(std::as_const(list), slot, key));
}

// Slot order, not list order, decides which of two same-named outfits is found.
const Outfit* find_outfit_any_slot(const std::vector<Outfit>& list, std::string_view key) {
    for (std::string_view slot : cloth_slots)
        if (const Outfit* o = find_outfit(list, slot, key)) return o;
    return nullptr;
}

// Works like the mutable slot lookup above, including the need for std::as_const.
Outfit* find_outfit_any_slot(std::vector<Outfit>& list, std::string_view key) {
    return const_cast<Outfit*>(find_outfit_any_slot(std::as_const(list), key));
}

// One sheet per slot; an unknown slot gives an empty view.
std::string_view cloth_url_list(std::string_view slot) {
    if (slot == "body") return "art/outfits/body.svg";
    if (slot == "head") return "art/outfits/head.svg";
    if (slot == "legs") return "art/outfits/legs.svg";
    if (slot == "inner") return "art/outfits/inner.svg";
    return {};
}

// Keys only, without slots, so each must match a table key exactly. None of these outfits is
// hidden or comes from a medal.
const std::vector<std::string>& default_clothes_got() {
    static const std::vector<std::string> list{"洋装", "散发",   "发箍",   "绒裤袜", "棉质内搭",
                                               "野趣", "露营帽", "登山靴", "光脚"};
    return list;
}

// One outfit per slot. Each one also appears in default_clothes_got, and a change here should keep
// that true, or the player would start in clothes they don't own.
const Wearing& default_player_wearing() {
    static const Wearing set{{"body", "野趣"}, {"head", "露营帽"}, {"legs", "登山靴"}, {"inner", "棉质内搭"}};
    return set;
}

}  // namespace ff
