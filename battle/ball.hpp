#pragma once
// The ball: thrown up from below the pot, falls under gravity, leaves after 4 s.
#include "battle/ingredient_piece.hpp"

namespace ff {

class Ball : public IngredientPiece {
public:
    Ball();

    eng::Vec2 direction;  // velocity, px/s
    static constexpr double gravity = 300;
    static constexpr double max_fall = 500;
    static constexpr double life = 4.0;

    eng::Node* haze = nullptr;  // the dark haze
    eng::Timer life_timer{eng::Clock::Game, life, true};

    eng::Vec2 velocity() const override { return direction; }
    // Launch with velocity v after the warning.
    void shot_to_direction(eng::Vec2 v);
    void end() override;
    void physics_process(double dt) override;

protected:
    void init() override;

private:
    eng::Task launch(eng::Vec2 v);
    eng::Connection life_conn_;
};

}  // namespace ff
