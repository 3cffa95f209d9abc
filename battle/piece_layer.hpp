#pragma once
// One of the wave director's layers of pieces. Only pieces are put in it, so the
// director and the bot can go through them every frame without a cast per child.
#include <cassert>

#include "battle/ingredient_piece.hpp"
#include "engine/scene/scene_tree.hpp"

namespace ff {

class PieceLayer final : public eng::Node {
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

    // Works out, once a physics step, the view of this layer's pieces: nothing moves the
    // nodes above a layer while its pieces take their step. Call it from a piece's
    // physics_process before view_in_step.
    void keep_view() const {
        if (view_fresh_) return;
        const eng::Node* top = parent();
        while (top && !top->is_canvas_layer() && top->parent()) top = top->parent();
        const eng::SceneTree& t = *tree();
        base_ = top && top->is_canvas_layer() ? t.view_transform(*top) : t.camera_transform();
        global_ = global_transform();
        view_fresh_ = true;
    }
    // The view transform of `piece` standing at `at`, as the last step saw the layer: bit
    // for bit SceneTree::view_transform then (the canvas layer above times the piece's
    // global transform, this layer's own times the piece's).
    eng::Transform2D view_in_step(const eng::Node& piece, eng::Vec2 at) const {
        assert(view_fresh_);
        eng::Transform2D local = piece.transform();
        local.o = at;
        return base_ * (global_ * local);
    }
    // Pieces left looks to a drawn frame (a warning's pulse, where an edge marker's piece
    // stood): they are worked out when a frame is drawn, from what their frame saw.
    void looks_due() { looks_due_ = true; }
    void pose_due_looks() {
        if (!looks_due_) return;
        looks_due_ = false;
        for_each_piece([this](IngredientPiece* p) { p->pose_due_looks(*this); });
    }
    // Runs before its pieces in every step.
    void physics_process(double /*dt*/) override { view_fresh_ = false; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<PieceLayer>(*this); }

private:
    mutable eng::Transform2D base_, global_;
    mutable bool view_fresh_ = false;
    bool looks_due_ = false;
};

}  // namespace ff
