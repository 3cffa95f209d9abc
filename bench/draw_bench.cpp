// Sprites and shapes drawn through the node tree against bare SDL blits of the same
// picture, on the headless software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/render/sdl_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"

namespace {

// Edge of the square picture in pixels. The sprites, the bare blits and the shapes share it, so
// all cases cover boxes of the same size.
constexpr int ICON = 48;
constexpr int W = 1152, H = 648;

// A round icon with a soft edge, drawn here.
std::vector<uint8_t> icon_pixels() {
    // Four bytes per pixel in R, G, B, A order, rows packed with no padding; the bare blit's pitch
    // of ICON * 4 relies on this.
    std::vector<uint8_t> px(ICON * ICON * 4);
    for (int y = 0; y < ICON; ++y)
        for (int x = 0; x < ICON; ++x) {
            // The half-pixel offset measures from the pixel's centre, which keeps the disc
            // symmetric about the middle of the even-sized square.
            float d = std::hypot(x + 0.5f - ICON / 2.f, y + 0.5f - ICON / 2.f);
            // Opaque up to 21 pixels from the centre, gone at 22: a distance of 21.5 gives 0.5,
            // stored as 127.
            float a = std::clamp(ICON / 2.f - 2 - d, 0.f, 1.f);
            uint8_t* p = &px[static_cast<size_t>(y * ICON + x) * 4];
            // Green falls from 180 at the left column to 133 at the right, so the subtraction
            // cannot wrap below zero.
            p[0] = 0xE8, p[1] = static_cast<uint8_t>(0xB4 - x), p[2] = 0x4C, p[3] = static_cast<uint8_t>(a * 255);
        }
    return px;
}

// Owns the window and renderer. Each benchmark declares it first, so it is destroyed last, after
// the canvas and tree that draw with it.
struct Headless {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Headless() {
        // The video driver is picked during SDL_Init, so the hint has to come before it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, W, H, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderSetLogicalSize(renderer, W, H);
    }
    ~Headless() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Centre of item i, fixed by its index so both sides of a comparison draw the same layout. An
// unrotated icon stays fully inside the window: x runs from 24 to 1127 and y from 24 to 623. For i
// = 30, 1110 % 1104 + 24 gives x = 30 and 1590 % 600 + 24 gives y = 414.
eng::Vec2 place(int i) {
    return {static_cast<float>((i * 37) % (W - ICON) + ICON / 2), static_cast<float>((i * 53) % (H - ICON) + ICON / 2)};
}
// Angle in radians, growing by 0.1 per item and never wrapped.
float turn(int i, bool rotated) { return rotated ? static_cast<float>(i) * 0.1f : 0.f; }

void BM_SceneTreeSprites(benchmark::State& state, bool rotated) {
    Headless sdl;
    const int n = static_cast<int>(state.range(0));
    eng::SdlCanvas canvas(sdl.renderer);
    auto px = icon_pixels();
    // Registered under the name the sprites use as their texture; the two strings must match.
    canvas.add_image("bench/icon.png", ICON, ICON, px);
    eng::SceneTree tree;
    for (int i = 0; i < n; ++i) {
        auto* s = tree.root().make_child<eng::Sprite>();
        s->texture = "bench/icon.png";
        s->position = place(i);
        s->rotation = turn(i, rotated);
    }
    for (auto _ : state) {
        SDL_RenderClear(sdl.renderer);
        tree.draw(canvas);
        // SDL may queue draw commands, so flushing makes the drawing itself happen inside the
        // timed iteration.
        SDL_RenderFlush(sdl.renderer);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_BareBlits(benchmark::State& state, bool rotated) {
    Headless sdl;
    const int n = static_cast<int>(state.range(0));
    auto px = icon_pixels();
    // The surface borrows px instead of copying it, so px must live until the texture has been
    // made from it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), ICON, ICON, 32, ICON * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl.renderer, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as the canvas filters pictures
    std::vector<SDL_Rect> dst;
    for (int i = 0; i < n; ++i) {
        eng::Vec2 p = place(i);
        // SDL wants the top-left corner while place gives the centre: item 0 at (24, 24) becomes a
        // rectangle at (0, 0).
        dst.push_back({static_cast<int>(p.x) - ICON / 2, static_cast<int>(p.y) - ICON / 2, ICON, ICON});
    }
    for (auto _ : state) {
        SDL_RenderClear(sdl.renderer);
        // SDL takes degrees, hence the conversion: item 10 at 1 radian turns by about 57.3. The
        // null centre turns it about the middle of its rectangle.
        for (int i = 0; i < n; ++i)
            SDL_RenderCopyEx(sdl.renderer, tex, nullptr, &dst[static_cast<size_t>(i)],
                             turn(i, rotated) * 180.0 / eng::PI, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(sdl.renderer);
    }
    // Freed by hand here, while the renderer that owns it still exists.
    SDL_DestroyTexture(tex);
    state.SetItemsProcessed(state.iterations() * n);
}

// The battle's kind of drawing: outlined rounded boxes and circles about the size of the
// icons. Still, they are blitted from the shape cache; moving off the pixel grid every
// frame, or with the cache off, they are rasterised every time.
enum class ShapeScene { Still, Moving, Uncached };

void BM_SceneTreeShapes(benchmark::State& state, ShapeScene how) {
    Headless sdl;
    const int n = static_cast<int>(state.range(0));
    eng::SdlCanvas canvas(sdl.renderer);
    canvas.set_shape_cache(how != ShapeScene::Uncached);
    eng::SceneTree tree;
    std::vector<eng::Shape*> shapes;
    for (int i = 0; i < n; ++i) {
        auto* s = tree.root().make_child<eng::Shape>();
        s->kind = i % 2 ? eng::Shape::Kind::Circle : eng::Shape::Kind::RoundedRect;
        s->centered = true;
        s->size = {ICON, ICON};
        // For a circle this is half of ICON, filling the same 48-pixel box; for a box it is the
        // corner rounding.
        s->radius = i % 2 ? ICON / 2.f : 10.f;
        s->fill = eng::Color{0.91f, 0.71f, 0.3f, 0.75f};
        s->outline_width = 2;
        s->position = place(i);
        shapes.push_back(s);
    }
    float t = 0;
    for (auto _ : state) {
        if (how == ShapeScene::Moving) {
            t += 0.37f;
            // The steps add up but swing back with the sine, so shapes stay within about 3.3
            // pixels of their start however many iterations run.
            for (auto* s : shapes) s->position.x += std::sin(t) * 0.6f;
        }
        SDL_RenderClear(sdl.renderer);
        tree.draw(canvas);
        SDL_RenderFlush(sdl.renderer);
    }
    // Counts items rather than frames, so rates for different n can be compared.
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK_CAPTURE(BM_SceneTreeShapes, still, ShapeScene::Still)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneTreeShapes, moving, ShapeScene::Moving)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneTreeShapes, uncached, ShapeScene::Uncached)->Arg(500)->Unit(benchmark::kMillisecond);
// Each sprite case has a bare-blit partner with the same counts and rotation; compare within such
// a pair.
BENCHMARK_CAPTURE(BM_SceneTreeSprites, upright, false)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareBlits, upright, false)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneTreeSprites, rotated, true)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareBlits, rotated, true)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
