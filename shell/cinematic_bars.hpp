#pragma once
// Black bars that close in from the top and bottom edges for the boss finale.
// "in" brings them in, "out" takes them away.
#include <string>

#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Shape;
}  // namespace eng

namespace ff {

class CinematicBars : public eng::Node {
public:
    static constexpr float BAR_HEIGHT = 72;
    static constexpr double SLIDE_TIME = 0.5;

    CinematicBars();
    void play(const std::string& animation);

    eng::Shape* top_bar() const;
    eng::Shape* bottom_bar() const;
    eng::AnimationPlayer* animation() const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<CinematicBars>(*this); }
};

}  // namespace ff
