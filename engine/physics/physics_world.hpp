#pragma once
// Collision areas and kinematic bodies on numbered layers.
//
// Area A reports B when A.monitoring, B is monitorable (if B is an area), and
// A.collision_mask & B.collision_layer is not zero. Reports go out in registration order.
// A node that leaves the tree is reported as exited at once, while it is still whole;
// one destroyed inside the tree is dropped without a report, since it is half gone.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/area.hpp"
#include "engine/physics/collision_object.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/kinematic_body.hpp"
#include "engine/physics/static_body.hpp"

namespace eng {

class PhysicsWorld {
public:
    // One fixed step: report areas and bodies that started or stopped overlapping.
    void step();

    size_t object_count() const;
    // What `reporter` overlaps as of the last step, in registration order.
    std::vector<CollisionObject*> overlaps_of(const CollisionObject* reporter) const;
    // World shapes of the switched-on walls in `mask` whose bounds touch [lo, hi].
    void walls_near(Vec2 lo, Vec2 hi, uint32_t mask, std::vector<WorldShape>& shapes,
                    std::vector<StaticBody*>& owners) const;

    // Called by collision objects as they enter and leave the tree, and die.
    void add(CollisionObject* o);
    void remove(CollisionObject* o, bool report);

private:
    using Pair = std::pair<uint64_t, uint64_t>;  // reporter id, target id
    struct Slot {
        uint64_t id;
        CollisionObject* obj;  // null once removed, until the next step compacts
    };
    struct Active {
        uint64_t id;
        CollisionObject* obj;
    };
    struct Report {
        Pair pair;
        bool enter;
    };

    CollisionObject* find(uint64_t id) const;
    static bool reports(const CollisionObject& a, const CollisionObject& b);
    void prefetch(size_t k) const;
    void gather();
    void broadphase();
    void test_pair(uint32_t i, uint32_t j);
    void deliver(const Report& r);
    static void emit(CollisionObject* reporter, CollisionObject* target, bool enter);

    std::vector<Slot> slots_;  // sorted by id, which is registration order
    uint64_t next_id_ = 1;
    std::set<Pair> pairs_;     // overlaps whose enter has been delivered
    bool stepping_ = false;

    // Scratch kept between steps so a step allocates nothing once warm.
    std::vector<Active> active_;
    std::vector<WorldShape> shapes_;
    std::vector<uint32_t> shape_owner_;  // index into active_ for each of shapes_
    std::vector<uint32_t> cell_start_, cell_fill_;  // half the size of size_t: the grid is walked at random
    std::vector<uint32_t> cell_items_, big_;
    std::vector<bool> is_big_;
    std::vector<Pair> found_;
    std::vector<Report> reports_, enters_;
};

PhysicsWorld& physics();

}  // namespace eng
