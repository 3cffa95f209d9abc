#pragma once
// One soft white fade over the whole view: the moment a dish is served.
#include <string>

#include "engine/scene/shape.hpp"

namespace eng {
class AnimationPlayer;
}

namespace ff {

class WhiteFlash : public eng::Shape {
public:
    static constexpr float PEAK = 0.8f;  // never a full white: gentle on the eyes
    static constexpr double RISE = 0.2, FALL = 0.7;

    WhiteFlash();
    // "in" is the only animation.
    void play(const std::string& animation);
    eng::AnimationPlayer* animation() const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<WhiteFlash>(*this); }
};

}  // namespace ff
