#pragma once
// A number or a short word that pops up at a screen point and floats away: cooking
// amounts in a battle, refusals next to a button. Kept in a pool and reused.
#include <string>
#include <string_view>

#include "engine/scene/node.hpp"

namespace eng {
class Label;
}  // namespace eng

namespace ff {

class FloatingNumber : public eng::Node {
public:
    static constexpr int FONT_SIZE = 18;
    static constexpr double LIFE = 1.0;  // then it hides and is free again
    static constexpr float RISE = 36;    // how far it floats up
    static constexpr int OUTLINE = 2;

    // Opens the font at `font_size` and shapes a first number with it now: done when
    // the first number floats, it would stall a battle right then.
    static void prepare_font(int font_size);

    FloatingNumber();

    // Shows `text` in `color` where the widget stands; transparent white shows as a
    // faint white instead. The start point moves in just far enough that the whole
    // flight stays inside the view. Battle pieces use a smaller, shorter-lived number.
    void start(const std::string& text, eng::Color color, int font_size = FONT_SIZE, double life = LIFE);

    eng::Label* text_label() const;
    eng::Label* text_over() const;
    // "in" while it floats, empty once it is free again.
    std::string_view animation() const { return animation_; }

    void process(double dt) override;
    void enter_tree() override;
    void exit_tree() override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<FloatingNumber>(*this); }

private:
    // "in" at time t: a quick pop, a drift upward, and a fade in the last part of the
    // second. Played in code: a battle floats dozens of these at once.
    void pose(double t);
    eng::Connections shown_;  // poses it for a drawn frame while it floats
    std::string_view animation_;
    double time_ = 0;
    double life_ = LIFE;
};

}  // namespace ff
