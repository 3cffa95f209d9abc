#pragma once
// The learning tree: the home panel where crystals buy lasting upgrades. Fifteen nodes in
// five chains of three; a node opens once the one before it in its chain is learned. The
// money, cookware and technique chains fill the main grid, the two chains of the foxfire's
// skill sit in the skill column under the skill's description.
//
// The hub slides it in and out through `show`, listens to `exit_pressed`, and hands it
// the label of its learning desk, which says when something new can be learned.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"
#include "home/home_panel.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace ff {

class UpgradeButton;

class LearningTree : public eng::Control {
public:
    static constexpr eng::Vec2 SIZE = HomePanel::SIZE;
    // How far right of a node its refusal floats.
    static constexpr float REFUSAL_OFFSET = 40;
    static constexpr uint32_t REFUSAL_COLOR = 0xFF977FFF;
    static constexpr const char* REFUSAL = "嵌晶石不足！";
    static constexpr const char* DESK_LABEL = "学习";
    static constexpr const char* DESK_LABEL_NEW = "可解锁新能力!";
    // Learned nodes that open the strategy of this badge.
    static constexpr size_t BADGE_NODES = 9;
    static constexpr const char* BADGE = "弥途徽章";
    static constexpr const char* BADGE_TIP = "[解锁新分队]\n解锁了分队[神之恩赐]";

    // `desk_label` is the learning desk's sign in the hub (may be null); refresh marks it
    // when an open node is affordable, and the hub puts it back when the panel closes.
    explicit LearningTree(eng::Label* desk_label = nullptr);
    ~LearningTree() override;

    bool show = false;
    eng::Signal<> exit_pressed;

    // Every node's state, then the skill description.
    void refresh();
    void skill_refresh();
    void _on_node_pressed(UpgradeButton& b);
    void _on_exit_pressed();

    // Grid nodes first, then the skill column's, each chain from its first node.
    const std::vector<UpgradeButton*>& nodes() const { return nodes_; }
    UpgradeButton* node(std::string_view id) const;
    eng::Label* skill_info() const { return skill_info_; }
    eng::Label* crystals_label() const { return frame_.crystals; }
    eng::Button* exit_button() const { return frame_.exit; }

    void process(double dt) override;

private:
    void build();
    void build_chain(eng::Node& bg, size_t first, const char* title, eng::Vec2 at);
    void learn(UpgradeButton& b);

    HomePanel frame_;
    eng::Label* desk_label_ = nullptr;
    std::vector<UpgradeButton*> nodes_;
    eng::Label* skill_info_ = nullptr;
    eng::Connections connections_;
};

// The skill's description with its numbers, as the skill column shows it.
std::string skill_description(double init_sp, double sp, int max_charge);

}  // namespace ff
