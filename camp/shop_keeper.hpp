#pragma once
// The shop's keeper: turns to face the player while she is near, chats on "use", and
// shows a small "..." balloon while thinking.
#include <array>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class Area;
class Sprite;
}  // namespace eng

namespace ff {

class SpeechBalloon;

class ShopKeeper : public eng::Node {
public:
    static constexpr double TURN_SPEED = 10.0;  // of the horizontal scale, per second

    ShopKeeper();

    int facing_setting = -1;  // the way it faces while nobody is near
    bool chosen = false;
    int facing = -1;
    const eng::Node* player = nullptr;  // the avatar; set by the screen
    int line_index = 0;
    static const std::array<const char*, 3> lines;
    static const std::array<const char*, 3> refusal_lines;

    void talk();
    // "" hides the state balloon, "..." shows it.
    void set_state(const std::string& state);
    void say(const std::string& text, const std::string& motion = "");

    void physics_process(double dt) override;
    void _on_area_body_entered(eng::Node* body);
    void _on_area_body_exited(eng::Node* body);

    eng::Area* area() const { return area_; }
    eng::Node* figure() const { return figure_; }
    eng::Sprite* state_balloon() const { return state_; }
    SpeechBalloon* balloon() const { return balloon_; }
    eng::Sprite* outfit() const { return outfit_; }
    eng::Sprite* arms() const { return arms_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    void set_outline(float size);

    eng::Node* figure_ = nullptr;  // mirrored by the facing
    eng::Sprite* outfit_ = nullptr;
    eng::Sprite* arms_ = nullptr;
    eng::Sprite* state_ = nullptr;
    eng::Area* area_ = nullptr;
    SpeechBalloon* balloon_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
