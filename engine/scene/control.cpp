#include "engine/scene/control.hpp"

#include "engine/scene/scene_tree.hpp"

namespace eng {

Vec2 Control::to_local(Vec2 view_pos) const {
    // A control on the map (a building's button) moves with the camera.
    const Transform2D xf = tree() ? tree()->view_transform(*this) : global_transform();
    return xf.inverse().apply(view_pos);
}

bool Control::has_point(Vec2 view_pos) const {
    Vec2 l = to_local(view_pos);
    return l.x >= 0 && l.y >= 0 && l.x < size.x && l.y < size.y;
}

}  // namespace eng
