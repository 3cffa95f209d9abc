#pragma once
// The player's avatar inside the pot: a small flame. Its light cooks the pieces it
// covers, its core burns the pieces it touches, and skill charges buy a dash that
// cooks everything on its path. Movement comes only from the input actions, so keys,
// pad, joystick, the drag controller and the bot all steer it the same way.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/timer.hpp"
#include "engine/physics/kinematic_body.hpp"

namespace eng {
class Area;
class AnimationPlayer;
class Particles;
class Shape;
}  // namespace eng

namespace ff {

struct Collectible;

class Foxfire : public eng::KinematicBody {
public:
    Foxfire();
    ~Foxfire() override;

    // ---- Tuning ----
    static constexpr double base_speed = 200.0;
    static constexpr double dash_speed = 800.0;
    // Braking per step of a dash: short when tapped, long when the skill key is held.
    static constexpr double dash_brake = 150.0;
    static constexpr double dash_brake_held = 50.0;
    static constexpr double bounce_brake = 10.0;
    // Sized against the pot (about 170 px across) and its 40 px pieces: the light
    // covers a piece and a half, the core slips between two pieces side by side.
    static constexpr float light_radius = 40;  // at light scale 1
    static constexpr float core_radius = 6;
    static constexpr float body_radius = 7;  // what meets the pot wall

    // ---- State ----
    double SPEED = base_speed;
    bool move = false;  // set by the battle; until then it stands still and cannot be hit
    bool dashing = false;
    bool bouncing = false;
    bool skilling = false;  // a dash was asked for and waits for a direction
    bool hit_cd = false;
    double hit_cd_time = 1.0;
    bool light_follow = false;  // from 1 s after creation the light follows scope_rate
    double scope_bonus_scp = 0.0;
    eng::Vec2 velocity;

    // ---- Calls out; unset ones do nothing ----
    std::function<void(double)> case_dmg;    // battle: one burn event at this rate
    std::function<void(double)> add_dmg;     // battle: burn (negative moves it back to progress)
    std::function<void()> boom;              // director: the burst
    std::function<void(double)> cook_range;  // director: cook every piece under the light
    std::function<void()> sad;               // character illustration
    std::function<void(double)> set_light;   // character illustration, 0..1

    // ---- Parts ----
    eng::KinematicBody* light = nullptr;  // layer 64; its scale is the light radius scale
    eng::KinematicBody* core = nullptr;   // layer 32; pieces read `dashing` through its parent
    eng::Area* hit_area = nullptr;        // sees piece hit areas (96)
    eng::Node* fire = nullptr;            // the flame; turned to the dash direction
    eng::Node* fire_normal = nullptr;
    eng::Node* fire_dash = nullptr;
    eng::Particles* trail = nullptr;
    eng::AnimationPlayer* anim = nullptr;        // "hit"
    eng::AnimationPlayer* light_anim = nullptr;  // the burst flash on the light: "light"
    eng::Node* boom_marker = nullptr;            // where the burst will land ("外置大脑")
    eng::Node* oil_bubbles = nullptr;
    eng::Node* dodge_fx = nullptr;
    eng::AnimationPlayer* dodge_anim = nullptr;  // "dodge"
    eng::Timer hit_cd_timer{eng::Clock::Game, 1.0, true};

    // Tag and collectible effects of the battle's dish; reads Global. Runs once, when
    // the foxfire first enters the tree.
    void init();
    void enter_tree() override;
    void exit_tree() override;
    void physics_process(double dt) override;
    void process(double dt) override;  // the flame's flicker

    // ---- Rules, one step at a time (tests drive them) ----
    // Skill points per second.
    double point_rate() const;
    // The light radius scale this step.
    double light_scale() const;
    // How much of SPEED an idle axis loses per step (1 stops at once; oil slides).
    double braking() const { return braking_; }
    double skill_cost() const;
    int max_charge() const;
    bool charge_ready() const;
    // Points toward charges, as a pickup would give them.
    void add_sp(double points);

    void dash_start(eng::Vec2 dir);
    // wall: the dash was cut by a bouncing wall, which keeps its velocity.
    void dash_end(bool wall = false);
    void bounce(eng::Vec2 normal);
    void _on_hit_area_area_entered(eng::Area* area);
    void _on_hit_cd_timeout();

private:
    void build();
    // One physics step, concern by concern.
    void charge_skill(double dt);
    void place_boom_marker(double dt);
    void follow_scope(double dt);
    void steer();
    void move_in_pot(double dt);
    void grow_light_at_rest(double dt);
    void stream_trail();
    void set_fire_alpha(float a);
    eng::Task follow_light_later();
    int stacks(int which) const;  // of a collectible looked up at init
    std::vector<const Collectible*> watched_;
    eng::Connections conns_;
    bool inited_ = false;
    double braking_ = 1.0;  // read every step: worked out at init
    bool slimy_ = false;    // "明胶" or "泡影": it bounces off the wall
    double flicker_ = 0;
    bool flicker_due_ = false;  // a frame ran since the flame was last posed
    eng::Connections shown_;
};

}  // namespace ff
