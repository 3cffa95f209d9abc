#include "core/global.hpp"
#include "engine/core/log.hpp"

namespace ff {

void Global::emit_next_day() {}
void Global::game_over(const std::string&) {}
void Global::new_game() {}
void Global::take_a_shower() {}

void Global::replay() { tasks.spawn(replay_steps()); }

eng::Task Global::replay_steps() {
    fg_in();
    vc_available = false;
    co_await eng::wait(1.0);
    in_game = false;
    if (cur_story >= 0) {
        vc_available = settings_available = false;
        screens().change_to(ScreenId::Story);
    } else {
        vc_available = settings_available = true;
        screens().change_to(ScreenId::Home);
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
    screens().change_to(ScreenId::MainMenu);
    fg_out();
}

void Global::settings_pressed() {
    // The settings panel comes with its own screen work; until then say so.
    eng::log_line("settings: not available yet");
}

eng::Task Global::emit_next_day_steps() { co_return; }
eng::Task Global::game_over_steps(std::string) { co_return; }
eng::Task Global::new_game_steps() { co_return; }

}  // namespace ff
