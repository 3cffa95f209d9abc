#pragma once
// A simple built-in player for soak tests and benchmarks. It steers the foxfire only
// through the input actions, as a player would. Each step it tries a few moves (a walk
// in one of sixteen directions that stops at its best spot, or standing still) a moment
// ahead, each piece carried along its velocity: it keeps to the moves that stay clear of
// every piece, and of those takes the one that best keeps its light on the piece
// most worth cooking (a boss piece before the rest) with its core off it. With no
// clear move and a charge ready it dashes, unhurt, along the least bad one.
//
// The weak player is the same bot with a slow eye: it looks again only every
// `weak_reaction` seconds, sees the pieces only where they are (not where they are
// going), and never dashes.
#include "engine/core/math.hpp"
#include "engine/scene/node.hpp"

namespace ff {

class Battle;

class Bot : public eng::Node {
public:
    explicit Bot(Battle& battle, bool weak = false);
    ~Bot() override;

    static constexpr double weak_reaction = 0.3;

    // The direction it wants this step (unit length or zero) and whether it dashes.
    struct Choice {
        eng::Vec2 dir;
        bool dash = false;
    };
    Choice choose() const;

    void physics_process(double dt) override;

private:
    struct Seen;
    void press(eng::Vec2 dir, bool dash);
    Battle& battle_;
    bool weak_;
    bool use_held_ = false;
    double since_look_ = 1e9;  // seconds since the weak player last looked
    Choice last_;
};

}  // namespace ff
