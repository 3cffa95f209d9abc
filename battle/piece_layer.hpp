#pragma once
// One of the wave director's layers of pieces. Only pieces are put in it, so the
// director and the bot can go through them every frame without a cast per child.
#include <cassert>

#include "battle/ingredient_piece.hpp"

namespace ff {

class PieceLayer : public eng::Node {
public:
    // Skips pieces already on their way out.
    template <class F>
    void for_each_piece(F&& f) const {
        for (auto& c : children()) {
            assert(dynamic_cast<IngredientPiece*>(c.get()) && "a piece layer holds only pieces");
            auto* p = static_cast<IngredientPiece*>(c.get());
            if (!p->is_queued_for_deletion()) f(p);
        }
    }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<PieceLayer>(*this); }
};

}  // namespace ff
