/*
 * Gives a page its backdrop and sliding content, and keeps no reference to the page itself, so
 * step is handed it every frame.
 */
#include "shell/full_screen_page.hpp"

#include <algorithm>

#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "shell/slide.hpp"

namespace ff {

FullScreenPage::FullScreenPage(eng::Control& page) {
    page.size = eng::SceneTree::VIEW_SIZE;
    page.visible = false;
    backdrop = page.make_child<eng::Shape>({
        .name = "backdrop",
        .size = eng::SceneTree::VIEW_SIZE,
        .fill = eng::Color(0.1f, 0.08f, 0.07f, 0.55f),
    });
    content = page.make_child<eng::Node>();
    content->name = "content";
    content->position = HIDDEN_POSITION;
}

void FullScreenPage::step(eng::Control& page, bool show, double dt) const {
    content->position = slide_toward(content->position, show ? SHOWN_POSITION : HIDDEN_POSITION, dt);
    const float y = content->position.y;
    page.visible = y <= DRAW_LIMIT_Y;
    // Follows the slide, so both move together: at y = 350 the backdrop is at half strength, and
    // at 650 about 0.07.
    backdrop->modulate.a = std::clamp(1.f - y / HIDDEN_POSITION.y, 0.f, 1.f);
}

}  // namespace ff
