#pragma once
// The bullet: waits facing its way, then flies straight until its life runs out.
#include "battle/ingredient_piece.hpp"

namespace ff {

class Bullet : public IngredientPiece {
public:
    Bullet();

    eng::Vec2 direction;  // unit vector
    double speed = 0;     // px/s

    eng::Node* haze = nullptr;
    eng::Timer life_timer{eng::Clock::Game, 3.5, true};

    eng::Vec2 velocity() const override { return direction * static_cast<float>(speed); }
    // Its hit area is on at once: a bullet that has not started can still hit the foxfire.
    void shot_to_direction(double wait_time, double life_time, double speed, eng::Vec2 dir);
    void end() override;
    void physics_process(double dt) override;

protected:
    void init() override;

private:
    eng::Task launch(double wait_time, double life_time, double speed, eng::Vec2 dir);
    eng::Connection life_conn_;
};

}  // namespace ff
