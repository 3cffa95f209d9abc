#pragma once
// A picture on the home's wall that can show one of a few named pictures; the scene's
// animations and the story switch it.
#include <string>
#include <vector>

#include "engine/scene/node.hpp"

namespace eng {
class Sprite;
}

namespace ff {

class PictureProp : public eng::Node {
public:
    // The pictures in the sheet's frame order; the first is shown at first.
    static const std::vector<std::string> pictures;

    PictureProp();
    // Hides every picture, then shows the one of that name (none for an unknown name).
    void act(const std::string& picture);
    eng::Sprite* picture(const std::string& picture) const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<PictureProp>(); }
};

}  // namespace ff
