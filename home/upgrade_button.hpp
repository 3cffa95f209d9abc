#pragma once
// One node of the learning tree: its picture, and under it its price in crystals, or
// "未解锁" or "已学习". A learned node stays pressed; one whose chain is not open yet is disabled.
#include <string>

#include "engine/scene/button.hpp"

namespace eng {
class Label;
class Shape;
class Sprite;
}  // namespace eng

namespace ff {

class UpgradeButton : public eng::Button {
public:
    static constexpr eng::Vec2 SIZE{88, 112};
    static constexpr int DEFAULT_COST = 100;
    static constexpr const char* UNAVAILABLE = "unavailable";
    static constexpr const char* LOCKED = "locked";
    static constexpr const char* UNLOCKED = "unlocked";

    UpgradeButton();

    std::string type;  // node id
    int cost = DEFAULT_COST;
    std::string state = UNAVAILABLE;

    // Takes the node's id, price, picture and hover tip from the tree's table.
    void set_node(const std::string& id);
    void set_state(const std::string& s);

    eng::Sprite* icon() const { return icon_; }
    // "已学习" or "未解锁"; empty while the price shows.
    eng::Label* caption() const { return caption_; }
    eng::Shape* price_box() const { return price_box_; }
    eng::Label* price_label() const { return price_; }

private:
    eng::Sprite* icon_ = nullptr;
    eng::Label* caption_ = nullptr;
    eng::Shape* price_box_ = nullptr;
    eng::Label* price_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
