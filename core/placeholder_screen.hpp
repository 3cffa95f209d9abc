#pragma once
// Stand-ins for the screens that are not built yet: each shows its name and offers the
// one way on, so an expedition can be played from end to end.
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

}  // namespace ff
