#pragma once
// What nodes draw with. The SDL implementation lives beside this file; tests and
// benchmarks may use others. Coordinates are view pixels after the node transform.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace eng {

class Texture;  // a picture the canvas owns, looked up by resource path

struct TextStyle {
    int size = 18;
    Color color{1, 1, 1, 1};
    int outline = 0;  // pixels
    Color outline_color{0, 0, 0, 1};
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // nullptr when the path cannot be loaded (the canvas reports it once).
    virtual const Texture* texture(std::string_view path) = 0;
    virtual Vec2 texture_size(const Texture* t) const = 0;
    // Draws the source rectangle of a texture onto the unit quad mapped by xf
    // (quad corners (0,0)..(1,1) scaled by dest size and placed by xf).
    virtual void draw_texture(const Texture* t, Rect src, const Transform2D& xf, Vec2 dest_size, Color tint,
                              bool flip_h = false, bool flip_v = false) = 0;
    // Filled convex or concave polygon (triangulated by ear clipping) in local points.
    virtual void fill_polygon(std::span<const Vec2> pts, const Transform2D& xf, Color c) = 0;
    virtual void polyline(std::span<const Vec2> pts, const Transform2D& xf, float width, Color c, bool closed) = 0;
    // A vertex-coloured triangle list in local points (gradients, glows).
    virtual void triangles(std::span<const Vec2> pts, std::span<const Color> colors, const Transform2D& xf) = 0;
    // Limit drawing to a rectangle in view pixels; nullptr lifts the limit.
    virtual void set_clip(const Rect* view_rect) = 0;
};

}  // namespace eng
