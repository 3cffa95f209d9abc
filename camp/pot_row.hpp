#pragma once
// The kitchen's pot row: the pot's slots and the cook button, rebuilt on every
// choose_res so it always shows the pot as it is.
#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Button;
}

namespace ff {

class PotRow : public eng::Control {
public:
    PotRow();

    // With the cook button after it, the row keeps left of the dish card.
    static constexpr float MAX_WIDTH = 540;

    // Width 10 + 100 x cook_size (the slots shrink together when that passes
    // MAX_WIDTH); the cook button enabled when a dish is chosen; one slot per pot place,
    // showing the pot's ingredient there.
    void refresh();

    eng::Node* slots = nullptr;  // child 0 is the hidden template slot
    eng::Button* cook_button = nullptr;
    // Pressed cook: the camp starts the battle.
    eng::Signal<> cook_pressed;

private:
    eng::Connections conns_;
};

}  // namespace ff
