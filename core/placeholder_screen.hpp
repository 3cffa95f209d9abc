#pragma once
// Stand-ins for the screens and the run-end summary that are not built yet: each shows
// its name and offers the one way on, so an expedition can be played from end to end.
#include <string>
#include <vector>

#include "core/screens.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace ff {

class PlaceholderScreen : public eng::Node {
public:
    explicit PlaceholderScreen(ScreenId id);
    // The way on: the story ends, the camp ends the day. Null on the main menu and at
    // home, which are built screens.
    eng::Button* action() const { return action_; }
    void process(double dt) override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<PlaceholderScreen>(*this); }

private:
    void _on_action_pressed();

    ScreenId id_;
    eng::Button* action_ = nullptr;
    eng::Connections connections_;
};

// The run-end summary's stand-in on the interface layer: the ending, the days held out
// and the button that leads on.
class PlaceholderSummary : public eng::Control {
public:
    static constexpr double BUTTON_DELAY = 2.0;

    PlaceholderSummary();
    // Opens with the ending key; the button answers after BUTTON_DELAY seconds.
    void end_summary(const std::string& end);
    void close();
    bool shown() const { return visible; }
    const std::string& ending() const { return end_; }
    eng::Label* title() const { return title_; }
    eng::Label* text() const { return text_; }
    eng::Button* button() const { return button_; }
    void retry();

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<PlaceholderSummary>(*this); }

private:
    std::string end_;
    eng::Node* card_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Button* button_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
