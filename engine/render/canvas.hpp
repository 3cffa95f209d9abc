#pragma once
// What nodes draw with. The SDL implementation lives beside this file; tests and
// benchmarks may use others. Coordinates are view pixels after the node transform.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/text.hpp"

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
    // Whether every pixel of the picture is solid; false when the canvas cannot tell.
    virtual bool is_opaque(const Texture* /*t*/) const { return false; }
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

    // UTF-8 text wrapped at wrap_width (0: only at '\n'), its lines aligned inside the
    // block, the block's top-left at xf's origin, multiplied by tint.
    virtual void draw_text(std::string_view /*text*/, const TextStyle& /*style*/, float /*wrap_width*/,
                           HAlign /*align*/, const Transform2D& /*xf*/, Color /*tint*/) {}
    // The silhouette of a picture grown by px view pixels in one colour: highlight outlines.
    virtual void draw_outline(const Texture* /*t*/, Rect /*src*/, const Transform2D& /*xf*/, Vec2 /*dest_size*/,
                              float /*px*/, Color /*c*/, bool /*flip_h*/ = false, bool /*flip_v*/ = false) {}
    // A picture drawn by code, as RGBA bytes row by row, under a resource path; it
    // replaces what was there. nullptr when it cannot be made.
    virtual const Texture* add_image(std::string_view /*path*/, int /*w*/, int /*h*/,
                                     std::span<const uint8_t> /*rgba*/) {
        return nullptr;
    }

    // A picture made by drawing into it, kept under a resource path: the same key and
    // the same bytes in every source file give the same picture, so a canvas may keep it
    // between runs and hand it back without drawing. nullptr when it cannot be made, or
    // with an empty `draw` when it would have to be drawn.
    virtual const Texture* compose(std::string_view /*path*/, std::string_view /*key*/,
                                   std::span<const std::string> /*sources*/, Vec2 /*size*/,
                                   const std::function<void(Canvas&)>& /*draw*/) {
        return nullptr;
    }

    // Changes whenever texture pointers from this canvas may have gone stale, so nodes can
    // keep the pointer they looked up.
    uint64_t serial() const { return serial_; }

protected:
    void renew_serial() { serial_ = next_serial_++; }

private:
    static inline uint64_t next_serial_ = 1;
    uint64_t serial_ = next_serial_++;
};

}  // namespace eng
