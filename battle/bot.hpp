#pragma once
// A built-in player for soak tests, benchmarks and the boss balance. It steers the
// foxfire only through the input actions, as a player would. Every `reaction` seconds
// it plans the next second in steps of 0.1 s (one of eight directions, or standing), a
// beam of the best plans at a time, against every piece's hit shape carried along its
// heading (a waiting bullet's launch, a ball's fall, the turn of the pot, the end of a
// warning): it keeps to plans that stay clear of every piece (and, in a slippery pot, of
// the wall), and of those takes the one that best keeps its light on the piece most
// worth cooking (a boss piece before the rest) with its core off it. When a hit is upon
// it with a charge ready, it dashes to where it does best after; it also dashes through
// basic pieces that stand between its light and a boss piece.
//
// The weak player is the same bot with a slow eye: it looks again only every
// `weak_reaction` seconds, sees the pieces only where they are (not where they are
// going, nor when a warning ends), and never dashes.
#include "engine/core/math.hpp"
#include "engine/scene/node.hpp"

namespace ff {

class Battle;

class Bot : public eng::Node {
public:
    explicit Bot(Battle& battle, bool weak = false);
    ~Bot() override;

    // Seconds between looks: a good player's eye, a weak one's.
    static constexpr double reaction = 0.1;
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
    struct View;
    View look() const;
    void press(eng::Vec2 dir, bool dash);
    Battle& battle_;
    bool weak_;
    bool use_held_ = false;
    double since_look_ = 1e9;  // seconds since it last looked
    Choice last_;
};

}  // namespace ff
