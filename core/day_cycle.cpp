#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "results/run_summary.hpp"
#include "shell/day_banner.hpp"
#include "shell/settings_panel.hpp"

namespace ff {

namespace {
constexpr const char* GIVE_UP = "外勤中断";
constexpr double BANNER_TO_NEXT_DAY = 1.0;    // the banner is up before the camp resets
constexpr double NEXT_DAY_TO_SETTINGS = 2.5;  // the collectible choice opens then
constexpr double BANNER_TO_END = 2.5;         // the last banner is read before the summary
constexpr double FADE_TO_CHANGE = 1.0;        // the curtain is closed by then

// The banner that closes an expedition, then its ending.
eng::Task close_expedition(Global& g, std::string day_line, const char* line, std::string end) {
    g.day_banner->set_lines(std::move(day_line), line);
    // A lost outpost must not look or sound like another day.
    const bool failed = end == GIVE_UP;
    g.day_banner->set_failed(failed);
    if (failed) g.play_sound("disaster");
    g.day_banner->play("in2");
    co_await eng::wait(BANNER_TO_END);
    g.day_changing = false;
    g.game_over(end);
}
}  // namespace

int Global::level_threshold(int k) { return 10 + 5 * k * (k + 1); }
int Global::level_points(int k) { return 10 * k + 10 * (k - 1) * k * (k + 1) / 6; }

void Global::build_day_cycle_widgets() {
    // Below the other overlays, so the fade curtain covers them during a screen change.
    if (!day_banner) {
        day_banner = interface_layer().make_child<DayBanner>();
        day_banner->z_index = -1;
    }
    if (!end_summary) {
        end_summary = interface_layer().make_child<RunSummary>();
        end_summary->z_index = -1;
    }
}

void Global::emit_next_day() {
    build_day_cycle_widgets();
    // One change per press, and none once the expedition has ended.
    if (day_changing || end_summary->shown()) return;
    day_changing = true;
    tasks.spawn(emit_next_day_steps());
}

eng::Task Global::emit_next_day_steps() {
    // The avatar stops walking; a key still down counts again once pressed anew.
    for (const char* a : {"left", "right", "up", "down"}) eng::input().release_action(a);
    ++day;
    const int days_left = 3 * (day / 3 + 1) - day;
    std::string day_line = day == 9 ? "最后一天" : day > 9 ? "结束" : "第 " + std::to_string(day) + " 天";
    std::string disaster_line;

    if (day % 3 == 1) {  // the disaster check
        if (explore_level < explore_level_target) {
            co_await close_expedition(*this, day_line, "天灾来袭, 据点无力抵挡, 拓荒小队只能连夜撤退", GIVE_UP);
            co_return;
        }
        if (day > 9) {
            co_await close_expedition(*this, day_line, "据点成功防范了最后一轮天灾, 拓荒小队完成了建设目标, 收队!",
                                      beat_boss ? "荒地奇遇" : "圆满收队");
            co_return;
        }
        explore_level_target += 3;
        disaster_line = "小队成功防范了天灾, 探索继续, ";
    }
    if (day % 3 == 0) disaster_line = "天灾将在今晚抵达";
    else disaster_line += "距离下次天灾还有 " + std::to_string(days_left) + " 天";

    day_banner->set_lines(day_line, disaster_line);
    day_banner->set_failed(false);
    day_banner->play("in");
    co_await eng::wait(BANNER_TO_NEXT_DAY);
    next_day.emit();
    save();
    if (holding("枞徽章")) set_scp_count("枞徽章", scp_count("枞徽章") * 2);
    emit_renew_scp();
    co_await eng::wait(NEXT_DAY_TO_SETTINGS);
    settings_available = true;
    vc_available = true;
    day_changing = false;
}

void Global::game_over(const std::string& end) {
    build_day_cycle_widgets();
    // A second ending (a give-up pressed twice) would count the days twice.
    if (end_summary->shown()) return;
    save();
    vc_available = va_available = settings_available = false;
    if (end == GIVE_UP) day -= 1;
    end_summary->end_summary(end);
}

void Global::new_game() { tasks.spawn(new_game_steps()); }

eng::Task Global::new_game_steps() {
    save();
    vc_available = va_available = settings_available = false;
    fg_in();
    co_await eng::wait(FADE_TO_CHANGE);
    in_game = true;
    settings_buttons = {.recipe = true, .give_up = true, .main_menu = false};
    vc_available = true;
    va_available = false;
    settings_available = true;
    init();
    screens().change_to(ScreenId::Camp);
    fg_out();
}

void Global::replay() { tasks.spawn(replay_steps()); }

eng::Task Global::replay_steps() {
    fg_in();
    vc_available = false;
    co_await eng::wait(FADE_TO_CHANGE);
    in_game = false;
    settings_buttons = {.recipe = true, .give_up = false, .main_menu = true};
    if (end_summary) end_summary->close();
    init();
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
    co_await eng::wait(FADE_TO_CHANGE);
    settings_buttons = {};
    settings_available = true;
    vc_available = va_available = false;
    if (end_summary) end_summary->close();
    init();
    screens().change_to(ScreenId::MainMenu);
    fg_out();
}

void Global::take_a_shower() {
    build_day_cycle_widgets();
    day_banner->set_lines("", "");
    day_banner->set_failed(false);
    day_banner->play("in");
}

void Global::settings_pressed() {
    SettingsPanel& panel = *settings_panel;
    // A settings button pressed while the settings are locked (a cook, a day change,
    // the run end) must not open a give-up behind the game's back; closing always works.
    if (!panel.show && !settings_available) return;
    panel.show = !panel.show;
    eng::scheduler().paused = panel.show;
    cur_ui_page = panel.show ? "settings" : "";
    panel.init();
    save();
}

}  // namespace ff
