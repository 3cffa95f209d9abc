#pragma once
// A wall: blocks kinematic bodies and can be reported by areas.
#include "engine/physics/collision_object.hpp"

namespace eng {

class StaticBody : public CollisionObject {
public:
    StaticBody() : CollisionObject(Kind::Static) {}

    // A switched-off wall neither blocks nor is reported.
    bool enabled = true;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<StaticBody>(*this); }
};

}  // namespace eng
