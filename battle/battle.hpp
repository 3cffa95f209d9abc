#pragma once
// One cooking battle: fixes the battle's values from the dish, keeps the single bar of
// cooking progress and burn, runs the per-frame bar effects, turns hits into burn and
// cooking into progress, and asks the wave director for waves on its timer.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalog/collectibles.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/timer.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Button;
class Label;
class Shape;
class Sprite;
}  // namespace eng

namespace ff {

class WaveDirector;
class Foxfire;
class EndSequence;
class SkillButton;
class ScpIcon;
class CharacterIllustration;

// The battle's camera: the field (pot, pieces, foxfire) is drawn zoomed about the pot
// centre so the pot fills the view, while every rule keeps working in pot units.
inline constexpr eng::Vec2 field_centre{576, 324};
inline constexpr float field_zoom = 1.7f;
inline eng::Vec2 field_to_view(eng::Vec2 p) { return field_centre + (p - field_centre) * field_zoom; }
inline eng::Vec2 view_to_field(eng::Vec2 v) { return field_centre + (v - field_centre) / field_zoom; }
// Where a node is drawn in the view, inside the field or out of it.
eng::Vec2 view_position(const eng::Node& n);

class Battle : public eng::Node {
public:
    // Builds the screen's parts; start() runs the creation steps from Global's dish, so
    // developer settings can be set in between.
    Battle();
    ~Battle() override;
    void start();

    // The battle being fought, or nullptr: pieces and the foxfire report to it.
    static Battle* current();

    // ---- Controller fields ----
    int type = 1;  // pot shape: 1 "碟", 2 "碗", 3 "盘"
    double hp = 0.0;
    double dmg = 0.0;
    double hp_max = 100.0;
    double fever_p = 0.0;
    double fever_p_max = 60.0;
    bool fight_end = false;
    bool moved = false;
    eng::Node* playground = nullptr;  // the pot shape in use
    std::map<std::string, std::vector<std::string>> attack_type_list;
    std::vector<std::string> cur_attack_type_list;
    static constexpr std::array<const char*, 9> scp_show_list{"珀可徽章", "禾蔓徽章",   "岚盏徽章",
                                                              "枞徽章",   "洛维塔徽章", "博士徽章",
                                                              "弥途徽章", "机械电饭煲", "烹饪技巧概要Ⅲ"};
    // The wave interval fight_init chose.
    double wave_interval = 10.0;

    // ---- Developer settings (off by default) ----
    std::string atk_debug;
    double hp_debug = 0.0;
    int type_debug = 0;
    int size_debug = 0;

    // ---- Bar operations ----
    void add_hp(double num);
    void add_dmg(double num);
    void case_cook(double num);
    void case_dmg(double cur_dmg_rate = 1.0);
    void end();

    // Fixes the battle's values and starts the waves; returns at its first wait.
    eng::Task fight_init();
    // What fight_init fixes before its first wait: the rates, the cook target, the
    // overheat limit, the wave kinds and interval.
    void fight_init_values();
    // One tick of the wave timer.
    void wave_tick();
    // The wave kinds one tick asks for (drawn at random at dish level 1).
    std::vector<std::string> wave_kinds();

    void init_scp();
    void renew_scp();

    // The per-frame bar effects in order, over a frame of dt seconds.
    void bar_effects(double dt);

    void process(double dt) override;

    // ---- Parts ----
    eng::Node* field = nullptr;  // drawn through the camera; holds the director and the foxfire
    WaveDirector* director = nullptr;
    Foxfire* foxfire = nullptr;
    EndSequence* end_node = nullptr;
    SkillButton* skill_button = nullptr;
    eng::Node* scp_row = nullptr;  // child 0 is the hidden template icon
    eng::Label* start_hint = nullptr;
    eng::Label* corner_hint = nullptr;
    eng::Node* boss_bg = nullptr;
    eng::Node* slime_overlay = nullptr;
    eng::Node* oil_overlay = nullptr;
    eng::Node* tutorial_layer = nullptr;
    // 棠絮 beside the pot, cooking: she smiles at cooked pieces and winces at hits.
    CharacterIllustration* illustration = nullptr;
    eng::Timer wave_timer{eng::Clock::Game, 10.0, false};

    // Hint texts by controller (1 keys/joystick, 2 drag) and device.
    static std::string start_hint_text(int controller, bool mobile);
    static std::string corner_hint_text(int controller, bool mobile);

private:
    // What the per-frame effects read, looked up once a battle: the dish's tags do not
    // change while it cooks, and the collectibles are watched through their entries.
    struct FrameReads {
        int sweet = -1, spicy = 0, oil = 0;  // tag levels; sweet -1 when absent
        bool mystery = false;
        const Collectible *candy = nullptr, *ice = nullptr, *paper = nullptr, *stew_pot = nullptr, *ember = nullptr,
                          *teeth = nullptr, *rune = nullptr, *torch = nullptr;
    };
    const FrameReads& frame_reads();
    std::optional<FrameReads> reads_;

    void build();
    void fit_overlays();
    eng::Task tutorial_steps();
    // fight_init, and the end at once when fights are skipped.
    void start_fight();
    eng::Task fight();
    eng::Connections conns_;
    eng::Node* drag_ = nullptr;  // our own drag control when Global has none
};

// The cook target of a dish level before its tags and collectibles; hp_debug above 0
// replaces it.
double cook_target(int difficulty, double hp_debug);

}  // namespace ff
