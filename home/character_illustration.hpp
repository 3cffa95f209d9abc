#pragma once
// The large layered portrait of 棠絮 beside the wardrobe and in the battle: dressed from
// Global's worn outfits, and changing expression as the battle goes (a smile for every
// fully cooked piece, a wince for every hit, back to rest a second later).
//
// Every layer is one picture named by its kind and a number, looked up under
// art/character/<character>/, so a content pack can redraw her or swap the character.
// The layers share one CANVAS-sized space whose ANCHOR point (her hips) is the node's
// position; each layer's pictures cover only its box of that space. Scale it to fit.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.hpp"
#include "engine/core/timer.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Sprite;
}  // namespace eng

namespace ff {

class Global;

class CharacterIllustration : public eng::Node {
public:
    static constexpr eng::Vec2 CANVAS{400, 600};
    static constexpr eng::Vec2 ANCHOR{200, 460};
    static constexpr double EXPRESSION_TIME = 1.0;
    static constexpr int HAPPY_TOP = 3, SAD_FLOOR = -3;
    static constexpr size_t LAYER_COUNT = 17;

    // `cooking` shows the arms that hold the ladle.
    explicit CharacterIllustration(bool cooking = false);

    // The folder of layer pictures.
    std::string character = "tangxu";
    bool cooking = false;
    bool nude = false;
    int happyness = 0;
    std::string body, head, legs, inner;

    // Re-dresses from player_wearing; also on every change_clothes.
    void wear();
    // A happy or a sad moment: the expression holds for EXPRESSION_TIME, then rests.
    void happy();
    void sad();
    // The foxfire's light on her, 0 to 1.
    void set_light(double amount);

    // Which hair picture a head outfit goes with: 0 loose, 1 tucked under the hat.
    static int hair_of(int head_index);

    // Layers by name: head, hair, inner, legs, cloth, arm, arml, armr, face, mouth, eyes,
    // bug, ew, bubble, light, glow, and the fixed body (with the tail) under them all.
    eng::Sprite* layer(std::string_view name) const;
    // The part of the portrait a layer's pictures cover; nothing for an unknown layer.
    static std::optional<eng::Rect> box_of(std::string_view layer);
    // The number of the picture a layer shows now.
    int image_of(std::string_view name) const;
    eng::AnimationPlayer* animation() const { return anim_; }
    eng::Timer expression_timer{eng::Clock::Game, EXPRESSION_TIME, true};

    void process(double dt) override;

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    void build();
    void build_animations();
    void set_image(std::string_view layer, int number);
    void set_fixed(std::string_view layer);
    void renew_arms();
    void rest();
    int brains_held(const Global& g);

    eng::Node* pose_ = nullptr;
    std::array<eng::Sprite*, LAYER_COUNT> layers_{};  // in drawing order
    eng::AnimationPlayer* anim_ = nullptr;
    size_t brain_at_ = SIZE_MAX;  // in Global's list of collectibles
    eng::Connections connections_;
};

}  // namespace ff
