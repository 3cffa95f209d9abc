// Global's end of cooking: the cooking events that pieces raise, the closing steps
// after a battle, the dish's bonuses and the stock it used up.
#include <algorithm>

#include "core/global.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff {

namespace {

constexpr const char* PER_BATTLE_COUNTERS[] = {"烹饪技巧概要Ⅲ", "厨余垃圾箱", "可回收垃圾箱", "机械电饭煲", "惩戒羽"};

// What the collectibles do once a dish is cooked: counters back to armed, the carrot
// grows on strong tags, and two of them mend the cookware.
void apply_cook_end_scps(Global& g) {
    for (const char* k : PER_BATTLE_COUNTERS)
        if (g.holding(k)) g.set_scp_count(k, 1);
    if (g.holding("狐萝卜"))
        for (auto& [tag, lv] : g.dish_tags)
            if (lv >= 5 && g.scp_count("狐萝卜") < 9) g.set_scp_count("狐萝卜", g.scp_count("狐萝卜") + 1);
    if (g.holding("澜渊烹饪小帮手") && g.dish_has("鲜味")) {
        int l = g.dish_level("鲜味");
        g.deep_dmg = std::max(g.deep_dmg - l, 0);
        if (l >= 6) g.deep_dmg = std::max(g.deep_dmg - 10, 0);
    }
    if (g.holding("附魔书")) {
        int s = std::min(g.hunger + g.health + g.san, 50 * g.difficulty);
        g.deep_dmg = std::max(g.deep_dmg - s / 2, 0);
    }
}

// The dish's cook count, and its perfect count when nothing burnt.
void record_cooked_dish(Global& g) {
    if (Dish* d = g.find_recipe(g.cur_dish)) {
        d->cook_times += 1;
        if (g.overcook_precent <= 0) d->perfect_times += 1;
    }
}

// The camp's music comes back; the boss counts as beaten when at most half burnt.
void leave_boss_battle(Global& g) {
    eng::audio().set_mute("BGM", false);
    if (g.overcook_precent <= 0.5) g.beat_boss = true;
    g.boss = 0;
    g.bgm_list = RunState{}.bgm_list;
    g.play_bgm_loop();
}

// Positive up to half burnt, a penalty beyond that "珀可徽章" may cancel but never turn.
double cooking_bonus_of(const Global& g, bool all_met) {
    if (g.overcook_precent <= 0.5) return 0.5 * g.difficulty * (1 - 2 * g.overcook_precent);
    double bonus = -2 * (g.overcook_precent - 0.5);
    if (int n = g.scp_count("珀可徽章"); n > 0 && all_met) {
        if (bonus + 0.01 * n < 0) bonus += 0.01 * n;
        else bonus = 0;
    }
    return bonus;
}

// The stock the pot used, in pot order; a count never goes below zero.
void consume_stock(Global& g) {
    const bool filler = g.holding("填充物");
    for (auto& r : g.res_cooking) {
        if (filler && g.randf_range(0, 99) < 25) {
            g.show_tips("由于[填充物]的效果\n食材[" + r.id + "]没有被消耗!");
            continue;
        }
        auto it = g.res_num.find(r.id);
        if (it != g.res_num.end()) it->second = std::max(it->second - 1, 0);
    }
}

}  // namespace

void Global::emit_fight_cook(double num) {
    play_sound("cooking");
    fight_cook.emit(num);
}

void Global::emit_fight_cooked(double cook_p) {
    // Badges that count fully cooked pieces.
    if (int n = scp_count("烹饪技巧概要Ⅲ"); n > 0 && n < 10) set_scp_count("烹饪技巧概要Ⅲ", n + 1);
    if (int n = scp_count("洛维塔徽章"); n > 0) set_scp_count("洛维塔徽章", n + 1);
    if (dish_has("香料")) cook_p *= std::max(1 - 0.15 * dish_level("香料"), 0.0);
    if (holding("小锅盖")) cook_p *= 2.0;
    fight_cooked.emit();
    emit_fight_cook(cook_p);
    play_sound("best_cook");
}

eng::Task Global::fight_end() {
    const bool boss_battle = boss > 0;
    if (boss_battle) eng::audio().set_mute("BGM", true);
    // The banner is found by name so it works with whichever overlay draws it.
    if (auto* anim = interface_layer().find_as<eng::AnimationPlayer>("cook_banner/anim")) anim->play("in");
    co_await eng::wait(2.5);
    fg_in();
    apply_cook_end_scps(*this);
    emit_renew_scp();
    co_await eng::wait(1.0);
    record_cooked_dish(*this);
    if (boss_battle) leave_boss_battle(*this);
    emit_finish_cook();
    eng::scheduler().paused = false;
    fg_out();
}

void Global::emit_finish_cook() {
    dish_list.push_back(cur_dish);
    // Satisfaction.
    const bool all_met = require_percent >= 1.0;
    require_bonus = 0.01 * san + (all_met ? 0.2 : 0.0) + 0.1 * static_cast<double>(require.size()) * require_percent;
    if (all_met) require_perfect_time += 1;
    // The signature menu rewards cooking one dish again and again.
    if (holding("招牌菜单")) {
        int n = std::clamp(most_cooked_times(), 1, 3);
        set_scp_count("招牌菜单", n);
        require_bonus += 0.1 * n;
        emit_renew_scp();
    }
    cooking_bonus = cooking_bonus_of(*this, all_met);
    consume_stock(*this);
    res_cooking = {};
    emit_choose_res();
    emit_renew_dish();
    finish_cook.emit();
}

}  // namespace ff
