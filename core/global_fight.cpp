// Global's end of cooking: the cooking events that pieces raise, the closing steps
// after a battle, the dish's bonuses and the stock it used up.
#include <algorithm>
#include <map>

#include "core/global.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff {

namespace {

void set_num(Global& g, std::string_view key, int n) {
    if (auto* c = g.find_scp(key)) c->num = n;
}

}  // namespace

void Global::emit_fight_cook(double num) {
    play_sound("cooking");
    fight_cook.emit(num);
}

void Global::emit_fight_cooked(double cook_p) {
    // 1, 2. Badges that count fully cooked pieces.
    if (int n = scp_count("烹饪技巧概要Ⅲ"); n > 0 && n < 10) set_num(*this, "烹饪技巧概要Ⅲ", n + 1);
    if (int n = scp_count("洛维塔徽章"); n > 0) set_num(*this, "洛维塔徽章", n + 1);
    // 3, 4.
    if (has_tag(dish_tags, "香料")) cook_p *= std::max(1 - 0.15 * tag_level(dish_tags, "香料"), 0.0);
    if (scp_count("小锅盖") > 0) cook_p *= 2.0;
    // 5.
    fight_cooked.emit();
    emit_fight_cook(cook_p);
    play_sound("best_cook");
}

eng::Task Global::fight_end() {
    const bool boss_battle = boss > 0;
    // 1.
    if (boss_battle) eng::audio().set_mute("BGM", true);
    // 2. The banner is found by name so it works with whichever overlay draws it.
    if (auto* anim = interface_layer().find_as<eng::AnimationPlayer>("cook_banner/anim")) anim->play("in");
    co_await eng::wait(2.5);
    fg_in();
    // 3. Per-battle counters.
    for (const char* k : {"烹饪技巧概要Ⅲ", "厨余垃圾箱", "可回收垃圾箱", "机械电饭煲", "惩戒羽"})
        if (scp_count(k) > 0) set_num(*this, k, 1);
    // 4.
    if (scp_count("狐萝卜") > 0)
        for (auto& [tag, lv] : dish_tags)
            if (lv >= 5 && scp_count("狐萝卜") < 9) set_num(*this, "狐萝卜", scp_count("狐萝卜") + 1);
    // 5.
    if (scp_count("澜渊烹饪小帮手") > 0 && has_tag(dish_tags, "鲜味")) {
        int l = tag_level(dish_tags, "鲜味");
        deep_dmg = std::max(deep_dmg - l, 0);
        if (l >= 6) deep_dmg = std::max(deep_dmg - 10, 0);
    }
    // 6.
    if (scp_count("附魔书") > 0) {
        int s = std::min(hunger + health + san, 50 * difficulty);
        deep_dmg = std::max(deep_dmg - s / 2, 0);
    }
    // 7.
    emit_renew_scp();
    co_await eng::wait(1.0);
    // 8. Records.
    if (Dish* d = find_recipe(cur_dish)) {
        d->cook_times += 1;
        if (overcook_precent <= 0) d->perfect_times += 1;
    }
    // 9.
    if (boss_battle) {
        eng::audio().set_mute("BGM", false);
        if (overcook_precent <= 0.5) beat_boss = true;
        boss = 0;
        bgm_list = {"Bgm1", "Bgm2", "Bgm3", "Bgm4"};
        play_bgm_loop();
    }
    // 10, 11.
    emit_finish_cook();
    eng::scheduler().paused = false;
    fg_out();
}

void Global::emit_finish_cook() {
    // 1.
    dish_list.push_back(cur_dish);
    // 2, 3. Satisfaction.
    const bool all_met = require_percent >= 1.0;
    require_bonus = 0.01 * san + (all_met ? 0.2 : 0.0) + 0.1 * static_cast<double>(require.size()) * require_percent;
    if (all_met) require_perfect_time += 1;
    // 4. The signature menu rewards cooking one dish again and again.
    if (scp_count("招牌菜单") > 0) {
        std::map<std::string, int> times;
        int most = 0;
        for (auto& d : dish_list) most = std::max(most, ++times[d]);
        int n = std::clamp(most, 1, 3);
        set_num(*this, "招牌菜单", n);
        require_bonus += 0.1 * n;
        emit_renew_scp();
    }
    // 5. Cooking bonus: positive up to half burnt, a penalty beyond.
    if (overcook_precent <= 0.5) {
        cooking_bonus = 0.5 * difficulty * (1 - 2 * overcook_precent);
    } else {
        cooking_bonus = -2 * (overcook_precent - 0.5);
        if (int n = scp_count("珀可徽章"); n > 0 && all_met) {
            if (cooking_bonus + 0.01 * n < 0) cooking_bonus += 0.01 * n;
            else cooking_bonus = 0;
        }
    }
    // 6. The stock the pot used, in pot order; a count never goes below zero.
    const bool filler = scp_count("填充物") > 0;
    for (auto& r : res_cooking) {
        if (filler && randf_range(0, 99) < 25) {
            show_tips("由于[填充物]的效果\n食材[" + r.id + "]没有被消耗!");
            continue;
        }
        auto it = res_num.find(r.id);
        if (it != res_num.end()) it->second = std::max(it->second - 1, 0);
    }
    // 7.
    res_cooking = {};
    emit_choose_res();
    emit_renew_dish();
    finish_cook.emit();
}

}  // namespace ff
