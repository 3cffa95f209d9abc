#pragma once
// Boss 3's big piece. Like the boss figures it is a boss piece, which clearing the pot
// leaves alone.
#include "battle/ingredient_piece.hpp"

namespace ff {

// A capacity like the basic pieces, full progress per tick.
class BigIngredientPiece : public IngredientPiece {
public:
    BigIngredientPiece();
    void out() override;

protected:
    void init() override;
    double number_scale() const override { return 1.0; }

private:
};

}  // namespace ff
