#pragma once
// How the home panels come and go: they slide between their shown and hidden places, and
// are drawn only while they are short of the view's edge.
#include "engine/scene/node.hpp"
#include "shell/slide.hpp"

namespace ff {

struct PanelSlide {
    eng::Vec2 shown, hidden;
    float drawn_up_to;  // along the axis the panel moves on

    bool across() const { return shown.y == hidden.y; }
    void step(eng::Node& panel, bool show, double dt) const {
        panel.position = slide_toward(panel.position, show ? shown : hidden, dt);
        panel.visible = (across() ? panel.position.x : panel.position.y) <= drawn_up_to;
    }
};

// The expedition setup and the wardrobe come in from the right;
inline constexpr PanelSlide SIDE_PANEL{{737, 20}, {737 + 450, 20}, 1150};
// the learning tree, the medals and the clue board rise from below.
inline constexpr PanelSlide RISING_PANEL{{130, 80}, {130, 780}, 650};

}  // namespace ff
