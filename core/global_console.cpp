/*
 * Lets a developer or a script inspect and drive a running game by text: print a field, replace
 * it, or run an operation. Two tables carry the work, one of named fields and one of named
 * operations, and the three console handlers only look names up in them. A new value passes from
 * text to JSON, from JSON to the field's own type, then through a check of its meaning, and is
 * written last. Along that path a refusal travels as a message and an empty string means success.
 * The handlers need a running game, apart from the bare listing of operations.
 */
#include "core/global_console.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <type_traits>

#include "battle/battle.hpp"
#include "battle/piece_layer.hpp"
#include "battle/wave_director.hpp"
#include "catalog/medals.hpp"
#include "catalog/outfits.hpp"
#include "core/global.hpp"
#include "core/save_file.hpp"
#include "home/clue_board.hpp"
#include "home/learning_tree.hpp"

namespace ff {

namespace {

using json = nlohmann::json;
using Why = std::string;  // why a value was refused; "" when it was taken

// ---- Field values to JSON ----

json encode(bool v) { return v; }
json encode(int v) { return v; }
json encode(double v) { return v; }
json encode(const std::string& v) { return v; }
// Uses the same two keys that read asks for, so a printed reference can be set back unchanged.
json encode(const ResRef& r) { return {{"type", r.type}, {"id", r.id}}; }

// Tags become object keys, and a JSON object keeps its keys sorted. A list printed here and set
// back therefore returns in key order, not in the order the tags had.
json encode(const TagList& tags) {
    json j = json::object();
    for (const auto& [key, level] : tags) j[key] = level;
    return j;
}

// No read overload exists for Skill, which is why skill_list enters the table through read_only
// and not through field.
json encode(const Skill& s) {
    return {{"name", s.name}, {"sp", s.sp}, {"max_charge", s.max_charge}, {"init_sp", s.init_sp}};
}

// The element overloads must stay above this template. For an int or std::string element the
// compiler finds only the encode functions already declared at this point, so one added below
// would not be seen.
template <class T>
json encode(const std::vector<T>& list) {
    json j = json::array();
    for (const auto& v : list) j.push_back(encode(v));
    return j;
}

template <class T>
json encode(const std::map<std::string, T>& map) {
    json j = json::object();
    for (const auto& [key, v] : map) j[key] = encode(v);
    return j;
}

// ---- JSON to field values: the whole value is checked before anything changes ----

Why read(const json& j, bool& out) {
    // Strict on purpose of type: 0 and 1 are numbers, so "set fighting 1" is refused and only true
    // or false is taken.
    if (!j.is_boolean()) return "needs true or false";
    out = j.get<bool>();
    return "";
}

Why read(const json& j, int& out) {
    // 2.0 is a whole number too, as in the save file.
    if (!j.is_number()) return "needs a whole number";
    // The value goes through double so that whole and fractional notation share one test. 2.0
    // equals its floor and is stored as 2, while 2.5 has floor 2 and is refused. The range test
    // must come before the cast, because casting a double outside the range of int is undefined:
    // 3000000000 is above INT_MAX and stops here.
    double d = j.get<double>();
    if (d != std::floor(d) || d < INT_MIN || d > INT_MAX) return "needs a whole number";
    out = static_cast<int>(d);
    return "";
}

Why read(const json& j, double& out) {
    if (!j.is_number()) return "needs a number";
    out = j.get<double>();
    return "";
}

Why read(const json& j, std::string& out) {
    if (!j.is_string()) return "needs a string";
    out = j.get<std::string>();
    return "";
}

Why read(const json& j, ResRef& out) {
    // Only the shape is tested: both keys present and both strings. Further keys are ignored, and
    // whether the pair names an ingredient is left to known_ref.
    if (!j.is_object() || !j.contains("type") || !j.contains("id") || !j["type"].is_string() || !j["id"].is_string())
        return "needs {\"type\": CATEGORY, \"id\": INGREDIENT}";
    out = {j["type"].get<std::string>(), j["id"].get<std::string>()};
    return "";
}

Why read(const json& j, TagList& out) {
    if (!j.is_object()) return "needs an object of tag -> level";
    // Levels gather in a local list and move to the output after the last one is read, so a bad
    // level leaves the caller's tags as they were. The key is put before the message to show which
    // tag failed.
    TagList tags;
    for (const auto& [key, v] : j.items()) {
        int level = 0;
        if (auto w = read(v, level); !w.empty()) return key + ": " + w;
        tags.emplace_back(key, level);
    }
    out = std::move(tags);
    return "";
}

// Reads each element with the overload for its type and prefixes a failure with its index, counted
// from 0. For a list of strings, ["a", 5] gives "item 1: needs a string". The output is replaced
// whole, never appended to, and an empty list is valid and clears it.
template <class T>
Why read(const json& j, std::vector<T>& out) {
    if (!j.is_array()) return "needs a list";
    std::vector<T> list;
    for (size_t i = 0; i < j.size(); ++i) {
        T v{};
        if (auto w = read(j[i], v); !w.empty()) return "item " + std::to_string(i) + ": " + w;
        list.push_back(std::move(v));
    }
    out = std::move(list);
    return "";
}

// ---- Checks of what a value means ----

template <class T>
using Check = std::function<Why(const Global&, const T&)>;

// Both ends are allowed. The bounds are captured by value, so the returned check can live in the
// field table long after this call.
Check<int> in_range(int lo, int hi) {
    return [lo, hi](const Global&, const int& v) -> Why {
        if (v >= lo && v <= hi) return "";
        return "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + std::to_string(v);
    };
}
// make_fields copies this object into the table. It is built during static initialisation, so
// global_fields must not be called for the first time before that, or the copy would be an empty
// function and the check would be skipped.
const Check<int> not_negative = in_range(0, INT_MAX);

Check<double> real_in_range(double lo, double hi) {
    return [lo, hi](const Global&, const double& v) -> Why {
        // Written as "inside the range" and not as "outside it", so a NaN, which fails every
        // comparison, falls through to the refusal.
        if (v >= lo && v <= hi) return "";
        // A stream prints the bounds as 0 and 1, where std::to_string would give 0.000000 and
        // 1.000000.
        std::ostringstream why;
        why << "must be from " << lo << " to " << hi;
        return why.str();
    };
}

// Stops at the first key the table lacks and names it. An empty list passes, and so does a
// repeated key, since only membership is tested.
Why each_known(const std::vector<std::string>& keys, bool (*known)(std::string_view), std::string_view what) {
    for (const auto& k : keys)
        if (!known(k)) return "unknown " + std::string(what) + ": " + k;
    return "";
}

bool is_dish(std::string_view k) { return find_dish(k) != nullptr; }
bool is_scp(std::string_view k) { return find_collectible(k) != nullptr; }
bool is_res(std::string_view k) { return find_ingredient(k) != nullptr; }
bool is_tag(std::string_view k) { return find_tag(k) != nullptr; }
bool is_outfit(std::string_view k) { return find_outfit_any_slot(k) != nullptr; }
bool is_medal(std::string_view k) { return find_medal(k) != nullptr; }
// The endings have no lookup here, so the accepted keys are spelled out. The usage text of
// game_over repeats them, and a new ending has to be added in both places.
bool is_ending(std::string_view k) { return k == "外勤中断" || k == "圆满收队" || k == "荒地奇遇"; }

Check<std::vector<std::string>> all_known(bool (*known)(std::string_view), std::string_view what) {
    // The view in `what` is captured, not the text behind it. Callers must pass something that
    // outlives the table, as the string literals in make_fields do.
    return [known, what](const Global&, const std::vector<std::string>& v) { return each_known(v, known, what); };
}

Why known_ref(const ResRef& r) {
    if (find_ingredient(r) == nullptr) return "no ingredient " + r.id + " in category " + r.type;
    return "";
}

// ---- The table ----

// Owner is Global or the run state it is made of.
template <class T, class Owner>
GlobalField field(std::string_view name, T Owner::*m, Check<T> check = {}) {
    // Owner is deduced from where a member is declared: &G::day has the type of a RunState member,
    // &G::difficulty that of a Global member. Both can be applied to a Global, and this assertion
    // stops a pointer to an unrelated class. T is deduced as well when the check is already a
    // Check, but a bare lambda cannot take part in that, so such rows spell it out, as in
    // field<int>.
    static_assert(std::is_base_of_v<Owner, Global>);
    return {name, [m](const Global& g) { return encode(g.*m); },
            [m, check](Global& g, const json& j) -> Why {
                // The value is built apart from the game state and passes both the type test and
                // the check before it is moved in, so a refusal leaves the field alone.
                T v{};
                if (auto w = read(j, v); !w.empty()) return w;
                if (check)
                    if (auto w = check(g, v); !w.empty()) return w;
                // A plain assignment: no signal is raised here. A script that wants listeners told
                // has to run the matching operation as well.
                g.*m = std::move(v);
                return "";
            }};
}

template <class T, class Owner>
GlobalField read_only(std::string_view name, T Owner::*m) {
    // The empty setter is what marks a field as read-only. console_set tests for it before
    // calling, so other callers of set must do the same.
    return {name, [m](const Global& g) { return encode(g.*m); }, {}};
}

// An object whose keys name rows of a fixed table: the listed rows change, the rest stay.
// `apply` checks one row and writes it when `write` is set; every row is checked first.
using RowApply = std::function<Why(Global&, const std::string& key, const json& v, bool write)>;

// The first pass runs each row with write off and returns at the first refusal; the second repeats
// the rows with write on. Given one good row and one with -1, nothing is written, not even the
// good one. The second pass can drop its results because the same rows have just passed. An empty
// object is accepted and changes nothing.
GlobalField keyed(std::string_view name, std::function<json(const Global&)> get, RowApply apply) {
    return {name, std::move(get), [apply](Global& g, const json& j) -> Why {
                if (!j.is_object()) return "needs an object";
                for (const auto& [key, v] : j.items())
                    if (auto w = apply(g, key, v, false); !w.empty()) return w;
                for (const auto& [key, v] : j.items()) apply(g, key, v, true);
                return "";
            }};
}

// Shared by the stock, stack and dish counters. `count` is the live number in the game state, so
// it may be touched only when write is set; during the checking pass the parsed value is thrown
// away.
Why count_row(const std::string& key, const json& v, int& count, bool write) {
    int n = 0;
    if (auto w = read(v, n); !w.empty()) return key + ": " + w;
    if (n < 0) return key + ": must not be negative";
    if (write) count = n;
    return "";
}

GlobalField res_num_field() {
    return keyed(
        "res_num", [](const Global& g) { return encode(g.res_num); },
        [](Global& g, const std::string& key, const json& v, bool write) -> Why {
            // Looked up with find because operator[] would add an entry for a misspelt key, even
            // during the checking pass.
            auto it = g.res_num.find(key);
            if (it == g.res_num.end()) return "unknown ingredient: " + key;
            return count_row(key, v, it->second, write);
        });
}

GlobalField scp_num_field() {
    return keyed(
        "scp_num",
        [](const Global& g) {
            json j = json::object();
            // Lists the whole catalogue, with 0 for a collectible that is not held, so a script
            // can see which keys it may set.
            for (const auto& c : g.scp_list) j[c.key] = c.num;
            return j;
        },
        [](Global& g, const std::string& key, const json& v, bool write) -> Why {
            Collectible* c = g.find_scp(key);
            if (!c) return "unknown collectible: " + key;
            // Writes the stack count directly and does not go through get_scp.
            return count_row(key, v, c->num, write);
        });
}

GlobalField recipe_record_field() {
    return keyed(
        "recipe_record", [](const Global& g) { return recipe_record(g.recipe); },
        [](Global& g, const std::string& key, const json& v, bool write) -> Why {
            Dish* d = g.find_recipe(key);
            if (!d) return "unknown dish: " + key;
            if (!v.is_object()) return key + ": needs {\"cook_times\": N, \"perfect_times\": N}";
            // Each counter is optional: {"cook_times": 4} for a dish sets that one and keeps its
            // perfect_times. The dish and counter are joined into one label, so a refusal reads
            // like "DISH.cook_times: must not be negative".
            for (const auto& [k, n] : v.items()) {
                int* target = k == "cook_times" ? &d->cook_times : k == "perfect_times" ? &d->perfect_times : nullptr;
                if (!target) return key + ": unknown record " + k;
                if (auto w = count_row(key + "." + k, n, *target, write); !w.empty()) return w;
            }
            return "";
        });
}

GlobalField player_wearing_field() {
    return keyed(
        "player_wearing", [](const Global& g) { return encode(g.player_wearing); },
        [](Global& g, const std::string& slot, const json& v, bool write) -> Why {
            // The slot is tested first because the write below uses operator[], which would create
            // an entry for a slot that does not exist.
            if (std::find(cloth_slots.begin(), cloth_slots.end(), slot) == cloth_slots.end())
                return "unknown slot: " + slot;
            std::string key;
            if (auto w = read(v, key); !w.empty()) return slot + ": " + w;
            // The outfit must belong to this very slot; one from another slot is refused. The
            // catalogue alone decides, and clothes_got is not consulted.
            if (!find_outfit(slot, key)) return "no outfit " + key + " in slot " + slot;
            if (write) g.player_wearing[slot] = key;
            return "";
        });
}

GlobalField settings_prefer_field() {
    return keyed(
        "settings_prefer", [](const Global& g) { return encode(g.settings_prefer); },
        [](Global& g, const std::string& bus, const json& v, bool write) -> Why {
            if (bus != "BGM" && bus != "SFX") return "unknown bus: " + bus;
            double volume = 0;
            if (auto w = read(v, volume); !w.empty()) return bus + ": " + w;
            // The ends count as valid and fractions are allowed, so 0, 2.5 and 10 all pass.
            if (volume < 0 || volume > 10) return bus + ": must be from 0 to 10";
            if (write) g.settings_prefer[bus] = volume;
            return "";
        });
}

GlobalField desktop_prefer_field() {
    return keyed(
        "desktop_prefer", [](const Global& g) { return desktop_prefer_json(g.desktop_prefer); },
        [](Global& g, const std::string& key, const json& v, bool write) -> Why {
            // Only the stored options change here. Handing them to the window is a separate step,
            // apply_desktop_prefer.
            auto& d = g.desktop_prefer;
            if (key == "window_scale") {
                double s = 0;
                if (auto w = read(v, s); !w.empty()) return key + ": " + w;
                // A scale is valid when it is its own nearest choice. 1.5 comes back as 1.5 and
                // passes; 1.4 comes back as a different number and is refused, not rounded.
                if (nearest_window_scale(s) != s) return key + ": must be 1, 1.5 or 2";
                if (write) d.window_scale = s;
                return "";
            }
            // Picks the live flag by name, so the three switches share one read and one write. A
            // null pointer means the key is none of them.
            bool* flag = key == "fullscreen"       ? &d.fullscreen
                         : key == "focus_pause"    ? &d.focus_pause
                         : key == "damage_numbers" ? &d.damage_numbers
                                                   : nullptr;
            if (!flag) return "unknown option: " + key;
            bool b = false;
            if (auto w = read(v, b); !w.empty()) return key + ": " + w;
            if (write) *flag = b;
            return "";
        });
}

// The records, checked whole; listed keys replace theirs, as when the save file loads.
Why read_pass_record(const json& j, PassRecord& r) {
    if (!j.is_object()) return "needs an object";
    // `r` is written key by key as the object is read, so a refusal halfway leaves it partly
    // changed. The caller must pass a copy and keep it only on success. Records whose keys are not
    // listed stay as they are.
    for (const auto& [key, v] : j.items()) {
        Why w;
        if (key == "best_score") w = read(v, r.best_score);
        else if (key == "best_difficulty") w = read(v, r.best_difficulty);
        else if (key == "award_unlocked") {
            w = read(v, r.award_unlocked);
            // The list is already stored in `r` when its keys are checked, which again relies on
            // `r` being a copy.
            if (w.empty()) w = each_known(r.award_unlocked, is_medal, "medal");
        } else if (key == "scp_got" || key == "scp_unlocked") {
            w = read(v, key == "scp_got" ? r.scp_got : r.scp_unlocked);
            if (w.empty()) w = each_known(key == "scp_got" ? r.scp_got : r.scp_unlocked, is_scp, "collectible");
        } else if (key == "res_got" || key == "res_unlocked") {
            w = read(v, key == "res_got" ? r.res_got : r.res_unlocked);
            if (w.empty()) w = each_known(key == "res_got" ? r.res_got : r.res_unlocked, is_res, "ingredient");
        } else if (key == "style_record") {
            if (!v.is_object()) return "style_record: needs an object";
            for (const auto& [style, s] : v.items()) {
                StyleRecord* target = r.style(style);
                if (!target) return "style_record: unknown strategy " + style;
                if (!s.is_object()) return style + ": needs {\"pass_time\": N, \"pass_end\": [...]}";
                // Starts from defaults, not from the present record, so a listed strategy is
                // replaced whole. {"pass_time": 2} alone sets the count to 2 and empties the
                // endings. Strategies that are not listed keep theirs.
                StyleRecord next;
                if (s.contains("pass_time")) w = read(s["pass_time"], next.pass_time);
                // `w` is empty when each strategy begins, since a refusal returns at once. Each
                // step runs only while it is still empty, so the first message is the one
                // reported.
                if (w.empty() && s.contains("pass_end")) w = read(s["pass_end"], next.pass_end);
                if (w.empty()) w = each_known(next.pass_end, is_ending, "ending");
                if (!w.empty()) return style + ": " + w;
                *target = std::move(next);
            }
        } else {
            return "unknown record: " + key;
        }
        if (!w.empty()) return key + ": " + w;
    }
    return "";
}

template <class Row>
json locked_keys(const std::vector<Row>& table) {
    json j = json::array();
    // Works for any row type with `locked` and `key`. The keys keep the order of the table.
    for (const Row& r : table)
        if (r.locked) j.push_back(r.key);
    return j;
}

GlobalField pass_record_field() {
    return {"pass_record", [](const Global& g) { return to_json(g.pass_record); },
            [](Global& g, const json& j) -> Why {
                // read_pass_record changes its target as it goes, so it works on this copy. The
                // game's records are replaced only after the whole object has passed.
                PassRecord r = g.pass_record;
                if (auto w = read_pass_record(j, r); !w.empty()) return w;
                g.pass_record = std::move(r);
                return "";
            }};
}

std::vector<GlobalField> make_fields() {
    using G = Global;
    // Stored as Check objects, not as plain lambdas, so that field can deduce its type from them;
    // infoing also wraps `ref` to allow an empty reference.
    const Check<ResRef> ref = [](const Global&, const ResRef& r) { return known_ref(r); };
    const Check<std::vector<ResRef>> refs = [](const Global&, const std::vector<ResRef>& list) -> Why {
        for (const auto& r : list)
            if (auto w = known_ref(r); !w.empty()) return w;
        return "";
    };
    // Rows are found by name, and their order shows only in the list of field names. The check of
    // cur_skill reads the size of skill_list when the value is set, not when the table is built.
    // With three skills it allows 0 to 2; while the list is empty the range is 0 to -1 and every
    // index is refused.
    return {
        // Run state.
        field("day", &G::day, in_range(1, 10)),
        field("money", &G::money, not_negative),
        field("cook_level", &G::cook_level, in_range(1, 3)),
        field("cook_size", &G::cook_size, not_negative),
        field("deep_dmg", &G::deep_dmg, in_range(0, 100)),
        field("res_cooking", &G::res_cooking, refs),
        field("res_cooked", &G::res_cooked, refs),
        field<std::string>("cur_dish", &G::cur_dish,
                           [](const Global&, const std::string& v) -> Why {
                               return v.empty() || is_dish(v) ? "" : "unknown dish: " + v;
                           }),
        field("dish_list", &G::dish_list, all_known(is_dish, "dish")),
        field<TagList>("dish_tags", &G::dish_tags,
                       [](const Global&, const TagList& tags) -> Why {
                           for (const auto& [key, level] : tags) {
                               if (!is_tag(key)) return "unknown tag: " + key;
                               if (level < 0 || level > 6) return key + ": level must be from 0 to 6";
                           }
                           return "";
                       }),
        field("hunger", &G::hunger),
        field("health", &G::health),
        field("san", &G::san),
        field("atk_rate", &G::atk_rate),
        field("dmg_rate", &G::dmg_rate),
        field("cook_rate", &G::cook_rate),
        field("scope_rate", &G::scope_rate),
        field("fighting", &G::fighting),
        field("player_moveable", &G::player_moveable),
        field("require", &G::require, all_known(is_tag, "tag")),
        field("explore_level", &G::explore_level, not_negative),
        field("explore_score", &G::explore_score),
        field("explore_level_target", &G::explore_level_target, not_negative),
        field("total_score", &G::total_score),
        field("overcook_precent", &G::overcook_precent, real_in_range(0, 1)),
        field("require_percent", &G::require_percent, real_in_range(0, 1)),
        field("require_perfect_time", &G::require_perfect_time, not_negative),
        field("require_bonus", &G::require_bonus),
        field("cooking_bonus", &G::cooking_bonus),
        field("boss", &G::boss, in_range(0, 3)),
        field("bgm_list", &G::bgm_list),
        field("beat_boss", &G::beat_boss),
        // Battle values.
        field("difficulty", &G::difficulty, in_range(1, 3)),
        field("skill_charge", &G::skill_charge, not_negative),
        field("sp", &G::sp),
        // Profile.
        field("clothes_got", &G::clothes_got, all_known(is_outfit, "outfit")),
        player_wearing_field(),
        field<int>("cur_skill", &G::cur_skill,
                   [](const Global& g, const int& v) { return in_range(0, int(g.skill_list.size()) - 1)(g, v); }),
        field("explore_difficulty", &G::explore_difficulty, in_range(0, 2)),
        field("diamond", &G::diamond, not_negative),
        field("unlocked_upgrade", &G::unlocked_upgrade),
        settings_prefer_field(),
        desktop_prefer_field(),
        field("fight_controller", &G::fight_controller, in_range(1, 2)),
        pass_record_field(),
        // Screen and interface state.
        field("vc_available", &G::vc_available),
        field("va_available", &G::va_available),
        field<std::string>("cur_ui_page", &G::cur_ui_page,
                           [](const Global&, const std::string& v) -> Why {
                               return v.empty() || v == "settings" || v == "recipe"
                                          ? ""
                                          : "must be \"\", \"settings\" or \"recipe\"";
                           }),
        field("settings_available", &G::settings_available),
        field("in_game", &G::in_game),
        field("trainning", &G::trainning),
        field<int>("cur_story", &G::cur_story,
                   [](const Global&, const int& v) -> Why {
                       return v == -1 || v == 0 || v == 1 || v == 2 || v == 999 ? "" : "must be -1, 0, 1, 2 or 999";
                   }),
        field<std::string>("shop_res_selling", &G::shop_res_selling,
                           [](const Global&, const std::string& v) -> Why {
                               return v.empty() || is_res(v) ? "" : "unknown ingredient: " + v;
                           }),
        field<ResRef>(
            "infoing", &G::infoing,
            [ref](const Global& g, const ResRef& r) -> Why { return r.type.empty() && r.id.empty() ? "" : ref(g, r); }),
        field("password", &G::password),
        field("save_loaded", &G::save_loaded),
        // The widgets themselves are no state: the pool shows as its size.
        {"notification_pool", [](const Global& g) { return json(g.notification_pool.size()); }, {}},
        read_only("pool_size", &G::pool_size),
        // Developer switches.
        field<std::string>("style", &G::style,
                           [](const Global&, const std::string& v) -> Why {
                               // The single space is the default the field starts with, so it is
                               // accepted beside the strategy keys and the field can be put back.
                               return v == " " || find_style(v) ? "" : "unknown strategy: " + v;
                           }),
        field("clean_save", &G::clean_save),
        field("debug", &G::debug),
        field("skip_fight", &G::skip_fight),
        field("mobile", &G::mobile),
        field("sfw", &G::sfw),
        field("super_sfw", &G::super_sfw),
        field("scp_debug", &G::scp_debug, all_known(is_scp, "collectible")),
        // Tables that change while the process runs.
        read_only("skill_list", &G::skill_list),
        res_num_field(),
        scp_num_field(),
        recipe_record_field(),
        // What the tables keep locked: unlocked on the profile, an item leaves its list.
        {"res_locked", [](const Global& g) { return locked_keys(g.res_list); }, {}},
        {"scp_locked", [](const Global& g) { return locked_keys(g.scp_list); }, {}},
    };
}

// ---- Operations ----

using Args = std::vector<std::string>;

// One callable operation. `run` may index its arguments without testing their number, because
// console_call compares it with arity first. The two views do not own their text and need literals
// or something equally long-lived.
struct Operation {
    std::string_view name;
    std::string_view params;  // for the usage line
    size_t arity;
    std::function<eng::CommandResult(Global&, const Args&)> run;
};

// A result made from plain text counts as success; failures are made with CommandResult::fail.
eng::CommandResult done() { return "ok"; }

// A field may hold bytes from outside (a save file, the command line): never throw on them.
std::string text_of(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// An operation without arguments.
Operation op(std::string_view name, void (Global::*f)()) {
    return {name, "", 0, [f](Global& g, const Args&) {
                (g.*f)();
                // The wrapped methods return nothing, so "ok" says only that the call came back,
                // not that timed steps it may have started are over.
                return done();
            }};
}

// The first node of kind T under `n`, depth first.
template <class T>
T* find_below(const eng::Node& n) {
    // A child is tested before its own children, and `n` itself is never a match. The pointer is
    // borrowed: the node stays owned by its parent.
    for (const auto& c : n.children()) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
        if (T* t = find_below<T>(*c)) return t;
    }
    return nullptr;
}

// A home panel shown and refreshed: the one a screen holds, or a new one over the current
// screen (so it goes with it), which lets a script reach it without walking to its station.
template <class Panel>
eng::CommandResult open_panel(Global& g) {
    // Searching first means a repeated call reuses the panel already there and does not stack a
    // second one on top.
    Panel* p = find_below<Panel>(g.screen_holder());
    if (!p) {
        // Without a current screen the panel goes under the screen holder itself, where the next
        // search still finds it.
        eng::Node* host = g.screens().current();
        p = (host ? *host : g.screen_holder()).make_child<Panel>();
    }
    p->show = true;
    p->refresh();
    return done();
}

std::vector<Operation> make_operations() {
    using G = Global;
    using R = eng::CommandResult;
    return {
        op("init", &G::init),
        op("skill_init", &G::skill_init),
        {"get_scp", "SCP", 1,
         [](G& g, const Args& a) -> R {
             // Keys typed by hand are checked against the catalogue here, before the game's own
             // method sees them. The rows below for outfits, ingredients and endings do the same.
             if (!is_scp(a[0])) return R::fail("unknown collectible: " + a[0]);
             g.get_scp(a[0]);
             return done();
         }},
        {"emit_change_clothes", "SLOT OUTFIT", 2,
         [](G& g, const Args& a) -> R {
             if (!find_outfit(a[0], a[1])) return R::fail("no outfit " + a[1] + " in slot " + a[0]);
             g.emit_change_clothes(a[0], a[1]);
             return done();
         }},
        {"emit_res_info", "CATEGORY INGREDIENT", 2,
         [](G& g, const Args& a) -> R {
             if (auto w = known_ref({a[0], a[1]}); !w.empty()) return R::fail(w);
             g.emit_res_info(a[0], a[1]);
             return done();
         }},
        op("emit_choose_res", &G::emit_choose_res),
        op("emit_renew_dish", &G::emit_renew_dish),
        op("emit_renew_scp", &G::emit_renew_scp),
        op("emit_choose_scp", &G::emit_choose_scp),
        op("emit_next_day", &G::emit_next_day),
        {"game_over", "END", 1,
         [](G& g, const Args& a) -> R {
             if (!is_ending(a[0])) return R::fail("unknown ending: " + a[0] + " (外勤中断, 圆满收队 or 荒地奇遇)");
             g.game_over(a[0]);
             return done();
         }},
        op("new_game", &G::new_game),
        op("replay", &G::replay),
        op("return_to_main_menu", &G::return_to_main_menu),
        op("take_a_shower", &G::take_a_shower),
        op("settings_pressed", &G::settings_pressed),
        {"save", "", 0, [](G& g, const Args&) -> R { return text_of(g.save()); }},
        op("load_save", &G::load_save),
        {"show_tips", "TEXT", 1,
         [](G& g, const Args& a) {
             // The row takes exactly one argument, so a text with spaces must reach the console
             // quoted as one word; otherwise console_call answers with the usage line.
             g.show_tips(a[0]);
             return done();
         }},
        {"play_sound", "NAME", 1,
         [](G& g, const Args& a) {
             g.play_sound(a[0]);
             return done();
         }},
        op("play_bgm_loop", &G::play_bgm_loop),
        op("show_recipe", &G::show_recipe),
        op("hide_recipe", &G::hide_recipe),
        op("hide_tag_info", &G::hide_tag_info),
        op("hide_scp_info", &G::hide_scp_info),
        op("hide_tip_info", &G::hide_tip_info),
        op("hide_award_info", &G::hide_award_info),
        op("fg_in", &G::fg_in),
        op("fg_out", &G::fg_out),
        op("movie_in", &G::movie_in),
        op("movie_out", &G::movie_out),
        op("white_in", &G::white_in),
        op("click", &G::click),
        op("_on_accpet_button_pressed", &G::_on_accpet_button_pressed),
        {"open_panel", "learning_tree|clue_board", 1,
         [](G& g, const Args& a) -> R {
             if (a[0] == "learning_tree") return open_panel<LearningTree>(g);
             if (a[0] == "clue_board") return open_panel<ClueBoard>(g);
             return R::fail("unknown panel: " + a[0] + " (learning_tree or clue_board)");
         }},
    };
}

const std::vector<Operation>& operations() {
    // Built on the first call and kept until exit, so references to its rows stay valid.
    static const std::vector<Operation> table = make_operations();
    return table;
}

std::string usage_of(const Operation& o) {
    return std::string(o.name) + (o.params.empty() ? "" : " " + std::string(o.params));
}

std::string field_names() {
    std::string out;
    for (const auto& f : global_fields()) out += (out.empty() ? "" : ", ") + std::string(f.name);
    return out;
}

eng::CommandResult no_game() { return eng::CommandResult::fail("no game is running"); }

}  // namespace

const std::vector<GlobalField>& global_fields() {
    // Built once, on first use. The rows hold member pointers and functions, not a Global, so the
    // table can be made before a game exists and serves a later one too.
    static const std::vector<GlobalField> table = make_fields();
    return table;
}

// Names must match exactly. The returned pointer stays valid because the table never changes after
// it is built; null means no such field.
const GlobalField* find_global_field(std::string_view name) {
    for (const auto& f : global_fields())
        if (f.name == name) return &f;
    return nullptr;
}

namespace {

// What a battle shows, for scripts to check: where the foxfire is against the pot's wall.
json battle_state(const Battle& b) {
    // The caller must make sure that the battle has a director; global_state tests this before it
    // calls.
    const WaveDirector& d = *b.director;
    const eng::Vec2 at = d.player_offset();
    json pieces = json::object();
    // Names go to layers by position alone. This list must follow the order of
    // WaveDirector::layers() and be at least as long, or counts get the wrong label or the index
    // runs past the end.
    const char* names[] = {"pot", "bullet", "ball", "backdrop"};
    const auto layers = d.layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        int n = 0;
        layers[i]->for_each_piece([&](const IngredientPiece*) { ++n; });
        pieces[names[i]] = n;
    }
    return {{"foxfire", {at.x, at.y}},
            {"wall", d.wall_distance(at)},
            {"turn", d.pot->rotation},
            {"pieces", pieces},
            {"hp", b.hp},
            {"dmg", b.dmg},
            {"hp_max", b.hp_max},
            {"fight_end", b.fight_end}};
}

}  // namespace

json global_state(const Global& g) {
    json j = json::object();
    for (const auto& f : global_fields()) j[std::string(f.name)] = f.get(g);
    // The battle part appears only while a battle with a director exists. It is not a row of the
    // field table, so "get battle" is refused as an unknown field.
    if (const Battle* b = Battle::current(); b && b->director) j["battle"] = battle_state(*b);
    return j;
}

eng::CommandResult console_get(const Args& args) {
    if (args.size() != 1) return eng::CommandResult::fail("usage: get FIELD");
    if (!has_global()) return no_game();
    const GlobalField* f = find_global_field(args[0]);
    if (!f) return eng::CommandResult::fail("unknown field: " + args[0] + " (fields: " + field_names() + ")");
    return text_of(f->get(global()));
}

eng::CommandResult console_set(const Args& args) {
    if (args.size() < 2) return eng::CommandResult::fail("usage: set FIELD JSON");
    if (!has_global()) return no_game();
    const GlobalField* f = find_global_field(args[0]);
    if (!f) return eng::CommandResult::fail("unknown field: " + args[0] + " (fields: " + field_names() + ")");
    if (!f->set) return eng::CommandResult::fail(args[0] + " can only be read");
    std::string text;
    // The console has already split the line into words, so they are joined again with single
    // spaces. A run of several spaces in unquoted text comes out as one.
    for (size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
    // With exceptions switched off, bad JSON yields a discarded value, which is the sign to treat
    // the text as a plain string. Text that happens to be valid JSON keeps its JSON type: "set
    // password 123" gives a number and is refused with "needs a string".
    json value = json::parse(text, nullptr, false);
    bool plain = value.is_discarded();
    if (plain) {
        // Quotes do not survive the console's word splitting, so a bare word is a string.
        value = json::parse(json(text).dump(-1, ' ', false, json::error_handler_t::replace));
        // The dump above replaces broken bytes instead of throwing. If the string read back
        // differs from the typed text, something was replaced, and the value is refused before it
        // reaches the field.
        if (value.get<std::string>() != text) return eng::CommandResult::fail(args[0] + ": not valid UTF-8");
    }
    // The hint about JSON is added only when the text was taken as a plain string, as for "set
    // money 1 2", where the joined text "1 2" is not one JSON value and a whole number was needed.
    if (auto w = f->set(global(), value); !w.empty())
        return eng::CommandResult::fail(args[0] + ": " + w +
                                        (plain ? " (not JSON: " + text + "; wrap JSON in '...')" : ""));
    // Reads the field again, so the answer shows what is now stored: 2.0 set on a whole-number
    // field prints as 2, and a field set by rows prints all its rows.
    return text_of(f->get(global()));
}

eng::CommandResult console_call(const Args& args) {
    // Handled before the test for a running game, so the list can be read at any time.
    if (args.empty()) {
        std::string list;
        for (const auto& o : operations()) list += (list.empty() ? "" : ", ") + usage_of(o);
        return "operations: " + list;
    }
    if (!has_global()) return no_game();
    for (const auto& o : operations()) {
        if (o.name != args[0]) continue;
        Args rest(args.begin() + 1, args.end());
        // The count must match exactly; extra words are refused and not ignored. This is the guard
        // the operations rely on when they index their arguments.
        if (rest.size() != o.arity) return eng::CommandResult::fail("usage: call " + usage_of(o));
        return o.run(global(), rest);
    }
    return eng::CommandResult::fail("unknown operation: " + args[0] + " (\"call\" lists them)");
}

// The handlers fetch the current Global each time they run and hold none, so the commands can be
// registered before a game starts and stay usable when it is replaced.
void add_global_commands(eng::Console& console) {
    console.add("get", "get FIELD: prints a field of the game state as JSON", console_get);
    console.add("set", "set FIELD JSON: replaces a field of the game state ('...' keeps JSON quotes)", console_set);
    console.add("call", "call OPERATION ARGS...: runs an operation of the game state; call alone lists them",
                console_call);
}

}  // namespace ff
