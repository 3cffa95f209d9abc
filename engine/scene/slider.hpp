#pragma once
// A horizontal slider: drag the grabber, or press the track to jump there.
#include "engine/scene/control.hpp"

namespace eng {

class Slider : public Control {
public:
    double min_value = 0, max_value = 100;
    double step = 1;  // 0: any value

    Color track = Color::rgb(0xE2D3BC);
    Color fill = Color::rgb(0x2F8C8C);
    Color grabber = Color::rgb(0xF6EEDF);
    Color outline_color = Color::rgb(0x3B2F2A);

    // Fires only when the value really changes.
    Signal<double> value_changed;

    double value() const { return value_; }
    // Snapped to the step and clamped to the range; non-finite values are ignored.
    void set_value(double v);
    // The value a pointer at local x would pick.
    double value_at(float local_x) const;
    float grabber_radius() const;
    float grabber_x() const;
    bool dragging() const { return dragging_; }

    bool pointer(const PointerEvent& e) override;
    bool draws() const override { return size.x > 0 && size.y > 0; }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Slider>(*this); }

private:
    double value_ = 0;
    bool dragging_ = false;
    int drag_id_ = -1;
    float grab_offset_ = 0;  // where on the grabber it was taken, so it does not jump
};

}  // namespace eng
