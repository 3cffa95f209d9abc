/*
 * Builds a settings card in code and keeps it in step with the profile held by Global. Slider
 * moves reach the audio bus and settings_prefer at once, while the option buttons change their
 * field, refresh the captions and save straight away. Construction only lays the controls out;
 * init must run afterwards to bring in the stored volumes. From then on process runs each frame,
 * moving the page according to show, picking up outside changes to the window and choosing which
 * bottom buttons are visible. The handlers that leave the panel share close_panel, which also
 * lifts the scheduler's pause.
 */
#include "shell/settings_panel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/global.hpp"
#include "core/save_file.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/task.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/slider.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

constexpr eng::Vec2 VIEW = eng::SceneTree::VIEW_SIZE;
constexpr float PAD = 32;
constexpr float ROW_LABEL_W = 140, SLIDER_W = 320, TEST_W = 160, ROW_H = 40;
constexpr eng::Vec2 OPTION_SIZE{320, 40}, BOTTOM_SIZE{150, 48};
// The 540 here is the card's height, so BOTTOM_Y comes to 460 and has to change together with
// CARD_SIZE.y.
constexpr float OPTIONS_Y = 300, BOTTOM_Y = 540 - PAD - 48;
constexpr double FADE_TO_GIVE_UP = 1.0;  // the curtain is closed by then

const char* on_off(bool on) { return on ? "开" : "关"; }

void set_caption(eng::Button& b, const std::string& text) {
    if (b.text() != text) b.set_text(text);
}

// Whole values print without a fraction and others with one decimal: 7 gives "7", 7.5 gives "7.5".
// The cast needs a value that fits an int, which slider values from 0 to 10 do.
std::string number_text(double v) {
    char buf[32];
    if (v == std::floor(v)) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
    else std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// A free coroutine that keeps no pointer to the panel: it asks for Global again after the wait.
// The ending is raised before fg_out, so the switch happens while the curtain still covers the
// screen.
eng::Task give_up_steps() {
    co_await eng::wait(FADE_TO_GIVE_UP);
    Global& g = global();
    g.game_over("外勤中断");
    g.fg_out();
}

}  // namespace

SettingsPanel::SettingsPanel() : page_(*this) {
    // The predicate is asked later and reads show through this, so the navigator can tell whether
    // the page is open without being told of each change.
    eng::focus_navigator().add_page(*this, [this] { return show; });
    name = "settings_panel";
    build();
}

float SettingsPanel::volume_db(double v) {
    // Written as a negation so that NaN counts as silence too, along with zero and negatives; none
    // of them may reach log10.
    if (!(v > 0)) return eng::SILENT_DB;
    // The value is a share of full amplitude: 10 gives 0 dB, 5 gives about -6 dB, 1 gives -20 dB.
    // Values above 10 are held at 0 dB, and the result never falls below SILENT_DB.
    return std::max(eng::SILENT_DB, static_cast<float>(20.0 * std::log10(std::min(v, 10.0) / 10.0)));
}

std::string SettingsPanel::control_mode_text(int fight_controller, bool mobile) {
    // Only 2 means dragging; every other number gets the caption of the first mode.
    const bool drag = fight_controller == 2;
    if (mobile) return drag ? "烹饪操作方式: 触摸滑动" : "烹饪操作方式: 虚拟摇杆";
    return drag ? "烹饪时允许鼠标操作: 开" : "烹饪时允许鼠标操作: 关";
}

std::string SettingsPanel::volume_text(const char* caption, double v) { return std::string(caption) + number_text(v); }

double SettingsPanel::next_window_scale(double scale) {
    // Takes the first preset larger than the current one, which is the next size only while
    // window_scales is in ascending order. The small margin keeps a stored scale with a rounding
    // error from matching its own preset again and making the press do nothing. A scale between
    // two presets moves up to the larger.
    for (double s : window_scales)
        if (s > scale + 1e-6) return s;
    return window_scales[0];
}

// ---- Building ----

eng::Button* SettingsPanel::add_button(const char* button_name, const char* text, eng::Vec2 at, eng::Vec2 box) {
    auto* b = card_->make_child<eng::Button>();
    b->name = button_name;
    b->position = at;
    b->size = box;
    b->set_text(text);
    return b;
}

void SettingsPanel::section(const char* label_name, const char* text, float y) {
    card_->make_child<eng::Label>({
        .name = label_name,
        .text = text,
        .font_size = 14,
        .color = palette::CLAY,
        .position = {PAD, y},
        .size = {CARD_SIZE.x - 2 * PAD, 20},
    });
}

// Returns the slider and hands the label and test button back through the reference parameters.
// Each name is derived from slider_name, as in "bgm", "bgm_slider" and "bgm_test".
eng::Slider* SettingsPanel::add_volume_row(const char* slider_name, float y, eng::Label*& label, eng::Button*& test,
                                           const char* test_text) {
    label = eng::add_label(*card_, slider_name, 18, {PAD, y}, {ROW_LABEL_W, ROW_H});
    label->valign = eng::VAlign::Center;
    auto* s = card_->make_child<eng::Slider>();
    s->name = std::string(slider_name) + "_slider";
    s->min_value = 0;
    s->max_value = 10;
    s->step = 1;
    // The slider is 28 high in a row of 40, so 6 centres it.
    s->position = {PAD + ROW_LABEL_W, y + 6};
    s->size = {SLIDER_W, 28};
    test = add_button((std::string(slider_name) + "_test").c_str(), test_text, {CARD_SIZE.x - PAD - TEST_W, y},
                      {TEST_W, ROW_H});
    return s;
}

void SettingsPanel::build() {
    card_ = page_.content->make_child<eng::Panel>({
        .name = "card",
        .position = (VIEW - CARD_SIZE) / 2,
        .size = CARD_SIZE,
    });

    auto* title = eng::add_label(*card_, "title", 36, {PAD, 20}, {300, 50});
    title->text = "设置";

    section("sound_caption", "声音", 76);
    bgm_slider_ = add_volume_row("bgm", 96, bgm_label_, bgm_test_, "试听音乐");
    sfx_slider_ = add_volume_row("sfx", 146, sfx_label_, sfx_test_, "试听音效");
    for (auto [slider, label, caption, bus] :
         {std::tuple{bgm_slider_, bgm_label_, "音乐: ", "BGM"}, std::tuple{sfx_slider_, sfx_label_, "音效: ", "SFX"}}) {
        // label, caption and bus are copied into the handler, since the loop variables are gone
        // when it runs. The copied pointers stay good: the texts are literals and the label is a
        // child of the card.
        connections_ += slider->value_changed.connect([this, label, caption, bus](double v) {
            if (applying_) return;
            // Heard at once, kept in the profile; saved when the panel closes.
            label->text = volume_text(caption, v);
            eng::audio().set_volume_db(bus, volume_db(v));
            global().settings_prefer[bus] = v;
        });
    }
    connections_ += bgm_test_->pressed.connect([this] { _on_bgm_test_pressed(); });
    connections_ += sfx_test_->pressed.connect([this] { _on_sfx_test_pressed(); });

    section("control_caption", "操作与显示", 200);
    control_mode_ = add_button("control_mode", "", {PAD, 222}, {CARD_SIZE.x - 2 * PAD, ROW_H});
    connections_ += control_mode_->pressed.connect([this] { _on_control_mode_pressed(); });

    // 720 - 32 - 320 = 368, while the left column ends at 352, which leaves a gap of 16 between
    // the two.
    const float right_x = CARD_SIZE.x - PAD - OPTION_SIZE.x;
    fullscreen_ = add_button("fullscreen", "", {PAD, OPTIONS_Y}, OPTION_SIZE);
    window_size_ = add_button("window_size", "", {right_x, OPTIONS_Y}, OPTION_SIZE);
    focus_pause_ = add_button("focus_pause", "", {PAD, OPTIONS_Y + 56}, OPTION_SIZE);
    damage_numbers_ = add_button("damage_numbers", "", {right_x, OPTIONS_Y + 56}, OPTION_SIZE);
    connections_ += fullscreen_->pressed.connect([this] { _on_fullscreen_pressed(); });
    connections_ += window_size_->pressed.connect([this] { _on_window_size_pressed(); });
    connections_ += focus_pause_->pressed.connect([this] { _on_focus_pause_pressed(); });
    connections_ += damage_numbers_->pressed.connect([this] { _on_damage_numbers_pressed(); });

    recipe_ = add_button("recipe_book", "菜谱", {PAD, BOTTOM_Y}, BOTTOM_SIZE);
    recipe_->fill = palette::GOLD;
    give_up_ = add_button("give_up", "放弃外勤", {PAD + BOTTOM_SIZE.x + 16, BOTTOM_Y}, BOTTOM_SIZE);
    give_up_->fill = palette::EMBER;
    // Takes the same place as the give-up button, so the flags process reads from settings_buttons
    // should show at most one of the two.
    main_menu_ = add_button("main_menu", "返回主菜单", {PAD + BOTTOM_SIZE.x + 16, BOTTOM_Y}, BOTTOM_SIZE);
    close_ = add_button("close", "关闭", {CARD_SIZE.x - PAD - BOTTOM_SIZE.x, BOTTOM_Y}, BOTTOM_SIZE);
    connections_ += recipe_->pressed.connect([this] { _on_recipe_pressed(); });
    connections_ += give_up_->pressed.connect([this] { _on_give_up_pressed(); });
    connections_ += main_menu_->pressed.connect([this] { _on_main_menu_pressed(); });
    connections_ += close_->pressed.connect([this] { _on_close_pressed(); });
}

// ---- State ----

void SettingsPanel::init() {
    Global& g = global();
    for (auto [slider, label, caption, bus] :
         {std::tuple{bgm_slider_, bgm_label_, "音乐: ", "BGM"}, std::tuple{sfx_slider_, sfx_label_, "音效: ", "SFX"}}) {
        // Without such a bus the row is skipped, and its slider and label stay as they were built.
        if (!eng::audio().bus(bus)) continue;
        const double v = std::clamp(g.settings_prefer[bus], 0.0, 10.0);
        // Quietly: the stored value is already what the profile says.
        applying_ = true;
        slider->set_value(v);
        applying_ = false;
        label->text = volume_text(caption, v);
        eng::audio().set_volume_db(bus, volume_db(v));
    }
    refresh_options();
}

void SettingsPanel::refresh_options() {
    const Global& g = global();
    const auto& d = g.desktop_prefer;
    const OptionsShown now{g.fight_controller, g.mobile, d.fullscreen, d.focus_pause, d.damage_numbers, d.window_scale};
    // Called every frame, so it stops here unless something shown has changed. The optional starts
    // empty, which makes the first call always fill the captions. A new option must also be added
    // to OptionsShown, or its caption would go stale.
    if (options_shown_ == now) return;
    options_shown_ = now;
    set_caption(*control_mode_, control_mode_text(g.fight_controller, g.mobile));
    set_caption(*fullscreen_, std::string("全屏: ") + on_off(d.fullscreen));
    set_caption(*window_size_, "窗口大小: " + number_text(d.window_scale) + "倍");
    set_caption(*focus_pause_, std::string("失去焦点时暂停: ") + on_off(d.focus_pause));
    set_caption(*damage_numbers_, std::string("伤害数字: ") + on_off(d.damage_numbers));
    // A touch device has no window to size; the battle option stays.
    for (eng::Button* b : {fullscreen_, window_size_, focus_pause_}) b->visible = !g.mobile;
    // On a touch device this button moves up into the place of the hidden fullscreen button, so no
    // hole is left above it.
    damage_numbers_->position =
        g.mobile ? eng::Vec2{PAD, OPTIONS_Y} : eng::Vec2{CARD_SIZE.x - PAD - OPTION_SIZE.x, OPTIONS_Y + 56};
}

void SettingsPanel::process(double dt) {
    Global& g = global();
    page_.step(*this, show, dt);
    changing_bgm = bgm_slider_->dragging();
    changing_sfx = sfx_slider_->dragging();
    // F11 changes the window behind the panel's back; the option follows such a change
    // (a window that cannot go fullscreen, as a headless one, leaves the option alone).
    if (auto* e = eng::current_engine(); e && e->is_fullscreen() != engine_fullscreen_) {
        engine_fullscreen_ = e->is_fullscreen();
        g.desktop_prefer.fullscreen = engine_fullscreen_;
    }
    // Comes after the window check so that a change found there shows in the caption in the same
    // frame.
    refresh_options();
    recipe_->visible = g.settings_buttons.recipe;
    give_up_->visible = g.settings_buttons.give_up;
    main_menu_->visible = g.settings_buttons.main_menu;
}

// ---- Buttons ----

void SettingsPanel::close_panel() {
    show = false;
    eng::scheduler().paused = false;
}

void SettingsPanel::_on_recipe_pressed() {
    Global& g = global();
    // Volume changes are otherwise only in memory, so leaving by this way has to save them as the
    // close button does.
    g.save();
    close_panel();
    g.show_recipe();
}

void SettingsPanel::_on_give_up_pressed() {
    Global& g = global();
    close_panel();
    g.cur_ui_page = "";
    g.fg_in();
    g.vc_available = false;
    // Nothing may start a second ending or reopen the panel behind the curtain.
    g.settings_available = false;
    // The task is spawned on Global's list, not kept by the panel, and runs on after this handler
    // has returned.
    g.tasks.spawn(give_up_steps());
}

void SettingsPanel::_on_close_pressed() {
    Global& g = global();
    close_panel();
    g.cur_ui_page = "";
    // A volume just set is kept, however the game ends after this.
    g.save();
}

void SettingsPanel::_on_main_menu_pressed() {
    Global& g = global();
    close_panel();
    g.cur_ui_page = "";
    g.return_to_main_menu();
    // Saved last, so the file holds the state as return_to_main_menu leaves it.
    g.save();
}

void SettingsPanel::_on_bgm_test_pressed() { global().play_bgm_loop(); }

void SettingsPanel::_on_sfx_test_pressed() { global().play_sound("best_cook"); }

void SettingsPanel::_on_control_mode_pressed() {
    Global& g = global();
    // Flips between 1 and 2; any value other than 2 becomes 2. No window setting is involved, so
    // this skips option_changed and its apply_desktop_prefer.
    g.fight_controller = g.fight_controller == 2 ? 1 : 2;
    refresh_options();
    g.save();
}

// The handlers must change desktop_prefer before calling this, since applying, captions and saving
// all work from the values already stored there.
void SettingsPanel::option_changed() {
    Global& g = global();
    g.apply_desktop_prefer();
    refresh_options();
    g.save();
}

void SettingsPanel::_on_fullscreen_pressed() {
    global().desktop_prefer.fullscreen = !global().desktop_prefer.fullscreen;
    option_changed();
}

void SettingsPanel::_on_window_size_pressed() {
    auto& d = global().desktop_prefer;
    d.window_scale = next_window_scale(d.window_scale);
    option_changed();
}

void SettingsPanel::_on_focus_pause_pressed() {
    global().desktop_prefer.focus_pause = !global().desktop_prefer.focus_pause;
    option_changed();
}

void SettingsPanel::_on_damage_numbers_pressed() {
    global().desktop_prefer.damage_numbers = !global().desktop_prefer.damage_numbers;
    option_changed();
}

}  // namespace ff
