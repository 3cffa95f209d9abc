#pragma once
// A home panel whose own page is still being built: it says so, comes and goes as the
// real one will, and leaves through its exit button. The rising ones also step aside
// when the recipe book opens over them.
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/panel.hpp"
#include "home/panel_slide.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace ff {

class PanelStandIn : public eng::Panel {
public:
    PanelStandIn(std::string title, const PanelSlide& slide, eng::Vec2 size);

    bool show = false;
    eng::Signal<> exit_pressed;

    // Nothing to rebuild yet; the hub calls it as it will call the real page's.
    void refresh() {}
    void process(double dt) override;

    eng::Label* title() const { return title_; }
    eng::Button* exit_button() const { return exit_button_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    std::string title_text_;
    PanelSlide slide_;
    eng::Label* title_ = nullptr;
    eng::Button* exit_button_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
