#pragma once
// The close of a battle, and the bar that it draws every frame: progress and burn,
// the wear overlay, the number, the overheat strip and the skill button's state.
#include <string>
#include <utility>

#include "engine/scene/node.hpp"
#include "shell/palette.hpp"

namespace eng {
class AnimationPlayer;
class Label;
class Shape;
}  // namespace eng

namespace ff {

class Battle;

class EndSequence : public eng::Node {
public:
    // The bar's colours: the empty well, progress and burn (ember), and the overheat strip.
    static constexpr eng::Color well_colour = eng::Color::rgb(0x241A16);
    static constexpr eng::Color progress_colour = eng::Color::rgb(0xFBE7A6);
    static constexpr eng::Color burn_colour = eng::Color::rgb(0xD9562E);
    static constexpr eng::Color fever_colour = palette::GOLD;
    // The overheat strip's words: its countdown, or -1 once the pot scorches.
    static std::string fever_text(int seconds_left);

    explicit EndSequence(Battle& battle);

    // Called once by the battle's end: pause, totem, shares, boss finale, fight_end.
    void end();
    eng::Task end_steps();

    // ---- The boss finale ----
    // The boss's last stand between the bars, in view coordinates; its figures play
    // through the end's pause.
    eng::Task boss_finale();
    eng::Node* finale = nullptr;  // holds the finale's figures
    // The bar lifted above the cinematic bars, the frozen pieces faded out.
    void clear_stage();

    // Approaches the drawn sizes toward the bar's values with weight 10 x dt.
    void process(double dt) override;
    void enter_tree() override;
    void exit_tree() override;

    // Drawn widths, for tests and the floating numbers.
    double progress_width = 0;  // 300 x (hp + dmg) / hp_max
    double burn_width = 0;      // 300 x dmg / hp_max
    double wear_width = 0;      // 310 x deep_dmg / 100
    double fever_width = 0;     // 1152 x fever_p / fever_p_max

    eng::Shape* progress_bar = nullptr;
    eng::Shape* burn_bar = nullptr;
    eng::Shape* wear_overlay = nullptr;
    eng::Node* wear_warning = nullptr;  // "in" when the cookware is worn
    eng::AnimationPlayer* wear_warning_anim = nullptr;
    eng::Node* sweet_arrow = nullptr;
    eng::Label* number = nullptr;  // "37/100"
    eng::Shape* fever_strip = nullptr;
    eng::Label* fever_label = nullptr;
    eng::Node* totem = nullptr;  // the 不糊图腾 flash
    eng::AnimationPlayer* totem_anim = nullptr;
    eng::Node* punish_banner = nullptr;  // the 惩戒羽 banner
    eng::AnimationPlayer* punish_anim = nullptr;

private:
    Battle& battle_;
    bool started_ = false;
    std::pair<int, int> number_shown_{-1, -1};  // what the bar's number says
    int fever_shown_ = -2;                      // what the overheat label says
    // The skill state the button is to show in the next drawn frame.
    struct SkillShown {
        int charges = 0;
        double sp = 0, cost = 0;
        int max_charge = 0;
        bool due = false;
    } skill_shown_;
    eng::Connections shown_;
};

}  // namespace ff
