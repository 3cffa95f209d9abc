#pragma once
// UTF-8 text in a box. The rendered text is cached: an unchanged label costs nothing.
#include <string>

#include "engine/render/text.hpp"
#include "engine/scene/control.hpp"

namespace eng {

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

    // Size of the laid-out text in pixels, outline included (needs the font; zero without one).
    Vec2 text_size() const;
    // The width text wraps at: 0 when it only breaks at '\n'.
    float wrap_width() const { return autowrap ? std::max(size.x, min_width) : 0; }

    bool draws() const override { return !text.empty(); }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Label>(*this); }

private:
    // The last measurement, kept while nothing that changes it changes.
    mutable std::string measured_text_;
    mutable int measured_px_ = 0, measured_outline_ = 0;
    mutable float measured_wrap_ = -1;
    mutable Vec2 measured_;
};

// A label of `px` pixels named `name` under `parent`, placed at `at` in a box of `box`:
// how a page lays out its texts.
inline Label* add_label(Node& parent, const char* name, int px, Vec2 at, Vec2 box) {
    auto* l = parent.make_child<Label>();
    l->name = name;
    l->font_size = px;
    l->position = at;
    l->size = box;
    return l;
}

}  // namespace eng
