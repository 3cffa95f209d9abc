/*
 * Draws one frame of a sprite sheet, scaled, offset and tinted, with an optional outline behind
 * it. picture() looks the texture up through the canvas and caches the pointer, frame_rect() picks
 * the source area, and draw() combines them. When the lookup gives nothing, a crossed magenta box
 * is drawn instead.
 */
#include "engine/scene/sprite.hpp"

#include <algorithm>
#include <utility>

#include "engine/render/canvas.hpp"

namespace eng {

Sprite::Sprite(Desc d)
    : texture(std::move(d.texture)),
      hframes(d.hframes),
      vframes(d.vframes),
      frame(d.frame),
      centered(d.centered),
      offset(d.offset),
      flip_h(d.flip_h),
      flip_v(d.flip_v),
      tint(d.tint),
      size(d.size),
      outline_size(d.outline_size),
      outline_color(d.outline_color) {
    name = std::move(d.name);
    position = d.position;
    visible = d.visible;
    z_index = d.z_index;
}

Rect Sprite::frame_rect(Vec2 ts) const {
    int hf = std::max(1, hframes), vf = std::max(1, vframes);
    // Frames run left to right, then down, and an out-of-range index sticks to the nearest end. On
    // a 256x128 sheet of 4 by 2, frame 6 is column 2, row 1, at (128, 64).
    int f = std::clamp(frame, 0, hf * vf - 1);
    Vec2 fs{ts.x / static_cast<float>(hf), ts.y / static_cast<float>(vf)};
    return {{static_cast<float>(f % hf) * fs.x, static_cast<float>(f / hf) * fs.y}, fs};
}

const Texture* Sprite::picture(Canvas& canvas) const {
    // The serial ties the pointer to the canvas state it came from. A null result is cached as
    // well, so a missing picture is not looked up on each draw.
    if (cached_serial_ != canvas.serial() || cached_path_ != texture) {
        cached_ = canvas.texture(texture);
        cached_path_ = texture;
        cached_serial_ = canvas.serial();
    }
    return cached_;
}

bool Sprite::paints_opaque(Canvas& canvas) const { return tint.a >= 1 && canvas.is_opaque(picture(canvas)); }

void Sprite::draw(Canvas& canvas, const Transform2D& xf, Color mod) const {
    // Called to refresh cached_, which the rest of this method reads directly.
    picture(canvas);
    Rect src = frame_rect(canvas.texture_size(cached_));
    // A missing picture shows as a loud square rather than nothing.
    if (!cached_) src.size = {32, 32};
    // Each axis falls back by itself: size (64, 0) with a 32x48 frame draws at 64x48.
    Vec2 dest{size.x > 0 ? size.x : src.size.x, size.y > 0 ? size.y : src.size.y};
    Vec2 origin = offset - (centered ? dest / 2 : Vec2{});
    Transform2D at = xf * Transform2D{{1, 0}, {0, 1}, origin};
    if (!cached_) {
        const Vec2 box[4] = {{0, 0}, {dest.x, 0}, dest, {0, dest.y}};
        const Vec2 cross[2] = {{0, 0}, dest};
        canvas.fill_polygon(box, at, Color::rgb(0xFF00FF) * mod);
        canvas.polyline(box, at, 2, Color::rgb(0x3B2F2A) * mod, true);
        canvas.polyline(cross, at, 2, Color::rgb(0x3B2F2A) * mod, false);
        return;
    }
    Color body = tint * mod;
    // Drawn before the picture so that the picture covers its inner part; the alpha product makes
    // both fade together.
    if (outline_size > 0)
        canvas.draw_outline(cached_, src, at, dest, outline_size, outline_color.with_alpha(outline_color.a * body.a),
                            flip_h, flip_v);
    canvas.draw_texture(cached_, src, at, dest, body, flip_h, flip_v);
}

}  // namespace eng
