#pragma once
// The small panel at the top of the camp: day, outpost level, construction bar and
// the next disaster. It slides away while a camp page is open.
#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Label;
class Shape;
}  // namespace eng

namespace ff {

class DayPanel : public eng::Control {
public:
    static constexpr eng::Vec2 SHOWN{80, 0}, HIDDEN{80, -150};
    static constexpr float BAR_WIDTH = 140;

    DayPanel();

    bool show = true;
    // Rebuilds every line from Global; also runs on each next_day.
    void renew();
    void process(double dt) override;

    eng::Label* day_label() const { return day_; }
    eng::Label* level_label() const { return level_; }
    eng::Shape* bar() const { return bar_; }
    eng::Label* bar_number() const { return number_; }
    eng::Label* warning() const { return warning_; }
    eng::Label* warning_red() const { return warning_red_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<DayPanel>(*this); }

private:
    eng::Label* day_ = nullptr;
    eng::Label* level_ = nullptr;
    eng::Shape* bar_ = nullptr;
    eng::Label* number_ = nullptr;
    eng::Label* warning_ = nullptr;
    eng::Label* warning_red_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
