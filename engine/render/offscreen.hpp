#pragma once
// Drawing into memory with the software renderer: no window, no video driver.
// For pictures made by code, and for checking what was drawn.
#include <memory>
#include <string>

#include "engine/render/sdl_canvas.hpp"

struct SDL_Surface;

namespace eng {

class OffscreenCanvas {
public:
    OffscreenCanvas(int w, int h);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return canvas_ != nullptr; }
    SdlCanvas& canvas() { return *canvas_; }
    void clear(Color c);
    // What has been drawn so far at one pixel.
    Color pixel(int x, int y);
    bool save_png(const std::string& path);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace eng
