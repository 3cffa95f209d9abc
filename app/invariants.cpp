/*
 * Tests the running game against a fixed list of rules and returns the first broken one as a line
 * of text, or nothing. Cheap range checks on the global run state come first, then the bar of a
 * battle on screen, then at intervals a walk over the whole state as JSON, and last the save file.
 * The object carries a call counter and the save file's last seen time, size and inode from one
 * call to the next, so an unchanged save costs one stat and no parse.
 */
#include "app/invariants.hpp"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "battle/battle.hpp"
#include "camp/camp.hpp"
#include "core/global.hpp"
#include "core/global_console.hpp"
#include "core/save_file.hpp"

namespace ff {

namespace {

// The first number of a JSON value that is not finite, by its path.
std::optional<std::string> non_finite(const nlohmann::json& j, const std::string& at) {
    // Integers cannot be NaN or infinite, so floats alone are tested; a bad one comes back as a
    // path such as state.a[2].
    if (j.is_number_float() && !std::isfinite(j.get<double>())) return at;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            if (auto bad = non_finite(*it, at + "." + it.key())) return bad;
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            if (auto bad = non_finite(j[i], at + "[" + std::to_string(i) + "]")) return bad;
    return std::nullopt;
}

// Stream formatting prints 2.5 as "2.5" where std::to_string would give "2.500000".
std::string show(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

Invariants::Invariants(std::string save_path) : save_path_(std::move(save_path)) {}

std::optional<std::string> Invariants::check() {
    // Counts calls, so the 30-call interval below means half a second only when check() runs once
    // per 1/60 s frame.
    ++frame_;
    const Global& g = global();
    if (g.day < 1 || g.day > 10) return "day " + std::to_string(g.day) + " is outside 1 to 10";
    if (g.money < 0) return "coins are negative: " + std::to_string(g.money);
    if (g.diamond < 0) return "crystals are negative: " + std::to_string(g.diamond);
    for (auto& [key, n] : g.res_num)
        if (n < 0) return "stock of " + key + " is negative: " + std::to_string(n);
    // Counts duplicates in the pot before comparing: three entries of one key need a stock of at
    // least 3. A key with no stock entry counts as 0.
    std::map<std::string, int> pot;
    for (const ResRef& r : g.res_cooking) ++pot[r.id];
    for (auto& [key, n] : pot) {
        auto it = g.res_num.find(key);
        const int have = it == g.res_num.end() ? 0 : it->second;
        if (n > have)
            return "the pot holds " + std::to_string(n) + " of " + key + " but the stock only " + std::to_string(have);
    }
    for (double v : {g.explore_score, g.atk_rate, g.dmg_rate, g.cook_rate, g.scope_rate, g.overcook_precent,
                     g.require_percent, g.require_bonus, g.cooking_bonus, g.sp})
        if (!std::isfinite(v)) return "a number of the run is not finite: " + show(v);
    if (auto* camp = dynamic_cast<Camp*>(const_cast<Global&>(g).screens().current()))
        if (auto* b = dynamic_cast<Battle*>(camp->battle)) {
            // This comes before the sum test because any comparison with NaN is false and would
            // let it pass.
            if (!std::isfinite(b->hp) || !std::isfinite(b->dmg) || !std::isfinite(b->hp_max))
                return "the bar holds a number that is not finite";
            // The small margin absorbs floating-point rounding when progress and burn exactly fill
            // the bar.
            if (b->hp + b->dmg > b->hp_max + 1e-6)
                return "the bar's progress " + show(b->hp) + " and burn " + show(b->dmg) + " pass its target " +
                       show(b->hp_max);
        }
    // The whole state, twice a second: every number it holds (the state dump itself would
    // have written a NaN as null).
    if (frame_ % 30 == 0)
        if (auto bad = non_finite(global_state(g), "state")) return "not a finite number: " + *bad;
    return check_save();
}

std::optional<std::string> Invariants::check_save() {
    struct stat st {};
    // A save that does not exist yet breaks no rule.
    if (::stat(save_path_.c_str(), &st) != 0) return std::nullopt;
    const int64_t mtime = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    if (mtime == seen_mtime_ && int64_t(st.st_size) == seen_size_ && uint64_t(st.st_ino) == seen_inode_)
        return std::nullopt;
    // Remembered before parsing, so one bad write is reported once and not again until the file
    // changes.
    seen_mtime_ = mtime;
    seen_size_ = int64_t(st.st_size);
    seen_inode_ = uint64_t(st.st_ino);
    std::ifstream in(save_path_, std::ios::binary);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Blank lines are skipped but still counted, which keeps the reported line number true to
        // the file.
        if (line.empty()) continue;
        std::string error;
        auto parsed = parse_save_line(line, error);
        if (!parsed) return "the save file does not parse at line " + std::to_string(n) + ": " + error;
        if (!parsed->is_object()) return "the save file's line " + std::to_string(n) + " is not an object";
    }
    if (n == 0) return "the save file is empty";
    return std::nullopt;
}

}  // namespace ff
