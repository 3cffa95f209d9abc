#pragma once
// One layer of the title picture. While the title stands still, one picture composed of
// all its layers is drawn in their place: a layer then stands aside and draws nothing.
#include "engine/scene/sprite.hpp"

namespace ff {

class TitleLayer : public eng::Sprite {
public:
    using eng::Sprite::Sprite;

    bool stood_in = false;

    bool draws() const override { return !stood_in && eng::Sprite::draws(); }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<TitleLayer>(*this); }
};

}  // namespace ff
