#pragma once
// A bar filled in proportion to a value between min and max.
#include "engine/scene/control.hpp"

namespace eng {

class ProgressBar : public Control {
public:
    enum class FillMode { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    ProgressBar() { mouse_filter = MouseFilter::Ignore; }

    double min_value = 0, max_value = 100, value = 0;
    FillMode fill_mode = FillMode::LeftToRight;
    Color fill = Color::rgb(0x2F8C8C);
    Color background = Color::rgb(0xE2D3BC);
    float outline_width = 0;  // 0: none
    Color outline_color = Color::rgb(0x3B2F2A);
    float radius = 6;

    // The filled share, 0 to 1 (0 when the range is empty or the value is not a number).
    double ratio() const;
    // The filled part in local coordinates.
    Rect fill_rect() const;

    bool draws() const override { return size.x > 0 && size.y > 0; }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<ProgressBar>(*this); }
};

}  // namespace eng
