#include "engine/scene/control.hpp"

namespace eng {

Vec2 Control::to_local(Vec2 view_pos) const {
    // Controls live on canvas layers, so their global transform is in view space.
    return global_transform().inverse().apply(view_pos);
}

bool Control::has_point(Vec2 view_pos) const {
    Vec2 l = to_local(view_pos);
    return l.x >= 0 && l.y >= 0 && l.x < size.x && l.y < size.y;
}

}  // namespace eng
