#pragma once
// The Canvas on an SDL renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/canvas.hpp"

struct SDL_Renderer;

namespace eng {

class SdlCanvas : public Canvas {
public:
    // surface_format: the pixel format a software renderer draws into, when it is not a
    // window's (0: the window's).
    explicit SdlCanvas(SDL_Renderer* r, uint32_t surface_format = 0);
    ~SdlCanvas() override;
    const Texture* texture(std::string_view path) override;
    Vec2 texture_size(const Texture* t) const override;
    bool is_opaque(const Texture* t) const override;
    void draw_texture(const Texture* t, Rect src, const Transform2D& xf, Vec2 dest_size, Color tint, bool flip_h,
                      bool flip_v) override;
    void fill_polygon(std::span<const Vec2> pts, const Transform2D& xf, Color c) override;
    void polyline(std::span<const Vec2> pts, const Transform2D& xf, float width, Color c, bool closed) override;
    void triangles(std::span<const Vec2> pts, std::span<const Color> colors, const Transform2D& xf) override;
    void set_clip(const Rect* view_rect) override;
    void draw_text(std::string_view text, const TextStyle& style, float wrap_width, HAlign align, const Transform2D& xf,
                   Color tint) override;
    void draw_outline(const Texture* t, Rect src, const Transform2D& xf, Vec2 dest_size, float px, Color c, bool flip_h,
                      bool flip_v) override;
    const Texture* add_image(std::string_view path, int w, int h, std::span<const uint8_t> rgba) override;
    // Drawn into a target of the view's pixel format, so an opaque picture composed of
    // layers shows the very pixels the layers would; kept in the picture cache.
    const Texture* compose(std::string_view path, std::string_view key, std::span<const std::string> sources, Vec2 size,
                           const std::function<void(Canvas&)>& draw) override;

    // Where pictures rasterized from SVG are kept between runs ("" keeps none).
    void set_picture_cache(const std::string& dir);
    // Forget every loaded picture (a content pack was mounted): the next use reloads.
    void clear_textures();
    // How many pictures were read from files, and the memory those kept now hold.
    uint64_t picture_loads() const;
    size_t picture_bytes() const;
    // At most PICTURE_CACHE_BYTES unless set (tests), besides the picture in hand.
    void set_picture_budget(size_t bytes);
    // A frame has been drawn: the sheet pixels kept for it go, and freed memory goes back.
    void frame_done();
    // What the pictures drawn in the last frame hold (the budget must fit the heaviest).
    size_t frame_picture_bytes() const;
    // How many times text was rasterised (cache misses), and how many are kept.
    uint64_t text_renders() const;
    size_t text_cache_size() const;
    size_t text_bytes() const;
    static constexpr size_t TEXT_CACHE_ENTRIES = 512;
    // What the caches may hold at most, together well under what a session may use: the
    // pictures read from files (least recently drawn dropped first; the heaviest frame of
    // an expedition holds about 30 MB of them, a sheet's pixels at hand included), text and
    // shapes.
    static constexpr size_t PICTURE_CACHE_BYTES = size_t{32} << 20, TEXT_CACHE_BYTES = size_t{8} << 20,
                            SHAPE_CACHE_BYTES = size_t{6} << 20;
    // Shapes kept as pixels (software renderer only): how many were rasterised into the
    // cache, how many are kept, and a switch for comparing against drawing every time.
    uint64_t shape_renders() const;
    size_t shape_cache_size() const;
    size_t shape_bytes() const;
    void set_shape_cache(bool on);
    // Pictures scaled past the view's edges: only the part that shows is scaled (software
    // renderer only; off for comparing against the renderer's own way).
    void set_scaled_parts(bool on);
    uint64_t scaled_parts() const;  // how many were drawn so
    static constexpr size_t SHAPE_CACHE_ENTRIES = 1024;

    SDL_Renderer* renderer() const { return r_; }

private:
    void trim_pictures(const Texture* keep);
    float picture_scale() const;
    SDL_Renderer* r_;
    uint32_t target_format_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Splits a simple polygon (either winding) into triangles by ear clipping: indices into
// pts, three per triangle, appended to out. Exposed for tests.
void triangulate_polygon(std::span<const Vec2> pts, std::vector<int>& out);

}  // namespace eng
