#pragma once
// A typing text bubble for character lines: the text appears 25 characters a second
// with a soft blip, and the bubble hides itself 2.5 s after the line is complete.
// Typing runs on real time, like every timed chain of text.
#include <string>

#include "engine/core/signal.hpp"
#include "engine/core/timer.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class Label;
class Panel;
}  // namespace eng

namespace ff {

class SpeechBalloon : public eng::Node {
public:
    SpeechBalloon();

    static constexpr double chars_per_second = 25.0;
    static constexpr double hide_after = 2.5;

    std::string text;    // the whole line
    double shown = 0.0;  // characters revealed so far (fractional)
    float width = 260;   // the bubble wraps its text at this width
    eng::Timer hide_timer{eng::Clock::Real, hide_after, true};

    eng::Panel* bubble = nullptr;
    eng::Label* label = nullptr;  // holds the shown prefix

    void show_dialogue(const std::string& line);
    // Whole characters shown, and the line's length in characters.
    size_t shown_chars() const;
    size_t text_chars() const;

    void process(double dt) override;

private:
    void build();
    void layout();
    void _on_hide_timer_timeout();
    eng::Connection hide_conn_;
};

}  // namespace ff
