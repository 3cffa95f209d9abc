#pragma once
// Timed input scripts for headless end-to-end runs. One step per line:
//   <time> <verb> [args...]
// where time is seconds from the start ("1.5") or after the previous step ("+0.25").
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/pointer.hpp"

namespace ff {

struct ScriptStep {
    enum class Verb {
        Press,
        Release,
        Tap,
        Move,
        Click,
        ClickOn,
        MouseDown,
        MouseUp,
        Wheel,
        Touch,
        Console,
        Screenshot,
        Dump,
        Tree,
        Quit
    };
    double time = 0;
    int line = 0;
    Verb verb = Verb::Press;
    std::string text;  // action, file name, console line or node name
    float strength = 1.0f;
    eng::Vec2 pos;
    eng::PointerEvent::Button button = eng::PointerEvent::Button::Left;
    eng::PointerEvent::Type touch = eng::PointerEvent::Type::Down;
    int index = 0;    // touch index
    float wheel = 0;  // wheel DY
    int code = 0;     // quit code
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;  // "<file>:<line>: <what is wrong>"
    bool ok() const { return error.empty(); }
};

ParsedScript parse_script(std::string_view text, std::string_view file);

// What a script needs from the running game beyond input and the console.
struct ScriptHost {
    std::function<bool(const std::string& png)> screenshot;
    std::function<bool(const std::string& file)> dump;  // writes the state as JSON
    std::function<bool(const std::string& file)> tree;  // writes the visible node tree as JSON
    // The view point a click on the node named or captioned so lands on, if it shows.
    std::function<std::optional<eng::Vec2>(const std::string& name)> find;
    std::function<void(int code)> quit;
};

// Plays steps at the start of frames, once the elapsed time has reached them.
class ScriptRunner {
public:
    // `file` names the script in what a failed step reports.
    ScriptRunner(std::vector<ScriptStep> steps, ScriptHost host, std::string file = "script");

    // Call at the start of each frame, before its logic, with the time elapsed so far.
    void update(double elapsed);
    // Every step has run, including the releases that taps and clicks leave for a frame later.
    bool finished() const { return next_ == steps_.size() && later_.empty(); }
    // A screenshot or dump could not be written, or a step found nothing to act on.
    bool failed() const { return failed_; }

private:
    void run(const ScriptStep& s);

    std::vector<ScriptStep> steps_;
    ScriptHost host_;
    std::string file_;
    size_t next_ = 0;
    std::vector<std::function<void()>> later_;  // next frame's half of taps and clicks
    bool failed_ = false;
};

}  // namespace ff
