/*
 * Draws one input glyph from polygons, with its text in a child label. The constructor fixes the
 * size from the kind and the measured text, and draw then fits its shapes to that size. Most
 * shapes go through body, which fills and outlines a polygon; the d-pad does the two steps itself.
 */
#include "shell/hint_glyph.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/canvas.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {
const eng::Color KEY_FACE = palette::PANEL;
constexpr float LINE = 2;

// Gives 24 points, 15 degrees apart, without repeating the first one at the end.
std::vector<eng::Vec2> circle(eng::Vec2 c, float r) {
    constexpr int SEGMENTS = 24;
    std::vector<eng::Vec2> pts;
    for (int i = 0; i < SEGMENTS; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / SEGMENTS;
        pts.push_back(c + eng::Vec2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

// The outline goes on after the fill so that the fill can't cover its inner half. Both colours are
// multiplied by `mod`, so the whole glyph tints and fades as one.
void body(eng::Canvas& canvas, std::span<const eng::Vec2> pts, const eng::Transform2D& xf, eng::Color fill,
          eng::Color mod) {
    canvas.fill_polygon(pts, xf, fill * mod);
    canvas.polyline(pts, xf, LINE, palette::CHARCOAL * mod, true);
}
}  // namespace

HintGlyph::HintGlyph(Kind kind, std::string text, eng::Color face) : kind_(kind), face_(face) {
    mouse_filter = eng::MouseFilter::Ignore;
    const bool on_key = kind == Kind::Key;
    label_ = make_child<eng::Label>({
        .name = "text",
        .text = std::move(text),
        .font_size = 12,
        .color = on_key ? palette::CHARCOAL : palette::CREAM,
        .outline = on_key ? 0 : 1,
        .size = {0, HEIGHT},
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });
    // A key is as wide as its name; the pad's glyphs are round.
    float w = HEIGHT;
    // Leaves 5 px on either side of the text but never gets narrower than it is high: text 30 px
    // wide gives 40, text 8 px wide gives 22.
    if (on_key || kind == Kind::Shoulder) w = std::max(HEIGHT, label_->text_size().x + 10);
    size = {w, HEIGHT};
    label_->size = size;
}

const std::string& HintGlyph::text() const { return label_->text; }

void HintGlyph::draw(eng::Canvas& canvas, const eng::Transform2D& xf, eng::Color mod) const {
    const eng::Vec2 c = size * 0.5f;
    switch (kind_) {
        case Kind::Key: {
            // The cap with its lower edge showing, as a key seen a little from the front.
            eng::RoundedRect edge({0, 2}, size - eng::Vec2{0, 2}, 5);
            // The edge reaches down to y = 22 and the cap drawn over it ends at 19, which leaves a
            // 3 px strip showing below.
            body(canvas, edge.points(), xf, palette::CHARCOAL.darkened(0.2f), mod);
            eng::RoundedRect cap({0, 0}, size - eng::Vec2{0, 3}, 5);
            body(canvas, cap.points(), xf, KEY_FACE, mod);
            break;
        }
        // A radius of 10 in a box of 22 leaves 1 px all round for the outer half of the 2 px
        // outline.
        case Kind::FaceButton: body(canvas, circle(c, HEIGHT / 2 - 1), xf, face_, mod); break;
        case Kind::Shoulder: {
            eng::RoundedRect tab({0, 2}, size - eng::Vec2{0, 4}, 8);
            body(canvas, tab.points(), xf, palette::CHARCOAL.lightened(0.2f), mod);
            break;
        }
        case Kind::DPad: {
            // Two bars, filled one by one: the cross is not convex.
            const float a = HEIGHT / 2 - 1, b = 4;
            const eng::Color fill = palette::CHARCOAL.lightened(0.2f) * mod;
            for (eng::Vec2 half : {eng::Vec2{a, b}, eng::Vec2{b, a}}) {
                // Corners run around the bar from the top left; the wide one goes (1, 7), (21, 7),
                // (21, 15), (1, 15).
                const eng::Vec2 bar[] = {
                    c - half, {c.x + half.x, c.y - half.y}, c + half, {c.x - half.x, c.y + half.y}};
                canvas.fill_polygon(bar, xf, fill);
            }
            // One path around all twelve corners, so no line crosses the middle where the bars
            // overlap.
            const eng::Vec2 cross[] = {{c.x - b, c.y - a}, {c.x + b, c.y - a}, {c.x + b, c.y - b}, {c.x + a, c.y - b},
                                       {c.x + a, c.y + b}, {c.x + b, c.y + b}, {c.x + b, c.y + a}, {c.x - b, c.y + a},
                                       {c.x - b, c.y + b}, {c.x - a, c.y + b}, {c.x - a, c.y - b}, {c.x - b, c.y - b}};
            canvas.polyline(cross, xf, LINE, palette::CHARCOAL * mod, true);
            break;
        }
        case Kind::Stick:
            // The base comes first, so the smaller knob lies on top of it.
            body(canvas, circle(c, HEIGHT / 2 - 1), xf, palette::CHARCOAL.lightened(0.2f), mod);
            body(canvas, circle(c, HEIGHT / 4), xf, KEY_FACE, mod);
            break;
    }
}

}  // namespace ff
