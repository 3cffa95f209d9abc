#pragma once
// Collision areas and kinematic bodies on numbered layers.
namespace eng {

class PhysicsWorld {
public:
    // One fixed step: report areas and bodies that started or stopped overlapping.
    void step();
};

PhysicsWorld& physics();

}  // namespace eng
