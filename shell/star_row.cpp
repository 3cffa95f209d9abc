/*
 * Shows a number as five star sprites. The constructor builds them once as star1 to star5, and
 * redraw(), run there and after each set_num(), finds them by those names.
 */
#include "shell/star_row.hpp"

#include <string>

#include "catalog/tags.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

StarRow::StarRow() {
    for (int i = 1; i <= 5; ++i) {
        make_child<eng::Sprite>({
            .name = "star" + std::to_string(i),
            .texture = STAR_PICTURE,
            .position = {SPACING * static_cast<float>(i - 1), 0},
            .size = {STAR_SIZE, STAR_SIZE},
            .centered = false,
        });
    }
    redraw();
}

eng::Sprite* StarRow::star(int i) const { return find_as<eng::Sprite>("star" + std::to_string(i)); }

void StarRow::set_num(int n) {
    num = n;
    redraw();
}

void StarRow::redraw() {
    for (int i = 1; i <= 5; ++i) {
        eng::Sprite* s = star(i);
        float green = star_green(num, i);
        // A negative green means the star is not shown, and its old tint is then left alone.
        s->visible = green >= 0;
        if (s->visible) s->tint = {1, green, 1};
    }
}

}  // namespace ff
