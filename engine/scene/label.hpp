#pragma once
// UTF-8 text in a box. The rendered text is cached: an unchanged label costs nothing.
#include <string>

#include "engine/render/text.hpp"
#include "engine/scene/control.hpp"

namespace eng {

class Label : public Control {
public:
    // A label in one call: `make_child<Label>({.name = "count", .font_size = 14, .size = box})`.
    // Its defaults are the label's defaults.
    struct Desc {
        std::string name{};
        std::string text{};
        int font_size = 18;
        Color color = Color::rgb(0x3B2F2A);
        int outline = 0;  // pixels around the glyphs
        Color outline_color = Color::rgb(0x2A211D);
        Vec2 position{};
        Vec2 size{};
        HAlign align = HAlign::Left;
        VAlign valign = VAlign::Top;
        // Wrap at size.x (when set) and never narrower than min_width.
        bool autowrap = false;
        float min_width = 0;
        bool visible = true;
    };
    Label() : Label(Desc{}) {}
    explicit Label(Desc d);

    // As in Desc, which sets them all.
    std::string text;
    int font_size;
    Color color;
    int outline;
    Color outline_color;
    HAlign align;
    VAlign valign;
    bool autowrap;
    float min_width;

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
    return parent.make_child<Label>({.name = name, .font_size = px, .position = at, .size = box});
}

}  // namespace eng
