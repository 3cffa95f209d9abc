#pragma once
// The profile file: one JSON object per line in the per-user folder. Writing builds the
// whole profile; reading merges each line into what is already there, taking field by
// field only what fits, so a damaged or hand-edited file never crashes and never stops
// the rest of it from applying.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/global.hpp"

namespace ff {

inline constexpr std::string_view save_file_name = "save.save";
// A file with lines that could not be used is copied here before the next save replaces it,
// so a typo in a hand-edited profile never costs the player the rest of it.
inline constexpr std::string_view broken_save_file_name = "save.broken";
// Values nested deeper than this are dropped while parsing: no profile needs more than a
// few levels, and walking thousands of levels later could exhaust the stack.
inline constexpr int max_save_depth = 64;
// Error messages echo at most this much of a bad line.
inline constexpr size_t max_echoed_bytes = 512;
// Stored counts are clamped here, so adding to them later cannot overflow.
inline constexpr int max_count = 1'000'000'000;
// Stored lists keep at most this many entries, and only keys up to this length.
inline constexpr size_t max_list_entries = 10'000;
inline constexpr size_t max_key_bytes = 256;

// The whole part of a JSON number, clamped into [lo, hi]; nothing for a non-number.
std::optional<int> whole_number(const nlohmann::json& v, int lo, int hi);
// A JSON number as a real, clamped into [lo, hi]; nothing for a non-number.
std::optional<double> real_number(const nlohmann::json& v, double lo, double hi);
// The distinct strings of a JSON array in order (other entries skipped); nothing for a
// non-array.
std::optional<std::vector<std::string>> string_list(const nlohmann::json& v);

// Dish key -> {"cook_times", "perfect_times"} for every dish of `recipe`; the state dump
// shows the same object.
nlohmann::json recipe_record(const std::vector<Dish>& recipe);
nlohmann::json to_json(const StyleRecord& r);
// The desktop options as the file keeps them (and the state dump shows them).
nlohmann::json desktop_prefer_json(const Global::DesktopPrefer& d);
// The window size presets, as factors of the view, and the one nearest to a factor.
inline constexpr double window_scales[] = {1.0, 1.5, 2.0};
double nearest_window_scale(double scale);
nlohmann::json to_json(const PassRecord& r);
// Tolerant readers. A stored strategy record replaces the one it names as a whole;
// every other stored key of the pass record replaces its value; wrong types are skipped.
std::optional<StyleRecord> style_record_from(const nlohmann::json& j);
void apply_pass_record(PassRecord& r, const nlohmann::json& j);

// The profile object that `save` writes; notes every ingredient in stock in "res_got".
nlohmann::json build_save(Global& g);
// Merges one parsed line into the profile; a non-object and unknown keys change nothing.
void apply_save_line(Global& g, const nlohmann::json& line);

// The JSON library refuses a whole line for a number past the range of a real (1e400).
// Each such number is written over with the largest real of its sign, which the readers
// clamp anyway; returns `line` itself when it holds none, else `patched`.
std::string_view clamp_overflowing_numbers(std::string_view line, std::string& patched);
// One line parsed with values nested past max_save_depth dropped and overflowing numbers
// clamped; nothing when it is not JSON, with the parser's message in `error`.
std::optional<nlohmann::json> parse_save_line(std::string_view line, std::string& error);
// Merges the file's text line by line; a line that does not parse or is not an object is
// reported on the console and skipped. Returns how many lines were skipped so.
int apply_save_text(Global& g, std::string_view text);

// Valid UTF-8 with every bad byte and control character replaced by U+FFFD, cut to at
// most max_bytes bytes at a character boundary ("..." marks a cut).
std::string printable(std::string_view text, size_t max_bytes);

}  // namespace ff
