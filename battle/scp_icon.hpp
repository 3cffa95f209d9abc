#pragma once
// One icon of the battle's collectible row: the collectible's picture and its stacks.
#include <string>

#include "engine/scene/node.hpp"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace ff {

class ScpIcon : public eng::Node {
public:
    ScpIcon();
    // Shows the collectible and its current stacks from Global.
    void init(const std::string& scp_key);
    // Its stacks as they stand now: asked every frame, they change now and then.
    void refresh();

    std::string key;
    eng::Sprite* picture = nullptr;
    eng::Label* count = nullptr;

protected:
    ScpIcon(const ScpIcon& o);
    int shown_num_ = 0;  // the stacks the count says
    std::unique_ptr<eng::Node> clone_self() const override { return std::unique_ptr<eng::Node>(new ScpIcon(*this)); }
};

}  // namespace ff
