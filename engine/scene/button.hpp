#pragma once
// A clickable rounded button: mouse left button or a finger.
//
// `pressed` fires on release inside the button, after `button_up`. A press that
// leaves the button and comes back still counts; a press taken over by a scroll
// drag (cancel_press) does not.
#include <optional>
#include <string>

#include "engine/scene/control.hpp"

namespace eng {

class Label;
class Sprite;

class Button : public Control {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    Button();
    Button(const Button& o);

    // Body colours. The hover, pressed and disabled looks derive from `fill`
    // unless set.
    Color fill = Color::rgb(0x2F8C8C);
    std::optional<Color> fill_hover, fill_pressed, fill_disabled;
    Color outline_color = Color::rgb(0x3B2F2A);
    float outline_width = 3;
    float radius = 10;
    // No body at all: a picture child is the button.
    bool flat = false;
    // Looks disabled but still takes presses, so the game can answer one it refuses.
    bool dimmed = false;

    // Toggle buttons flip `button_pressed` on each click and stay down while it is set.
    bool toggle_mode = false;
    bool button_pressed = false;

    Signal<> pressed;
    Signal<> button_down;
    Signal<> button_up;
    Signal<bool> toggled;

    // The caption is a child Label ("text"), centred, 18 px, cream with a dark outline.
    void set_text(std::string text);
    const std::string& text() const;
    Label* label() const;
    // Optional picture ("icon" child Sprite) centred in the button, left of any text.
    void set_icon(std::string path);
    const std::string& icon() const;
    Sprite* icon_sprite() const;

    // Sets the toggle state, firing `toggled` when it changes and notify is set.
    void set_pressed(bool on, bool notify = true);
    // Drop a press in progress without firing `pressed` (a scroll drag took it over).
    void cancel_press();
    bool is_pressing() const { return pressing_; }

    State state() const;
    Color body_color() const;
    // How far the body and its caption sink while pressed.
    float press_offset() const { return state() == State::Pressed ? 2.f : 0.f; }

    bool pointer(const PointerEvent& e) override;
    void process(double dt) override;
    void enter_tree() override { layout(); }
    bool draws() const override { return !flat && size.x > 0 && size.y > 0; }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

    // Places the caption and icon for the current size and state. Done again in a
    // frame where the state, size or children changed; a caption changed through the
    // label itself rather than set_text waits for that.
    void layout();

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Button>(*this); }

private:
    bool pressing_ = false;
    bool inside_ = false;  // the pressing pointer is over the button
    int press_id_ = -1;    // touch index of the press, -1 for the mouse
    // What the last layout was for.
    struct Laid {
        State state = State::Normal;
        Vec2 size{-1, -1};
        size_t children = 0;
        bool operator==(const Laid&) const = default;
    };
    Laid laid_;
    // Expires with the button, so a handler that frees it stops the signal chain.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace eng
