#pragma once
// A dish kind as a round badge, and the row of them for one dish.
#include <string>
#include <vector>

#include "engine/scene/control.hpp"

namespace eng {
class Sprite;
}

namespace ff {

class KindBadge : public eng::Control {
public:
    static constexpr float SIZE = 28;

    KindBadge();
    KindBadge(const KindBadge& o);

    std::string kind;
    // Shows the kind's frame and the badge, its description as the tip; an unknown kind
    // shows nothing.
    void init(const std::string& kind_key);
    eng::Sprite* picture() const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<KindBadge>(*this); }

private:
    eng::Connections connections_;
};

class KindBadgeRow : public eng::Control {
public:
    static constexpr float GAP = 4;

    KindBadgeRow();

    // One badge per entry of the dish's kinds, in order; "" leaves the row empty.
    void init(const std::string& dish_key);
    std::vector<KindBadge*> badges() const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<KindBadgeRow>(*this); }
};

}  // namespace ff
