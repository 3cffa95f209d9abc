#pragma once
// Stands in for a screen that is not built yet: shows its name on the sand.
#include "core/screens.hpp"
#include "engine/scene/node.hpp"

namespace ff {

class PlaceholderScreen : public eng::Node {
public:
    explicit PlaceholderScreen(ScreenId id);

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<PlaceholderScreen>(*this); }
};

}  // namespace ff
