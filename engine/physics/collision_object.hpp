#pragma once
// What areas and bodies share: shapes that follow the node, and numbered layers.
#include <cstdint>
#include <vector>

#include "engine/physics/collision_shape.hpp"
#include "engine/scene/node.hpp"

namespace eng {

class PhysicsWorld;

class CollisionObject : public Node {
public:
    enum class Kind : uint8_t { Area, Kinematic, Static };

private:
    // A copy is a new object to the world: it never inherits the registration.
    struct Registration {
        uint64_t id = 0;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
    };
    // What the physics reads of every object each step, on a line of its own with an
    // area's switches.
    alignas(64) Kind kind_;
    Registration reg_;

public:
    uint32_t collision_layer = 1;  // what this is
    uint32_t collision_mask = 1;   // what this looks for
    std::vector<CollisionShape, node_pool::Allocator<CollisionShape>> shapes;

    Kind kind() const { return kind_; }
    void set_layer_bit(int bit, bool on) { set_bit(collision_layer, bit, on); }
    void set_mask_bit(int bit, bool on) { set_bit(collision_mask, bit, on); }

    // The shapes placed by the node's current global transform.
    void world_shapes(std::vector<WorldShape>& out) const;

    // Kinds that override these must call them: they register with the physics world.
    void enter_tree() override;
    void exit_tree() override;

protected:
    explicit CollisionObject(Kind k) : kind_(k) {}
    CollisionObject(const CollisionObject&) = default;
    ~CollisionObject() override;

private:
    friend class PhysicsWorld;
    static void set_bit(uint32_t& bits, int bit, bool on) {
        if (bit < 0 || bit > 31) return;
        if (on) bits |= 1u << bit;
        else bits &= ~(1u << bit);
    }
};

}  // namespace eng
