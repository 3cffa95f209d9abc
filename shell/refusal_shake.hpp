#pragma once
// The answer to a refused action: the "disabled" sound, a short sideways shake of what was
// pressed and, when given, its price or count flashing red. Every refusal goes through
// `refuse`, so they all look and sound alike.
#include "engine/core/math.hpp"
#include "engine/scene/node.hpp"
#include "shell/palette.hpp"

namespace eng {
class Label;
}

namespace ff {

// Plays the sound and shakes `node`; `figure` (a price, a count) flashes red meanwhile.
// The figure must live as long as the node: its own label, or one on the same page.
void refuse(eng::Node& node, eng::Label* figure = nullptr);
// The same shake and flash without the sound, for a second thing answering the same press.
void shake_refused(eng::Node& node, eng::Label* figure = nullptr);

// Rides on the node it shakes while the shake lasts, then puts the node and the figure
// back as they were and frees itself. A second refusal meanwhile starts it over.
class RefusalShake : public eng::Node {
public:
    static constexpr double TIME = 0.36;    // s
    static constexpr float AMPLITUDE = 6;   // px, fading to nothing
    static constexpr double PERIOD = 0.09;  // s per swing
    static constexpr double BLINK = 0.12;   // s red, then s plain, ...
    static inline const eng::Color FLASH = palette::EMBER;

    RefusalShake(eng::Vec2 origin, eng::Label* figure);
    void restart() { t_ = 0; }
    void process(double dt) override;

private:
    void apply();

    eng::Vec2 origin_;
    eng::Label* figure_;
    eng::Color color_, look_;
    double t_ = 0;
};

}  // namespace ff
