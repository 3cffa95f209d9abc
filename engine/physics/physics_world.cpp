// Placeholder until collision lands.
#include "engine/physics/physics_world.hpp"
namespace eng {
void PhysicsWorld::step() {}
PhysicsWorld& physics() { static PhysicsWorld w; return w; }
}
