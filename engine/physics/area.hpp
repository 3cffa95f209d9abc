#pragma once
// A region that reports the areas and bodies that enter and leave it.
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/physics/collision_object.hpp"

namespace eng {

class Area : public CollisionObject {
public:
    Area() : CollisionObject(Kind::Area) {}

    bool monitoring = true;   // reports what enters it
    bool monitorable = true;  // other areas may report it
    // Which kinds it reports while monitoring. An area that reacts to bodies only
    // says so, and is then never tested against the areas around it.
    bool monitor_areas = true;
    bool monitor_bodies = true;

    Signal<Area*> area_entered;
    Signal<Area*> area_exited;
    Signal<Node*> body_entered;
    Signal<Node*> body_exited;

    // As of the last physics step, in registration order.
    std::vector<Area*> overlapping_areas() const;
    std::vector<Node*> overlapping_bodies() const;
    bool overlaps(const Node* other) const;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Area>(*this); }
};

}  // namespace eng
