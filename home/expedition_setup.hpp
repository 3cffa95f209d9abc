#pragma once
// The panel at the home's door: choose a strategy (its badge and five starting
// ingredients) and an expedition difficulty, then set out. Five strategies open only
// once their badge has been unlocked on the profile; a locked one says how on hover.
#include <array>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/panel.hpp"

namespace eng {
class Button;
class Label;
class Shape;
}  // namespace eng

namespace ff {

class CollectibleIcon;

class ExpeditionSetup : public eng::Panel {
public:
    static constexpr eng::Vec2 SIZE{395, 608};
    static constexpr int DIFFICULTIES = 3;
    static const std::array<const char*, DIFFICULTIES> difficulty_info;

    // How each strategy opens: from the start, or with its badge unlocked. `tip` is
    // shown on hover while it is locked.
    struct Lock {
        const char* style;
        bool always_open;
        const char* tip;
    };
    static const std::array<Lock, 8> locks;

    ExpeditionSetup();

    bool show = false;
    std::string style;   // chosen in this visit only
    int difficulty = 1;  // mirrored into explore_difficulty
    eng::Signal<> exit_pressed;

    void set_difficulty(int n);
    void set_style(const std::string& s);
    // Sets out: the start button goes grey, the panel leaves, the expedition begins.
    void play();
    // Which strategies are open, from the profile's unlocked badges.
    void refresh();
    void process(double dt) override;

    // In table order of the strategies.
    const std::vector<eng::Button*>& style_buttons() const { return style_buttons_; }
    eng::Button* difficulty_button(int n) const { return difficulty_buttons_[size_t(n)]; }
    eng::Shape* difficulty_highlight(int n) const { return highlights_[size_t(n)]; }
    eng::Button* start_button() const { return start_button_; }
    eng::Button* exit_button() const { return exit_button_; }
    eng::Label* info() const { return info_; }
    CollectibleIcon* badge() const { return badge_; }
    // The starting ingredients' icons (child 0 is the hidden template).
    eng::Node* res_icons() const { return res_icons_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<ExpeditionSetup>(); }

private:
    void build();

    std::vector<eng::Button*> style_buttons_;
    std::array<eng::Button*, DIFFICULTIES> difficulty_buttons_{};
    std::array<eng::Shape*, DIFFICULTIES> highlights_{};
    eng::Button* start_button_ = nullptr;
    eng::Button* exit_button_ = nullptr;
    eng::Label* info_ = nullptr;
    CollectibleIcon* badge_ = nullptr;
    eng::Node* res_icons_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
