#pragma once
// The settings panel on Global's interface layer: the two volume sliders with their tests,
// the battle control mode, the desktop options, and the buttons that open the recipe
// book, give the expedition up or lead back to the main menu. It pauses the game while
// shown; Global::settings_pressed opens and closes it.
#include <optional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"
#include "shell/full_screen_page.hpp"

namespace eng {
class Button;
class Label;
class Panel;
class Shape;
class Slider;
}  // namespace eng

namespace ff {

class SettingsPanel : public eng::Control {
public:
    static constexpr eng::Vec2 CARD_SIZE{720, 540};

    SettingsPanel();

    bool show = false;
    bool changing_bgm = false;
    bool changing_sfx = false;

    // Applies the stored volumes to the sliders, labels and buses, then the mode label.
    void init();

    // ---- Rules ----
    // A slider value (0 to 10) as the bus volume in dB: silence at 0, full at 10.
    static float volume_db(double v);
    // The control-mode caption for a mode (1 joystick or keys, 2 touch or mouse drag).
    static std::string control_mode_text(int fight_controller, bool mobile);
    // "音乐: 5", "音效: 7.5": the value with its fraction only when it has one.
    static std::string volume_text(const char* caption, double v);
    // The next window size preset after `scale` (wrapping around).
    static double next_window_scale(double scale);

    // ---- Button handlers ----
    void _on_recipe_pressed();
    void _on_give_up_pressed();
    void _on_close_pressed();
    void _on_main_menu_pressed();
    void _on_bgm_test_pressed();
    void _on_sfx_test_pressed();
    void _on_control_mode_pressed();
    void _on_fullscreen_pressed();
    void _on_window_size_pressed();
    void _on_focus_pause_pressed();
    void _on_damage_numbers_pressed();

    void process(double dt) override;

    // ---- What a player sees ----
    eng::Node* content() const { return page_.content; }
    eng::Shape* backdrop() const { return page_.backdrop; }
    eng::Slider* bgm_slider() const { return bgm_slider_; }
    eng::Slider* sfx_slider() const { return sfx_slider_; }
    eng::Label* bgm_label() const { return bgm_label_; }
    eng::Label* sfx_label() const { return sfx_label_; }
    eng::Button* control_mode() const { return control_mode_; }
    eng::Button* recipe_button() const { return recipe_; }
    eng::Button* give_up_button() const { return give_up_; }
    eng::Button* main_menu_button() const { return main_menu_; }
    eng::Button* close_button() const { return close_; }
    eng::Button* fullscreen_button() const { return fullscreen_; }
    eng::Button* window_size_button() const { return window_size_; }
    eng::Button* focus_pause_button() const { return focus_pause_; }
    eng::Button* damage_numbers_button() const { return damage_numbers_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<SettingsPanel>(); }

private:
    void build();
    void section(const char* name, const char* text, float y);
    eng::Button* add_button(const char* name, const char* text, eng::Vec2 at, eng::Vec2 box);
    eng::Slider* add_volume_row(const char* name, float y, eng::Label*& label, eng::Button*& test,
                                const char* test_text);
    // Follows a slider while it is dragged; stores its value once let go.
    void follow(eng::Slider& slider, bool& changing, eng::Label& label, const char* caption, const char* bus);
    void close_panel();
    // A desktop option was pressed: to the window, the captions and the file.
    void option_changed();
    void refresh_options();

    FullScreenPage page_;
    eng::Panel* card_ = nullptr;
    eng::Slider* bgm_slider_ = nullptr;
    eng::Slider* sfx_slider_ = nullptr;
    eng::Label* bgm_label_ = nullptr;
    eng::Label* sfx_label_ = nullptr;
    eng::Button* bgm_test_ = nullptr;
    eng::Button* sfx_test_ = nullptr;
    eng::Button* control_mode_ = nullptr;
    eng::Button* fullscreen_ = nullptr;
    eng::Button* window_size_ = nullptr;
    eng::Button* focus_pause_ = nullptr;
    eng::Button* damage_numbers_ = nullptr;
    eng::Button* recipe_ = nullptr;
    eng::Button* give_up_ = nullptr;
    eng::Button* main_menu_ = nullptr;
    eng::Button* close_ = nullptr;
    bool applying_ = false;           // init sets the sliders without acting on them
    bool engine_fullscreen_ = false;  // the window's state when last looked at
    // What the option captions were last made from: every frame looks, and they are made
    // again only when it has changed.
    struct OptionsShown {
        int fight_controller = 0;
        bool mobile = false, fullscreen = false, focus_pause = false, damage_numbers = false;
        double window_scale = 0;
        bool operator==(const OptionsShown&) const = default;
    };
    std::optional<OptionsShown> options_shown_;
    eng::Connections connections_;
};

}  // namespace ff
