#include "core/global.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "shell/fade_curtain.hpp"

namespace ff {

namespace {
std::unique_ptr<Global> g_global;
}

Global& global() { return *g_global; }
bool has_global() { return g_global != nullptr; }
void set_global(std::unique_ptr<Global> g) { g_global = std::move(g); }

Global::Global(eng::Node& root) {
    screen_holder_ = root.make_child<eng::Node>();
    screen_holder_->name = "screens";
    auto* bg = root.make_child<eng::CanvasLayer>();
    bg->name = "background_layer";
    bg->layer = 50;
    bg->process_mode = eng::ProcessMode::Always;  // overlays keep working while paused
    background_layer_ = bg;
    auto* ui = root.make_child<eng::CanvasLayer>();
    ui->name = "interface_layer";
    ui->layer = 100;
    ui->process_mode = eng::ProcessMode::Always;
    interface_layer_ = ui;
    fade_ = ui->add_child(std::make_unique<FadeCurtain>());
    screens_ = std::make_unique<Screens>(*screen_holder_);
}

Global::~Global() {
    tasks.cancel_all();
    screens_.reset();
    for (eng::Node* n : {interface_layer_, background_layer_, screen_holder_})
        if (n) n->free();
}

void Global::fg_in() { fade_->play("in"); }
void Global::fg_out() { fade_->play("out"); }

void Global::replay() { tasks.spawn(replay_steps()); }

eng::Task Global::replay_steps() {
    fg_in();
    vc_available = false;
    co_await eng::wait(1.0);
    in_game = false;
    if (cur_story >= 0) {
        vc_available = settings_available = false;
        screens_->change_to(ScreenId::Story);
    } else {
        vc_available = settings_available = true;
        screens_->change_to(ScreenId::Home);
    }
    fg_out();
}

void Global::return_to_main_menu() { tasks.spawn(return_to_main_menu_steps()); }

eng::Task Global::return_to_main_menu_steps() {
    fg_in();
    vc_available = va_available = false;
    co_await eng::wait(1.0);
    settings_available = true;
    vc_available = va_available = false;
    screens_->change_to(ScreenId::MainMenu);
    fg_out();
}

void Global::settings_pressed() {
    // The settings panel comes with its own screen work; until then say so.
    eng::log_line("settings: not available yet");
}

void Global::play_sound(const std::string&) {}
void Global::play_bgm_loop() {}

}  // namespace ff
