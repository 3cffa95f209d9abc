#pragma once
// The line piece: a bar across the pot, warned for warn_time, optionally leaving
// after stay_time.
#include "battle/ingredient_piece.hpp"

namespace ff {

class LinePiece : public IngredientPiece {
public:
    LinePiece();

    double stay_time = 0;  // 0: stays until cooked, burnt or cleared
    double warn_time = 2.0;
    eng::Timer stay_timer{eng::Clock::Game, 1.0, true};

    // Leaves quietly when its stay is over.
    void out() override;

protected:
    void init() override;
    float mark_turn() const override;

private:
    eng::Task warn();
    eng::Connection stay_conn_;
};

}  // namespace ff
