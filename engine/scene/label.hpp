#pragma once
// UTF-8 text in a box. The rendered text is cached: an unchanged label costs nothing.
#include <string>

#include "engine/scene/control.hpp"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Control {
public:
    Label() { mouse_filter = MouseFilter::Ignore; }

    std::string text;
    int font_size = 18;
    Color color = Color::rgb(0x3B2F2A);
    int outline = 0;  // pixels around the glyphs
    Color outline_color = Color::rgb(0x2A211D);
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    // Wrap at size.x (when set) and never narrower than min_width.
    bool autowrap = false;
    float min_width = 0;

    // Size of the laid-out text in pixels (needs the font; zero without one).
    Vec2 text_size() const;

    bool draws() const override { return !text.empty(); }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Label>(*this); }
};

}  // namespace eng
