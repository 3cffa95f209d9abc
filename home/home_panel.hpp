#pragma once
// What the vertical panels of the home hub share: the cream card with its title, the
// crystal count and the exit button, and the rising slide of the home panels.
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Button;
class Label;
class Panel;
class Shape;
}  // namespace eng

namespace ff {

struct HomePanel {
    // Narrow enough that 棠絮, at the station the hub frames beside the card, stands clear
    // of it in the right of the view; tall enough for what the narrower card holds.
    static constexpr eng::Vec2 SIZE{640, 560};
    static constexpr float PAD = 24;
    static constexpr eng::Vec2 EXIT_SIZE{56, 40};
    // In the card's top right corner, with room to step aside when hovered.
    static constexpr float EXIT_HOVER_SHIFT = 10;
    static constexpr eng::Vec2 EXIT_POSITION{SIZE.x - PAD - EXIT_HOVER_SHIFT - EXIT_SIZE.x, 14};
    static constexpr const char* CRYSTAL = "art/home/crystal.svg";

    eng::Panel* background = nullptr;
    eng::Label* crystals = nullptr;
    eng::Button* exit = nullptr;

    // Builds the card under `panel`, which starts hidden below the view.
    HomePanel(eng::Control& panel, const char* name, const char* title);

    // One frame: a panel still shown when the recipe book opens makes way for it (through
    // `exit_pressed`, so the hub closes it as its own exit would), then it slides toward its
    // place, is drawn only while on screen, and shows the crystals.
    void process(eng::Control& panel, bool& show, eng::Signal<>& exit_pressed, double dt) const;
};

// A refused press: the control shakes a little from side to side and ends where it was,
// however many shakes overlap.
void shake(eng::Node& n);

// A gold price tag: a crystal and the price (a label named "price") right of it.
eng::Shape* add_price_box(eng::Node& parent, eng::Vec2 at, eng::Vec2 box);

}  // namespace ff
