#pragma once
// A body moved by code that stops at walls and slides along them.
#include <vector>

#include "engine/physics/collision_object.hpp"

namespace eng {

struct SlideCollision {
    Vec2 normal;               // out of the wall, unit length
    Vec2 position;             // contact point on the wall, world space
    Node* collider = nullptr;  // the wall; dropped from the list if the wall goes away
};

class KinematicBody : public CollisionObject {
public:
    KinematicBody() : CollisionObject(Kind::Kinematic) {}

    // Moves by velocity * dt against the static bodies in collision_mask and returns
    // the velocity left after sliding. Fast motion is cut into steps no longer than
    // half the body's thickness, so it cannot pass through a thin wall. Called every
    // step, moving or not, it is also the body's contact with walls that move: one that
    // overlaps it now pushes it out, and an enclosing wall keeps it inside.
    Vec2 move_and_slide(Vec2 velocity, double dt);
    // The same, but it stops where it first meets a wall instead of sliding along:
    // for bodies that bounce. True when it met one (see slide_collisions).
    bool move_and_collide(Vec2 velocity, double dt);

    // Walls touched by the last move, one entry per wall shape, in the order first met.
    const std::vector<SlideCollision>& slide_collisions() const { return collisions_; }
    bool is_on_wall() const { return !collisions_.empty(); }

    // Reflects a velocity off a wall normal, for bounces.
    static Vec2 bounce(Vec2 v, Vec2 normal) { return v - normal * (2 * v.dot(normal)); }

    // A copy starts with no contacts.
    KinematicBody(const KinematicBody& o) : CollisionObject(o) {}

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<KinematicBody>(*this); }

private:
    friend class PhysicsWorld;
    Vec2 move(Vec2 velocity, double dt, bool slide);
    std::vector<SlideCollision> collisions_;
};

}  // namespace eng
