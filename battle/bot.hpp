#pragma once
// A simple built-in player for soak tests and benchmarks. It steers the foxfire only
// through the input actions, as a player would: toward the nearest piece it can cook,
// away from pieces about to touch the core, and dashing when a charge is ready.
#include "engine/core/math.hpp"
#include "engine/scene/node.hpp"

namespace ff {

class Battle;

class Bot : public eng::Node {
public:
    explicit Bot(Battle& battle);
    ~Bot() override;

    // The direction it wants this step (unit length or zero) and whether it dashes.
    struct Choice {
        eng::Vec2 dir;
        bool dash = false;
    };
    Choice choose() const;

    void physics_process(double dt) override;

private:
    void press(eng::Vec2 dir, bool dash);
    Battle& battle_;
    bool use_held_ = false;
};

}  // namespace ff
