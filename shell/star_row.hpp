#pragma once
// A level shown as up to five stars; levels past five deepen the stars' tint.
#include <array>

#include "engine/scene/node.hpp"

namespace eng {
class Sprite;
}

namespace ff {

class StarRow : public eng::Node {
public:
    static constexpr float STAR_SIZE = 22, SPACING = 24;
    static constexpr const char* STAR_PICTURE = "art/widgets/star.svg";

    StarRow();

    int num = 0;
    void set_num(int n);
    // Star i of 1..5.
    eng::Sprite* star(int i) const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<StarRow>(*this); }

private:
    void redraw();
};

}  // namespace ff
