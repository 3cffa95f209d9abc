/*
 * Brings up SDL and the engine's services, owns the window and renderer, and drives the frames.
 * start() comes first for anything that draws; step() needs only the scene tree and the services
 * it calls, so it also runs without a window. Each frame takes platform events into input,
 * advances the game logic, then draws the tree through the canvas and presents it. quit_ is the
 * shared signal that ends the loop, whether set by a window event or by request_quit().
 */
#include "engine/runtime/engine.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/sdl_canvas.hpp"
#include "engine/scene/focus_navigator.hpp"

namespace eng {

namespace {
Engine* g_engine = nullptr;
}
Engine* current_engine() { return g_engine; }

// The renderer belongs to the window, so it is destroyed first.
struct Engine::Platform {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool fullscreen = false;
    ~Platform() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

Engine::Engine() : tree_(std::make_unique<SceneTree>()) {
    g_engine = this;
    set_current_tree(tree_.get());
}

Canvas* Engine::canvas() { return canvas_.get(); }

Engine::~Engine() {
    // Screens go before the services they use.
    tree_.reset();
    // The canvas draws through the renderer that platform_ owns, so it must go before platform_
    // does.
    canvas_.reset();
    if (started_) {
        audio().close();
        platform_.reset();
        fonts().shutdown();
        vfs().shutdown();
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
    if (g_engine == this) g_engine = nullptr;
}

bool Engine::start(const EngineOptions& opts) {
    opts_ = opts;
    // SDL picks its drivers while initialising, so these hints have to be set before SDL_Init.
    if (opts.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Stops SDL from inventing touches for mouse input and mouse events for touches, which would
    // deliver one press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    if (!opts.headless) silence_sound_library_errors();
    // Nobody hears a headless run: no device, and no mixing thread to join at exit.
    if (!opts.headless) SDL_InitSubSystem(SDL_INIT_AUDIO);  // no sound is no reason to stop
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    // Means that the libraries need shutting down, not that start() succeeded: a failure further
    // down returns false and leaves the cleanup to the destructor.
    started_ = true;

    if (!vfs().init(opts.argv0, opts.user_dir, opts.org, opts.app, opts.asset_dirs)) {
        error_ = vfs().error();
        return false;
    }
    vfs().load_all_mods(vfs().exe_dir());  // before any screen loads its resources
    if (!fonts().init(opts.font_file)) {
        error_ = fonts().error();
        return false;
    }

    platform_ = std::make_unique<Platform>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Replaces the flags instead of adding to them, so a headless window is neither resizable nor
    // high-DPI.
    if (opts.headless) flags = SDL_WINDOW_HIDDEN;
    int w = static_cast<int>(SceneTree::VIEW_SIZE.x), h = static_cast<int>(SceneTree::VIEW_SIZE.y);
    platform_->window =
        SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!platform_->window) {
        error_ = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // With vsync, presenting waits for the display, which paces run(); that loop has no delay of
    // its own.
    Uint32 rflags = opts.headless ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    platform_->renderer = SDL_CreateRenderer(platform_->window, -1, rflags);
    if (!platform_->renderer && !opts.headless)
        platform_->renderer = SDL_CreateRenderer(platform_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!platform_->renderer) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(platform_->renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetLogicalSize(platform_->renderer, w, h);  // letterboxed in any window
    // SDL reads this hint when a texture is created, so it is set before the canvas can load a
    // picture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    canvas_ = std::make_unique<SdlCanvas>(platform_->renderer);
    if (!vfs().user_dir().empty()) canvas_->set_picture_cache(vfs().user_dir() + "/cache/pictures");

    SDL_Renderer* r = platform_->renderer;
    // Takes a position as fractions of the window. The viewport offset is in logical units, so it
    // is subtracted after dividing by the scale. With an output of 1152 x 848 at scale 1 the bars
    // are 100 high, and ny = 0.5 gives 424 - 100 = 324, the middle of the view. Points in the bars
    // land outside the view.
    input().window_to_view = [r](float nx, float ny) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        SDL_Rect vp;
        SDL_RenderGetViewport(r, &vp);
        float sx = 1, sy = 1;
        SDL_RenderGetScale(r, &sx, &sy);
        // window pixels -> logical view pixels, undoing the letterbox
        float px = nx * static_cast<float>(ow) / sx - static_cast<float>(vp.x);
        float py = ny * static_cast<float>(oh) / sy - static_cast<float>(vp.y);
        return Vec2{px, py};
    };
    if (!opts.headless) audio().open();
    return true;
}

void Engine::step(double dt) {
    ++frames_;
    input().begin_frame();
    frame_started.emit(dt);  // scripted input is pushed here and must reach the GUI this frame
    for (auto& e : input().take_pointer_events()) tree_->dispatch_pointer(e);
    focus_navigator().update(*tree_, dt);  // before anything else reads the actions it answers
    scheduler().advance(dt);
    // Fixed physics steps; a 1/60 s frame is exactly one step.
    physics_acc_ += dt;
    // The tolerance keeps rounding from delaying a step that is due; the tiny negative rest it can
    // leave is reset below. At 144 frames a second, three frames add up to about 0.0208, which
    // runs one step and carries 0.0042 over.
    while (physics_acc_ >= PHYSICS_STEP - 1e-9) {
        physics_acc_ -= PHYSICS_STEP;
        // Time is used up even while paused, so resuming does not release a backlog of physics
        // steps.
        if (!scheduler().paused) {
            physics().step();
            tree_->physics_process(PHYSICS_STEP);
            scheduler().physics_step_done();
        }
    }
    if (physics_acc_ < 0) physics_acc_ = 0;
    tree_->process(dt);
    scheduler().frame_done();
    // Frees wait until everything in this frame that walks the tree is done.
    tree_->flush_free();
}

bool Engine::pump_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) window_focus(false);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) window_focus(true);
        input().handle_event(e);
    }
    return !quit_;
}

void Engine::render() {
    // The canvas is created right after the renderer in start(), so having a renderer implies
    // having a canvas.
    if (!platform_ || !platform_->renderer) return;
    SDL_Renderer* r = platform_->renderer;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    tree_->draw(*canvas_);
    SDL_RenderPresent(r);
    canvas_->frame_done();
}

bool Engine::frame(double dt) {
    bool go = pump_events();
    step(dt);
    render();
    // quit_ is checked again because the game may have asked to quit during step(). The frame is
    // still drawn in that case.
    return go && !quit_;
}

void Engine::run() {
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / freq;
        last = now;
        // With the cap, one frame runs at most six physics steps, and game time falls behind real
        // time during longer stalls.
        if (dt > 0.1) dt = 0.1;  // a stall must not become a burst of physics steps
        if (!frame(dt)) break;
    }
}

void Engine::toggle_fullscreen() { set_fullscreen(!is_fullscreen()); }

void Engine::set_fullscreen(bool on) {
    if (!platform_ || !platform_->window || opts_.headless || platform_->fullscreen == on) return;
    platform_->fullscreen = on;
    // The desktop variant keeps the display's resolution; the logical size set in start() scales
    // the view to it.
    SDL_SetWindowFullscreen(platform_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Engine::is_fullscreen() const { return platform_ && platform_->fullscreen; }

void Engine::set_window_scale(double scale) {
    // Written as !(scale > 0) so that NaN is refused along with zero and negative values.
    if (!platform_ || !platform_->window || opts_.headless || !(scale > 0)) return;
    const int w = static_cast<int>(SceneTree::VIEW_SIZE.x * scale + 0.5);
    const int h = static_cast<int>(SceneTree::VIEW_SIZE.y * scale + 0.5);
    // SDL applies the size when the window leaves fullscreen.
    SDL_SetWindowSize(platform_->window, w, h);
    if (!platform_->fullscreen)
        SDL_SetWindowPosition(platform_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// paused_for_focus_ records that the pause was made here. If the game was already paused when
// focus went, the flag stays false and regaining focus changes nothing. Resuming does not look at
// pause_on_focus_loss, so switching it off in the meantime cannot leave the game stuck.
void Engine::window_focus(bool focused) {
    auto& clock = scheduler();
    if (!focused && pause_on_focus_loss && !clock.paused) {
        clock.paused = true;
        paused_for_focus_ = true;
    } else if (focused && paused_for_focus_) {
        clock.paused = false;
        paused_for_focus_ = false;
    }
}

bool Engine::screenshot(const std::string& png_path) {
    if (!platform_ || !platform_->renderer) return false;
    SDL_Renderer* r = platform_->renderer;
    // Draw the current frame again and read it back before presenting.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    tree_->draw(*canvas_);
    int w = static_cast<int>(SceneTree::VIEW_SIZE.x), h = static_cast<int>(SceneTree::VIEW_SIZE.y);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // A null rectangle reads the current viewport, which the logical size limits to the
    // letterboxed view. Turning it off captures the whole output, bars included; it is restored
    // before the result is looked at, so a failed read does not disturb later frames.
    SDL_RenderSetLogicalSize(r, 0, 0);
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    SDL_RenderSetLogicalSize(r, w, h);
    if (ok) ok = IMG_SavePNG(s, png_path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
