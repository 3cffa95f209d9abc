#pragma once
// The boss figures: the three kinds that the boss waves (and the boss finale) put in the
// pot. A figure is never used up: every cooking tick gives progress, and it leaves by
// itself. None of them is burnt or cleared by the director's whole-pot actions.
#include <string_view>

#include "battle/ingredient_piece.hpp"

namespace ff {

// Boss pieces cook twice as often as the basic kinds: a figure is lit only while it
// stays, and the big piece must be cooked through before the next wave sends it away.
// Boss 2's head, reached mostly at the rim past its own arms, cooks twice as often again.
inline constexpr double boss_cook_interval = 0.1;
inline constexpr double boss2_cook_interval = 0.05;

// What the three figures share: cooking without a capacity, leaving, the dying pose.
class BossFigure : public IngredientPiece {
public:
    BossFigure();

    bool die = false;        // the dying figure of the finale
    double stay_time = 1.0;  // boss 1 and 2: the stay; boss 3: the trip
    // Set by the finale: the figure plays through the end's pause, on real time.
    bool in_finale = false;
    eng::Timer stay_timer{eng::Clock::Game, 1.0, true};

    // A tick gives progress at the battle's cooking rate; nothing is used up.
    void cook(double atk) override;
    void cooked() override { out(); }
    void end() override { out(); }
    void burn() override {}
    void out() override;

    // The figure's own moves: "in", "idle", "die", "out".
    void play(std::string_view name);
    std::string_view animation() const { return anim_; }
    // Shaking trembles the drawing over whatever it plays.
    bool shaking = false;
    // -1 draws it facing left.
    float facing = 1;

    eng::Node* body = nullptr;  // the drawing, under the image so it turns with the hit area
    eng::Node* fog = nullptr;   // where the dying figure's black fog bursts from

    void process(double dt) override;

protected:
    bool still_moving() const override { return true; }  // it always plays a move
    void init() override;
    // Ready: cooked by the light, touched by the core.
    void arrive();
    // Waits that a finale figure takes on real time.
    eng::WaitAwaiter pause_wait(double seconds) const;
    // A dying figure: 0.5 s, "die", 2.0 s, the hiss; others idle.
    eng::Task enter(bool stay_timer_after);
    // Whether it has a warning that the battle's end should send it off with.
    virtual bool leaves_at_battle_end() const { return !die; }
    void physics_process(double dt) override;

private:
    std::string_view anim_, next_anim_;
    double anim_t_ = 0, life_t_ = 0;
    eng::Connection stay_conn_;
};

class Boss1Figure : public BossFigure {
public:
    Boss1Figure();

    double wait_time = 1.0;  // before it shows
    bool warn = true;        // a warning marks the spot first
    bool shake = false;

    eng::Node* haze = nullptr;  // dark haze while it is there

    void core_touched(bool dashing) override;
    void out() override;

protected:
    void init() override;
    bool leaves_at_battle_end() const override { return warn; }

private:
    eng::Task appear();
};

class Boss2Figure : public BossFigure {
public:
    Boss2Figure();
    // It only hisses: a dash does not move it either.
    void core_touched(bool dashing) override;

protected:
    void init() override;
};

class Boss3Figure : public BossFigure {
public:
    Boss3Figure();

    eng::Vec2 from_position{300, 300};
    eng::Vec2 target_position{300, 300};
    float target_rotation = 0;  // it leans into its travel

    void core_touched(bool dashing) override;
    // Along its trip while it travels, so the bot sees where it is going.
    eng::Vec2 velocity() const override;

protected:
    void init() override;
    void physics_process(double dt) override;
};

}  // namespace ff
