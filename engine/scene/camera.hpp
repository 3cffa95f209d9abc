#pragma once
// A 2D camera: while current, the main view is centred on its global position.
#include "engine/scene/node.hpp"

namespace eng {

class Camera : public Node {
public:
    ~Camera() override;
    Vec2 zoom{1, 1};  // above 1 shows things bigger
    // Optional limits of what the view may show, in world pixels.
    bool limited = false;
    Rect limit;

    void make_current();
    bool is_current() const;
    // The centre the view really shows, after the limits.
    Vec2 view_centre() const;
    Transform2D view_transform() const;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Camera>(*this); }
};

}  // namespace eng
