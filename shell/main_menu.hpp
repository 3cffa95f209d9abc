#pragma once
// The title screen: a layered picture of the two characters that shifts with the
// pointer, and the play, settings and quit buttons.
#include <string>
#include <vector>

#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class Button;
class Sprite;
class Texture;
}  // namespace eng

namespace ff {

class TitleLayer;

class MainMenu : public eng::Node {
public:
    // How far each layer follows the pointer offset m.
    static constexpr float FAR_FACTOR = 0.01f, LIGHT_FACTOR = 0.01f, MIDDLE_FACTOR = 0.03f, PROTAGONIST_FACTOR = 0.05f,
                           PROTAGONIST_GLOW_FACTOR = 0.055f, CUSTOMER_FACTOR = 0.06f, CUSTOMER_GLOW_FACTOR = 0.065f;

    // 小珀's head (hair and face, both picture sets) in picture coordinates: no button may
    // cover it wherever the pointer is.
    static constexpr eng::Rect CUSTOMER_FACE{{786, 284}, {156, 162}};
    // The title and the buttons stand on this column, left of where the parallax can
    // bring her face with the pointer at the right edge.
    static constexpr float COLUMN_X = 604;

    MainMenu();

    // Chooses the picture set by the content setting.
    void init();
    void process(double dt) override;
    // The parallax for a pointer at x: layer places and light opacities.
    void apply_parallax(float pointer_x);
    float pointer_offset(float pointer_x) const;
    // Where CUSTOMER_FACE is in the view now.
    eng::Rect customer_face() const;
    // The one picture of every layer drawn while the title stands as it did when the
    // screen opened (the first frames, and whenever the pointer rests there); nullptr
    // where no canvas can compose it.
    eng::Sprite* backdrop() const { return backdrop_; }

    void _on_play_pressed();
    void _on_settings_pressed();
    void _on_quit_pressed();

    // What tests and the state dump look at.
    eng::Node* title() const { return title_; }
    eng::Sprite* far_background() const { return far_; }
    eng::Sprite* first_light() const { return light1_; }
    eng::Sprite* middle_background() const { return middle_; }
    eng::Node* protagonist() const { return protagonist_; }
    eng::Sprite* protagonist_picture() const { return protagonist_picture_; }
    eng::Sprite* protagonist_light() const { return light2_; }
    eng::Sprite* protagonist_glow() const { return protagonist_glow_; }
    eng::Node* customer() const { return customer_; }
    eng::Sprite* customer_picture() const { return customer_picture_; }
    eng::Sprite* customer_glow() const { return customer_glow_; }
    eng::Button* play_button() const { return play_; }
    eng::Button* settings_button() const { return settings_; }
    eng::Button* quit_button() const { return quit_; }
    eng::AnimationPlayer* protagonist_animation() const { return protagonist_anim_; }
    eng::AnimationPlayer* customer_animation() const { return customer_anim_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<MainMenu>(*this); }

private:
    struct Character {
        eng::Node* layer;
        eng::Sprite* picture;
        eng::AnimationPlayer* animation;
    };
    Character make_character(const char* name, eng::Vec2 feet, eng::Rect area);
    eng::Sprite* make_layer(const char* name, const char* picture);
    eng::Button* make_button(const char* name, const char* text, float y);
    // How the layers stand now: what they show, where and how strongly.
    std::string arrangement() const;
    // The backdrop's picture; drawn from the layers only when `may_draw`.
    const eng::Texture* backdrop_picture(bool may_draw);
    // The backdrop in the layers' place while they stand as it shows them.
    void show_backdrop();

    eng::Node* title_ = nullptr;
    eng::Sprite* backdrop_ = nullptr;
    std::string backdrop_arrangement_;
    uint64_t opened_at_ = 0;           // the engine's frame count when the screen was made
    std::vector<TitleLayer*> layers_;  // in drawing order
    eng::Sprite* far_ = nullptr;
    eng::Sprite* light1_ = nullptr;
    eng::Sprite* middle_ = nullptr;
    eng::Node* protagonist_ = nullptr;
    eng::Sprite* protagonist_picture_ = nullptr;
    eng::Sprite* light2_ = nullptr;
    eng::Sprite* protagonist_glow_ = nullptr;
    eng::Node* customer_ = nullptr;
    eng::Sprite* customer_picture_ = nullptr;
    eng::Sprite* customer_glow_ = nullptr;
    eng::AnimationPlayer* protagonist_anim_ = nullptr;
    eng::AnimationPlayer* customer_anim_ = nullptr;
    eng::AnimationPlayer* title_anim_ = nullptr;
    eng::Button* play_ = nullptr;
    eng::Button* settings_ = nullptr;
    eng::Button* quit_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
