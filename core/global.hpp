#pragma once
// The state store and service object of the game: created once at start-up, lives
// until exit. Screens read and write its fields and call its operations directly.
//
// The operations live in several files by topic: run setup, queries and events
// (global.cpp), the end of cooking (global_fight.cpp), overlays (global_overlays.cpp),
// sound (global_sound.cpp), the save file (save_file.cpp), the records (records.cpp),
// the day cycle and screen changes (day_cycle.cpp), console commands and the state
// dump (global_console.cpp).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/collectibles.hpp"
#include "catalog/dishes.hpp"
#include "catalog/ingredients.hpp"
#include "catalog/tags.hpp"
#include "core/screens.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/node.hpp"

namespace ff {

class FadeCurtain;
class HoverPanel;
class TipsColumn;
class FloatingNumber;
class CinematicBars;
class WhiteFlash;
class CookBanner;
class DayBanner;
class RunSummary;
class GlobalFrame;
class SettingsPanel;
class RecipeBook;
class PracticeRun;

struct Outfit;

// Per strategy: expeditions finished well, and the endings reached in order.
struct StyleRecord {
    int pass_time = 0;
    std::vector<std::string> pass_end;
};

// Records that outlive every expedition.
struct PassRecord {
    int best_score = 0;
    int best_difficulty = 0;
    // One record per strategy, in the strategy table's order.
    std::vector<std::pair<std::string, StyleRecord>> style_record;
    std::vector<std::string> award_unlocked;
    std::vector<std::string> scp_got;
    std::vector<std::string> scp_unlocked;
    std::vector<std::string> res_got;
    std::vector<std::string> res_unlocked;

    PassRecord();  // a record for each strategy
    StyleRecord* style(std::string_view key);

    // ---- Updates (records.cpp) ----
    bool has_award(std::string_view key) const;
    // Appends a medal of the medal table once; true when it was new. Unknown keys are ignored.
    bool unlock_award(std::string_view key);
    // An expedition finished well: the strategy's count and endings, then the bests.
    void record_pass(std::string_view style_key, const std::string& end, int difficulty, int score);
};

// One expedition's state. The defaults here are the ones init resets to.
struct RunState {
    int day = 1;
    int money = 10;
    int cook_level = 1;
    int cook_size = 3;
    int deep_dmg = 0;
    std::vector<ResRef> res_cooking;
    std::vector<ResRef> res_cooked;
    std::string cur_dish;
    std::vector<std::string> dish_list;
    TagList dish_tags;
    int hunger = 0, health = 0, san = 0;
    double atk_rate = 1.0;
    double dmg_rate = 1.0;
    double cook_rate = 1.0;
    double scope_rate = 1.0;
    bool fighting = false;
    bool player_moveable = true;
    std::vector<std::string> require;
    int explore_level = 0;
    double explore_score = 0;
    int explore_level_target = 3;
    int total_score = 0;
    double overcook_precent = 0.0;
    double require_percent = 0.0;
    int require_perfect_time = 0;
    double require_bonus = 0.0;
    double cooking_bonus = 0.0;
    int boss = 0;
    std::vector<std::string> bgm_list{"Bgm1", "Bgm2", "Bgm3", "Bgm4"};
    bool beat_boss = false;
};

class Global : public RunState {
public:
    // Builds the screen holder and the two overlay layers under `root`.
    explicit Global(eng::Node& root);
    ~Global();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // The one seeded generator every rule draws from.
    eng::Random& rng = eng::rng();
    double randf() { return rng.randf(); }
    double randf_range(double lo, double hi) { return rng.randf_range(lo, hi); }
    // Draws that only change how a thing looks or sounds (pitch, a number's float, an
    // icon's tilt): reseeded with `rng`, never moving its stream.
    eng::Random& visual_rng = eng::visual_rng();

    // ---- Run state: the RunState fields, reset by init ----
    RunState& run_state() { return *this; }

    // ---- Battle values that init leaves alone ----
    int difficulty = 1;
    int skill_charge = 0;
    double sp = 0.0;

    // ---- Persistent profile ----
    std::vector<std::string> clothes_got;
    std::map<std::string, std::string> player_wearing;  // slot -> outfit key
    int cur_skill = 0;
    int explore_difficulty = 0;
    int diamond = 0;
    std::vector<std::string> unlocked_upgrade;
    std::map<std::string, double> settings_prefer{{"BGM", 5.0}, {"SFX", 5.0}};
    int fight_controller = 1;
    // The desktop options of the settings panel, saved beside settings_prefer.
    struct DesktopPrefer {
        bool fullscreen = false;
        double window_scale = 1.0;   // 1, 1.5 or 2 times the view
        bool focus_pause = true;     // pause while the window has lost focus
        bool damage_numbers = true;  // the battle's floating cooking numbers
        bool operator==(const DesktopPrefer&) const = default;
    };
    DesktopPrefer desktop_prefer;
    PassRecord pass_record;

    // ---- Screen and interface state ----
    bool vc_available = false;
    bool va_available = false;
    std::string cur_ui_page;
    bool settings_available = true;
    bool in_game = false;
    bool trainning = false;
    int cur_story = -1;
    std::string shop_res_selling;
    ResRef infoing;
    std::string password;
    bool save_loaded = false;
    std::vector<FloatingNumber*> notification_pool;
    int pool_size = 30;

    // ---- Developer switches ----
    std::string style = " ";
    bool clean_save = false;
    bool debug = false;
    bool skip_fight = false;
    bool mobile = false;
    bool sfw = true;
    bool super_sfw = true;
    // The five digits typed on the medal buttons that switch the content filter.
    std::string award_sequence = "31415";
    std::vector<std::string> scp_debug{"民用蓄电池", "军用动力甲电池", "弥途徽章", "澄亮厨刀", "审判提灯", "洋红蒸锅"};

    // ---- Catalogues: mutable copies of the fixed tables ----
    std::vector<Ingredient> res_list;
    std::map<std::string, int> res_num;  // ingredient key -> stock count
    std::vector<Dish> recipe;
    std::vector<Collectible> scp_list;
    std::vector<Outfit> cloth_list;
    std::vector<Skill> skill_list;  // raised by skill_init
    const std::vector<Strategy>& style_list = style_table();

    Ingredient* find_res(std::string_view key);
    Dish* find_recipe(std::string_view key);
    Collectible* find_scp(std::string_view key);
    Outfit* find_cloth(std::string_view slot, std::string_view key);

    // ---- Queries of the run, one name for each rule ----
    // Stacks (copies) of a collectible; 0 for a key that names none.
    int scp_count(std::string_view key) const;
    // A collectible is held while it has a stack.
    bool holding(std::string_view key) const { return scp_count(key) > 0; }
    // Per-battle counters live in the stacks too. An unknown key changes nothing.
    void set_scp_count(std::string_view key, int n);
    // A tag of the dish being cooked, and its level (0 without it).
    bool dish_has(std::string_view tag) const;
    int dish_level(std::string_view tag) const;
    // A node of the learning tree.
    bool learned(std::string_view node) const;
    // How often the dish cooked most this run was cooked.
    int most_cooked_times() const;

    // ---- Events ----
    eng::Signal<> change_clothes;
    eng::Signal<> res_info;
    eng::Signal<> choose_res;
    eng::Signal<> renew_dish;
    eng::Signal<> renew_scp;
    eng::Signal<double> fight_cook;
    eng::Signal<> fight_cooked;
    eng::Signal<> finish_cook;
    eng::Signal<> next_day;
    eng::Signal<> choose_scp;
    eng::Signal<std::string> tag_infoing;

    void emit_change_clothes(const std::string& type, const std::string& id);
    void emit_res_info(const std::string& type, const std::string& id);
    void emit_choose_res();
    void emit_renew_dish();
    void emit_renew_scp();
    void emit_choose_scp();

    // ---- Run setup ----
    void init();
    // The record unlocks of init: appends what the finished expeditions earned to the
    // unlocked lists and returns the tip message of each item new to them.
    std::vector<std::string> unlock_from_records();
    void get_scp(const std::string& scp_id);
    // Gives an outfit to the wardrobe: owned and wearable. False when it already was owned
    // (or no slot holds the key); an owned outfit is left as it is.
    bool grant_cloth(const std::string& key);
    void skill_init();
    // Start-up: clean save, load, init, pool, music.
    eng::Task start_up();
    // The per-frame duties: hover panels, joystick and buttons, click, "exit".
    void process(double dt);
    void click();
    void _on_accpet_button_pressed();

    // ---- Save file ----
    nlohmann::json save();
    void load_save();

    // ---- Day cycle and screen changes ----
    void emit_next_day();
    void game_over(const std::string& end);
    void new_game();
    void replay();
    void return_to_main_menu();
    void take_a_shower();
    void settings_pressed();

    // ---- Day cycle: widgets and hooks (day_cycle.cpp) ----
    // Makes the day banner and the run-end summary on the interface layer. Safe to
    // call again; the day-cycle operations call it themselves when needed.
    void build_day_cycle_widgets();
    // Which settings panel buttons the current screen offers; the screen changes
    // set them and the settings panel shows what they say.
    struct SettingsButtons {
        bool recipe = false;
        bool give_up = false;
        bool main_menu = false;
    };
    SettingsButtons settings_buttons;
    // The two full-screen panels of the interface layer (global_overlays.cpp).
    SettingsPanel* settings_panel = nullptr;
    RecipeBook* recipe_book = nullptr;
    // Practice battles from the book, and their result card.
    PracticeRun* practice_run = nullptr;
    // Raised by the "exit" action with nothing of Global's open: a screen with an open
    // page (camp, home) closes it and sets the flag, else the settings panel opens.
    eng::Signal<bool*> close_page_requested;
    // True when some screen closed a page.
    bool close_screen_page();
    // Hands the desktop options to the window (nothing without one).
    void apply_desktop_prefer();
    // Opened by game_over, hidden by replay and return_to_main_menu.
    RunSummary* end_summary = nullptr;
    // True from a next-day press until its chain ends; a second press is ignored.
    bool day_changing = false;
    // Outpost levels: points to climb from level k to k + 1, and from 0 to level k.
    static int level_threshold(int k);
    static int level_points(int k);

    // ---- Overlays, notifications and sound ----
    void show_tag_info(int tag_color, const std::string& tag_info, const std::string& tag_id);
    void hide_tag_info();
    void show_scp_info(eng::Color scp_color, const std::string& scp_id);
    void hide_scp_info();
    void show_tip_info(const std::string& tip_info);
    void hide_tip_info();
    void show_award_info(const std::string& award_info, const std::string& award);
    void hide_award_info();
    void show_tips(const std::string& tips_text);
    void show_noti(eng::Vec2 noti_position, const std::string& noti_text, eng::Color noti_color);
    void initialize_pool();
    FloatingNumber* get_available_notification();
    void fg_in();
    void fg_out();
    void movie_in();
    void movie_out();
    void white_in();
    void play_sound(const std::string& sound_name);
    void play_bgm_loop();
    void show_recipe();
    void hide_recipe();

    // ---- The end of cooking (global_fight.cpp) ----
    // A piece's cooking tick: sound, then fight_cook (num).
    void emit_fight_cook(double num);
    // A piece fully cooked: bonus modifiers, fight_cooked, then the bonus as cooking.
    void emit_fight_cooked(double cook_p);
    // The closing steps after the battle's end sequence; runs on Global's tasks.
    eng::Task fight_end();
    // Records, bonuses, stock consumption and the finish_cook event.
    void emit_finish_cook();

    // ---- Layers and overlay widgets ----
    eng::Node& screen_holder() { return *screen_holder_; }
    eng::Node& background_layer() { return *background_layer_; }
    eng::Node& interface_layer() { return *interface_layer_; }
    Screens& screens() { return *screens_; }

    HoverPanel* tag_panel = nullptr;
    HoverPanel* scp_panel = nullptr;
    HoverPanel* tip_panel = nullptr;
    HoverPanel* award_panel = nullptr;
    TipsColumn* tips = nullptr;
    FadeCurtain* fade = nullptr;
    CinematicBars* movie = nullptr;
    WhiteFlash* white = nullptr;
    CookBanner* cook_banner = nullptr;
    DayBanner* day_banner = nullptr;
    // The on-screen controls of the background layer (made by the input side).
    eng::Node* virtual_joystick = nullptr;
    eng::Node* drag_controller = nullptr;
    eng::Node* accept_button = nullptr;

    // Chains of timed steps that belong to Global (banners, screen changes).
    eng::TaskScope tasks;

private:
    // Each topic builds its own widgets on the layers.
    void build_overlays();            // global_overlays.cpp
    void build_controls();            // global.cpp
    eng::Connection accept_pressed_;  // addition: the accept button's handler
    eng::Connection focus_pressing_;  // a press by the keyboard's or pad's focus clicks as the mouse does

    eng::Task emit_next_day_steps();
    eng::Task new_game_steps();
    eng::Task replay_steps();
    eng::Task return_to_main_menu_steps();

    // ---- Overlays (global_overlays.cpp): the floating numbers' parent and pool growth ----
    FloatingNumber* add_notification();
    eng::Node* notifications_ = nullptr;

    eng::Node* screen_holder_ = nullptr;
    eng::Node* background_layer_ = nullptr;
    eng::Node* interface_layer_ = nullptr;
    std::unique_ptr<Screens> screens_;
};

// The Global of this process; valid between start_game and stop_game.
Global& global();
bool has_global();
void set_global(std::unique_ptr<Global> g);

}  // namespace ff
