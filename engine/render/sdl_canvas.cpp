// Placeholder until drawing lands.
#include "engine/render/sdl_canvas.hpp"
#include <SDL.h>
namespace eng {
struct SdlCanvas::Impl {};
SdlCanvas::SdlCanvas(SDL_Renderer* r) : r_(r), impl_(std::make_unique<Impl>()) {}
SdlCanvas::~SdlCanvas() = default;
const Texture* SdlCanvas::texture(std::string_view) { return nullptr; }
Vec2 SdlCanvas::texture_size(const Texture*) const { return {}; }
void SdlCanvas::draw_texture(const Texture*, Rect, const Transform2D&, Vec2, Color, bool, bool) {}
void SdlCanvas::fill_polygon(std::span<const Vec2>, const Transform2D&, Color) {}
void SdlCanvas::polyline(std::span<const Vec2>, const Transform2D&, float, Color, bool) {}
void SdlCanvas::triangles(std::span<const Vec2>, std::span<const Color>, const Transform2D&) {}
void SdlCanvas::set_clip(const Rect*) {}
}
// Placeholder node drawing until drawing lands.
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
namespace eng {
void Sprite::draw(Canvas&, const Transform2D&, Color) const {}
void Label::draw(Canvas&, const Transform2D&, Color) const {}
Vec2 Label::text_size() const { return {}; }
void Shape::draw(Canvas&, const Transform2D&, Color) const {}
}
