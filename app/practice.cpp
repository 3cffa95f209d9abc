/*
 * Checks the practice-battle options, starts such a battle and reports its result.
 * set_practice_option() stores one flag at a time; finish_practice() then runs once after all
 * flags, since the meaning of --pot depends on whether --wave was given, and fills in missing dish
 * and pot. start_practice() expects options that have passed it. It sets the wave choice before
 * the battle starts and the fixed variant once the wave director exists, then waits for the end of
 * cooking to print a line and quit or return to the menu.
 */
#include "app/practice.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>

#include "battle/battle.hpp"
#include "battle/wave_director.hpp"
#include "catalog/collectibles.hpp"
#include "catalog/dishes.hpp"
#include "catalog/ingredients.hpp"
#include "core/global.hpp"
#include "engine/runtime/engine.hpp"

namespace ff {

namespace {

// Empty pieces are dropped, so "a,,b," gives a and b, and "," gives an empty list.
std::vector<std::string> split_keys(const std::string& v) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= v.size()) {
        size_t comma = v.find(',', start);
        if (comma == std::string::npos) comma = v.size();
        if (comma > start) out.push_back(v.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// The whole string must be a decimal number within lo to hi. out may be overwritten even when the
// result is false, so callers must give up on failure.
bool parse_int(const std::string& v, int lo, int hi, int& out) {
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && out >= lo && out <= hi;
}

// Learning-tree nodes the battle reads.
constexpr std::string_view known_upgrades[] = {"durable1", "durable2", "durable3", "crt1",     "crt2",     "crt3",
                                               "skill0_a", "skill0_b", "skill0_c", "skill0_1", "skill0_2", "skill0_3"};

}  // namespace

std::string set_practice_option(PracticeOptions& p, std::string_view flag, const std::string& v) {
    // Marks that some practice flag was used, so that finish_practice() can complain about one
    // given without a dish.
    p.given = true;
    if (v.empty()) return std::string(flag) + " needs a value";
    if (flag == "--battle") p.dish = v;
    else if (flag == "--pot") p.pot = split_keys(v);
    else if (flag == "--scp") p.scp = split_keys(v);
    else if (flag == "--upgrade") p.upgrade = split_keys(v);
    // Wave practice.
    else if (flag == "--wave") p.wave = v;
    else if (flag == "--variant") {
        if (!parse_int(v, 0, 3, p.wave_variant)) return "--variant needs 0, 1, 2 or 3, not '" + v + "'";
    } else if (flag == "--cook-level") {
        if (!parse_int(v, 1, 3, p.cook_level)) return "--cook-level needs 1, 2 or 3, not '" + v + "'";
    } else if (flag == "--explore-difficulty") {
        if (!parse_int(v, 0, 2, p.explore_difficulty)) return "--explore-difficulty needs 0, 1 or 2, not '" + v + "'";
    }
    return "";
}

namespace {

// Checks --wave and --variant and turns --pot into the pot shape; the dish defaults.
std::string finish_wave_practice(PracticeOptions& p) {
    // A negative wave_variant means --variant was not given, as 0 is a real variant.
    if (p.wave.empty()) {
        if (p.wave_variant >= 0) return "--variant needs --wave KIND";
        return "";
    }
    if (std::find(std::begin(practice_wave_kinds), std::end(practice_wave_kinds), p.wave) ==
        std::end(practice_wave_kinds)) {
        std::string known;
        for (auto k : practice_wave_kinds) known += (known.empty() ? "" : ", ") + std::string(k);
        return "unknown wave kind: " + p.wave + " (one of " + known + ")";
    }
    // Boss kinds have variants 0 to 3, the others 0 to 2. --variant was accepted up to 3 earlier
    // because the kind might not have been known yet.
    int variants = p.wave.starts_with("boss") ? 4 : 3;
    if (p.wave_variant >= variants) return "--variant of " + p.wave + " needs 0 to " + std::to_string(variants - 1);
    if (!p.pot.empty()) {
        if (p.pot.size() != 1 || !parse_int(p.pot[0], 1, 3, p.wave_pot))
            return "--pot with --wave needs the pot shape 1 (碟), 2 (碗) or 3 (盘)";
        // Here --pot held a shape number and not ingredients. It is cleared so that
        // finish_practice() does not look up "2" as an ingredient but picks a pot for the dish.
        p.pot.clear();
    }
    if (p.dish.empty()) p.dish = wave_practice_dish;
    return "";
}

}  // namespace

std::string finish_practice(PracticeOptions& p) {
    // Must run first: it may supply the dish and empties a pot that held a shape, both of which
    // the checks below depend on.
    if (std::string e = finish_wave_practice(p); !e.empty()) return e;
    // --weak-bot alone is enough to get a bot.
    if (p.weak_bot) p.bot = true;
    if (!p.given && !p.bot) return "";
    if (p.dish.empty())
        return "--pot, --scp, --upgrade, --cook-level, --explore-difficulty and --bot need --battle DISH";
    if (!find_dish(p.dish)) return "unknown dish: " + p.dish;
    for (auto& k : p.pot)
        if (!find_ingredient(k)) return "unknown ingredient: " + k;
    for (auto& k : p.scp)
        if (!find_collectible(k)) return "unknown collectible: " + k;
    for (auto& k : p.upgrade)
        if (std::find(std::begin(known_upgrades), std::end(known_upgrades), k) == std::end(known_upgrades))
            return "unknown upgrade: " + k;
    // With no pot given one is searched for; a given pot must list the dish among those it makes,
    // or the battle would cook something else.
    if (p.pot.empty()) {
        p.pot = first_pot_for(p.dish);
        if (p.pot.empty()) return "no pot of up to 4 ingredients makes " + p.dish + "; give one with --pot";
    } else {
        std::vector<ResRef> pot;
        for (auto& k : p.pot) pot.push_back(res_ref(k));
        auto dishes = get_dish_list(pot);
        if (std::find(dishes.begin(), dishes.end(), p.dish) == dishes.end())
            return "the pot given with --pot does not make " + p.dish;
    }
    return "";
}

// hp_max is passed in, while the other values are read from the global state at the moment of the
// call.
std::string practice_result_line(double hp_max) {
    const auto& g = global();
    char buf[256];
    std::snprintf(buf, sizeof buf, "result: dish=%s hp_max=%.1f overcook_precent=%.3f cooking_bonus=%.3f",
                  g.cur_dish.c_str(), hp_max, g.overcook_precent, g.cooking_bonus);
    return buf;
}

namespace {

// Wave practice, before the battle starts: the chosen kind on every tick, on the chosen shape.
void set_wave_practice(Battle& b, const PracticeOptions& p) {
    if (p.wave.empty()) return;
    b.atk_debug = p.wave;
    b.type_debug = p.wave_pot;
}

// Once the director has its bags: a fixed variant fills every bag with it.
void fix_wave_variant(Battle& b, const PracticeOptions& p) {
    // Negative leaves the director's own mix of variants alone.
    if (p.wave_variant < 0) return;
    WaveDirector& d = *b.director;
    for (auto* bag : {&d.attack_array_veg, &d.attack_array_bullet, &d.attack_array_ball, &d.attack_array_line,
                      &d.attack_array_boss})
        bag->assign(bag->size(), p.wave_variant);
}

}  // namespace

void start_practice(const PracticeOptions& p, bool headless) {
    prepare_practice(p);
    Battle* battle = make_practice_battle(
        p.bot, [&p](Battle& b) { set_wave_practice(b, p); }, p.weak_bot);
    fix_wave_variant(*battle, p);
    // Copied now so that the handler below does not have to touch the battle after it ends.
    const double hp_max = battle->hp_max;
    auto& g = global();

    // Static so that it outlives this call and the handler can disconnect itself; later battles
    // then print no practice result.
    static eng::Connection done;
    done = g.finish_cook.connect([hp_max, headless] {
        std::printf("%s\n", practice_result_line(hp_max).c_str());
        // Pushes the line out before the quit request, also when stdout is a buffered pipe.
        std::fflush(stdout);
        done.disconnect();
        if (headless) {
            if (auto* e = eng::current_engine()) e->request_quit();
        } else {
            global().return_to_main_menu();
        }
    });
}

}  // namespace ff
