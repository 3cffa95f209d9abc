/*
 * Draws into a memory surface through a software renderer, with an SdlCanvas on top. The
 * constructor builds surface, renderer and canvas in that order and stops at the first failure,
 * leaving the rest null, so callers check ok() before canvas().
 */
#include "engine/render/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

OffscreenCanvas::OffscreenCanvas(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    canvas_ = std::make_unique<SdlCanvas>(renderer_, surface_->format->format);
}

OffscreenCanvas::~OffscreenCanvas() {
    // Torn down in reverse: the canvas uses the renderer, and the renderer draws into the surface.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::clear(Color c) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), c.a8());
    SDL_RenderClear(renderer_);
}

Color OffscreenCanvas::pixel(int x, int y) {
    if (!renderer_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color{0, 0, 0, 0};
    // SDL queues drawing commands, so they must be carried out before the surface memory is read.
    SDL_RenderFlush(renderer_);
    // Rows are pitch bytes apart, which may be more than four times the width.
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

bool OffscreenCanvas::save_png(const std::string& path) {
    if (!renderer_) return false;
    SDL_RenderFlush(renderer_);
    return IMG_SavePNG(surface_, path.c_str()) == 0;
}

}  // namespace eng
