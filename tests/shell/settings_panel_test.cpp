// The settings panel: volumes in dB, the control-mode captions and their save, which
// buttons each screen change offers, pause and page while shown, giving up, and the
// desktop options in the save file.
#include "shell/settings_panel.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/slider.hpp"
#include "results/run_summary.hpp"
#include "tests/home/home_panel_fixture.hpp"

namespace ff::test {
namespace {

// panel() looks the panel up through global() at each call, so it still finds the right one in a
// test that sets the game up again between cases.
struct SettingsPanelTest : HomePanelFixture {
    SettingsPanel& panel() { return *global().settings_panel; }
};

// A slider value v from 0 to 10 is read as the amplitude v / 10, so its level is 20 * log10(v /
// 10): 1 gives -20 dB and 5 gives 20 * log10(0.5) = -6.0206 dB. Values outside the range act as
// the nearer end: -3 is silent like 0, and 12 gives 0 dB like 10.
TEST_F(SettingsPanelTest, SliderValueToDecibels) {
    struct Case {
        double v, db;
    };
    const Case cases[] = {{0, eng::SILENT_DB}, {1, -20.0}, {5, -6.0206}, {10, 0.0}, {-3, eng::SILENT_DB}, {12, 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(SettingsPanel::volume_db(c.v), c.db, 1e-3) << c.v;
}

// Each round drives one slider through real pointer events and checks the stored setting, the
// audio bus and the label together, since a single drag has to keep all three in step.
TEST_F(SettingsPanelTest, DraggedSliderDrivesItsBusLabelAndSetting) {
    struct Case {
        eng::Slider* (SettingsPanel::*slider)() const;
        eng::Label* (SettingsPanel::*label)() const;
        const char* bus;
        const char* caption;
    };
    const Case cases[] = {{&SettingsPanel::bgm_slider, &SettingsPanel::bgm_label, "BGM", "音乐: "},
                          {&SettingsPanel::sfx_slider, &SettingsPanel::sfx_label, "SFX", "音效: "}};
    for (const Case& c : cases) {
        Global& g = global();
        g.settings_pressed();
        run(1.0);  // slid in
        eng::Slider& s = *(panel().*c.slider)();
        for (double v : {0.0, 5.0, 10.0}) {
            // Down at the value's place, then up: a press on the track.
            const float r = s.grabber_radius();
            // The grabber's centre travels from r to size.x - r, not over the whole width, so the
            // value's share is taken of size.x - 2r. Value 5 lands at r + 0.5 * (size.x - 2r), the
            // middle of the slider.
            const eng::Vec2 at = s.global_position() + eng::Vec2{r + float(v / 10) * (s.size.x - 2 * r), s.size.y / 2};
            pointer(eng::PointerEvent::Type::Down, at);
            frame();
            // Either flag will do, as the loop covers both sliders. A flag holds from the press to
            // the release, with a frame after each event before it is read.
            EXPECT_TRUE(panel().changing_bgm || panel().changing_sfx) << c.bus;
            pointer(eng::PointerEvent::Type::Up, at);
            frame();
            EXPECT_FALSE(panel().changing_bgm || panel().changing_sfx) << c.bus;
            EXPECT_DOUBLE_EQ(g.settings_prefer[c.bus], v) << c.bus;
            EXPECT_NEAR(eng::audio().volume_db(c.bus), SettingsPanel::volume_db(v), 1e-4) << c.bus;
            EXPECT_EQ((panel().*c.label)()->text, c.caption + std::to_string(int(v))) << c.bus;
        }
        // The same call opens and closes the panel. Without this second one, the next round's
        // press would close it and the pointer would miss the slider.
        g.settings_pressed();
    }
}

TEST_F(SettingsPanelTest, InitAppliesStoredVolumes) {
    Global& g = global();
    // Settings are replaced behind the panel's back, so the sliders, labels and buses can show
    // these values only if init() reads them.
    g.settings_prefer = {{"BGM", 7.0}, {"SFX", 0.0}};
    panel().init();
    EXPECT_DOUBLE_EQ(panel().bgm_slider()->value(), 7);
    EXPECT_EQ(panel().bgm_label()->text, "音乐: 7");
    EXPECT_EQ(panel().sfx_label()->text, "音效: 0");
    // The stored 7 becomes 20 * log10(0.7), about -3.1 dB. The stored 0 has no logarithm and must
    // come out as silence.
    EXPECT_NEAR(eng::audio().volume_db("BGM"), 20 * std::log10(0.7), 1e-4);
    EXPECT_LE(eng::audio().volume_db("SFX"), eng::SILENT_DB);
    // Whole values print without decimals, as in the captions above, while a fraction keeps its
    // digit.
    EXPECT_EQ(SettingsPanel::volume_text("音乐: ", 7.5), "音乐: 7.5");
}

// The two modes have one pair of captions for mouse play and another for touch. A press swaps mode
// 1 and mode 2, which is why the expected result is 3 - mode.
TEST_F(SettingsPanelTest, ControlModeCaptionsAndSaveOnPress) {
    struct Case {
        int mode;
        bool mobile;
        const char* caption;
        const char* after;  // once pressed
    };
    const Case cases[] = {
        {1, false, "烹饪时允许鼠标操作: 关", "烹饪时允许鼠标操作: 开"},
        {2, false, "烹饪时允许鼠标操作: 开", "烹饪时允许鼠标操作: 关"},
        {1, true, "烹饪操作方式: 虚拟摇杆", "烹饪操作方式: 触摸滑动"},
        {2, true, "烹饪操作方式: 触摸滑动", "烹饪操作方式: 虚拟摇杆"},
    };
    for (const Case& c : cases) {
        Global& g = global();
        g.fight_controller = c.mode;
        g.mobile = c.mobile;
        // Mode and device were set directly, so a frame passes before the first caption is read.
        // After the press no frame runs: the handler itself has to refresh the caption and write
        // the save.
        frame();
        EXPECT_EQ(panel().control_mode()->text(), c.caption);
        panel()._on_control_mode_pressed();
        EXPECT_EQ(panel().control_mode()->text(), c.after);
        EXPECT_EQ(g.fight_controller, 3 - c.mode);
        EXPECT_EQ(saved()["fight_controller"], 3 - c.mode) << "saved at once";
    }
}

// The panel offers different buttons depending on which operation last changed the screen. A null
// op stands for the state right after set-up, before any change.
TEST_F(SettingsPanelTest, ButtonsEachScreenChangeOffers) {
    struct Case {
        const char* name;
        void (Global::*op)();
        bool recipe, give_up, main_menu;
    };
    const Case cases[] = {
        {"start-up", nullptr, false, false, false},
        {"new_game", &Global::new_game, true, true, false},
        {"replay", &Global::replay, true, false, true},
        {"return_to_main_menu", &Global::return_to_main_menu, false, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Global& g = global();
        if (c.op) (g.*c.op)();
        // Time for the screen change to play out before the panel is opened over it.
        run(1.2);
        g.settings_pressed();
        run(1.0);
        EXPECT_EQ(panel().recipe_button()->visible, c.recipe) << c.name;
        EXPECT_EQ(panel().give_up_button()->visible, c.give_up) << c.name;
        EXPECT_EQ(panel().main_menu_button()->visible, c.main_menu) << c.name;
        EXPECT_TRUE(panel().close_button()->visible && panel().control_mode()->visible) << c.name;
        TearDown();
    }
    // The last case tore the game down, and gtest calls TearDown once more after the body, so
    // there has to be a game for it to take apart.
    SetUp();
}

// Pause and page name change at once with the press, whereas position, backdrop and visibility
// follow over the next frames. That is why the former are checked before time is run and the
// latter after it.
TEST_F(SettingsPanelTest, PausesWhileShownAndSlidesWithItsBackdrop) {
    Global& g = global();
    g.settings_pressed();
    EXPECT_TRUE(eng::scheduler().paused);
    EXPECT_EQ(g.cur_ui_page, "settings");
    EXPECT_TRUE(saved().is_object()) << "saved on open";
    frame();
    EXPECT_TRUE(panel().visible) << "drawn as soon as it rises into view";
    run(1.0);
    EXPECT_NEAR(panel().content()->position.y, 0, 0.5);
    EXPECT_NEAR(panel().backdrop()->modulate.a, 1, 0.01);

    panel()._on_close_pressed();
    EXPECT_FALSE(eng::scheduler().paused);
    EXPECT_EQ(g.cur_ui_page, "");
    run(1.0);
    EXPECT_FALSE(panel().visible);
    EXPECT_LT(panel().backdrop()->modulate.a, 0.1f);

    // Locked (a cook, a day change): the button opens nothing, but an open panel closes.
    g.settings_available = false;
    g.settings_pressed();
    EXPECT_FALSE(panel().show);
    EXPECT_EQ(g.cur_ui_page, "");
    g.settings_available = true;
    g.settings_pressed();
    // The lock comes after the opening press; set earlier, it would keep the panel from opening
    // and the closing press would prove nothing.
    g.settings_available = false;
    g.settings_pressed();
    EXPECT_FALSE(panel().show);
    EXPECT_FALSE(eng::scheduler().paused);
}

// Unlike a plain close, which leaves the page name empty, this hands the page over to the recipe
// book while still lifting the pause.
TEST_F(SettingsPanelTest, RecipeButtonOpensTheBookUnpaused) {
    Global& g = global();
    g.settings_pressed();
    panel()._on_recipe_pressed();
    EXPECT_FALSE(panel().show);
    EXPECT_FALSE(eng::scheduler().paused);
    EXPECT_EQ(g.cur_ui_page, "recipe");
}

// Day 5 is broken off and does not count, so the run ends with day 4. The state is set by hand
// instead of playing up to that day.
TEST_F(SettingsPanelTest, GivingUpOnDayFiveEndsWithFourDays) {
    Global& g = global();
    g.in_game = true;
    g.settings_buttons = {.recipe = true, .give_up = true, .main_menu = false};
    g.day = 5;
    g.settings_pressed();
    // The panel needs time to slide in, because the button is clicked at its place on the screen.
    run(0.5);
    click(panel().give_up_button());
    EXPECT_FALSE(eng::scheduler().paused);
    EXPECT_EQ(g.cur_ui_page, "");
    EXPECT_FALSE(g.vc_available);
    // The two waits straddle the 1.0 s delay: at 0.9 s the summary must still be hidden, at 1.1 s
    // it must be up.
    run(0.9);
    EXPECT_FALSE(g.end_summary && g.end_summary->shown()) << "behind the closed curtain, 1.0 s later";
    run(0.2);
    ASSERT_TRUE(g.end_summary && g.end_summary->shown());
    EXPECT_EQ(g.end_summary->ending(), "外勤中断");
    EXPECT_EQ(g.day, 4);
}

// Page name, pause and save are settled within the press itself; only the move to the main menu
// takes time, so it is checked 1.2 s later.
TEST_F(SettingsPanelTest, MainMenuButtonLeavesAndSaves) {
    Global& g = global();
    g.settings_buttons = {.recipe = true, .give_up = false, .main_menu = true};
    g.screens().change_to(ScreenId::Home);
    g.settings_pressed();
    g.diamond = 42;  // changed while open: the button's save keeps it
    panel()._on_main_menu_pressed();
    EXPECT_EQ(g.cur_ui_page, "");
    EXPECT_FALSE(eng::scheduler().paused);
    EXPECT_EQ(saved()["diamond"], 42);
    run(1.2);
    EXPECT_EQ(g.screens().current_id(), ScreenId::MainMenu);
}

TEST_F(SettingsPanelTest, DesktopOptionsRoundTripAndOldFilesLoadDefaults) {
    Global& g = global();
    struct Case {
        const char* line;
        Global::DesktopPrefer want;
    };
    const Global::DesktopPrefer defaults;
    // Each field is checked on its own, so one bad value does not spoil the rest. A scale of 1.6
    // goes to the preset 1.5 and 9e9 to the largest, 2.0; the number 1 is no boolean, so
    // fullscreen keeps its default; unknown keys are ignored, and a value that is not an object
    // leaves all defaults.
    const Case cases[] = {
        {R"({"diamond": 3})", defaults},  // a file from before the options
        {R"({"desktop_prefer": {"fullscreen": true, "window_scale": 2, "focus_pause": false, "damage_numbers": false}})",
         {true, 2.0, false, false}},
        {R"({"desktop_prefer": {"window_scale": 1.6, "fullscreen": 1, "extra": "kept out"}})",
         {false, 1.5, true, true}},
        {R"({"desktop_prefer": {"window_scale": 9e9}})", {false, 2.0, true, true}},
        {R"({"desktop_prefer": "big"})", defaults},
    };
    for (const Case& c : cases) {
        // Back to defaults first, so that values loaded by one case cannot pass for the result of
        // the next.
        g.desktop_prefer = {};
        apply_save_line(g, nlohmann::json::parse(c.line));
        EXPECT_TRUE(g.desktop_prefer == c.want) << c.line;
    }
    // These values differ from the defaults in all but the last field. With the reset before
    // loading, they can only come back through the saved line.
    g.desktop_prefer = {true, 1.5, false, true};
    const auto line = build_save(g);
    g.desktop_prefer = {};
    apply_save_line(g, line);
    EXPECT_TRUE(g.desktop_prefer == (Global::DesktopPrefer{true, 1.5, false, true}));

    // The presets go round, each press saved.
    g.desktop_prefer = {};
    // Starting from the default, the presses go to 1.5, then 2.0, and wrap round to 1.0.
    for (double want : {1.5, 2.0, 1.0}) {
        panel()._on_window_size_pressed();
        EXPECT_DOUBLE_EQ(g.desktop_prefer.window_scale, want);
        EXPECT_DOUBLE_EQ(saved()["desktop_prefer"]["window_scale"].get<double>(), want);
    }
    frame();
    EXPECT_EQ(panel().window_size_button()->text(), "窗口大小: 1倍");
    panel()._on_damage_numbers_pressed();
    frame();
    EXPECT_EQ(panel().damage_numbers_button()->text(), "伤害数字: 关");
}

// A number is dropped only when the option is off and a battle is on. The same option with
// fighting false lets the second one through, and the count of 1 also shows that the first was not
// merely held back.
TEST_F(SettingsPanelTest, DamageNumbersOffHidesOnlyTheBattlesNumbers) {
    Global& g = global();
    g.desktop_prefer.damage_numbers = false;
    g.fighting = true;
    g.show_noti({100, 100}, "3.5", eng::Color(1, 1, 1));
    EXPECT_TRUE(floats().empty());
    g.fighting = false;
    g.show_noti({100, 100}, "+3", eng::Color(1, 1, 1));
    EXPECT_EQ(floats().size(), 1u) << "coins and refusals outside a battle still float";
}

// The device is switched while the panel exists, so visibility has to follow on the next frame and
// not be fixed at set-up. Damage numbers matter on both devices and stay on offer.
TEST_F(SettingsPanelTest, TouchModeHidesTheWindowOptions) {
    Global& g = global();
    for (bool mobile : {false, true}) {
        g.mobile = mobile;
        frame();
        EXPECT_EQ(panel().fullscreen_button()->visible, !mobile);
        EXPECT_EQ(panel().window_size_button()->visible, !mobile);
        EXPECT_EQ(panel().focus_pause_button()->visible, !mobile);
        EXPECT_TRUE(panel().damage_numbers_button()->visible);
    }
}

}  // namespace
}  // namespace ff::test
