/*
 * Works out which part of the world the main view shows, as a world-to-view transform around a
 * centre that may be held within limits.
 */
#include "engine/scene/camera.hpp"

#include <algorithm>

#include "engine/scene/scene_tree.hpp"

namespace eng {

Camera::~Camera() {
    // The tree must not keep a pointer to a destroyed camera.
    if (tree() && tree()->current_camera() == this) tree()->set_current_camera(nullptr);
}

void Camera::make_current() {
    if (tree()) tree()->set_current_camera(this);
}

bool Camera::is_current() const { return tree() && tree()->current_camera() == this; }

Vec2 Camera::view_centre() const {
    Vec2 c = global_position();
    if (!limited) return c;
    Vec2 half = SceneTree::VIEW_SIZE / 2 / std::max(zoom.x, 1e-3f);
    auto clamp_axis = [](float v, float lo, float hi, float h) {
        // A limit no larger than the view is centred, which also keeps clamp's bounds in order.
        // With h = 100, limits 0 to 1000 move v = 30 to 100; limits 0 to 150 give 75.
        if (hi - lo <= 2 * h) return (lo + hi) / 2;
        return std::clamp(v, lo + h, hi - h);
    };
    half.y = SceneTree::VIEW_SIZE.y / 2 / std::max(zoom.y, 1e-3f);
    return {clamp_axis(c.x, limit.pos.x, limit.end().x, half.x), clamp_axis(c.y, limit.pos.y, limit.end().y, half.y)};
}

Transform2D Camera::view_transform() const {
    // world -> view: move the centre to the origin, zoom, then to the middle of the view.
    Vec2 c = view_centre();
    Transform2D t;
    t.x = {zoom.x, 0};
    t.y = {0, zoom.y};
    t.o = SceneTree::VIEW_SIZE / 2 - Vec2{c.x * zoom.x, c.y * zoom.y};
    return t;
}

}  // namespace eng
