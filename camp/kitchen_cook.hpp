#pragma once
// The outpost's cook beside the kitchen: greets the player when the kitchen opens and
// comments on every dish the pot turns into.
#include <array>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Sprite;
}  // namespace eng

namespace ff {

class SpeechBalloon;

class KitchenCook : public eng::Node {
public:
    KitchenCook();

    int facing = -1;  // horizontal scale of the sprite
    std::string last_dish;
    int line_index = 0;
    static const std::array<const char*, 3> greeting_lines;
    static const std::array<const char*, 3> undressed_lines;
    // Every dish of the dish table has one.
    static const char* dish_comment(const std::string& dish);

    void talk();
    void end_talk();
    void dish_info();
    void set_face_direction(double direction);
    void animation_move();
    void animation_eyes();
    void animation_motion();

    void physics_process(double dt) override;

    SpeechBalloon* balloon() const { return balloon_; }
    eng::AnimationPlayer* eyes() const { return eyes_; }
    eng::Sprite* outfit() const { return outfit_; }
    eng::Sprite* arms() const { return arms_; }
    eng::Sprite* legs() const { return legs_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    void say(const std::string& line, const char* eye_animation);

    eng::Node* body_ = nullptr;
    eng::Sprite* outfit_ = nullptr;
    eng::Sprite* arms_ = nullptr;
    eng::Sprite* hands_ = nullptr;
    eng::Sprite* legs_ = nullptr;
    eng::Sprite* face_ = nullptr;
    eng::Sprite* eye_ = nullptr;
    eng::Node* head_ = nullptr;
    eng::AnimationPlayer* eyes_ = nullptr;
    SpeechBalloon* balloon_ = nullptr;
    int step_ = 0;
    eng::Connections connections_;
};

}  // namespace ff
