/*
 * Draws two nested outlines round whichever control has the focus, using that control's view
 * transform instead of the mark's own.
 */
#include "engine/scene/focus_mark.hpp"

#include "engine/render/canvas.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

void FocusMark::draw(Canvas& canvas, const Transform2D&, Color mod) const {
    const Control* c = tree() ? tree()->focused_control() : nullptr;
    if (!c) return;
    const Transform2D xf = tree()->view_transform(*c);
    auto* b = dynamic_cast<const Button*>(c);
    const float radius = b ? b->radius : 8;
    auto ring_at = [&](float out) { return RoundedRect({-out, -out}, c->size + Vec2{2 * out, 2 * out}, radius + out); };
    canvas.polyline(ring_at(GAP + WIDTH / 2).points(), xf, WIDTH, ring * mod, true);
    canvas.polyline(ring_at(GAP - LINE / 2).points(), xf, LINE, line * mod, true);
}

}  // namespace eng
