// Throws mutated save files at the loader and checks that every field it took stays in
// range and that what loaded saves and loads back unchanged.
//
//   foxfire-save-fuzz [--runs N] [--seed S] [--print K] [FILE...]
//
// Inputs come from a seeded generator: valid save lines, then truncated, bit-flipped,
// retyped, nested deep, given huge numbers or bad bytes. --print K writes input K of the
// run to stdout and stops (to keep a failing input); FILE arguments are loaded instead of
// generated inputs. Exits 1 at the first broken rule, naming the input.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/outfits.hpp"
#include "core/save_file.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_tree.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using namespace ff;
using nlohmann::json;

namespace {

// Which input is running, for the report of a sanitizer.
long g_current = -1;
// Global, like g_current, because the sanitizer's death callback captures nothing and has to find
// both here.
uint64_t g_seed = 0;

// Loading changes the profile in place, so this runs before each input and again before a saved
// line is read back. A loaded field that is not reset here would carry over from one input into
// the next.
void reset_profile(Global& g) {
    g.clothes_got = default_clothes_got();
    g.player_wearing = default_player_wearing();
    g.cur_skill = 0;
    g.explore_difficulty = 0;
    g.diamond = 0;
    g.unlocked_upgrade.clear();
    g.settings_prefer = {{"BGM", 5.0}, {"SFX", 5.0}};
    g.fight_controller = 1;
    g.pass_record = PassRecord();
    for (Dish& d : g.recipe) d.cook_times = d.perfect_times = 0;
}

// ---- The input generator ----

class Generator {
public:
    // seed_lines draws no random numbers, so the pool of starting lines is the same for every
    // seed; only the picks and mutations differ. It fills `g` with sample values and resets it
    // before returning.
    explicit Generator(uint64_t seed, Global& g) {
        rng_.seed(seed);
        seeds_ = seed_lines(g);
    }

    // Each call moves the random state on, so input K depends on all the draws before it and can
    // only be reached by generating inputs 0 to K-1 first.
    std::string next() {
        std::string text = seeds_[pick(seeds_.size())];
        if (chance(0.15)) text += "\n" + seeds_[pick(seeds_.size())];
        // One to four mutations, each applied to the result of the one before.
        const int steps = 1 + static_cast<int>(pick(4));
        // Half the inputs keep to changes that leave the JSON well formed, so the field
        // readers see as much as the parser does.
        const bool well_formed = chance(0.5);
        for (int i = 0; i < steps; ++i) mutate(text, well_formed);
        // Half the inputs end without a line break, about 45% with "\n" and 5% with "\r\n".
        if (chance(0.5)) text += chance(0.1) ? "\r\n" : "\n";
        return text;
    }

private:
    eng::Random rng_;
    std::vector<std::string> seeds_;

    // The bounds passed are 0 and n-1, so a result can index a container of n elements. For n = 0
    // it gives 0 without drawing, which is no valid index: callers that may meet an empty
    // container check for that themselves.
    size_t pick(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_.randi_range(0, int64_t(n) - 1)); }
    bool chance(double p) { return rng_.randf() < p; }

    static std::vector<std::string> seed_lines(Global& g) {
        // Values unlike those of reset_profile, so that the saved line carries something a loader
        // has to restore.
        g.diamond = 4321;
        g.clothes_got.push_back("氤氲");
        g.player_wearing["body"] = "春之颂";
        g.unlocked_upgrade = {"money1", "money2", "skill0_1"};
        g.settings_prefer["BGM"] = 2.5;
        g.fight_controller = 2;
        g.recipe[0].cook_times = 7;
        g.recipe[1].perfect_times = 2;
        g.pass_record.best_score = 999;
        g.pass_record.style("御守赠礼")->pass_end = {"圆满收队", "荒地奇遇"};
        g.pass_record.scp_got = {"热水壶", "超大杯", "棠絮徽章"};
        g.pass_record.res_unlocked = {"鲜鳞肉", "软肉块"};
        // The save must be built before the reset, which wipes the sample values again.
        json full = build_save(g);
        reset_profile(g);
        // Untouched dish records are most of a profile's bytes and all read alike: keep a few.
        json& dishes = full["recipe_record"];
        // The size is tested again at each step, so erasing stops at four entries. Of 30 dishes,
        // 26 untouched ones go, and the two given counts above stay wherever they stand. erase
        // returns the next iterator, as the old one is no longer valid.
        for (auto it = dishes.begin(); it != dishes.end();)
            it = dishes.size() > 4 && (*it)["cook_times"] == 0 && (*it)["perfect_times"] == 0 ? dishes.erase(it)
                                                                                              : std::next(it);
        std::vector<std::string> out{full.dump()};
        // One more line for each top-level key, so that a mutation often lands in a small section
        // instead of somewhere in the whole profile.
        for (auto& [key, value] : full.items()) out.push_back(json{{key, value}}.dump());
        for (const char* s : {
                 R"({"player_wearing": {"body": "氤氲", "head": "发箍"}})",
                 R"({"player_wearing": {"legs": "露营帽"}})",
                 R"({"fight_controller": 2.0, "cur_skill": 0.5, "diamond": 1e9})",
                 R"({"pass_record": {"style_record": {"最爱蘑菇": {"pass_time": 3}}, "best_difficulty": 2}})",
                 R"({"recipe_record": {"荒地沙拉": {"cook_times": 2, "perfect_times": 1}, "x": 5}})",
                 R"({"settings_prefer": {"BGM": 10, "SFX": 0.25, "Master": 3}})",
             })
            out.push_back(s);
        return out;
    }

    void mutate(std::string& text, bool well_formed) {
        // These are case labels of the switch below, so renumbering the cases means changing this
        // list too. 7 has no label of its own and lands in default.
        static constexpr int keeps_form[] = {3, 4, 5, 7};
        switch (well_formed ? keeps_form[pick(std::size(keeps_form))] : static_cast<int>(pick(8))) {
            case 0:  // truncation
                // The new length runs from 0 to the full size, so the text may end up empty and
                // the later steps have to cope with that.
                text.resize(pick(text.size() + 1));
                break;
            case 1:  // byte flips
                // One to eight flips of a single bit each. Two of them may hit the same bit and
                // cancel out.
                for (size_t i = 0, n = 1 + pick(8); i < n && !text.empty(); ++i)
                    text[pick(text.size())] ^= static_cast<char>(1 << pick(8));
                break;
            case 2:  // bad or meaningful bytes
            {
                static const char* bits[] = {
                    "\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe7\x8b", "\"", "\\",   "[",       "]",      "{", "}",
                    ",",    ":",        "\n",           "\x1b",     "\0", "null", "\\u0000", "\\ud800"};
                const char* b = bits[pick(std::size(bits))];
                // strlen gives 0 for the "\0" entry; the minimum of 1 makes it insert that one NUL
                // byte instead of nothing.
                text.insert(pick(text.size() + 1), b, std::max<size_t>(1, std::strlen(b)));
                break;
            }
            case 3:  // deep nesting, closed or not; now and then past 10 000 levels
            {
                // About 3% of these go 10001 to 12000 levels deep, the rest 0 to 299. The deep
                // ones always use arrays, which cost one byte to open a level where an object
                // costs five.
                const bool deep = chance(0.03);
                const bool arrays = deep || chance(0.5);
                const size_t depth = deep ? 10001 + pick(2000) : pick(300);
                std::string value;
                for (size_t i = 0; i < depth; ++i) value += arrays ? "[" : "{\"k\":";
                value += "1";
                // Four in five are closed: a depth of 2 gives [[1]] or {"k":{"k":1}}. The others
                // leave every level open.
                if (chance(0.8)) value += std::string(depth, arrays ? ']' : '}');
                replace_value(text, value);
                break;
            }
            case 4:  // huge and odd numbers
            {
                // Kept as text, so that the parser meets the very spelling, including values too
                // large for a 64-bit integer or a double.
                static const char* nums[] = {"1e400",
                                             "-1e400",
                                             "1e308",
                                             "-1e308",
                                             "18446744073709551616",
                                             "18446744073709551615",
                                             "-9223372036854775809",
                                             "99999999999999999999999",
                                             "2147483648",
                                             "-2147483649",
                                             "1E+999999",
                                             "4.9e-324",
                                             "-0",
                                             "0.9999999",
                                             "2.0",
                                             "1e9",
                                             "-1",
                                             "1e-400",
                                             "-0.0000001e-99999",
                                             "987654321e300"};
                replace_value(text, nums[pick(std::size(nums))]);
                break;
            }
            case 5:  // type swaps in the parsed value
                retype(text);
                break;
            case 6:  // a repeated or cut-and-joined piece
            {
                if (text.empty()) break;
                // The piece is at most 64 bytes and never runs past the end: in a text of 100
                // bytes, a start at 90 allows 0 to 10. substr makes a copy, so it does not matter
                // if the insertion point lies inside the piece.
                size_t a = pick(text.size()), n = pick(std::min<size_t>(64, text.size() - a) + 1);
                text.insert(pick(text.size() + 1), text.substr(a, n));
                break;
            }
            default:  // another whole line
                text += "\n" + seeds_[pick(seeds_.size())];
                break;
        }
    }

    // Puts `value` where a number, string or literal of the text starts.
    void replace_value(std::string& text, const std::string& value) {
        // Works on bytes, not on parsed JSON, so it also serves text that no longer parses. A
        // separator inside a string counts as well.
        std::vector<size_t> starts;
        for (size_t i = 1; i < text.size(); ++i)
            if ((text[i - 1] == ':' || text[i - 1] == '[' || text[i - 1] == ',') && text[i] != ' ') starts.push_back(i);
        // With no place to put it, the value goes on the end of the text.
        if (starts.empty()) {
            text += value;
            return;
        }
        size_t at = starts[pick(starts.size())];
        // The old value runs up to the next comma or closing bracket: in {"a":12,"b":3}, a start
        // at 1 replaces just the 12. strchr also finds the terminator of its own string, so a NUL
        // byte in the text ends the span too.
        size_t end = at;
        while (end < text.size() && std::strchr(",]}", text[end]) == nullptr) ++end;
        text.replace(at, end - at, value);
    }

    json random_value() {
        switch (pick(10)) {
            case 0: return nullptr;
            case 1: return chance(0.5);
            case 2: return rng_.randi_range(-1000000, 1000000);
            case 3: return rng_.randf_range(-1e12, 1e12);
            // Beyond the range of int64_t, so a reader that takes every integer as signed would
            // get it wrong.
            case 4: return std::numeric_limits<uint64_t>::max();
            case 5: {
                static const char* keys[] = {"氤氲", "洋装", "头巾",     "露营帽", "光溜溜",
                                             "body", "",     "圆满收队", "热水壶"};
                return keys[pick(std::size(keys))];
            }
            case 6: return json::array({1, "x", nullptr});
            case 7: return json::object({{"body", "洋装"}, {"pass_time", 2}});
            case 8: {
                json deep = 1;
                // Wraps the 1 in up to 199 arrays, moving the inner value each time instead of
                // copying the whole nest.
                for (size_t i = 0, n = pick(200); i < n; ++i) deep = json::array({std::move(deep)});
                return deep;
            }
            default: return json::array();
        }
    }

    // Only the first line is parsed, and the result replaces the whole text, so any further lines
    // are dropped. A first line that does not parse leaves the text as it was.
    void retype(std::string& text) {
        std::string error;
        auto parsed = parse_save_line(text.substr(0, text.find('\n')), error);
        if (!parsed) return;
        // Walk down a random path and replace what is found there.
        json* node = &*parsed;
        // Goes down at most four levels, with a 30% chance to stop after each. The first step
        // comes before any chance to stop, so the top value itself is replaced only when it is
        // empty or no container.
        for (int depth = 0; depth < 4 && (node->is_object() || node->is_array()) && !node->empty(); ++depth) {
            auto it = node->begin();
            // json iterators refuse `+` on objects, so std::advance walks there one step at a
            // time.
            std::advance(it, static_cast<long>(pick(node->size())));
            node = &*it;
            if (chance(0.3)) break;
        }
        *node = random_value();
        // An indent of -1 keeps everything on one line. The replace handler swaps out invalid
        // UTF-8, where the default one would throw.
        text = parsed->dump(-1, ' ', false, json::error_handler_t::replace);
    }
};

// ---- The rules every load keeps ----

long g_lines = 0;    // non-blank lines of the inputs
long g_refused = 0;  // of those, the ones the loader reported as unparsable

// Loads `text` into `g` and returns the first rule it finds broken, or an empty string when all
// hold. The caller resets `g` beforehand, since what an earlier input left would be judged along
// with this one.
std::string broken_rule(Global& g, std::string_view text, bool round_trip) {
    // The count further down must see the messages of this input alone.
    eng::logged_lines().clear();
    const int skipped = apply_save_text(g, text);
    g_refused += skipped;
    // Counts for the final summary only. A missing last line break is taken as the end of the
    // text, so "a\n\nb" gives two lines, the blank one left out.
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.find('\n', at), text.size());
        g_lines += text.substr(at, end - at).find_first_not_of(" \t\r") != std::string_view::npos;
        at = end + 1;
    }
    int reported = 0;
    for (auto& l : eng::logged_lines()) reported += l.rfind("JSON Parse Error: ", 0) == 0;
    if (reported != skipped) return "each skipped line gets one console line";

    if (g.diamond < 0 || g.diamond > max_count) return "diamond out of range";
    if (g.explore_difficulty < 0 || g.explore_difficulty > 2) return "explore_difficulty out of range";
    if (g.fight_controller != 1 && g.fight_controller != 2) return "fight_controller out of range";
    if (g.cur_skill != 0) return "cur_skill names no skill";
    if (g.settings_prefer.size() != 2) return "settings_prefer gained or lost a bus";
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    for (auto& [bus, v] : g.settings_prefer)
        if (!(v >= 0 && v <= 10)) return "volume out of range";
    if (g.player_wearing.size() != cloth_slots.size()) return "player_wearing gained or lost a slot";
    for (auto& [slot, key] : g.player_wearing) {
        // The outfit is looked up under its slot, so a real key worn in the wrong slot breaks the
        // rule just as an unknown one does.
        const Outfit* o = find_outfit(g.cloth_list, slot, key);
        if (!o || o->hidden) return "player_wearing holds an outfit it may not";
    }
    const auto& defaults = default_clothes_got();
    if (!std::equal(defaults.begin(), defaults.end(), g.clothes_got.begin())) return "default outfits lost";
    for (const Dish& d : g.recipe)
        if (d.cook_times < 0 || d.perfect_times < 0 || d.cook_times > max_count) return "dish record out of range";
    const PassRecord& pr = g.pass_record;
    if (pr.best_score < 0 || pr.best_difficulty < 0 || pr.best_difficulty > 2) return "best record out of range";
    if (pr.style_record.size() != style_table().size()) return "strategy records gained or lost";
    // The sizes were found equal just above, so one index serves both tables.
    for (size_t i = 0; i < pr.style_record.size(); ++i) {
        if (pr.style_record[i].first != style_table()[i].key) return "strategy records out of order";
        if (pr.style_record[i].second.pass_time < 0) return "negative pass_time";
    }
    const std::vector<std::string>* lists[] = {&pr.award_unlocked, &pr.scp_got,    &pr.scp_unlocked,   &pr.res_got,
                                               &pr.res_unlocked,   &g.clothes_got, &g.unlocked_upgrade};
    for (auto* list : lists) {
        // Sorting puts equal keys side by side, where adjacent_find sees them. It is done on a
        // copy, because the round trip below compares the lists in their own order.
        std::vector<std::string> sorted = *list;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return "a list holds a key twice";
        for (auto& s : sorted)
            if (s.size() > max_key_bytes) return "a list holds an overlong key";
    }

    // What loaded saves, and the saved line loads back to the same profile. A whole profile
    // costs far more than a mutated line, so only some inputs take this check.
    if (!round_trip) return "";
    json saved = build_save(g);
    std::string line = saved.dump(-1, ' ', false, json::error_handler_t::replace);
    // Without this reset, a field that the save leaves out or the loader ignores would still hold
    // its old value and the comparison would pass.
    reset_profile(g);
    if (apply_save_text(g, line + "\n") != 0) return "a saved profile does not parse";
    if (build_save(g) != saved) return "a saved profile does not load back the same";
    return "";
}

// Binary mode keeps "\r\n" and odd bytes as they are. A file that cannot be opened gives an empty
// string and is then run as an empty input.
std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Returns 0 when all inputs pass or one was printed, 1 at a broken rule or when stdout cannot be
// redirected, and 2 for an unknown option or one that lacks its value.
int main(int argc, char** argv) {
    long runs = 100000;
    long print = -1;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::stol(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) g_seed = std::stoull(argv[++i]);
        else if (a == "--print" && i + 1 < argc) print = std::stol(argv[++i]);
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: %s [--runs N] [--seed S] [--print K] [FILE...]\n", argv[0]);
            return 2;
        } else files.push_back(argv[i]);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The callback is a plain function pointer, so the lambda may not capture anything. It writes
    // to stderr because stdout goes to /dev/null during the run.
    __sanitizer_set_death_callback([] {
        std::fprintf(stderr, "save fuzz: died on input %ld of seed %llu (see it with --seed %llu --print %ld)\n",
                     g_current, static_cast<unsigned long long>(g_seed), static_cast<unsigned long long>(g_seed),
                     g_current);
    });
#endif

    // The tree comes first, as Global is built on its root, and the generator last, as it needs a
    // Global to build its starting lines from.
    eng::SceneTree tree;
    eng::set_current_tree(&tree);
    set_global(std::make_unique<Global>(tree.root()));
    Global& g = global();
    Generator gen(g_seed, g);

    if (print >= 0) {
        std::string input;
        // Generates and throws away the inputs before K, which brings the random state to where
        // the run had it. Nothing is loaded on the way, as loading does not touch the generator.
        for (long i = 0; i <= print; ++i) input = gen.next();
        std::fwrite(input.data(), 1, input.size(), stdout);
        set_global(nullptr);
        return 0;
    }
    // The loader's console lines would drown the report.
    FILE* report = fdopen(dup(fileno(stdout)), "w");
    // `report` was duplicated from stdout before this line, so it still writes to the real output
    // once stdout itself is sent away.
    if (!std::freopen("/dev/null", "w", stdout)) return 1;

    const long total = files.empty() ? runs : static_cast<long>(files.size());
    size_t bytes = 0;
    // The loop counts in the global itself, so the death callback names the input that was
    // running.
    for (g_current = 0; g_current < total; ++g_current) {
        std::string input = files.empty() ? gen.next() : read_file(files[g_current]);
        bytes += input.size();
        reset_profile(g);
        // Every input of a file; one in 16 generated ones.
        std::string broken = broken_rule(g, input, !files.empty() || g_current % 16 == 0);
        if (!broken.empty()) {
            std::fprintf(report, "save fuzz: input %ld of seed %llu: %s\n", g_current,
                         static_cast<unsigned long long>(g_seed), broken.c_str());
            set_global(nullptr);
            return 1;
        }
    }
    std::fprintf(report, "save fuzz: %ld inputs (%.1f MB, %ld lines, %ld refused) of seed %llu loaded clean\n", total,
                 bytes / 1e6, g_lines, g_refused, static_cast<unsigned long long>(g_seed));
    // Dropped here while `tree` still stands, since Global was built on its root.
    set_global(nullptr);
    return 0;
}
