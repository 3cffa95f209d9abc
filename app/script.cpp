/*
 * Turns a timed input script into steps and plays them into the running engine. parse_script
 * checks time, verb and arguments line by line and hands back either every step or one error with
 * its line number. ScriptRunner walks the list as update is called each frame, sending input
 * events, console lines and host callbacks for the steps that are due. Taps and clicks span two
 * updates: the press goes out now, the release waits in later_. Steps must be in time order, which
 * the parser enforces, as the runner stops at the first one not due.
 */
#include "app/script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/harness.hpp"
#include "engine/core/console.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff {

namespace {

using Verb = ScriptStep::Verb;
using Button = eng::PointerEvent::Button;
using Type = eng::PointerEvent::Type;

// Takes the word only if all of it is a finite number: "1.5s" fails because parsing stops early,
// and "inf" parses but fails isfinite. from_chars takes no leading plus, so "++1" is a bad time.
bool parse_double(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Whole numbers only: "1.5" stops at the point and is refused, and a value too big for int comes
// back as an error code instead of wrapping.
bool parse_int(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string show(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

struct VerbInfo {
    std::string_view name;
    Verb verb;
    size_t min_args, max_args;
    std::string_view usage;
};

// The counts are of words after the verb. parse_script checks them before fill runs, so fill may
// index up to min_args without a test. A new verb also needs a case in fill and in
// ScriptRunner::run.
constexpr VerbInfo VERBS[] = {
    {"press", Verb::Press, 1, 2, "press ACTION [STRENGTH]"},
    {"release", Verb::Release, 1, 1, "release ACTION"},
    {"tap", Verb::Tap, 1, 1, "tap ACTION"},
    {"move", Verb::Move, 2, 2, "move X Y"},
    {"click", Verb::Click, 2, 3, "click X Y [left|right]"},
    {"click-on", Verb::ClickOn, 1, 1, "click-on TEXT"},
    {"mousedown", Verb::MouseDown, 2, 3, "mousedown X Y [left|right]"},
    {"mouseup", Verb::MouseUp, 2, 3, "mouseup X Y [left|right]"},
    {"wheel", Verb::Wheel, 1, 1, "wheel DY"},
    {"touch", Verb::Touch, 4, 4, "touch down|move|up INDEX X Y"},
    {"console", Verb::Console, 1, SIZE_MAX, "console COMMAND..."},
    {"screenshot", Verb::Screenshot, 1, 1, "screenshot FILE"},
    {"dump", Verb::Dump, 1, 1, "dump FILE"},
    {"tree", Verb::Tree, 1, 1, "tree FILE"},
    {"quit", Verb::Quit, 0, 1, "quit [CODE]"},
};

// Splits off the first whitespace-separated word of s.
std::string_view take_word(std::string_view& s) {
    // s is left starting at the separator: "tap jump" gives "tap" and leaves " jump". A blank s
    // gives an empty word, which is how the caller sees a blank line or a missing verb.
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) {
        s = {};
        return {};
    }
    size_t e = s.find_first_of(" \t", b);
    std::string_view w = s.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
    s = e == std::string_view::npos ? std::string_view{} : s.substr(e);
    return w;
}

// Fills the step from its arguments; returns what is wrong, or "".
std::string fill(ScriptStep& s, const std::vector<std::string>& a, std::string_view rest) {
    auto number = [](const std::string& w, double& out) { return parse_double(w, out); };
    // Reads a[i] and a[i + 1] as a view point. The upper bounds are exclusive: on a view 1152
    // wide, x = 1151.5 passes and x = 1152 is refused.
    auto point = [&](size_t i) -> std::string {
        double x = 0, y = 0;
        if (!number(a[i], x)) return "bad number '" + a[i] + "'";
        if (!number(a[i + 1], y)) return "bad number '" + a[i + 1] + "'";
        const auto view = eng::SceneTree::VIEW_SIZE;
        if (x < 0 || x >= view.x || y < 0 || y >= view.y)
            return "point " + a[i] + " " + a[i + 1] + " is outside the 1152x648 view";
        s.pos = {static_cast<float>(x), static_cast<float>(y)};
        return "";
    };
    // The button word is optional. The size test has to come first, since a click with two
    // arguments has no a[2] to compare.
    auto button = [&](size_t i) -> std::string {
        if (a.size() <= i || a[i] == "left") s.button = Button::Left;
        else if (a[i] == "right") s.button = Button::Right;
        else return "button must be left or right, not '" + a[i] + "'";
        return "";
    };
    switch (s.verb) {
        case Verb::Press:
            s.text = a[0];
            if (a.size() > 1) {
                double v = 0;
                if (!number(a[1], v) || v < 0 || v > 1)
                    return "strength must be a number from 0 to 1, not '" + a[1] + "'";
                s.strength = static_cast<float>(v);
            }
            return "";
        case Verb::Release:
        case Verb::Tap:
        case Verb::ClickOn:
        case Verb::Screenshot:
        case Verb::Dump:
        case Verb::Tree: s.text = a[0]; return "";
        case Verb::Move: return point(0);
        case Verb::Click:
        case Verb::MouseDown:
        case Verb::MouseUp:
            if (auto err = point(0); !err.empty()) return err;
            return button(2);
        case Verb::Wheel: {
            double dy = 0;
            if (!number(a[0], dy)) return "bad number '" + a[0] + "'";
            s.wheel = static_cast<float>(dy);
            return "";
        }
        case Verb::Touch:
            if (a[0] == "down") s.touch = Type::Down;
            else if (a[0] == "move") s.touch = Type::Move;
            else if (a[0] == "up") s.touch = Type::Up;
            else return "touch needs down, move or up, not '" + a[0] + "'";
            if (!parse_int(a[1], s.index) || s.index < 0 || s.index > 31)
                return "touch index must be a whole number from 0 to 31, not '" + a[1] + "'";
            return point(2);
        case Verb::Console:
            // The console splits the line itself, so its quotes reach it as written.
            s.text = std::string(rest.substr(rest.find_first_not_of(" \t")));
            return "";
        case Verb::Quit:
            if (!a.empty() && (!parse_int(a[0], s.code) || s.code < 0 || s.code > 255))
                return "quit code must be a whole number from 0 to 255, not '" + a[0] + "'";
            return "";
    }
    return "";
}

}  // namespace

ParsedScript parse_script(std::string_view text, std::string_view file) {
    ParsedScript r;
    double last = 0;
    int line_no = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t nl = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++line_no;
        // With CRLF line ends the '\r' would otherwise stick to the last argument.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // An error drops the steps read so far, so the caller gets a whole script or none of it.
        auto fail = [&](const std::string& what) {
            r.steps.clear();
            r.error = std::string(file) + ":" + std::to_string(line_no) + ": " + what;
            return r;
        };

        std::string_view rest = line;
        std::string_view time_word = take_word(rest);
        if (time_word.empty() || time_word.front() == '#') continue;
        ScriptStep s;
        s.line = line_no;
        bool relative = time_word.front() == '+';
        double t = 0;
        // The plus is cut off first because parse_double refuses it. The test for t < 0 catches
        // both "-1" and "+-1".
        if (!parse_double(relative ? time_word.substr(1) : time_word, t) || t < 0)
            return fail("bad time '" + std::string(time_word) + "'");
        // After a step at 1.5, "+0.25" gives 1.75; on the first step it counts from 0.
        s.time = relative ? last + t : t;
        // Equal times are allowed; such steps fall due in the same update and run in file order.
        if (s.time < last)
            return fail("time goes backwards: " + show(s.time) + " is before the previous step at " + show(last));
        last = s.time;

        std::string_view verb = take_word(rest);
        if (verb.empty()) return fail("missing verb after the time");
        const VerbInfo* info = nullptr;
        for (auto& v : VERBS)
            if (v.name == verb) info = &v;
        if (!info) return fail("unknown verb '" + std::string(verb) + "'");
        s.verb = info->verb;

        auto args = eng::Console::split(rest);
        if (!args) return fail("unclosed quote");
        if (args->size() < info->min_args || args->size() > info->max_args)
            return fail("wrong number of arguments, expected: " + std::string(info->usage));
        if (auto err = fill(s, *args, rest); !err.empty()) return fail(err);
        r.steps.push_back(std::move(s));
    }
    return r;
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, ScriptHost host, std::string file)
    : steps_(std::move(steps)), host_(std::move(host)), file_(std::move(file)) {}

void ScriptRunner::update(double elapsed) {
    // The list is moved out before it is called: releases queued by the previous update go first,
    // and those queued by the steps below wait for the next one. The game so gets a frame between
    // press and release.
    auto later = std::exchange(later_, {});
    for (auto& f : later) f();
    // A hair of slack: elapsed is a sum of frame times.
    while (next_ < steps_.size() && steps_[next_].time <= elapsed + 1e-6) run(steps_[next_++]);
}

namespace {
// Mouse events keep touch index -1; a touch step passes its finger's index.
void pointer(Type type, Button button, eng::Vec2 pos, int touch = -1) {
    eng::PointerEvent e;
    e.type = type;
    e.button = button;
    e.pos = pos;
    e.touch_index = touch;
    eng::input().push_pointer_event(e);
}
}  // namespace

// update has already moved next_ past this step when run is entered, so a case that sets next_ to
// steps_.size() ends the script and nothing undoes it.
void ScriptRunner::run(const ScriptStep& s) {
    auto& in = eng::input();
    switch (s.verb) {
        case Verb::Press: in.action_press(s.text, s.strength); break;
        case Verb::Release: in.action_release(s.text); break;
        case Verb::Tap:
            in.action_press(s.text);
            later_.push_back([name = s.text] { eng::input().action_release(name); });
            break;
        case Verb::Move: pointer(Type::Move, Button::None, s.pos); break;
        case Verb::Click:
            pointer(Type::Down, s.button, s.pos);
            later_.push_back([b = s.button, p = s.pos] { pointer(Type::Up, b, p); });
            break;
        case Verb::ClickOn: {
            // The node is looked up only now, as it may not exist when the script is parsed. A
            // host without find counts as not found.
            auto at = host_.find ? host_.find(s.text) : std::nullopt;
            if (!at) {
                // Only the running game can tell, so the script stops here as a bad one would.
                std::fprintf(stderr, "%s:%d: no node \"%s\"\n", file_.c_str(), s.line, s.text.c_str());
                failed_ = true;
                if (host_.quit) host_.quit(EXIT_USAGE);
                // Drops the steps left over. Releases already queued in later_ still go out on the
                // next update.
                next_ = steps_.size();
                break;
            }
            // The release goes to this same point, even if the node has moved by the next frame.
            pointer(Type::Down, Button::Left, *at);
            later_.push_back([p = *at] { pointer(Type::Up, Button::Left, p); });
            break;
        }
        case Verb::MouseDown: pointer(Type::Down, s.button, s.pos); break;
        case Verb::MouseUp: pointer(Type::Up, s.button, s.pos); break;
        case Verb::Wheel: {
            eng::PointerEvent e;
            e.type = Type::Wheel;
            // A wheel step names no point, so it acts where the pointer is now.
            e.pos = in.pointer_position();
            e.wheel = {0, s.wheel};
            in.push_pointer_event(e);
            break;
        }
        // A finger acts as the primary button.
        case Verb::Touch: pointer(s.touch, Button::Left, s.pos, s.index); break;
        case Verb::Console: eng::console().run(s.text); break;
        case Verb::Screenshot:
            // An unset callback counts as a failed write. Unlike a failed click-on, the script
            // goes on and only failed() tells; dump and tree do the same.
            if (!host_.screenshot || !host_.screenshot(s.text)) {
                std::fprintf(stderr, "script line %d: could not write the screenshot %s\n", s.line, s.text.c_str());
                failed_ = true;
            }
            break;
        case Verb::Dump:
            if (!host_.dump || !host_.dump(s.text)) {
                std::fprintf(stderr, "script line %d: could not write the state dump %s\n", s.line, s.text.c_str());
                failed_ = true;
            }
            break;
        case Verb::Tree:
            if (!host_.tree || !host_.tree(s.text)) {
                std::fprintf(stderr, "script line %d: could not write the node tree %s\n", s.line, s.text.c_str());
                failed_ = true;
            }
            break;
        case Verb::Quit:
            if (host_.quit) host_.quit(s.code);
            next_ = steps_.size();  // nothing after a quit gets to run
            break;
    }
}

}  // namespace ff
