/*
 * Declares the card as a button that works for a ScpChoice. The panel makes three of them and sets
 * owner and index once, then deals each offer by calling init again on the same objects, and calls
 * fade on the visible cards that were not picked.
 */
#pragma once
// One card of the daily collectible choice: the whole card is its button, coloured by the
// collectible's level; the wheel scrolls its description.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/button.hpp"

namespace eng {
class AnimationPlayer;
class Label;
class Panel;
class ScrollContainer;
class Shape;
class Sprite;
}  // namespace eng

namespace ff {

class ScpChoice;

// Card colours by collectible level 0..4.
inline constexpr std::array<uint32_t, 5> scp_card_colors{0xBFE68AFF, 0x91B2F2FF, 0xC78AE6FF, 0xF2C291FF, 0xE68A8AFF};
eng::Color scp_card_color(int level);  // clamped to 0..4

class ScpCard : public eng::Button {
public:
    static constexpr eng::Vec2 CARD_SIZE{300, 440};
    // At this scale a 300 by 440 card is drawn 315 by 462; ScpChoice reads size and scale when it
    // places the row, so the growth stays centred.
    static constexpr float HOVER_SCALE = 1.05f;
    // The row is laid out from size.x on each frame, so a change of width also moves the
    // neighbouring cards.
    static constexpr float WIDTH_SPEED = 100;  // pixels per second
    static constexpr double FADE_HIDE = 1.0;

    ScpCard();

    ScpChoice* owner = nullptr;
    int index = 0;
    std::string scp_id;
    int scp_num = 1;
    bool focusing = false;
    bool choosed = false;

    // Runs on a card that may have served an earlier offer, so focusing, choosed and any fade
    // carry over unless they are reset here.
    void init(const std::string& id, int num);
    void fade();
    void _on_pressed();
    void _on_mouse_entered();
    void _on_mouse_exited();
    void process(double dt) override;
    bool pointer(const eng::PointerEvent& e) override;

    eng::Panel* body() const { return body_; }
    eng::Label* name_label() const { return name_; }
    eng::Sprite* icon() const { return icon_; }
    eng::Label* count_label() const { return count_; }
    eng::Node* new_mark() const { return new_mark_; }
    eng::ScrollContainer* info_box() const { return info_box_; }
    eng::Label* info_label() const { return info_; }
    eng::AnimationPlayer* animations() const { return anim_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<ScpCard>(*this); }

private:
    void build();
    void layout();
    eng::Task hide_later();

    eng::Panel* body_ = nullptr;
    eng::Shape* band_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Shape* icon_back_ = nullptr;
    eng::Sprite* icon_ = nullptr;
    eng::Label* count_ = nullptr;
    eng::Node* new_mark_ = nullptr;
    eng::ScrollContainer* info_box_ = nullptr;
    eng::Label* info_ = nullptr;
    eng::AnimationPlayer* anim_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
