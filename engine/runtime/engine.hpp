#pragma once
// The main loop: fixed 60 Hz physics, per-frame update with the frame's delta,
// drawing with vsync into a 1152 x 648 logical view letterboxed in the window.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

class Canvas;
class SdlCanvas;

struct EngineOptions {
    bool headless = false;  // dummy video driver, software renderer, no sound device
    std::string title = "Foxfire Kitchen";
    std::string font_file;  // overrides the fontconfig lookup
    std::string user_dir;   // overrides the per-user folder
    std::string argv0;
    std::string org = "foxfire", app = "foxfire-kitchen";
    // Where the game data may be, first found wins; relative to the executable's folder.
    std::vector<std::string> asset_dirs{"assets"};
};

class Engine {
public:
    static constexpr double PHYSICS_STEP = 1.0 / 60.0;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens the window, renderer, audio, files and fonts. False with error() on failure.
    bool start(const EngineOptions& opts);
    const std::string& error() const { return error_; }
    bool started() const { return started_; }
    const EngineOptions& options() const { return opts_; }

    SceneTree& tree() { return *tree_; }
    Canvas* canvas();

    // One frame of game logic: timers and waits, physics steps, processing, frees.
    // Needs no window: tests drive it directly.
    void step(double dt);
    // Platform events into input; false once quitting was asked for.
    bool pump_events();
    void render();
    // pump + step + render
    bool frame(double dt);
    // Real-time loop until quit.
    void run();

    bool screenshot(const std::string& png_path);
    void request_quit() { quit_ = true; }
    bool quitting() const { return quit_; }
    void toggle_fullscreen();
    // Not in a headless run, whose hidden window keeps the view's size.
    void set_fullscreen(bool on);
    bool is_fullscreen() const;
    // The window at `scale` times the view, letterboxed; kept for when fullscreen ends.
    // A headless run keeps its view size, so screenshots stay 1152 x 648.
    void set_window_scale(double scale);
    // While set, losing the window's focus pauses game time until the focus returns
    // (a pause the game set itself is left alone).
    bool pause_on_focus_loss = true;
    // The window lost or regained the focus (pump_events calls it on SDL's window events).
    void window_focus(bool focused);
    uint64_t frame_count() const { return frames_; }

    // Hooks for the app: called at the start of every frame's logic.
    Signal<double> frame_started;

private:
    struct Platform;
    bool paused_for_focus_ = false;
    EngineOptions opts_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::string error_;
    double physics_acc_ = 0;
    uint64_t frames_ = 0;
    bool started_ = false;
    bool quit_ = false;
};

// The engine of this process (nullptr before one exists).
Engine* current_engine();

}  // namespace eng
