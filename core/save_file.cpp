/*
 * Turns the profile held in Global into one line of JSON and merges such lines back into it.
 * Global::save builds the object, dumps it, checks its size and writes it atomically.
 * Global::load_save reads the text, apply_save_text cuts it into lines, parse_save_line parses
 * each one, and apply_save_line hands its fields to small readers. A reader returns an empty
 * optional for a value it cannot use, and the profile then keeps what it had. Outfits, dishes,
 * skills and strategies are matched against lists already in Global, so those must be filled
 * before loading.
 */
#include "core/save_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "catalog/outfits.hpp"
#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"

namespace ff {

using nlohmann::json;

// ---- Tolerant value readers ----

std::optional<int> whole_number(const json& v, int lo, int hi) {
    // Unsigned values go first because is_number_integer is true for them too, and one past the
    // signed 64-bit range would turn negative there. With hi at 1000000000, a stored 3000000000
    // gives 1000000000. hi must not be negative, or this cast would make it huge.
    if (v.is_number_unsigned()) {
        auto u = v.get<json::number_unsigned_t>();
        return u > static_cast<json::number_unsigned_t>(hi) ? hi : std::max(lo, static_cast<int>(u));
    }
    if (v.is_number_integer())
        return static_cast<int>(std::clamp<json::number_integer_t>(v.get<json::number_integer_t>(), lo, hi));
    if (!v.is_number_float()) return std::nullopt;
    double d = v.get<double>();
    // Clamping leaves a NaN as it is, and converting one to int is undefined. Other reals lose
    // their fraction: 2.9 becomes 2.
    if (std::isnan(d)) return std::nullopt;
    // Clamp before converting: a real past the int range has no whole part in an int.
    return static_cast<int>(std::trunc(std::clamp(d, double(lo), double(hi))));
}

std::optional<double> real_number(const json& v, double lo, double hi) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (std::isnan(d)) return std::nullopt;
    return std::clamp(d, lo, hi);
}

double nearest_window_scale(double scale) {
    double best = window_scales[0];
    // The strict comparison lets the earlier preset win a tie: 1.25 gives 1.0 and 1.75 gives 1.5.
    for (double s : window_scales)
        if (std::abs(s - scale) < std::abs(best - scale)) best = s;
    return best;
}

std::optional<std::vector<std::string>> string_list(const json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> out;
    // The views point into the strings of `v`, which stay put, and not into `out`, whose strings
    // may move as it grows.
    std::unordered_set<std::string_view> seen;
    for (const json& e : v) {
        // The limit counts kept strings, so skipped entries do not use it up.
        if (out.size() >= max_list_entries) break;
        if (!e.is_string()) continue;
        const auto& s = e.get_ref<const std::string&>();
        if (s.size() > max_key_bytes || !seen.insert(s).second) continue;
        out.push_back(s);
    }
    return out;
}

namespace {

// Reads `key` of an object with `read` and hands a usable value to `use`.
template <class Read, class Use>
void take(const json& obj, std::string_view key, Read read, Use use) {
    // A missing key and an unusable value end the same way: `use` is not called and the target
    // keeps its value.
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (auto v = read(*it)) use(std::move(*v));
}

auto count_reader(int lo = 0, int hi = max_count) {
    return [lo, hi](const json& v) { return whole_number(v, lo, hi); };
}

}  // namespace

// ---- Writing ----

// Built key by key: braced lists of JSON values copy every element once more.
json recipe_record(const std::vector<Dish>& recipe) {
    // Starting from an object makes an empty recipe come out as {} and not as null.
    json out = json::object();
    for (const Dish& d : recipe) {
        json& r = out[d.key];
        r["cook_times"] = d.cook_times;
        r["perfect_times"] = d.perfect_times;
    }
    return out;
}

json to_json(const StyleRecord& r) {
    json out = json::object();
    out["pass_time"] = r.pass_time;
    out["pass_end"] = r.pass_end;
    return out;
}

json to_json(const PassRecord& r) {
    json out = json::object();
    out["best_score"] = r.best_score;
    out["best_difficulty"] = r.best_difficulty;
    json& styles = out["style_record"] = json::object();
    for (const auto& [key, rec] : r.style_record) styles[key] = to_json(rec);
    out["award_unlocked"] = r.award_unlocked;
    out["scp_got"] = r.scp_got;
    out["scp_unlocked"] = r.scp_unlocked;
    out["res_got"] = r.res_got;
    out["res_unlocked"] = r.res_unlocked;
    return out;
}

json desktop_prefer_json(const Global::DesktopPrefer& d) {
    json out = json::object();
    out["fullscreen"] = d.fullscreen;
    out["window_scale"] = d.window_scale;
    out["focus_pause"] = d.focus_pause;
    out["damage_numbers"] = d.damage_numbers;
    return out;
}

json build_save(Global& g) {
    // This adds to the live pass record, not just to the output, so it has to run before
    // to_json(g.pass_record) below. Keys already listed are passed over, so saving again adds no
    // duplicates.
    auto& got = g.pass_record.res_got;
    for (const Ingredient& r : g.res_list) {
        auto n = g.res_num.find(r.key);
        if (n != g.res_num.end() && n->second > 0 && std::find(got.begin(), got.end(), r.key) == got.end())
            got.push_back(r.key);
    }
    json out = json::object();
    out["clothes_got"] = g.clothes_got;
    out["player_wearing"] = g.player_wearing;
    out["explore_difficulty"] = g.explore_difficulty;
    out["diamond"] = g.diamond;
    out["unlocked_upgrade"] = g.unlocked_upgrade;
    out["settings_prefer"] = g.settings_prefer;
    out["desktop_prefer"] = desktop_prefer_json(g.desktop_prefer);
    out["recipe_record"] = recipe_record(g.recipe);
    out["pass_record"] = to_json(g.pass_record);
    out["cur_skill"] = g.cur_skill;
    out["fight_controller"] = g.fight_controller;
    return out;
}

nlohmann::json Global::save() {
    // The compact dump below puts the profile on a single line, with line breaks inside strings
    // escaped. apply_save_text depends on that, since it splits the file at each line break.
    json profile = build_save(*this);
    // Our own strings are valid UTF-8; replacing keeps a stray byte from losing the save.
    std::string line = profile.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    // A profile the next start would refuse to read must not replace one it can.
    const bool fits = line.size() <= eng::size_limit(eng::FileKind::save);
    // An oversized profile is never handed to the file system, so the message takes its reason
    // from the size limit in that case and from the file system otherwise. The caller gets the
    // profile back even when the write fails.
    if (!fits || !eng::vfs().write_user_file_atomic(std::string(save_file_name), line)) {
        eng::log_line("Save failed: " +
                      (fits ? eng::vfs().error() : eng::over_limit(line.size(), eng::FileKind::save)));
        show_tips("存档失败，这次的进度没能保存");
    }
    return profile;
}

// ---- Reading ----

std::optional<StyleRecord> style_record_from(const json& j) {
    if (!j.is_object()) return std::nullopt;
    // Starts from a fresh record, so a field missing from the file takes its default and not the
    // profile's present value. A stored {"pass_time": 3} therefore also resets pass_end.
    StyleRecord r;
    take(j, "pass_time", count_reader(), [&](int v) { r.pass_time = v; });
    take(j, "pass_end", string_list, [&](auto v) { r.pass_end = std::move(v); });
    return r;
}

void apply_pass_record(PassRecord& r, const json& j) {
    if (!j.is_object()) return;
    take(j, "best_score", count_reader(), [&](int v) { r.best_score = v; });
    take(j, "best_difficulty", count_reader(0, 2), [&](int v) { r.best_difficulty = v; });
    if (auto it = j.find("style_record"); it != j.end() && it->is_object()) {
        // Walks the profile's own strategies and looks each one up in the file, so a stored name
        // that the profile lacks is ignored.
        for (auto& [key, rec] : r.style_record)
            take(*it, key, style_record_from, [&](StyleRecord v) { rec = std::move(v); });
    }
    // These lists are replaced whole by the stored ones, unlike clothes_got, which is merged.
    auto list = [&](std::string_view key, std::vector<std::string>& field) {
        take(j, key, string_list, [&](auto v) { field = std::move(v); });
    };
    list("award_unlocked", r.award_unlocked);
    list("scp_got", r.scp_got);
    list("scp_unlocked", r.scp_unlocked);
    list("res_got", r.res_got);
    list("res_unlocked", r.res_unlocked);
}

namespace {

void apply_clothes_got(Global& g, const json& v) {
    auto stored = string_list(v);
    if (!stored) return;
    // Stored outfits are added to those already owned: with [a] owned and [b, a] stored, the
    // result is [a, b]. The set holds its own copies of the keys, so moving a key into the list
    // afterwards does not disturb it.
    std::unordered_set<std::string> owned(g.clothes_got.begin(), g.clothes_got.end());
    for (auto& key : *stored)
        if (g.clothes_got.size() < max_list_entries && owned.insert(key).second)
            g.clothes_got.push_back(std::move(key));
}

// All or nothing: one slot naming an outfit it lacks, or a hidden one, voids the set.
void apply_player_wearing(Global& g, const json& v) {
    if (!v.is_object()) return;
    // The first pass only checks and the second assigns, so a bad pair found late cannot leave
    // half a set on. Slots the file does not name keep their outfit.
    for (const auto& [slot, key] : v.items()) {
        if (!key.is_string()) return;
        const Outfit* o = find_outfit(g.cloth_list, slot, key.get_ref<const std::string&>());
        if (!o || o->hidden) return;
    }
    for (const auto& [slot, key] : v.items()) g.player_wearing[slot] = key.get<std::string>();
}

void apply_settings_prefer(Global& g, const json& v) {
    if (!v.is_object()) return;
    // Only buses already in the profile are looked up. A volume of 12 is stored as 10, and one
    // that is not a number is skipped.
    for (auto& [bus, volume] : g.settings_prefer)
        take(
            v, bus, [](const json& x) { return real_number(x, 0.0, 10.0); }, [&](double x) { volume = x; });
}

std::optional<bool> flag(const json& v) {
    // Strict on purpose of type: 1 or "true" does not count as a boolean, and the option keeps its
    // value.
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

void apply_desktop_prefer(Global& g, const json& v) {
    if (!v.is_object()) return;
    auto& d = g.desktop_prefer;
    take(v, "fullscreen", flag, [&](bool b) { d.fullscreen = b; });
    take(v, "focus_pause", flag, [&](bool b) { d.focus_pause = b; });
    take(v, "damage_numbers", flag, [&](bool b) { d.damage_numbers = b; });
    // Any number picks the nearest preset.
    take(
        v, "window_scale", [](const json& x) { return real_number(x, 1.0, 2.0); },
        [&](double x) { d.window_scale = nearest_window_scale(x); });
}

void apply_recipe_record(Global& g, const json& v) {
    if (!v.is_object()) return;
    // Dishes are looked up from the recipe's side: one missing from the file keeps its counts, and
    // a stored key without a dish is ignored.
    for (Dish& d : g.recipe) {
        auto it = v.find(d.key);
        if (it == v.end() || !it->is_object()) continue;
        take(*it, "cook_times", count_reader(), [&](int n) { d.cook_times = n; });
        take(*it, "perfect_times", count_reader(), [&](int n) { d.perfect_times = n; });
    }
}

}  // namespace

void apply_save_line(Global& g, const json& line) {
    if (!line.is_object()) return;
    // For fields whose function checks and merges the raw value itself; `take` serves those that a
    // single reader can settle.
    auto field = [&](std::string_view key, auto apply) {
        if (auto it = line.find(key); it != line.end()) apply(g, *it);
    };
    field("clothes_got", apply_clothes_got);
    field("player_wearing", apply_player_wearing);
    take(line, "explore_difficulty", count_reader(0, 2), [&](int v) { g.explore_difficulty = v; });
    take(line, "diamond", count_reader(), [&](int v) { g.diamond = v; });
    take(line, "unlocked_upgrade", string_list, [&](auto v) { g.unlocked_upgrade = std::move(v); });
    field("settings_prefer", apply_settings_prefer);
    field("desktop_prefer", apply_desktop_prefer);
    field("recipe_record", apply_recipe_record);
    if (auto it = line.find("pass_record"); it != line.end()) apply_pass_record(g.pass_record, *it);
    // The size becomes an int before 1 is subtracted, so an empty skill list gives -1, raised to
    // 0, and not a huge unsigned number. With five skills, a stored 9 becomes 4.
    const int last_skill = std::max(0, static_cast<int>(g.skill_list.size()) - 1);
    take(line, "cur_skill", count_reader(0, last_skill), [&](int v) { g.cur_skill = v; });
    take(line, "fight_controller", count_reader(1, 2), [&](int v) { g.fight_controller = v; });
}

namespace {

// Builds the parsed value like the library's own reader, except that containers nested
// past max_save_depth are skipped whole, in constant memory per level.
class DepthLimitedReader {
public:
    json result;
    std::string error;

    // The parser calls these handlers in document order, and returning true tells it to go on.
    // Values inside a skipped container are still parsed, so a syntax error there is still found.
    bool null() { return put(nullptr); }
    bool boolean(bool b) { return put(b); }
    bool number_integer(json::number_integer_t n) { return put(n); }
    bool number_unsigned(json::number_unsigned_t n) { return put(n); }
    bool number_float(json::number_float_t n, const std::string&) { return put(n); }
    bool string(std::string& s) { return put(std::move(s)); }
    bool binary(json::binary_t& b) { return put(std::move(b)); }
    bool key(std::string& k) {
        if (!skipped_) key_ = std::move(k);
        return true;
    }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        // The id is kept beside the text so that parse_save_line can tell a number overflow from
        // other errors.
        error_id = e.id;
        return false;
    }
    int error_id = 0;

private:
    // Stores a value in the innermost open container, or as the result when none is open, and
    // returns where it now lives. It must not be called while skipping.
    json* place(json&& v) {
        if (open_.empty()) {
            result = std::move(v);
            return &result;
        }
        json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        json& slot = top[key_];  // a repeated key: the last one wins, as in the library
        slot = std::move(v);
        return &slot;
    }
    bool put(json&& v) {
        if (!skipped_) place(std::move(v));
        return true;
    }
    bool open(json&& v) {
        // With a limit of 64, the 65th nested container is dropped along with all it holds.
        // Nothing is put in its place: an array comes out shorter, and an object gets no entry for
        // that key.
        if (skipped_ > 0 || open_.size() >= static_cast<size_t>(max_save_depth)) {
            ++skipped_;
            return true;
        }
        open_.push_back(place(std::move(v)));
        return true;
    }
    bool close() {
        // Skipped containers were never pushed, so their ends only lower the counter. Popping here
        // as well would close a kept container too early.
        if (skipped_ > 0) --skipped_;
        else open_.pop_back();
        return true;
    }

    // The chain of kept containers from the root inwards. The pointers stay valid because only the
    // innermost one grows, and a parent gets its next element only after its child has closed.
    std::vector<json*> open_;
    // One key is enough: a container is placed under it on opening, before its own keys overwrite
    // it.
    std::string key_;
    size_t skipped_ = 0;
};

// The end of the JSON number starting at `at`, or npos when none starts there; `magnitude`
// gets the power of ten of its first significant digit plus one (0 for a zero).
size_t json_number_end(std::string_view s, size_t at, long& magnitude) {
    auto digit = [&](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    size_t i = at;
    if (i < s.size() && s[i] == '-') ++i;
    if (!digit(i)) return std::string_view::npos;
    size_t first = i;
    // A leading zero ends the whole part, as JSON demands, so in 012 the number stops after the 0.
    if (s[i] == '0') ++i;
    else
        while (digit(i)) ++i;
    long int_digits = s[first] == '0' ? 0 : static_cast<long>(i - first), lead_zeros = 0;
    if (i < s.size() && s[i] == '.') {
        if (!digit(++i)) return std::string_view::npos;
        size_t frac = i;
        while (digit(i)) ++i;
        // Zeros right after the point matter only when the whole part is 0: 0.0025 has two, which
        // gives a magnitude of -2, while 123.4 gives 3.
        if (int_digits == 0)
            while (frac + lead_zeros < i && s[frac + lead_zeros] == '0') ++lead_zeros;
    }
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digit(i)) return std::string_view::npos;
        // The cap keeps an exponent of very many digits from overflowing the long, yet lies far
        // beyond the range of a real.
        for (; digit(i); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 1'000'000L);
        if (negative) exponent = -exponent;
    }
    // Examples: 1e400 gives 1 + 400 = 401, 1e-400 gives -399, and 0.001e5 gives -2 + 5 = 3.
    magnitude = (int_digits > 0 ? int_digits : -lead_zeros) + exponent;
    return i;
}

// The library's message without its error code, and without the line that is always 1
// here: the file's line number follows.
std::string parser_message(std::string what) {
    if (what.rfind("[json.exception.", 0) == 0)
        if (auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    if (auto at = what.find("at line 1, "); at != std::string::npos) what.erase(at + 3, 8);
    return what;
}

}  // namespace

std::string_view clamp_overflowing_numbers(std::string_view line, std::string& patched) {
    patched.clear();
    size_t copied = 0;  // line[0, copied) is in `patched` already
    bool in_string = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (in_string) {
            // Skips the escaped character, so \" does not end the string. Digits inside strings
            // must stay as they are.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        if (c != '-' && (c < '0' || c > '9')) continue;
        long magnitude = 0;
        const size_t end = json_number_end(line, i, magnitude);
        if (end == std::string_view::npos) continue;  // not a number: the parser will say so
        // from_chars reports the same error for a number too large and one too small, so the
        // magnitude decides: 1e400 is replaced, 1e-400 is left alone.
        double value = 0;
        // Past the range of a real only when it is out of range and large, not tiny.
        if (std::from_chars(line.data() + i, line.data() + end, value).ec == std::errc::result_out_of_range &&
            magnitude > 0) {
            // In {"a":1e400,"b":2} the first five characters are copied, 1e308 is added, and
            // `copied` moves to 10, just past the old number.
            patched.append(line.substr(copied, i - copied));
            patched += c == '-' ? "-1e308" : "1e308";
            copied = end;
        }
        // The loop adds one, so scanning resumes right after the number. Otherwise its remaining
        // digits would be read as numbers of their own.
        i = end - 1;
    }
    // A replacement leaves `copied` above zero, so zero means there was none. The returned view
    // points into `line` or `patched`, and both must outlive it.
    if (copied == 0) return line;
    patched.append(line.substr(copied));
    return patched;
}

std::optional<json> parse_save_line(std::string_view line, std::string& error) {
    DepthLimitedReader reader;
    // On success `error` is left untouched. apply_save_text tests it afterwards, so it has to be
    // passed in empty.
    if (json::sax_parse(line.begin(), line.end(), &reader)) return std::move(reader.result);
    // Rare: only then is the line read a second time, with every such number clamped.
    constexpr int number_overflow = 406;
    if (reader.error_id == number_overflow) {
        std::string patched;
        const std::string_view text = clamp_overflowing_numbers(line, patched);
        // The failed attempt left open containers and an error behind; without a new reader, the
        // second parse would add its values to that half-built tree.
        reader = DepthLimitedReader();
        if (json::sax_parse(text.begin(), text.end(), &reader)) return std::move(reader.result);
    }
    error = parser_message(reader.error);
    return std::nullopt;
}

int apply_save_text(Global& g, std::string_view text) {
    int skipped = 0;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank lines are counted here too, so the number in a message matches the one an editor
        // shows. They do not count as skipped.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on Windows
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        std::string error;
        auto parsed = parse_save_line(line, error);
        if (parsed && !parsed->is_object()) error = "not a JSON object";
        // Covers both a failed parse and a line such as [1, 2], which parses but is no object.
        // Past this point `parsed` holds an object.
        if (!error.empty()) {
            eng::log_line("JSON Parse Error: " + printable(error, max_echoed_bytes) + " in " +
                          printable(line, max_echoed_bytes) + " at line " + std::to_string(number));
            ++skipped;
            continue;
        }
        // Lines apply in file order, so where two set the same number, the later one wins.
        apply_save_line(g, *parsed);
    }
    return skipped;
}

// A plain file we cannot read may still be someone's profile: the next save would replace
// it, so it moves aside whole first. Pipes, devices and links are left where they are.
static void keep_unreadable_save_aside(const std::string& dir, const std::string& name) {
    namespace fsys = std::filesystem;
    std::error_code ec;
    const fsys::path from = fsys::path(dir) / name;
    // symlink_status looks at the link itself and not at its target, which is how links are left
    // out.
    if (!fsys::is_regular_file(fsys::symlink_status(from, ec))) return;
    fsys::rename(from, fsys::path(dir) / broken_save_file_name, ec);
    eng::log_line(ec ? "Cannot keep the unreadable save aside: " + ec.message()
                     : "Kept it aside as " + std::string(broken_save_file_name));
}

void Global::load_save() {
    auto& fs = eng::vfs();
    const std::string name(save_file_name);
    // Without a user folder nothing was ever stored: a first start too.
    auto text = fs.user_dir().empty() ? std::nullopt : fs.read_user_file(name);
    if (text) {
        // The good lines have been merged by now. The copy holds the whole original text, and is
        // made only when at least one line was skipped.
        if (apply_save_text(*this, *text) > 0 && !fs.write_user_file_atomic(std::string(broken_save_file_name), *text))
            eng::log_line("Cannot keep a copy of the damaged save: " + fs.error());
    } else {
        std::error_code ec;
        // `ec` is tested after exists has set it. A failed check, such as a folder that may not be
        // searched, therefore does not count as a first start.
        const bool missing =
            fs.user_dir().empty() || (!std::filesystem::exists(std::filesystem::path(fs.user_dir()) / name, ec) && !ec);
        if (missing) {
            trainning = true;  // the tutorial and the opening story of a first start
            cur_story = 0;
        } else {
            // Something is there: no tutorial, and say why the records are missing.
            eng::log_line("Cannot read " + name + ": " + (ec ? ec.message() : fs.error()));
            keep_unreadable_save_aside(fs.user_dir(), name);
        }
    }
    // Set on every path, including a first start and a file that could not be read.
    save_loaded = true;
}

// ---- Console text ----

std::string printable(std::string_view text, size_t max_bytes) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string out;
    // The three extra bytes leave room for the dots, which are added on top of max_bytes.
    out.reserve(std::min(text.size(), max_bytes) + 3);
    size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char c = byte(i);
        // The high bits of the first byte give the length of the character. 0 marks a byte that
        // cannot begin one, such as a stray continuation byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (byte(i + k) & 0xC0) == 0x80;
        if (ok && len > 1) {
            // Reject overlong forms, surrogates and values past U+10FFFF.
            uint32_t cp = c & (0x7F >> len);
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
            static constexpr uint32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
            // C3 A9 decodes to 0xE9, which needs two bytes and passes. C0 AF decodes to 0x2F,
            // below the two-byte minimum of 0x80, and is refused.
            ok = cp >= min_for_len[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        // Tabs pass through, but line breaks are replaced, so the echoed text stays on one console
        // line.
        bool control = len == 1 && (c < 0x20 || c == 0x7F) && c != '\t';
        std::string_view piece = ok && !control ? text.substr(i, len) : replacement;
        if (out.size() + piece.size() > max_bytes) {
            out += "...";
            break;
        }
        out += piece;
        // A bad sequence advances by a single byte, so a valid character right after it survives:
        // E4 followed by "A" gives one replacement and then "A".
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace ff
