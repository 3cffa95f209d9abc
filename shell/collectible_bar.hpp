#pragma once
// The bar of held collectibles at the top right of the camp: a small coin box that slides
// open into a row of collectible icons while the pointer is over it.
#include <vector>

#include "engine/scene/panel.hpp"

namespace eng {
class Label;
class ScrollContainer;
}  // namespace eng

namespace ff {

class CollectibleIcon;

class CollectibleBar : public eng::Panel {
public:
    static constexpr float ICON_GAP = 8;
    // The open row shows six whole icons; the wheel turns it one icon a notch, and "+N"
    // at its end counts the icons past the right edge.
    static constexpr int ICONS_SHOWN = 6;
    static constexpr float ICON_PITCH = 56 + ICON_GAP;
    static constexpr eng::Vec2 OPEN_SIZE{510, 100}, CLOSED_SIZE{95, 85};
    static constexpr eng::Vec2 OPEN_AREA{ICONS_SHOWN * ICON_PITCH - ICON_GAP, 70}, CLOSED_AREA{0, 60};
    static constexpr float OPEN_X = 620, CLOSED_X = 1035;

    CollectibleBar();

    float offset_x = 0;  // set by the camp while a page is open
    bool open = false;   // the pointer is over the bar

    void process(double dt) override;
    void observe_pointer(const eng::PointerEvent& e) override;
    // One icon per held collectible, in table order.
    void renew();

    eng::ScrollContainer* area() const { return area_; }
    eng::Label* title() const { return title_; }
    eng::Label* more() const { return more_; }
    std::vector<CollectibleIcon*> icons() const;

private:
    eng::Control* list() const;
    // Open while the control under the pointer is the bar or anything on it.
    void update_open();
    void watch_hover(eng::Control& c, eng::Connections& into);

    eng::ScrollContainer* area_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* held_ = nullptr;
    eng::Label* more_ = nullptr;
    eng::Connections connections_;
    eng::Connections icon_connections_;
};

}  // namespace ff
