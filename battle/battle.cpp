#include "battle/battle.hpp"

#include <algorithm>

#include "battle/drag_controller.hpp"
#include "battle/end_sequence.hpp"
#include "battle/foxfire.hpp"
#include "battle/ingredient_piece.hpp"
#include "battle/scp_icon.hpp"
#include "battle/skill_button.hpp"
#include "battle/wave_director.hpp"
#include "core/global.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "home/character_illustration.hpp"
#include "shell/floating_number.hpp"
#include "shell/palette.hpp"
#include "shell/story/tutorial_page.hpp"

namespace ff {

namespace {

Battle* g_current = nullptr;

void start_first_tutorial_page(eng::Node& layer) { TutorialPage::start_on(layer, "battle", 1); }

constexpr eng::Vec2 view_centre{576, 324};
constexpr eng::Vec2 ILLUSTRATION_AT{165, 470};  // clear of the widest pot's rim
constexpr float ILLUSTRATION_SCALE = 0.68f;

constexpr const char* MYSTERY_TAGS[] = {"■■", "泡影", "文韵"};
constexpr const char* BONUS_WAVE_KINDS[] = {"expensive", "healthy", "full", "fancy"};

// Required tags that the dish has.
int met_requires(const Global& g) {
    int n = 0;
    for (auto& r : g.require)
        if (g.dish_has(r)) ++n;
    return n;
}

int boss_of(const std::string& dish) {
    if (dish == "■米■■粥") return 1;
    if (dish == "大群之殇") return 2;
    if (dish == "涌动之餐") return 3;
    return 0;
}

// Seconds before the pot overheats: longer for a boss, and oil in the oil pan.
double overheat_limit(const Global& g) {
    double limit = g.boss > 0 ? 180 : 60;
    if (g.holding("泼油锅") && g.dish_has("油脂")) limit += 5 * g.dish_level("油脂");
    return limit;
}

// Badges whose stacks the pot sets: each noodle cake feeds the doctor's, meat wears the
// 枞 badge down and plenty of greens build it up.
void set_start_badge_stacks(Global& g) {
    if (g.holding("博士徽章")) {
        int n = 0;
        for (auto& r : g.res_cooked)
            if (r.type == "其他" && r.id == "方面饼") ++n;
        g.set_scp_count("博士徽章", g.scp_count("博士徽章") + 6 * n);
        g.emit_renew_scp();
    }
    if (g.holding("枞徽章") && g.dish_has("肉类")) g.set_scp_count("枞徽章", std::max(1, g.scp_count("枞徽章") - 1));
    if (g.holding("枞徽章") && g.dish_level("素菜") >= 4) g.set_scp_count("枞徽章", g.scp_count("枞徽章") + 1);
}

// The light radius scale the battle starts with; the foxfire carries the ball's term on.
double light_scope(const Global& g) {
    double scope = 1.0;
    if (g.holding("一只篮球") && g.dish_has("翎貘肉")) scope += 0.05 * g.dish_level("翎貘肉");
    return scope;
}

// The bar's length: the dish level, greens and the mystery tags lengthen it, incense
// shortens it, and the carrot takes a share off what is left.
double dish_cook_target(const Global& g, double hp_debug) {
    double t = cook_target(g.difficulty, hp_debug);
    if (g.dish_has("素菜")) t += 30 * g.dish_level("素菜");
    for (const char* tag : MYSTERY_TAGS)
        if (g.dish_has(tag)) t += 800;
    if (g.holding("盐漠香薰炉") && g.dish_has("香料")) {
        t -= 5 * g.dish_level("香料");
        if (g.dish_level("香料") >= 6) t -= 20;
    }
    t = std::max(t, 1.0);
    if (g.holding("狐萝卜")) t *= 0.93 - 0.03 * g.scp_count("狐萝卜");
    return t;
}

// Fire power: knives, boards and badges add to it.
double fire_power(const Global& g) {
    double atk = 1.0;
    if (g.holding("骇鳍解剖技巧") && g.dish_has("水产")) {
        atk += 0.01 * g.dish_level("水产");
        if (g.dish_level("水产") >= 6) atk += 0.1;
    }
    if (g.holding("洛维塔徽章") && g.dish_has("肉类"))
        atk += 0.01 * g.dish_level("肉类") * (1 + g.scp_count("洛维塔徽章") / 10);
    if (g.holding("白金砧板")) atk += 0.05;
    if (g.holding("赤金菜刀")) atk += 0.1;
    if (g.holding("澄亮厨刀")) atk += 0.25;
    if (g.holding("化器为伥")) {
        atk += 0.03 * g.cook_level;
        if (g.cook_level >= 3) atk += 0.1;
    }
    if (g.holding("金铲铲")) atk += 0.08 * (g.money / 5);
    return atk;
}

// How fast boss pieces cook: meat is slow, met wishes and spice speed it up.
double cooking_rate(const Global& g) {
    double rate = 1.0;
    if (g.dish_has("肉类")) rate *= 1 - 0.03 * g.dish_level("肉类");
    if (g.holding("魂灵烤炉")) rate += 0.1 * met_requires(g);
    if (g.holding("朔的笔记") && g.dish_has("辣味")) {
        rate += 0.02 * g.dish_level("辣味");
        if (g.dish_level("辣味") >= 6) rate += 0.2;
    }
    return rate;
}

// How much a hit burns: the mystery tags burn more, met wishes and fruit less.
double burn_rate(const Global& g) {
    double rate = 1.0;
    for (const char* tag : MYSTERY_TAGS)
        if (g.dish_has(tag)) rate *= 1.5;
    if (g.holding("厄瑟野食谱"))
        for (int i = met_requires(g); i > 0; --i) rate *= 0.9;
    if (g.holding("每日坚果包") && g.dish_has("果味")) {
        rate *= 1 - 0.1 * g.dish_level("果味");
        if (g.dish_level("果味") >= 6) rate *= 0.65;
    }
    return rate;
}

// Progress the pot starts with: a varied dish and the kettle's noodles.
double starting_progress(const Global& g) {
    double p = 0;
    if (g.holding("营养均衡指南")) p += 20 * (static_cast<int>(g.dish_tags.size()) / 5);
    if (g.holding("热水壶")) p += 3 * g.scp_count("热水壶");
    return p;
}

// The dish's wave kinds without the bonus kinds; a dish the table lacks gets "veg".
std::vector<std::string> battle_wave_kinds(const std::map<std::string, std::vector<std::string>>& table,
                                           const std::string& dish) {
    auto it = table.find(dish);
    if (it == table.end()) return {"veg"};
    std::vector<std::string> kinds;
    for (auto& k : it->second)
        if (std::find(std::begin(BONUS_WAVE_KINDS), std::end(BONUS_WAVE_KINDS), k) == std::end(BONUS_WAVE_KINDS))
            kinds.push_back(k);
    return kinds;
}

// Seconds between waves: shorter at higher dish levels and with some tags, never under 6.
double wave_interval_of(const Global& g) {
    double w = std::max(10 - 0.5 * g.difficulty, 6.0);
    if (g.dish_has("翎貘肉")) w = std::max(w - 0.5 * g.dish_level("翎貘肉"), 6.0);
    if (g.dish_has("■■") || g.dish_has("泡影")) w = std::max(w - 2.0, 6.0);
    return w;
}

// Cookware wears with every burn that lands; the durable nodes sometimes spare it.
void wear_cookware(Global& g) {
    int w = std::max(1, 6 - g.cook_level);
    if (g.explore_difficulty == 0) w = std::max(1, w / 2);
    else if (g.explore_difficulty == 2) w += 2;
    auto d = g.rng.randi_range(1, 100);
    if (g.learned("durable3") ? d <= 15 : g.learned("durable2") ? d <= 10 : g.learned("durable1") && d <= 5) w = 0;
    g.deep_dmg = std::min(g.deep_dmg + w, 100);
}

eng::Shape* overlay(eng::Node& parent, const char* name, eng::Color fill) {
    auto* s = parent.make_child<eng::Shape>();
    s->name = name;
    s->kind = eng::Shape::Kind::Circle;
    s->radius = 84;
    s->fill = fill;
    s->visible = false;
    return s;
}

}  // namespace

double cook_target(int difficulty, double hp_debug) {
    double t = difficulty < 3 ? 50.0 * difficulty : 75.0 * difficulty;
    return hp_debug > 0 ? hp_debug : t;
}

Battle* Battle::current() { return g_current; }

eng::Vec2 view_position(const eng::Node& n) { return n.tree() ? n.tree()->view_transform(n).o : n.global_position(); }

Battle::Battle() {
    name = "battle";
    g_current = this;
    conns_ += wave_timer.timeout.connect([this] { wave_tick(); });
    build();
}

Battle::~Battle() {
    wave_timer.stop();
    // The parts go while the screen is still whole: pieces and the foxfire call into it.
    clear_children();
    if (g_current == this) g_current = nullptr;
}

void Battle::build() {
    // The stove seen from above, the pot sits on its burner; a boss's night kitchen over it.
    auto* stove = make_child<eng::Sprite>();
    stove->name = "backdrop";
    stove->texture = "art/battle/backdrop.svg";
    stove->centered = false;
    stove->size = {1152, 648};
    stove->covers_view = true;
    auto* bg = make_child<eng::Sprite>();
    bg->name = "boss_bg";
    bg->texture = "art/battle/boss_backdrop.svg";
    bg->centered = false;
    bg->size = {1152, 648};
    bg->visible = false;
    boss_bg = bg;

    // On the free left of the pot, under the collectible row and above the corner hint.
    illustration = make_child<CharacterIllustration>(true);
    illustration->position = ILLUSTRATION_AT;
    illustration->scale = {ILLUSTRATION_SCALE, ILLUSTRATION_SCALE};

    // A lens, not a scale: the field's nodes keep their positions in pot units.
    auto* lens = make_child<eng::CanvasLayer>();
    lens->name = "field";
    lens->lens = true;
    lens->position = field_centre * (1 - field_zoom);
    lens->scale = {field_zoom, field_zoom};
    field = lens;

    director = field->make_child<WaveDirector>();
    director->position = view_centre;
    slime_overlay = overlay(*director, "slime", eng::Color(0.55f, 0.9f, 0.45f, 0.18f));
    oil_overlay = overlay(*director, "oil", eng::Color(0.95f, 0.78f, 0.3f, 0.16f));

    foxfire = field->make_child<Foxfire>();
    foxfire->visible = false;
    director->player = foxfire;
    director->case_dmg = [this](double rate) { case_dmg(rate); };
    director->player_flash = [this] {
        if (foxfire->light_anim) foxfire->light_anim->play("light");
    };
    foxfire->case_dmg = [this](double rate) { case_dmg(rate); };
    foxfire->add_dmg = [this](double num) { add_dmg(num); };
    foxfire->boom = [this] { director->boom(); };
    foxfire->cook_range = [this](double num) { director->cook_range(num); };
    foxfire->sad = [this] { illustration->sad(); };
    foxfire->set_light = [this](double v) { illustration->set_light(v); };

    end_node = make_child<EndSequence>(*this);

    scp_row = make_child<eng::Node>();
    scp_row->name = "scp_row";
    scp_row->position = {40, 90};
    auto* tmpl = scp_row->make_child<ScpIcon>();
    tmpl->visible = false;

    skill_button = make_child<SkillButton>();
    skill_button->position = {1030, 500};

    auto hint = [this](const char* n, eng::Vec2 pos, eng::HAlign align) {
        auto* l = make_child<eng::Label>();
        l->name = n;
        l->position = pos;
        l->font_size = 18;
        l->color = palette::CREAM;
        l->outline = 2;
        l->align = align;
        return l;
    };
    start_hint = hint("start_hint", {376, 470}, eng::HAlign::Center);
    start_hint->size = {400, 60};
    corner_hint = hint("corner_hint", {20, 570}, eng::HAlign::Left);
    corner_hint->font_size = 14;
    corner_hint->visible = false;

    for (auto& d : global().recipe) attack_type_list[d.key] = d.atk;

    tutorial_layer = make_child<eng::Node>();
    tutorial_layer->name = "tutorial";
}

void Battle::start() {
    auto& g = global();
    // Cooking reports (the wave lists were copied when the screen was built).
    conns_ += g.fight_cook.connect([this](double num) { case_cook(num); });
    if (int boss = boss_of(g.cur_dish)) g.boss = boss;
    // Touch devices get a smaller skill button within thumb reach.
    if (g.mobile) {
        skill_button->scale = {0.8f, 0.8f};
        skill_button->position = {925, 390};
    }
    skill_button->set_skill(g.cur_skill);
    // Pot shape: "碟" 1, "碗" 2, "盘" 3.
    const Dish* dish = g.find_recipe(g.cur_dish);
    if (type_debug != 0) type = type_debug;
    else if (dish) type = dish->type == "碗" ? 2 : dish->type == "盘" ? 3 : 1;
    director->type = type;
    director->size_debug = size_debug;
    director->create();
    director->show_pot(type);
    playground = director->pots[std::clamp(type, 1, 3) - 1];
    fit_overlays();
    // The first battle tutorial page; the battle begins once it is closed.
    if (g.trainning) tasks.spawn(tutorial_steps());
    // A battle's sounds are made before the first wave: made when first heard they
    // would stall the battle right then.
    for (const char* sound : {"cooking", "best_cook", "burn", "pop", "dash", "boom", "boom_ready", "undying"})
        eng::audio().player(sound).preload();
    // The first boss comes and goes with a sound each way.
    if (g.boss == 1)
        for (const char* sound : {"teleport1", "teleport2"}) eng::audio().player(sound).preload();
    // Likewise the fonts of the cooking numbers, the pieces' and the bar's.
    for (int size : {piece_number_size, FloatingNumber::FONT_SIZE}) FloatingNumber::prepare_font(size);
    if (!g.trainning) start_fight();
    // The drag control answers only in battles that use it.
    if (g.fight_controller == 2 && !g.drag_controller) drag_ = make_child<DragController>();
    if (g.drag_controller) g.drag_controller->visible = g.fight_controller == 2;
    start_hint->text = start_hint_text(g.fight_controller, g.mobile);
    corner_hint->text = corner_hint_text(g.fight_controller, g.mobile);
}

std::string Battle::start_hint_text(int controller, bool mobile) {
    if (controller == 2)
        return mobile ? "[按住屏幕] 并 [滑动]\n来移动" : "[WASD] 或 [方向键]\n或 [按住鼠标左键] 来移动";
    return mobile ? "推动 [虚拟摇杆] 来移动" : "[WASD] 或 [方向键] 来移动";
}

std::string Battle::corner_hint_text(int controller, bool mobile) {
    if (controller == 2)
        return mobile ? "[按住屏幕] 并 [滑动] 来移动"
                      : "[空格] 或 [鼠标右键] 使用技能\n[WASD] 或 [方向键] / [按住鼠标左键] 移动";
    return mobile ? "" : "[空格] 或 [鼠标右键] 使用技能\n[WASD] 或 [方向键] 移动";
}

// The slime and oil lie on the pot's floor: they take its shape and turn with it.
void Battle::fit_overlays() {
    const eng::Shape* floor = nullptr;
    for (auto& c : playground->children())
        if (auto* s = dynamic_cast<const eng::Shape*>(c.get());
            s && s->name != "rim" && s->kind == eng::Shape::Kind::Polygon) {
            floor = s;
            break;
        }
    for (eng::Node** o : {&slime_overlay, &oil_overlay}) {
        auto* shape = static_cast<eng::Shape*>(*o);
        if (floor) {
            shape->kind = eng::Shape::Kind::Polygon;
            shape->points = floor->points;
        }
        playground->add_child(shape->detach());
    }
}

eng::Task Battle::tutorial_steps() {
    co_await eng::wait(2.5);
    start_first_tutorial_page(*tutorial_layer);
    // The page leaves the tutorial layer once it is closed; a pause alone may be lifted under it.
    while (eng::scheduler().paused || !tutorial_layer->children().empty()) co_await eng::wait(0.5);
    start_fight();
}

void Battle::start_fight() {
    tasks.spawn(fight_init());
    if (global().skip_fight) end();
}

void Battle::fight_init_values() {
    auto& g = global();
    reads_.reset();
    if (g.boss > 0) {
        // A boss silences the camp music in its night kitchen.
        eng::audio().set_mute("BGM", true);
        boss_bg->visible = true;
    }
    fever_p_max = overheat_limit(g);
    if (g.deep_dmg >= 25) end_node->wear_warning_anim->play("in");
    set_start_badge_stacks(g);
    init_scp();
    g.vc_available = true;
    g.fighting = true;
    g.scope_rate = light_scope(g);
    end_node->wear_width = 310.0 * g.deep_dmg / 100;
    hp_max = dish_cook_target(g, hp_debug);
    // Slime (blue for 泡影) and oil lie on the pot's floor.
    if (g.dish_has("明胶") || g.dish_has("泡影")) {
        slime_overlay->visible = true;
        if (g.dish_has("泡影")) slime_overlay->self_modulate = eng::Color(0, 0.5f, 1);
    }
    if (g.dish_has("油脂")) oil_overlay->visible = true;
    g.atk_rate = fire_power(g);
    g.cook_rate = cooking_rate(g);
    g.dmg_rate = burn_rate(g);
    hp = std::min(hp + starting_progress(g), hp_max);
    // The sweet arrow marks where a sweet dish starts to caramelise.
    if (g.dish_has("甜味")) {
        end_node->sweet_arrow->visible = true;
        end_node->sweet_arrow->position.x = static_cast<float>(120 + 300 * (0.95 - 0.15 * g.dish_level("甜味")));
    }
    // The rune pot hides the bar's number.
    if (g.holding("符文圆底")) end_node->number->visible = false;
    // The cookware's look and size.
    director->pot->scale = eng::Vec2(1, 1) * static_cast<float>(0.9 + 0.1 * g.cook_level);
    director->set_pot_frame(g.cook_level - 1);
    cur_attack_type_list = battle_wave_kinds(attack_type_list, g.cur_dish);
    // Fixed now so that it can be read before the waves start.
    wave_interval = wave_interval_of(g);
}

eng::Task Battle::fight_init() {
    fight_init_values();
    // The foxfire appears at the centre and answers input a moment later.
    foxfire->position = view_centre;
    foxfire->visible = true;
    co_await eng::wait(0.1);
    foxfire->move = true;
    co_await eng::wait(1.5);
    // The boss's own track, once the foxfire is ready.
    auto& g = global();
    if (g.boss > 0) {
        eng::audio().set_mute("BGM", false);
        g.bgm_list = {"Boss" + std::to_string(g.boss)};
        g.play_bgm_loop();
    }
    co_await fight();
}

eng::Task Battle::fight() {
    co_await eng::wait(0.5);
    if (fight_end) co_return;
    wave_tick();
    wave_timer.one_shot = false;
    wave_timer.start(wave_interval);
}

std::vector<std::string> Battle::wave_kinds() {
    auto& g = global();
    if (!atk_debug.empty()) return {atk_debug};
    if (g.boss > 0) {
        std::vector<std::string> k{"boss" + std::to_string(g.boss)};
        if (g.boss == 2) k.push_back("ball0");
        return k;
    }
    if (cur_attack_type_list.empty()) return {};
    if (g.difficulty <= 1) {
        auto i = g.rng.randi_range(0, static_cast<int64_t>(cur_attack_type_list.size()) - 1);
        return {cur_attack_type_list[static_cast<size_t>(i)]};
    }
    return cur_attack_type_list;
}

void Battle::wave_tick() {
    if (fight_end) return;
    for (auto& k : wave_kinds()) director->attack(k);
}

void Battle::add_hp(double num) {
    if (hp + dmg + num > hp_max) {
        hp = hp_max - dmg;
        end();
    } else if (hp + num < 0) {
        hp = 0;
    } else {
        hp += num;
    }
}

void Battle::add_dmg(double num) {
    if (dmg + num > hp_max) {
        dmg = hp_max;
        hp = 0;
        end();
    } else if (dmg + num < 0) {
        dmg = 0;
    } else {
        add_hp(-num);
        dmg += num;
    }
}

void Battle::case_cook(double num) {
    auto& g = global();
    eng::Vec2 at{static_cast<float>(430 + end_node->progress_width + g.visual_rng.randf_range(-10, 10)),
                 static_cast<float>(40 + g.visual_rng.randf_range(-10, 10))};
    g.show_noti(at, one_decimal(num), eng::Color(1, 1, 1, 0));
    add_hp(num);
}

void Battle::case_dmg(double cur_dmg_rate) {
    auto& g = global();
    double b = 5.0 + 5.0 * g.difficulty;
    if (g.dish_has("鲜味")) b += 5.0 * g.dish_level("鲜味");
    // A worn pot burns at least up to its wear share of the bar.
    double floor = hp_max * g.deep_dmg / 100;
    if (dmg + b < floor) b = floor - dmg;
    // The grill shields a hit now and then, more often the more worn the pot.
    if (g.holding("主播Z联名烤炉") && g.rng.randi_range(1, 100) <= g.deep_dmg / 3) b = 0;
    // The bin softens the first burn of each battle.
    if (g.scp_count("厨余垃圾箱") == 1) {
        g.set_scp_count("厨余垃圾箱", 2);
        b *= 0.1;
    }
    // An easy expedition forgives most of a burn; a dodge (rate 0.1) nearly all of it.
    if (g.explore_difficulty == 0) b *= 0.3;
    b *= cur_dmg_rate;
    // A coin per burn, at most ten a battle.
    if (int n = g.scp_count("可回收垃圾箱"); n >= 1 && n <= 10) {
        g.set_scp_count("可回收垃圾箱", n + 1);
        g.money += 1;
    }
    // The first burn sets off the feather: more fire, and every piece cooks at once.
    if (g.scp_count("惩戒羽") == 1) {
        g.set_scp_count("惩戒羽", 2);
        g.atk_rate += 0.3;
        g.play_sound("burn");
        end_node->punish_anim->play("in");
        director->clean_all();
    }
    if (b > 0) wear_cookware(g);
    add_dmg(b * g.dmg_rate);
    // Fruit sours with every burn.
    if (g.dish_has("果味")) add_hp(-10.0 * g.dish_level("果味"));
    // The pan lights the whole field at every burn, a shielded one too.
    if (g.holding("主播Z联名煎锅")) director->light_all();
}

void Battle::end() {
    if (fight_end) return;
    fight_end = true;
    wave_timer.stop();
    end_node->end();
}

void Battle::init_scp() {
    scp_row->clear_children(1);
    auto* tmpl = static_cast<ScpIcon*>(scp_row->child(0));
    float x = 0;
    for (const char* key : scp_show_list) {
        if (!global().holding(key)) continue;
        auto icon = tmpl->clone_as<ScpIcon>();
        icon->visible = true;
        icon->position = {x, 0};
        icon->init(key);
        scp_row->add_child(std::move(icon));
        x += 56;
    }
}

void Battle::renew_scp() {
    for (size_t i = 1; i < scp_row->child_count(); ++i) {
        static_cast<ScpIcon*>(scp_row->child(i))->refresh();
    }
}

namespace {

// Burn back into progress at r per second; clears the burn when less is left.
void transfer(Battle& b, double amount) {
    if (b.dmg - amount > 0) {
        b.dmg -= amount;
        b.hp += amount;
    } else {
        b.dmg = 0;
    }
}

// Progress at a steady rate; a full bar ends the battle.
void gain(Battle& b, double amount) {
    if (b.hp + amount < b.hp_max - b.dmg) {
        b.hp += amount;
    } else {
        b.hp = b.hp_max - b.dmg;
        b.end();
    }
}

}  // namespace

const Battle::FrameReads& Battle::frame_reads() {
    if (!reads_) {
        auto& g = global();
        FrameReads r;
        r.sweet = g.dish_has("甜味") ? g.dish_level("甜味") : -1;
        r.spicy = g.dish_level("辣味");
        r.oil = g.dish_level("油脂");
        r.mystery =
            std::any_of(std::begin(MYSTERY_TAGS), std::end(MYSTERY_TAGS), [&](const char* t) { return g.dish_has(t); });
        auto entry = [&](const char* k) -> const Collectible* { return g.find_scp(k); };
        r.candy = entry("小糖人");
        r.ice = entry("璀璨冰");
        r.paper = entry("烧烤用油纸");
        r.stew_pot = entry("主播Z联名煮锅");
        r.ember = entry("常燃火种");
        r.teeth = entry("高兴牙牙");
        r.rune = entry("符文圆底");
        r.torch = entry("小火龙的喷枪");
        reads_ = r;
    }
    return *reads_;
}

void Battle::bar_effects(double dt) {
    const FrameReads& r = frame_reads();
    auto held = [](const Collectible* c) { return c && c->num > 0; };
    // Each effect stops the chain once the battle has ended, since the end sequence
    // has already taken the bar's shares.
    // Overheat.
    if (fever_p < fever_p_max) fever_p += dt;
    if (fever_p >= fever_p_max) {
        end_node->fever_strip->fill = palette::EMBER;
        // Never past the bar: burn cannot exceed what progress leaves.
        if (dmg + hp + dt < hp_max) dmg = std::min(dmg + 20 * dt, hp_max - hp);
    }
    // A sweet dish caramelises past its threshold.
    if (r.sweet >= 0 && dmg + dt > std::max((0.95 - 0.15 * r.sweet) * hp_max, 0.0)) {
        if (held(r.candy)) {
            // Both rise with the candy: neither may fill the bar past its target.
            dmg = std::min(dmg + dt, hp_max - hp);
            hp = std::min(hp + dt, hp_max - dmg);
        } else {
            dmg = std::min(dmg + dt, hp_max);
            hp = std::max(hp - dt, 0.0);
        }
    }
    // Burn back into progress.
    if (held(r.ice)) transfer(*this, 2 * dt);
    if (held(r.paper) && r.oil > 0) transfer(*this, (0.2 * r.oil + (r.oil >= 3 ? 1 : 0)) * dt);
    if (held(r.stew_pot)) transfer(*this, 0.03 * global().deep_dmg * dt);
    // Spice eats burn, then progress, while the bar is more than half done.
    if (r.spicy > 0) {
        double s = 0.5 * dt * r.spicy;
        if (hp - s > hp_max / 2) {
            if (dmg - s > 0) {
                dmg -= s;
            } else {
                dmg = 0;
                hp -= s;
            }
        }
    }
    // Steady progress.
    if (held(r.ember)) gain(*this, dt);
    if (fight_end) return;
    if (held(r.teeth) && r.spicy == 0) gain(*this, dt);
    if (fight_end) return;
    if (held(r.rune)) gain(*this, 0.02 * hp_max * dt);
    if (fight_end) return;
    if (held(r.torch) && dmg > 0) gain(*this, 2.0 * dt);
    if (fight_end) return;
    // A mystery dish decays, burn first.
    if (r.mystery) {
        double s = 3 * dt;
        if (dmg - s > 0) {
            dmg -= s;
        } else if (hp - s > 0) {
            hp -= s;
            dmg = 0;
        } else {
            hp = 0;
        }
    }
}

void Battle::process(double dt) {
    if (dmg + hp >= hp_max) end();
    if (!fight_end) bar_effects(dt);
    auto& g = global();
    auto& in = eng::input();
    const auto any_direction = [](auto&& held) { return held("up") || held("down") || held("left") || held("right"); };
    // On a desktop the first direction key or a left click swaps the hints. On a touch
    // screen the hint sits in the play area: the first move (the joystick or a drag, both
    // press the movement actions) sends it away.
    const bool swap =
        !moved && (g.mobile ? any_direction([&](const char* a) { return in.is_action_pressed(a); })
                            : any_direction([&](const char* a) { return in.is_action_just_pressed(a); }) ||
                                  in.is_action_just_pressed("ML"));
    if (swap) {
        moved = true;
        corner_hint->visible = true;
        start_hint->visible = false;
    }
    renew_scp();
}

}  // namespace ff
