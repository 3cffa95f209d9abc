#pragma once
// The full-screen black curtain that hides screen changes. "in" darkens, "out" clears.
#include <string_view>

#include "engine/scene/shape.hpp"

namespace ff {

class FadeCurtain : public eng::Shape {
public:
    static constexpr double FADE_TIME = 0.6;  // done well before the 1.0 s screen change

    FadeCurtain();
    void play(std::string_view animation);
    float opacity() const { return fill.a; }
    void process(double dt) override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<FadeCurtain>(*this); }

private:
    float target_ = 0;
};

}  // namespace ff
