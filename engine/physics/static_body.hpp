#pragma once
// A wall: blocks kinematic bodies and can be reported by areas.
#include "engine/physics/collision_object.hpp"

namespace eng {

class StaticBody : public CollisionObject {
public:
    StaticBody() : CollisionObject(Kind::Static) {}

    // A switched-off wall neither blocks nor is reported.
    bool enabled = true;
    // Its segments go round a convex outline that holds the bodies inside it. However a
    // body got out (the wall turned past it, a long step), its next move puts it back at
    // the nearest place inside, and the push shows as a contact with the wall.
    bool encloses = false;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<StaticBody>(*this); }
};

}  // namespace eng
