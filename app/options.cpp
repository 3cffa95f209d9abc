/*
 * Turns the command line into an Options value or a single error line. Each flag is a table row
 * with a name, whether it takes a value, and a function that checks the value and stores it;
 * parse_options looks the name up in the tables and runs that function, stopping at the first
 * error. Rules that involve several flags cannot be judged while arguments are still arriving, so
 * the finish_ functions test them after the loop. The order of flags therefore does not matter for
 * those rules, and a repeated flag that sets a value overwrites the earlier one.
 */
#include "app/options.hpp"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>

#include "catalog/collectibles.hpp"

#ifndef FF_VERSION
// Used when the build does not define the version itself; it must be a string literal, since
// version_line() appends it.
#define FF_VERSION "0.1.0"
#endif

namespace ff {

namespace {

// Whole-string unsigned decimal: no sign, no spaces, no trailing junk, no overflow.
bool parse_u64(std::string_view s, uint64_t& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both tests are needed: from_chars stops at the first non-digit without an error, so "12x"
    // reads 12 and is rejected only because the end was not reached.
    return ec == std::errc() && end == s.data() + s.size();
}

// One row of the flag tables. With takes_value false, apply is called with an empty string.
struct Flag {
    std::string_view name;
    bool takes_value;
    // Applies the flag; returns an error, or "" when all is well.
    std::function<std::string(Options&, const std::string&)> apply;
};

// Returns the empty "no error" string so that a switch fits in a one-line lambda.
std::string set_bool(bool& field, bool value) {
    field = value;
    return "";
}

// An empty value can arrive as --script= or as a quoted empty argument; it is refused because an
// empty path elsewhere in Options means the flag was not given.
std::string set_path(std::string& field, std::string_view flag, const std::string& v) {
    if (v.empty()) return std::string(flag) + " needs a file name";
    field = v;
    return "";
}

// Built on first use and never changed afterwards, so parse_options may keep a pointer to a row.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--help", false, [](Options& o, auto&) { return set_bool(o.help, true); }},
        {"--version", false, [](Options& o, auto&) { return set_bool(o.version, true); }},
        {"--headless", false, [](Options& o, auto&) { return set_bool(o.headless, true); }},
        {"--frames", true,
         [](Options& o, const std::string& v) -> std::string {
             // Zero is refused because a frames value of 0 already means no limit.
             if (!parse_u64(v, o.frames) || o.frames == 0)
                 return "--frames needs a whole number of at least 1, not '" + v + "'";
             return "";
         }},
        {"--script", true, [](Options& o, auto& v) { return set_path(o.script, "--script", v); }},
        {"--screenshot", true, [](Options& o, auto& v) { return set_path(o.screenshot, "--screenshot", v); }},
        {"--dump-state", true, [](Options& o, auto& v) { return set_path(o.dump_state, "--dump-state", v); }},
        {"--dump-tree", true, [](Options& o, auto& v) { return set_path(o.dump_tree, "--dump-tree", v); }},
        {"--user-dir", true, [](Options& o, auto& v) { return set_path(o.user_dir, "--user-dir", v); }},
        {"--font", true, [](Options& o, auto& v) { return set_path(o.font, "--font", v); }},
        {"--seed", true,
         [](Options& o, const std::string& v) -> std::string {
             if (!parse_u64(v, o.game.seed))
                 return "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
             // Recorded separately because 0 is a valid seed, so the value alone cannot show
             // whether one was given.
             o.game.seeded = true;
             return "";
         }},
        {"--style", true,
         [](Options& o, const std::string& v) -> std::string {
             if (v.empty()) return "--style needs a strategy key";
             // Tested before the lookup, so the later message that quotes the key never prints
             // malformed bytes.
             if (!valid_utf8(v)) return "--style needs a UTF-8 strategy key";
             // "all" is a request to the simulator and not a strategy: it sets its own field and
             // leaves game.style as it was.
             if (v == "all") return set_bool(o.all_styles, true);
             // A single space skips the lookup; finish_new_game() treats that value as no strategy
             // chosen.
             if (v != " " && !find_style(v)) return "--style: unknown strategy '" + v + "'";
             o.game.style = v;
             return "";
         }},
        {"--scp-debug", true,
         [](Options& o, const std::string& v) -> std::string {
             // Comma-separated keys; "" gives every collectible.
             if (!valid_utf8(v)) return "--scp-debug needs UTF-8 collectible keys";
             std::vector<std::string> keys;
             for (size_t start = 0; start < v.size();) {
                 // find() gives npos after the last comma, and min() turns that into the end of
                 // the string. For "a,b" the keys are [0,1) and [2,3), then start becomes 4 and
                 // the loop ends; a trailing comma adds no empty key.
                 size_t end = std::min(v.find(',', start), v.size());
                 std::string key = v.substr(start, end - start);
                 if (!find_collectible(key)) return "--scp-debug: unknown collectible '" + key + "'";
                 keys.push_back(key);
                 start = end + 1;
             }
             // Stored after the loop, so one unknown key leaves the previous list untouched.
             o.game.scp_debug = keys;
             return "";
         }},
        {"--debug", false, [](Options& o, auto&) { return set_bool(o.game.debug, true); }},
        {"--clean-save", false, [](Options& o, auto&) { return set_bool(o.game.clean_save, true); }},
        {"--skip-fight", false, [](Options& o, auto&) { return set_bool(o.game.skip_fight, true); }},
        {"--mobile", false, [](Options& o, auto&) { return set_bool(o.game.mobile, true); }},
        {"--no-sfw", false, [](Options& o, auto&) { return set_bool(o.game.sfw, false); }},
        {"--no-super-sfw", false, [](Options& o, auto&) { return set_bool(o.game.super_sfw, false); }},
    };
    return table;
}

// ---- The autoplayer and the balance simulator ----
const std::vector<Flag>& autoplay_flags() {
    static const std::vector<Flag> table = {
        {"--autoplay", false, [](Options& o, auto&) { return set_bool(o.autoplay, true); }},
        {"--simulate", true,
         [](Options& o, const std::string& v) -> std::string {
             // Zero is refused because simulate == 0 is how the rest of the program knows that no
             // simulation was asked for.
             if (!parse_u64(v, o.simulate) || o.simulate == 0 || o.simulate > 100000)
                 return "--simulate needs a whole number from 1 to 100000, not '" + v + "'";
             return "";
         }},
        {"--difficulty", true,
         [](Options& o, const std::string& v) -> std::string {
             // Compares whole strings, so "01" or "2 " is refused; the digit is then turned into
             // its value, '2' - '0' giving 2.
             if (v == "all") o.difficulty = -1;
             else if (v == "0" || v == "1" || v == "2") o.difficulty = v[0] - '0';
             else return "--difficulty needs 0, 1, 2 or all, not '" + v + "'";
             return "";
         }},
        {"--jobs", true,
         [](Options& o, const std::string& v) -> std::string {
             // Read into a 64-bit local and bounded to 256 first, so the narrowing to unsigned
             // below cannot lose anything.
             uint64_t n = 0;
             if (!parse_u64(v, n) || n == 0 || n > 256)
                 return "--jobs needs a whole number from 1 to 256, not '" + v + "'";
             o.jobs = unsigned(n);
             return "";
         }},
        {"--csv", true, [](Options& o, auto& v) { return set_path(o.csv, "--csv", v); }},
        {"--draw-every", true,
         [](Options& o, const std::string& v) -> std::string {
             // As with --frames, 0 is the "not given" value and cannot be asked for.
             if (!parse_u64(v, o.draw_every) || o.draw_every == 0)
                 return "--draw-every needs a whole number of at least 1, not '" + v + "'";
             return "";
         }},
    };
    return table;
}

// Rules between flags of this group and the others. They rely on the defaults of Options to tell
// what was given: 0 for jobs and draw_every, an empty csv or script. The first broken rule is the
// one reported.
std::string finish_autoplay(const Options& o) {
    const bool sim = o.simulate > 0;
    if (o.all_styles && !sim) return "--style all needs --simulate N";
    if (!sim && (o.jobs > 0 || !o.csv.empty())) return "--jobs and --csv need --simulate N";
    if ((sim || o.autoplay) && (o.practice.active() || o.new_game))
        return "--autoplay and --simulate play by themselves: no --battle or --new-game with them";
    if (sim && !o.script.empty()) return "--simulate plays headless by itself: no --script with it";
    if (sim && o.autoplay) return "--simulate already plays by itself: --autoplay is not needed";
    // Looks at --headless itself, so --simulate together with --draw-every still needs --headless
    // on the command line.
    if (o.draw_every > 0 && !o.headless) return "--draw-every is for --headless runs, which draw nothing else";
    return "";
}

// ---- New expedition from the command line ----
const Flag new_game_flag{"--new-game", false, [](Options& o, auto&) { return set_bool(o.new_game, true); }};

// --new-game skips the menus where a strategy would be picked, so one must come from --style; a
// practice battle would compete for the same start.
std::string finish_new_game(const Options& o) {
    if (!o.new_game) return "";
    if (o.game.style == " ") return "--new-game needs --style KEY";
    if (o.practice.active()) return "--new-game and --battle do not go together";
    return "";
}

// ---- Practice battle ----
const std::vector<Flag>& practice_flags() {
    static const std::vector<Flag> table = [] {
        std::vector<Flag> t;
        // These rows share one setter and differ in name alone. The lambda copies name, because
        // the loop variable is gone by the time the flag is applied.
        for (std::string_view name : practice_flag_names)
            t.push_back({name, true, [name](Options& o, const std::string& v) {
                             return set_practice_option(o.practice, name, v);
                         }});
        // The two bot switches take no value, so they bypass set_practice_option() and leave
        // practice.given unset; finish_practice() tests bot as well for that reason.
        t.push_back({"--bot", false, [](Options& o, auto&) { return set_bool(o.practice.bot, true); }});
        t.push_back({"--weak-bot", false, [](Options& o, auto&) { return set_bool(o.practice.weak_bot, true); }});
        // ---- Wave practice ----
        for (std::string_view name : wave_flag_names)
            t.push_back({name, true, [name](Options& o, const std::string& v) {
                             return set_practice_option(o.practice, name, v);
                         }});
        return t;
    }();
    return table;
}

}  // namespace

// Decodes one code point per turn and checks it; an empty string is valid.
bool valid_utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx
        // is 3, 11110xxx is 4. A stray continuation byte or anything from 0xF8 up gives 0 and
        // fails.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // The length test must come before the inner loop, which reads s[i + k] without checking
        // bounds.
        if (len == 0 || i + len > s.size()) return false;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. For C3 A9 this leaves 0x03, and the loop makes (0x03 << 6) | 0x29 = 0xE9.
        uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point that needs each length. C0 80 decodes to 0, which is below 0x80, so
        // it is rejected as an overlong form.
        static constexpr uint32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// On failure error is set and options holds whatever was applied up to then, so callers must test
// ok() before using it.
ParsedOptions parse_options(const std::vector<std::string>& args) {
    ParsedOptions r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg, value;
        bool inline_value = false;
        // Splits at the first '=' only, so "--pot=a=b" gives the value "a=b". inline_value tells
        // "--scp-debug=" with an empty value from a flag with no value at all.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inline_value = true;
        }
        // All tables are searched without stopping, so if two ever held the same name the later
        // one would win.
        const Flag* flag = nullptr;
        for (auto& f : flags())
            if (f.name == name) flag = &f;
        for (auto& f : practice_flags())
            if (f.name == name) flag = &f;
        for (auto& f : autoplay_flags())
            if (f.name == name) flag = &f;
        if (new_game_flag.name == name) flag = &new_game_flag;
        if (!flag) {
            // A lone word is reported as an argument and not as an option, because the program
            // takes no positional arguments.
            r.error = arg.starts_with("-") ? "unknown option: " + name : "unexpected argument: " + arg;
            return r;
        }
        // Without this, "--headless=no" would switch headless on.
        if (!flag->takes_value && inline_value) {
            r.error = name + " takes no value";
            return r;
        }
        if (flag->takes_value && !inline_value) {
            // "--script --headless" is a forgotten value, not a file called "--headless".
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                r.error = name + " needs a value";
                return r;
            }
            // Advancing i consumes the value so that the loop does not read it as a flag. A value
            // that begins with "--" has to be given in the --flag=VALUE form.
            value = args[++i];
        }
        if (auto err = flag->apply(r.options, value); !err.empty()) {
            r.error = err;
            return r;
        }
    }
    // Practice goes first because it also fills in defaults, while the two checks after it read
    // the options without changing them. Each later step runs only if no error is set yet.
    r.error = finish_practice(r.options.practice);
    if (r.error.empty()) r.error = finish_new_game(r.options);
    if (r.error.empty()) r.error = finish_autoplay(r.options);
    return r;
}

// Written by hand and not built from the flag tables, so a new or changed flag needs its line
// edited here too.
std::string usage() {
    return "usage: foxfire-kitchen [options]\n"
           "  --headless           no window and no sound; frames of 1/60 s as fast as possible\n"
           "  --frames N           run N frames of 1/60 s, then exit\n"
           "  --script FILE        play a timed input script\n"
           "  --screenshot FILE    write a PNG of the last frame at exit\n"
           "  --dump-state FILE    write the game state as JSON at exit\n"
           "  --dump-tree FILE     write the visible node tree as JSON at exit\n"
           "  --user-dir DIR       per-user folder (save file) for this run\n"
           "  --seed N             seed of the game's draws (looks follow from it)\n"
           "  --font FILE          text font instead of the system CJK font\n"
           "  --debug              debug stock, coins, collectibles, outfits and dishes\n"
           "  --clean-save         start from the default profile\n"
           "  --skip-fight         battles end right after their setup\n"
           "  --mobile             touch mode\n"
           "  --no-sfw             turn the content setting off\n"
           "  --no-super-sfw       turn the strict content setting off\n"
           "  --style KEY          strategy key\n"
           "  --new-game           with --style: start an expedition at once\n"
           "  --scp-debug A,B,...  collectibles that --debug gives (\"\" for every one)\n"
           "  --battle DISH        practise one battle of DISH, print its result, then the main menu\n"
           "  --pot KEY,...        the pot of the practice battle (default: the first pot that makes DISH)\n"
           "  --scp KEY,...        collectibles held in the practice battle\n"
           "  --upgrade ID,...     learning-tree nodes learned for the practice battle\n"
           "  --cook-level N       cookware level 1 to 3 for the practice battle\n"
           "  --explore-difficulty N  expedition difficulty 0 to 2 for the practice battle\n"
           "  --bot                a built-in player steers the practice battle\n"
           "  --weak-bot           the built-in player plays poorly (slow to react, no dashes)\n"
           "  --wave KIND          practise one wave kind on every wave tick (veg, veg2, bullet, bullet2,\n"
           "                       ball, ball0, line, boss1, boss2, boss3); --pot N is then the pot shape 1 to 3\n"
           "  --variant V          with --wave: always play variant V of the kind\n"
           "  --autoplay           the game plays itself, expedition after expedition (headless: one, then\n"
           "                       it prints the result and exits)\n"
           "  --simulate N         play N expeditions per strategy and difficulty headless and report\n"
           "  --style all          with --simulate: every strategy (the default)\n"
           "  --difficulty D|all   expedition difficulty 0 to 2 of --autoplay / --simulate (all: each)\n"
           "  --jobs J             worker processes of --simulate (default: one per core)\n"
           "  --csv FILE           with --simulate: every expedition as a row of FILE\n"
           "  --draw-every N       with --headless: draw every Nth frame (and each new screen), as a window would\n"
           "  --help               show this help\n"
           "  --version            show the version\n"
           "Values may also be given as --flag=VALUE.\n";
}

std::string version_line() { return std::string("foxfire-kitchen ") + FF_VERSION; }

}  // namespace ff
