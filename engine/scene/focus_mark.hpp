#pragma once
// The ring round the focused control: a thick outline standing a little outside it, so
// the focus reads by shape, not by colour alone. It draws wherever the focused control
// is drawn, from the tree's focus at drawing time.
#include "engine/scene/node.hpp"

namespace eng {

class FocusMark : public Node {
public:
    static constexpr float GAP = 5, WIDTH = 4, LINE = 2;
    Color ring = Color::rgb(0x2F8C8C);
    Color line = Color::rgb(0xFFF7E8);  // inside the ring, so it reads on a teal button too

    bool draws() const override { return true; }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<FocusMark>(*this); }
};

}  // namespace eng
