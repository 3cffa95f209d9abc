#pragma once
// The on-screen joystick for touch devices: a base circle and a knob that a finger
// drags. While it feeds, the knob's offset holds the movement actions with
// proportional strength; it lets go of them when it stops feeding, is hidden or goes.
#include "engine/scene/control.hpp"

namespace eng {

class VirtualJoystick : public Control {
public:
    VirtualJoystick();
    VirtualJoystick(const VirtualJoystick& o);
    ~VirtualJoystick() override;

    float radius = 90;  // the base, and how far the knob travels
    float knob_radius = 40;
    float dead_zone = 0.2f;  // of the knob's travel, per axis
    // Let the mouse drag it as a finger would (desktop testing).
    bool mouse_enabled = false;
    Color base_color = Color::rgb(0xF6EEDF).with_alpha(0.35f);
    Color knob_color = Color::rgb(0x2F8C8C).with_alpha(0.85f);
    Color outline_color = Color::rgb(0x3B2F2A).with_alpha(0.6f);

    bool feeding() const { return feeding_; }
    void set_feeding(bool on);
    // Knob offset as a fraction of the radius: length 0..1, y down.
    Vec2 output() const { return knob_ / radius; }
    bool grabbed() const { return grab_ != NONE; }
    Vec2 center() const { return size * 0.5f; }

    bool pointer(const PointerEvent& e) override;
    void process(double dt) override;
    void exit_tree() override;
    bool draws() const override { return true; }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<VirtualJoystick>(*this); }

private:
    static constexpr int NONE = -2;  // -1 is the mouse, 0.. touch indices
    void follow(Vec2 view_pos);
    void let_go();
    void feed();
    void release_fed();

    bool feeding_ = true;
    int grab_ = NONE;
    Vec2 knob_;         // offset from the centre, local pixels
    bool fed_ = false;  // holds something on the movement actions
};

}  // namespace eng
