#pragma once
// The state store and service object of the game: created once at start-up, lives
// until exit. Screens read and write its fields and call its operations directly.
#include <memory>
#include <string>
#include <vector>

#include "core/screens.hpp"
#include "engine/core/random.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/node.hpp"

namespace ff {

class FadeCurtain;

class Global {
public:
    // Builds the screen holder and the two overlay layers under `root`.
    explicit Global(eng::Node& root);
    ~Global();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // The one seeded generator every rule draws from.
    eng::Random& rng = eng::rng();

    // Developer switches.
    bool debug = false;
    bool clean_save = false;
    bool skip_fight = false;
    bool mobile = false;
    bool sfw = true;
    bool super_sfw = true;
    std::string style = " ";

    // Screen and interface state.
    bool vc_available = false;
    bool va_available = false;
    std::string cur_ui_page;
    bool settings_available = true;
    bool in_game = false;
    int cur_story = -1;
    std::vector<std::string> bgm_list{"Bgm1", "Bgm2", "Bgm3", "Bgm4"};

    // Layers: screens at the bottom, then the background overlay, then the interface.
    eng::Node& screen_holder() { return *screen_holder_; }
    eng::Node& background_layer() { return *background_layer_; }
    eng::Node& interface_layer() { return *interface_layer_; }
    Screens& screens() { return *screens_; }

    // Screen changes, each hidden behind the fade.
    void replay();
    void return_to_main_menu();
    void settings_pressed();

    // Overlays and sound.
    void fg_in();
    void fg_out();
    void play_sound(const std::string& sound_name);
    void play_bgm_loop();

    eng::TaskScope tasks;

private:
    eng::Task replay_steps();
    eng::Task return_to_main_menu_steps();

    eng::Node* screen_holder_ = nullptr;
    eng::Node* background_layer_ = nullptr;
    eng::Node* interface_layer_ = nullptr;
    FadeCurtain* fade_ = nullptr;
    std::unique_ptr<Screens> screens_;
};

// The Global of this process; only valid between start_game and stop_game.
Global& global();
bool has_global();
void set_global(std::unique_ptr<Global> g);

}  // namespace ff
