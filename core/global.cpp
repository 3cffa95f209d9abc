#include "core/global.hpp"

#include <algorithm>

#include "battle/drag_controller.hpp"
#include "catalog/outfits.hpp"
#include "engine/input/input.hpp"
#include "engine/input/virtual_joystick.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/shape.hpp"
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

int start_money(const std::vector<std::string>& learned) {
    // Only the highest learned node counts.
    if (contains(learned, "money3")) return 13;
    if (contains(learned, "money2")) return 12;
    if (contains(learned, "money1")) return 11;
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

}  // namespace

void Global::init() {
    // 1. Run reset.
    day = 1;
    money = 10;
    cook_level = 1;
    cook_size = 3;
    deep_dmg = 0;
    res_cooking.clear();
    res_cooked.clear();
    cur_dish.clear();
    dish_list.clear();
    dish_tags.clear();
    hunger = health = san = 0;
    atk_rate = dmg_rate = cook_rate = scope_rate = 1.0;
    fighting = false;
    player_moveable = true;
    require.clear();
    explore_level = 0;
    explore_score = 0;
    explore_level_target = 3;
    total_score = 0;
    overcook_precent = require_percent = 0.0;
    require_perfect_time = 0;
    require_bonus = cooking_bonus = 0.0;
    boss = 0;
    bgm_list = {"Bgm1", "Bgm2", "Bgm3", "Bgm4"};
    beat_boss = false;

    // 2. Record unlocks. Nothing is saved here: the lists reach the file at the next save point.
    for (const auto& tip : unlock_from_records()) show_tips(tip);

    // 3. Stock reset.
    for (auto& [key, n] : res_num) n = debug ? 999 : 0;
    for (auto& r : res_list)
        if (contains(pass_record.res_unlocked, r.key)) r.locked = false;

    // 4. Coins, collectibles and outfits.
    for (auto& c : scp_list) c.num = 0;
    if (debug) {
        money = 999;
        if (scp_debug.empty()) {
            for (const auto& c : collectible_table()) get_scp(c.key);
        } else {
            for (const auto& key : scp_debug) get_scp(key);
        }
        for (auto& o : cloth_list) o.num = 1;
        for (auto& d : recipe) d.unlock = true;
        if (recipe_book) recipe_book->init();
    } else {
        money = start_money(unlocked_upgrade);
        for (auto& o : cloth_list)
            if (contains(clothes_got, o.key) && o.key != "光溜溜" && o.key != "真空") o.num = 1;
    }

    // 5. Unlocked collectibles may be drawn.
    for (auto& c : scp_list)
        if (contains(pass_record.scp_unlocked, c.key)) c.locked = false;

    // 6. The strategy's starting stock and badge.
    if (style != " ") {
        if (const Strategy* s = find_style(style)) {
            for (const auto& key : s->res)
                if (auto it = res_num.find(key); it != res_num.end()) ++it->second;
            if (!s->badge.empty()) get_scp(s->badge);
        }
    }

    // 7, 8.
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
        std::map<std::string_view, int> times;
        int most = 0;
        for (const auto& d : dish_list) most = std::max(most, ++times[d]);
        scp->num = std::clamp(most, 1, 3);
    }
    if (Collectible* badge = find_scp("棠絮徽章"); badge && badge->num > 0) badge->num += badge_growth(scp->level);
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
    if (contains(unlocked_upgrade, "skill0_1")) s.init_sp = 3.0;
    if (contains(unlocked_upgrade, "skill0_2")) s.max_charge = 4;
    if (contains(unlocked_upgrade, "skill0_3")) s.sp = 4.0;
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
    if (in.is_action_just_pressed("exit")) {
        // The topmost thing open closes first: the book, the settings, a screen's page;
        // with nothing open the settings panel opens.
        if (cur_ui_page == "recipe")
            hide_recipe();
        else if (cur_ui_page == "settings")
            settings_pressed();
        else if (no_page && !close_screen_page() && settings_available)
            settings_pressed();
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
    ring->outline_color = eng::Color::rgb(0xBFE9FF);
    auto* player = effect->make_child<eng::AnimationPlayer>();
    player->name = "player";
    eng::Animation anim;
    anim.length = 0.4;
    anim.add(eng::Track::scale("ring")).key(0, 0.4f).key(0.4, 1.6f).ease_out = true;
    anim.add(eng::Track::modulate("ring")).key(0, eng::Color::rgb(0xFFFFFF)).key(0.4, eng::Color::rgb(0xFFFFFF).with_alpha(0));
    player->add_animation("click", std::move(anim));
}

}  // namespace ff
