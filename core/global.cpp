#include "core/global.hpp"

#include <algorithm>

#include "battle/drag_controller.hpp"
#include "catalog/outfits.hpp"
#include "engine/input/input.hpp"
#include "engine/input/virtual_joystick.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/shape.hpp"
#include "shell/palette.hpp"
#include "shell/recipe_book.hpp"
#include "shell/settings_panel.hpp"

namespace ff {

namespace {
std::unique_ptr<Global> g_global;
}

Global& global() { return *g_global; }
bool has_global() { return g_global != nullptr; }
void set_global(std::unique_ptr<Global> g) {
    // The old one goes before the new one builds its layers. It stays reachable while
    // it is destroyed: nodes leaving its layers may still read it.
    if (g_global) delete g_global.get();
    (void)g_global.release();
    g_global = std::move(g);
}

PassRecord::PassRecord() {
    for (auto& s : style_table()) style_record.push_back({s.key, {}});
}

StyleRecord* PassRecord::style(std::string_view key) {
    for (auto& [k, r] : style_record)
        if (k == key) return &r;
    return nullptr;
}

Global::Global(eng::Node& root)
    : clothes_got(default_clothes_got()),
      player_wearing(default_player_wearing()),
      res_list(ingredient_table()),
      recipe(dish_table()),
      scp_list(collectible_table()),
      cloth_list(outfit_table()),
      skill_list(skill_table()) {
    for (auto& r : res_list) res_num[r.key] = 0;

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
    screens_ = std::make_unique<Screens>(*screen_holder_);
    build_controls();
    build_overlays();
}

Global::~Global() {
    tasks.cancel_all();
    screens_.reset();
    for (eng::Node* n : {interface_layer_, background_layer_, screen_holder_}) {
        if (n) n->free();
        // It lived in the interface layer; a battle screen going next still looks for it.
        if (n == interface_layer_) drag_controller = nullptr;
    }
}

Ingredient* Global::find_res(std::string_view key) {
    for (auto& r : res_list)
        if (r.key == key) return &r;
    return nullptr;
}

Dish* Global::find_recipe(std::string_view key) {
    for (auto& d : recipe)
        if (d.key == key) return &d;
    return nullptr;
}

Collectible* Global::find_scp(std::string_view key) { return find_collectible(scp_list, key); }

Outfit* Global::find_cloth(std::string_view slot, std::string_view key) {
    for (auto& o : cloth_list)
        if (o.slot == slot && o.key == key) return &o;
    return nullptr;
}

int Global::scp_count(std::string_view key) const { return scp_num(scp_list, key); }

void Global::set_scp_count(std::string_view key, int n) {
    if (Collectible* c = find_scp(key)) c->num = n;
}

bool Global::dish_has(std::string_view tag) const { return has_tag(dish_tags, tag); }
int Global::dish_level(std::string_view tag) const { return tag_level(dish_tags, tag); }

bool Global::learned(std::string_view node) const {
    return std::find(unlocked_upgrade.begin(), unlocked_upgrade.end(), node) != unlocked_upgrade.end();
}

int Global::most_cooked_times() const {
    std::map<std::string_view, int> times;
    int most = 0;
    for (const auto& d : dish_list) most = std::max(most, ++times[d]);
    return most;
}

void Global::emit_change_clothes(const std::string& type, const std::string& id) {
    player_wearing[type] = id;
    change_clothes.emit();
}

void Global::emit_res_info(const std::string& type, const std::string& id) {
    infoing = {type, id};
    res_info.emit();
}

void Global::emit_choose_res() { choose_res.emit(); }
void Global::emit_renew_dish() { renew_dish.emit(); }
void Global::emit_renew_scp() { renew_scp.emit(); }
void Global::emit_choose_scp() { choose_scp.emit(); }

// ---- Run setup ----

namespace {

bool contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool has_any_ending(const PassRecord& r) {
    return std::any_of(r.style_record.begin(), r.style_record.end(),
                       [](const auto& s) { return !s.second.pass_end.empty(); });
}

// What finished expeditions have earned: ingredients and collectibles to unlock.
struct Unlocks {
    std::vector<std::string> res, scp;
};

Unlocks record_unlocks(const Global& g) {
    Unlocks u;
    int passes = 0;
    for (const auto& [key, r] : g.pass_record.style_record) passes += r.pass_time;
    if (passes > 0) {
        u.res = {"鲜鳞肉", "软肉块"};
        u.scp = {"烹饪技巧概要Ⅲ", "洋红蒸锅", "霆岳开拓者™抽油烟机", "附魔书", "军用动力甲电池", "洛维塔徽章"};
    }
    if (g.unlocked_upgrade.size() >= 9) u.scp.push_back("弥途徽章");
    auto cooked = std::count_if(g.recipe.begin(), g.recipe.end(), [](const Dish& d) { return d.cook_times > 0; });
    if (cooked >= 10) u.scp.push_back("枞徽章");
    for (const Dish& d : g.recipe)
        if (d.key == "博识泡面" && d.cook_times > 0) u.scp.push_back("博士徽章");
    // Counted before this call adds anything: the tenth unlock pays off at the next set-up.
    if (g.pass_record.scp_unlocked.size() >= 10) u.scp.push_back("棠絮徽章");
    return u;
}

int start_money(const Global& g) {
    // Only the highest learned node counts.
    if (g.learned("money3")) return 13;
    if (g.learned("money2")) return 12;
    if (g.learned("money1")) return 11;
    return 10;
}

// How much "棠絮徽章" grows when a collectible of this level is gained; badges add nothing.
int badge_growth(int level) {
    if (level < 1) return 1;
    if (level == 1) return 3;
    if (level == 2) return 6;
    if (level == 3) return 12;
    return 0;
}

// Every stock count back to zero (999 in debug mode); what the records unlocked stays so.
void reset_stock(Global& g) {
    for (auto& [key, n] : g.res_num) n = g.debug ? 999 : 0;
    for (auto& r : g.res_list)
        if (contains(g.pass_record.res_unlocked, r.key)) r.locked = false;
}

// Debug mode: coins, the debug collectibles (every one when the list is empty), every
// outfit and every dish.
void give_debug_kit(Global& g) {
    g.money = 999;
    if (g.scp_debug.empty()) {
        for (const auto& c : collectible_table()) g.get_scp(c.key);
    } else {
        for (const auto& key : g.scp_debug) g.get_scp(key);
    }
    for (auto& o : g.cloth_list) o.num = 1;
    for (auto& d : g.recipe) d.unlock = true;
    if (g.recipe_book) g.recipe_book->init();
}

// An expedition starts with the coins the learning tree gives and the outfits owned.
void give_owned_kit(Global& g) {
    g.money = start_money(g);
    for (auto& o : g.cloth_list)
        if (contains(g.clothes_got, o.key) && o.key != "光溜溜" && o.key != "真空") o.num = 1;
}

// The strategy's starting stock (a repeated key counts twice) and its badge.
void give_strategy_kit(Global& g) {
    if (g.style == " ") return;
    const Strategy* s = find_style(g.style);
    if (!s) return;
    for (const auto& key : s->res)
        if (auto it = g.res_num.find(key); it != g.res_num.end()) ++it->second;
    if (!s->badge.empty()) g.get_scp(s->badge);
}

}  // namespace

void Global::init() {
    run_state() = {};
    // Nothing is saved here: the unlocked lists reach the file at the next save point.
    for (const auto& tip : unlock_from_records()) show_tips(tip);
    reset_stock(*this);
    // No collectible carries over from the last run.
    for (auto& c : scp_list) c.num = 0;
    if (debug) give_debug_kit(*this);
    else give_owned_kit(*this);
    // What the records unlocked may be drawn from now on.
    for (auto& c : scp_list)
        if (contains(pass_record.scp_unlocked, c.key)) c.locked = false;
    give_strategy_kit(*this);
    skill_init();
    hide_tag_info();
    hide_scp_info();
    hide_tip_info();
    hide_award_info();
}

std::vector<std::string> Global::unlock_from_records() {
    std::vector<std::string> tips;
    // Only once some expedition has reached an ending.
    if (!has_any_ending(pass_record)) return tips;
    Unlocks u = record_unlocks(*this);
    for (const auto& key : u.res) {
        if (contains(pass_record.res_unlocked, key)) continue;
        tips.push_back("[解锁新食材]\n现在[" + key + "]会出现在游戏中");
        pass_record.res_unlocked.push_back(key);
    }
    for (const auto& key : u.scp) {
        if (contains(pass_record.scp_unlocked, key)) continue;
        tips.push_back("[解锁新藏品]\n解锁了藏品[" + key + "]");
        pass_record.scp_unlocked.push_back(key);
    }
    return tips;
}

void Global::get_scp(const std::string& scp_id) {
    Collectible* scp = find_scp(scp_id);
    if (!scp) return;  // callers pass table keys; anything else changes nothing
    scp->num += 1;
    if (scp_id == "热水壶") res_num["方面饼"] += 1;
    if (scp_id == "超大杯") cook_size += 1;
    if (scp_id == "招牌菜单") {
        // Set, not added: the stacks follow the most cooked dish.
        scp->num = std::clamp(most_cooked_times(), 1, 3);
    }
    if (holding("棠絮徽章")) set_scp_count("棠絮徽章", scp_count("棠絮徽章") + badge_growth(scp->level));
    if (!contains(pass_record.scp_got, scp_id)) {
        pass_record.scp_got.push_back(scp_id);
        save();
    }
    emit_renew_scp();
}

void Global::skill_init() {
    if (skill_list.empty()) return;
    Skill& s = skill_list[0];
    // Learned nodes only ever raise the values.
    if (learned("skill0_1")) s.init_sp = 3.0;
    if (learned("skill0_2")) s.max_charge = 4;
    if (learned("skill0_3")) s.sp = 4.0;
}

eng::Task Global::start_up() {
    if (clean_save) save();
    load_save();
    while (!save_loaded) co_await eng::wait(0.1);
    init();
    settings_panel->init();
    recipe_book->init();
    apply_desktop_prefer();
    initialize_pool();
    play_bgm_loop();
}

// ---- Per-frame duties ----

// Drives Global's per-frame duties, also while the game is paused.
class GlobalFrame : public eng::Node {
public:
    explicit GlobalFrame(Global& g) : g_(g) {
        name = "global_frame";
        process_mode = eng::ProcessMode::Always;
    }
    void process(double dt) override { g_.process(dt); }

private:
    Global& g_;
};

namespace {
constexpr float JOYSTICK_HIDDEN_X = -400;
constexpr double CLICK_EFFECT_LIFE = 0.5;

eng::Task remove_after(eng::Node& n, double seconds) {
    co_await eng::wait(seconds);
    n.queue_free();
}
}  // namespace

void Global::process(double) {
    auto& in = eng::input();
    // The hover panels place themselves each frame.
    bool no_page = cur_ui_page.empty();
    if (virtual_joystick) {
        bool shown = mobile && vc_available && no_page && (player_moveable || (fight_controller == 1 && fighting));
        virtual_joystick->visible = shown;
        virtual_joystick->position.x = shown ? 0 : JOYSTICK_HIDDEN_X;
        if (auto* stick = virtual_joystick->find_as<eng::VirtualJoystick>("stick")) stick->set_feeding(shown);
    }
    if (drag_controller) drag_controller->visible = fight_controller == 2 && fighting;
    if (accept_button) accept_button->visible = mobile && va_available && no_page;

    if (in.is_action_just_pressed("ML")) click();
    // The settings panel's option follows the window.
    if (in.is_action_just_pressed("fullscreen"))
        if (eng::Engine* e = eng::current_engine()) e->toggle_fullscreen();
    if (in.is_action_just_pressed("exit")) {
        // The topmost thing open closes first: the book, the settings, a screen's page;
        // with nothing open the settings panel opens.
        if (cur_ui_page == "recipe") hide_recipe();
        else if (cur_ui_page == "settings") settings_pressed();
        else if (no_page && !close_screen_page() && settings_available) settings_pressed();
    }
}

bool Global::close_screen_page() {
    bool closed = false;
    close_page_requested.emit(&closed);
    return closed;
}

void Global::click() {
    play_sound("click");
    auto* effect = background_layer().find("click_effect");
    if (!effect) return;
    eng::Node* copy = background_layer().add_child(effect->clone());
    copy->name = "click_effect_copy";
    copy->visible = true;
    copy->position = eng::input().pointer_position();
    if (auto* player = copy->find_as<eng::AnimationPlayer>("player")) player->play("click");
    copy->tasks.spawn(remove_after(*copy, CLICK_EFFECT_LIFE));
}

void Global::_on_accpet_button_pressed() {
    // One press that the avatar's "use" check sees this frame.
    // Held on the button's own behalf, so a "use" key still down is not let go.
    eng::input().action_press("use", 1.0f, this);
    eng::input().action_release("use", this);
}

void Global::build_controls() {
    auto& layer = background_layer();
    layer.make_child<GlobalFrame>(*this);

    // The holder slides off screen; the stick keeps its margin inside it.
    auto* holder = layer.make_child<eng::Node>();
    holder->name = "virtual_joystick";
    holder->position.x = JOYSTICK_HIDDEN_X;
    holder->visible = false;
    auto* stick = holder->make_child<eng::VirtualJoystick>();
    stick->name = "stick";
    stick->position = {40, 648 - stick->size.y - 40};
    stick->set_feeding(false);
    virtual_joystick = holder;

    auto* drag = layer.make_child<DragController>();
    drag->visible = false;
    drag_controller = drag;

    auto* accept = layer.make_child<eng::Button>();
    accept->name = "accept_button";
    accept->size = {120, 120};
    accept->radius = 60;
    accept->position = {1152 - 120 - 60, 648 - 120 - 60};
    accept->set_text("确定");
    accept->visible = false;
    accept_pressed_ = accept->pressed.connect([this] { _on_accpet_button_pressed(); });
    focus_pressing_ = eng::focus_navigator().pressing.connect([this](eng::Control&) { play_sound("click"); });
    accept_button = accept;

    // The click effect: a ring that widens and fades; click() shows copies of it.
    auto* effect = layer.make_child<eng::Node>();
    effect->name = "click_effect";
    effect->visible = false;
    auto* ring = effect->make_child<eng::Shape>();
    ring->name = "ring";
    ring->kind = eng::Shape::Kind::Circle;
    ring->radius = 14;
    ring->filled = false;
    ring->outline_width = 3;
    ring->outline_color = palette::FOXFIRE_LIGHT;
    auto* player = effect->make_child<eng::AnimationPlayer>();
    player->name = "player";
    eng::Animation anim;
    anim.length = 0.4;
    anim.add(eng::Track::scale("ring")).key(0, 0.4f).key(0.4, 1.6f).ease_out = true;
    anim.add(eng::Track::modulate("ring"))
        .key(0, eng::Color::rgb(0xFFFFFF))
        .key(0.4, eng::Color::rgb(0xFFFFFF).with_alpha(0));
    player->add_animation("click", std::move(anim));
}

}  // namespace ff
