#include "battle/practice_battle.hpp"

#include <algorithm>
#include <functional>

#include "battle/battle.hpp"
#include "battle/bot.hpp"
#include "catalog/dishes.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"

namespace ff {

namespace {
// Longest pot the search tries before giving up and asking for --pot.
constexpr size_t max_search_pot = 4;

int count_key(const std::vector<ResRef>& pot, std::string_view key) {
    return static_cast<int>(std::count_if(pot.begin(), pot.end(), [&](const ResRef& r) { return r.id == key; }));
}
}  // namespace

std::vector<std::string> first_pot_for(std::string_view dish) {
    const auto& table = ingredient_table();
    const Dish* d = find_dish(dish);
    if (!d) return {};
    // The most of each tag the dish needs that one ingredient gives: a place left in the
    // pot can add no more than that (levels only saturate on the way up).
    std::vector<int> strongest(d->tag_min.size(), 0);
    for (const Ingredient& i : table)
        for (size_t t = 0; t < d->tag_min.size(); ++t)
            for (const auto& [tag, level] : i.tag)
                if (tag == d->tag_min[t].first) strongest[t] = std::max(strongest[t], level);
    std::vector<size_t> idx;
    std::vector<ResRef> pot;
    std::vector<std::string> found;
    // No pot that begins so can make the dish: a key of its white list still missing
    // needs a place of its own, one of its black list over the count stays over, and a
    // tag it needs cannot reach its level in the places left. A mystery dish's own
    // ingredient is its white list, so the same holds for those.
    auto hopeless = [&](size_t left) {
        int missing = 0;
        for (const auto& [key, n] : d->white_list) missing += std::max(0, n - count_key(pot, key));
        if (missing > static_cast<int>(left)) return true;
        for (const auto& [key, n] : d->black_list)
            if (count_key(pot, key) > n) return true;
        if (d->tag_min.empty()) return false;
        const TagList tags = sum_pot(pot).tags;
        for (size_t t = 0; t < d->tag_min.size(); ++t) {
            const auto& [tag, min] = d->tag_min[t];
            if (tag_level(tags, tag) + static_cast<int>(left) * strongest[t] < min) return true;
        }
        return false;
    };
    // Pots as multisets in table order (indices never decrease), the first that makes
    // the dish; the bounds only pass over pots that cannot.
    std::function<bool(size_t, size_t)> search = [&](size_t size, size_t from) {
        if (hopeless(size - idx.size())) return false;
        if (idx.size() == size) {
            auto dishes = get_dish_list(pot);
            if (std::find(dishes.begin(), dishes.end(), dish) == dishes.end()) return false;
            for (size_t i : idx) found.push_back(table[i].key);
            return true;
        }
        for (size_t i = from; i < table.size(); ++i) {
            idx.push_back(i);
            pot.push_back({table[i].category, table[i].key});
            if (search(size, i)) return true;
            idx.pop_back();
            pot.pop_back();
        }
        return false;
    };
    for (size_t size = 2; size <= max_search_pot; ++size)
        if (search(size, 0)) return found;
    return {};
}

void prepare_practice(const PracticeSetup& p) {
    auto& g = global();
    const Dish* dish = find_dish(p.dish);
    std::vector<ResRef> pot;
    for (auto& k : p.pot) pot.push_back(res_ref(k));
    PotSum sum = sum_pot(pot);
    g.cur_dish = p.dish;
    g.difficulty = dish ? dish->level : 1;
    g.res_cooking = pot;
    g.res_cooked = pot;
    g.cook_size = std::max<int>(g.cook_size, static_cast<int>(pot.size()));
    g.dish_tags = sum.tags;
    g.hunger = sum.hunger;
    g.health = sum.health;
    g.san = sum.san;
    g.cook_level = p.cook_level;
    if (p.explore_difficulty >= 0) g.explore_difficulty = p.explore_difficulty;
    g.unlocked_upgrade.insert(g.unlocked_upgrade.end(), p.upgrade.begin(), p.upgrade.end());
    for (auto& k : p.scp)
        if (auto* c = g.find_scp(k)) c->num += 1;
    // The pot's ingredients come out of a stock that holds them.
    for (auto& r : pot) g.res_num[r.id] += 1;
    g.skill_init();
    // A practice battle starts at once, without the first expedition's tutorial page.
    g.trainning = false;
}

Battle* make_practice_battle(bool with_bot, const std::function<void(Battle&)>& before_start, bool weak_bot,
                             eng::Node* parent) {
    auto& g = global();
    if (auto* menu = g.screens().current()) menu->visible = false;
    auto* battle = (parent ? *parent : g.screen_holder()).add_child(std::make_unique<Battle>());
    if (with_bot) {
        // First in the battle, so its presses are seen by the foxfire in the same step.
        auto* bot = battle->add_child(std::make_unique<Bot>(*battle, weak_bot));
        battle->move_child(bot, 0);
    }
    if (before_start) before_start(*battle);
    battle->start();
    return battle;
}

}  // namespace ff
