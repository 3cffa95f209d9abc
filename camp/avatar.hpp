#pragma once
// 棠絮 walking the camp or home map: a paper doll of sheet layers dressed from
// Global's worn outfits, moved as a body that slides along the map's walls.
//
// The node's position is her feet. Her draw order follows the 200-unit depth band
// her feet stand in, so buildings and characters on the same map overlap her right.
#include <optional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/physics/kinematic_body.hpp"

namespace eng {
class AnimationPlayer;
class Sprite;
class StaticBody;
}  // namespace eng

namespace ff {

// A standing figure's footprint, centred at `feet` in its own coordinates: a body she
// walks round instead of through.
eng::StaticBody* add_footprint(eng::Node& figure, eng::Vec2 feet);

class Avatar : public eng::KinematicBody {
public:
    static constexpr float ACC = 3000.0f;    // toward the input speed, units/s²
    static constexpr float F_ACC = 1000.0f;  // toward rest on an axis without input
    static constexpr float WALK_SPEED = 300.0f, RUN_SPEED = 600.0f;
    static constexpr float DEPTH_BAND = 200.0f;

    Avatar();

    float SPEED = WALK_SPEED;
    bool moveable = true;
    bool nude = false;
    float face_direction = 0;
    std::string body, inner, head, legs;
    int step = 0;  // which walking leg frame comes next
    eng::Vec2 velocity;
    // A place she steps to by herself (at a counter, say), gliding there in place of
    // walking; cleared once she stands on it.
    std::optional<eng::Vec2> step_to;

    // Re-dresses from Global's player_wearing; also runs on every change_clothes.
    void wear();
    void face_to_left();
    void face_to_right();
    void set_face_direction(float radians);
    // +1 facing right, -1 facing left.
    int facing() const { return facing_; }

    // Steps called from her own animations.
    void animation_move();
    void animation_eyes();
    void animation_motion();

    // Draw order of a map point: 10 per depth band.
    static int depth_of(float y);

    void physics_process(double dt) override;

    // The doll and its layers, for the scenes that pose her and for tests.
    eng::Node* doll() const { return doll_; }
    eng::Node* head_pivot() const { return head_pivot_; }
    eng::Sprite* layer(const std::string& name) const;
    eng::AnimationPlayer* state_animation() const { return state_; }
    eng::AnimationPlayer* eye_animation() const { return eyes_; }
    eng::AnimationPlayer* face_animation() const { return face_; }
    eng::AnimationPlayer* action_animation() const { return action_; }

    // The whole-leg picture of a legs outfit.
    static std::string leg_sheet(const std::string& legs_key);

private:
    void build();
    void build_animations();
    void set_facing(int sign);
    void animate(float input_x, float input_y);

    eng::Node* doll_ = nullptr;
    eng::Node* head_pivot_ = nullptr;
    eng::AnimationPlayer* state_ = nullptr;
    eng::AnimationPlayer* eyes_ = nullptr;
    eng::AnimationPlayer* face_ = nullptr;
    eng::AnimationPlayer* action_ = nullptr;
    int facing_ = 1;
    eng::Connection clothes_changed_;
};

}  // namespace ff
