#pragma once
// The band that crosses the screen when a day begins: the day line with the disaster
// line under it. "in" comes in and goes by; "in2" comes in and stays until the run-end
// summary covers it. With both lines empty it serves as a curtain.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Label;
class Shape;
}  // namespace eng

namespace ff {

class DayBanner : public eng::Node {
public:
    DayBanner();
    void set_lines(std::string day_line, std::string disaster_line);
    // A failed disaster check turns the band to scorched ember with a warning line; any
    // other banner keeps the calm gold look.
    void set_failed(bool failed);
    bool failed() const { return failed_; }
    // "in" or "in2".
    void play(std::string_view animation);

    eng::Label* day_label() const { return day_; }
    eng::Label* disaster_label() const { return disaster_; }
    eng::AnimationPlayer* animation() const { return anim_; }
    // The moving part: at x = 0 it covers the middle of the screen.
    eng::Node* band() const { return band_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<DayBanner>(*this); }

private:
    eng::Node* band_ = nullptr;
    eng::Label* day_ = nullptr;
    eng::Label* disaster_ = nullptr;
    eng::AnimationPlayer* anim_ = nullptr;
    eng::Shape* ribbon_ = nullptr;
    std::vector<eng::Shape*> rules_;  // the gold lines
    bool failed_ = false;
};

}  // namespace ff
