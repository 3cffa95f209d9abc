#pragma once
// What the settings panel and the recipe book share: a dimmed backdrop over the whole
// view and the content that rises from below it. Every frame the content closes 10 x δ of
// the way to (0, 0) when shown or (0, 700) when hidden; the page is drawn only while the
// content is above y = 650, and the backdrop's opacity is 1 − y ÷ 700.
#include "engine/scene/control.hpp"

namespace eng {
class Shape;
}

namespace ff {

struct FullScreenPage {
    static constexpr eng::Vec2 SHOWN_POSITION{0, 0}, HIDDEN_POSITION{0, 700};
    static constexpr float DRAW_LIMIT_Y = 650;

    eng::Shape* backdrop = nullptr;
    eng::Node* content = nullptr;

    // Makes both under `page`, which covers the view and starts hidden.
    explicit FullScreenPage(eng::Control& page);
    void step(eng::Control& page, bool show, double dt) const;
};

}  // namespace ff
