#pragma once
// The band across the middle of the view that says the dish is done. Its "in" comes in,
// holds and goes by within 2.3 s, before the fade that follows it 2.5 s after the start.
#include <string>

#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Label;
class Shape;
}  // namespace eng

namespace ff {

class CookBanner : public eng::Node {
public:
    static constexpr float BAND_HEIGHT = 112;
    static constexpr double LENGTH = 2.3;
    static constexpr int FONT_SIZE = 48;

    CookBanner();
    void play(const std::string& animation);
    // Says how the dish came out: a mostly or fully burnt dish is not "done" but burnt,
    // on ember rims instead of gold.
    void show_outcome(double overcook_precent);
    static const char* outcome_title(double overcook_precent);

    eng::Shape* band() const;
    eng::Label* title() const;
    eng::AnimationPlayer* animation() const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<CookBanner>(*this); }
};

}  // namespace ff
