#pragma once
// Collision areas and kinematic bodies on numbered layers.
//
// Area A reports B when A.monitoring, A monitors B's kind (monitor_areas or
// monitor_bodies), B is monitorable (if B is an area), and A.collision_mask &
// B.collision_layer is not zero. Reports go out in registration order.
// A node that leaves the tree is reported as exited at once, while it is still whole;
// one destroyed inside the tree is dropped without a report, since it is half gone.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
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
    // A wall the caller has placed already: its global transform, and whether it knows the
    // wall to miss the box.
    struct PlacedWall {
        const StaticBody* wall;
        Transform2D xf;
        bool misses;
    };
    // World shapes of the switched-on walls in `mask` that may reach into [lo, hi]: all
    // that do, and none whose bounds miss it.
    void walls_near(Vec2 lo, Vec2 hi, uint32_t mask, std::vector<WorldShape>& shapes, std::vector<StaticBody*>& owners,
                    std::span<const PlacedWall> placed = {}) const;
    // The switched-on enclosing walls in `mask`, wherever they are.
    void enclosures(uint32_t mask, std::vector<StaticBody*>& out) const;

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
        uint32_t first_shape, shape_count;  // in refs_
        uint32_t layer, mask;
        bool watches_areas, watches_bodies;
        bool is_area, monitorable;  // whose watchers may report it, and whether they may
    };
    // What the search reads of a shape, apart from the shape itself: its bounds, a
    // circle whole, and its owner's. A crowd's records stream through the cache; other
    // shapes are read only for boxes that meet.
    struct Box {
        Vec2 lo, hi;
    };
    struct Target {
        Box box;
        Vec2 centre;
        float radius;  // below zero when not a circle
        // Its owner's place in slots_: within a step that is registration order, and
        // where a report finds it again without a search.
        uint32_t slot;
        uint32_t shape;  // in shapes_, unless a circle
        uint32_t layer;
    };
    struct Ref : Target {
        uint32_t mask;
    };
    // Uniform grid over some of the shapes (not whole objects, so a pot made of many
    // segments is many small boxes). Each is kept once, in the cell of its low corner,
    // and a query looks back as far as the widest of them reaches. Cells are about twice
    // the mean shape size; shapes wider than a cell are kept aside and met by every query.
    class Grid {
    public:
        void build(const std::vector<Ref>& refs, const std::vector<uint32_t>& items);
        // Calls f(a, b) once for each of `shapes` and each shape of the grid whose box
        // overlaps and whose layer it looks for. Asked in the order of the runs of cells
        // they start in, so a crowd walks the grid once instead of at random.
        template <class F>
        void query(const std::vector<Ref>& refs, const std::vector<uint32_t>& shapes, F&& f);

    private:
        // The cell of a coordinate, clamped to the grid (before the cast: a far
        // coordinate would not fit in a size_t).
        size_t cell_x(float x) const { return cell_of(x - lo_.x, nx_); }
        size_t cell_y(float y) const { return cell_of(y - lo_.y, ny_); }
        // Any rule that only grows with the coordinate finds the same pairs, so a product
        // does for the quotient.
        size_t cell_of(float d, size_t n) const {
            return static_cast<size_t>(std::clamp(d * per_cell_, 0.f, static_cast<float>(n - 1)));
        }
        size_t cell(Vec2 p) const { return cell_y(p.y) * nx_ + cell_x(p.x); }
        Vec2 lo_, hi_;
        Vec2 reach_;  // how far back a query looks for low corners: the widest kept, and a little
        float cell_ = 1, per_cell_ = 1;
        size_t nx_ = 0, ny_ = 0;
        std::vector<uint32_t> start_, fill_;  // half the size of size_t: the grid is walked at random
        std::vector<Target> items_;
        std::vector<uint32_t> homes_;  // the cell of each item, or none for a big one
        std::vector<uint32_t> big_;
        std::vector<uint32_t> first_, cells_;  // of the queries' runs
        std::vector<Ref> order_;               // the queries by the run they start in
    };
    struct Report {
        Pair pair;
        uint32_t at;  // an exit's place in pairs_, an enter's found_ pair
        bool enter;
    };

    size_t place_of(uint64_t id) const;  // in slots_, or its size when gone
    CollisionObject* find(uint64_t id) const;
    void prefetch(size_t k) const;
    void gather();
    void place(uint32_t slot, bool watches_areas, bool watches_bodies);
    Transform2D placed(const Node* n);
    void broadphase();
    void search(const std::vector<uint32_t>& targets, uint32_t layers, Grid& grid, bool Active::*watches);
    void deliver(const Report& r);
    const WorldShape& shape_of(const Target& t, WorldShape& circle) const;
    void sort_found();
    void settle_pairs();
    std::vector<Pair> drop_pairs_of(uint64_t id);
    static void emit(CollisionObject* reporter, CollisionObject* target, bool enter);

    std::vector<Slot> slots_;  // sorted by id, which is registration order
    // The walls among them, for bodies sliding along. Not yet cast: one may be half
    // destroyed as it leaves.
    std::vector<CollisionObject*> statics_;
    uint64_t next_id_ = 1;
    // Overlaps whose enter has been delivered, in order. What exits or leaves is only
    // marked dropped until the step after, so places in it hold while listeners run.
    std::vector<Pair> pairs_;
    std::vector<uint8_t> dropped_;  // of pairs_
    bool any_dropped_ = false;
    std::vector<Pair> entered_;  // delivered during this step, in order
    // Places in pairs_ by target then reporter: what an object leaving must drop. Made
    // when one leaves, and kept until pairs_ changes.
    std::vector<uint32_t> by_target_;
    bool by_target_ready_ = false;
    std::vector<Pair> kept_;  // scratch for the next pairs_
    bool stepping_ = false;

    // Scratch kept between steps so a step allocates nothing once warm.
    std::vector<Active> active_;
    std::vector<WorldShape> shapes_;  // those not circles
    std::vector<Ref> refs_;           // one a shape
    WorldShape circle_a_, circle_b_;
    // Global transforms of the ancestors met in this step: the pieces of a pot share
    // most of theirs. Valid only inside the step, while nothing moves; the next one
    // clears only the entries this one kept.
    struct Placed {
        const Node* node = nullptr;
        Transform2D xf;
    };
    std::array<Placed, 64> placed_;
    std::vector<uint32_t> kept_places_;
    uint32_t n_shapes_ = 0;                              // of shapes_ in use
    std::vector<uint32_t> later_;                        // slots that can only be looked for
    std::vector<uint32_t> area_targets_, body_targets_;  // shapes some area may report
    uint32_t area_layers_ = 0, body_layers_ = 0;         // what those shapes are
    std::vector<uint32_t> watchers_;                     // shapes of the areas looking for them
    Grid area_grid_, body_grid_;
    // Pairs met, as slots (reporter's high): sorted, that is registration order.
    std::vector<uint64_t> found_, sorted_;
    std::vector<uint32_t> runs_;  // where each reporter's pairs start in sorted_
    std::vector<Report> reports_, enters_;
};

PhysicsWorld& physics();

}  // namespace eng
