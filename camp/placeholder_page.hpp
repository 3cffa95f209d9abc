#pragma once
// A camp page whose own screen is not built yet: it slides in from the right with its
// title, says so, and leaves through its exit button like any other page.
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/panel.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace ff {

class PlaceholderPage : public eng::Panel {
public:
    static constexpr float WIDTH = 400;

    PlaceholderPage(std::string title, std::function<void()> on_exit);

    bool show = false;
    // Shown over the page while the player may not use it.
    eng::Control* disabled_cover = nullptr;
    eng::Button* exit_button = nullptr;
    eng::Label* title = nullptr;

    void process(double dt) override;
    float shown_x() const;
    float hidden_x() const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<PlaceholderPage>(*this); }

private:
    std::function<void()> on_exit_;
    eng::Connections connections_;
};

}  // namespace ff
