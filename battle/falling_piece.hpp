#pragma once
// The falling piece: drops onto its spot in the pot layer after a warning and sits
// there until it is cooked, burnt or cleared.
#include "battle/ingredient_piece.hpp"

namespace ff {

class FallingPiece : public IngredientPiece {
public:
    FallingPiece();
    // Warning before it is ready, shortened by the "鳞肉" tag.
    static constexpr double base_warning = 1.0;

protected:
    void init() override;
    float mark_turn() const override;

private:
};

}  // namespace ff
