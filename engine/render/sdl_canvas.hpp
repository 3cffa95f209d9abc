#pragma once
// The Canvas on an SDL renderer.
#include <memory>

#include "engine/render/canvas.hpp"

struct SDL_Renderer;

namespace eng {

class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(SDL_Renderer* r);
    ~SdlCanvas() override;
    const Texture* texture(std::string_view path) override;
    Vec2 texture_size(const Texture* t) const override;
    void draw_texture(const Texture* t, Rect src, const Transform2D& xf, Vec2 dest_size, Color tint, bool flip_h,
                      bool flip_v) override;
    void fill_polygon(std::span<const Vec2> pts, const Transform2D& xf, Color c) override;
    void polyline(std::span<const Vec2> pts, const Transform2D& xf, float width, Color c, bool closed) override;
    void triangles(std::span<const Vec2> pts, std::span<const Color> colors, const Transform2D& xf) override;
    void set_clip(const Rect* view_rect) override;

    SDL_Renderer* renderer() const { return r_; }

private:
    SDL_Renderer* r_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
