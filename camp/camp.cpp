/*
 * Builds the walkable camp with the pages laid over it and moves the screen between walking, an
 * open page, the battle, the eating scene and the next day. The map is made before the interface,
 * because the shop and request pages are handed the keeper and the customer. Buildings and the
 * customer call a page's open and close pair, and these share open_page and close_page for the
 * acting flag, the camera, the bar and the day panel. Cooking leaves the kitchen by its own route
 * into cook_steps; finish_cook then leads to eat_steps, and next_day to summaryed.
 */
#include "camp/camp.hpp"

#include <optional>

#include "battle/battle.hpp"
#include "camp/avatar.hpp"
#include "camp/building.hpp"
#include "camp/camp_camera.hpp"
#include "camp/customer.hpp"
#include "camp/day_panel.hpp"
#include "camp/dish_panel.hpp"
#include "camp/kitchen_cook.hpp"
#include "camp/kitchen_page.hpp"
#include "camp/pot_row.hpp"
#include "camp/requirements_page.hpp"
#include "camp/shop_keeper.hpp"
#include "camp/shop_page.hpp"
#include "core/global.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/sprite.hpp"
#include "home/wardrobe.hpp"
#include "results/day_summary.hpp"
#include "results/scp_choice.hpp"
#include "shell/collectible_bar.hpp"
#include "shell/controls_hint.hpp"
#include "shell/story/tutorial_page.hpp"
#include "shell/tag_row.hpp"
#include "shell/walk_screen_controls.hpp"

namespace ff {

namespace {

constexpr eng::Vec2 VIEW = eng::SceneTree::VIEW_SIZE;
constexpr float SUMMARY_BAR_OFFSET = -415;

// Where things stand on the map. The camera framings of the pages are fixed, so each
// building sits where its page leaves it in view.
constexpr eng::Vec2 TENT_AT{260, 330};
constexpr eng::Vec2 SHOP_AT{930, 330};
constexpr eng::Vec2 KITCHEN_AT{1290, 640};
constexpr eng::Vec2 COOK_AT{1545, 720};
// Beside the counter and just above the road, so she walks past him, not into him.
constexpr eng::Vec2 KEEPER_AT{1130, 430};
constexpr eng::Vec2 CUSTOMER_AT{1660, 1010};
// At the kitchen she steps up beside the cook, and the camera frames that spot in the
// gap between the info card and the dish card, above the pot row at its longest, so the
// page's rows and buttons never cover her.
constexpr eng::Vec2 KITCHEN_SPOT{1420, 820};
// The camera lifts its target by 150, so at zoom 0.85 the view centres on {1568, 833} and
// KITCHEN_SPOT lands about 126 pixels left of the middle and 11 above it.
constexpr eng::Vec2 KITCHEN_FRAMING{1568, 983};
constexpr eng::Vec2 TABLE_AT{1540, 1170};

const char* const BACKGROUNDS[3] = {"art/camp/map_1.svg", "art/camp/map_2.svg", "art/camp/map_3.svg"};

}  // namespace

// What differs from page to page on opening. The target still goes through the camera's lift and
// clamp: the wardrobe's {425, 425} at zoom 1.5 centres the view on {425, 275}.
struct Camp::Framing {
    bool raise_choose_res;
    double zoom;
    eng::Vec2 target;
    float bar_offset;
};

Camp::Camp() {
    name = "camp";
    build_map();
    build_ui();
    Global& g = global();
    if (g.mobile) hint->visible = false;
    connections_ += g.finish_cook.connect([this] { summarying(); });
    connections_ += g.next_day.connect([this] { summaryed(); });
    // The flag is shared by whoever answers the request: once it is true the short circuit leaves
    // this camp's page open, and a true is not turned back to false.
    connections_ += g.close_page_requested.connect([this](bool* closed) { *closed = *closed || close_open_page(); });
    tutorial_after(TUTORIAL_ARRIVAL_DELAY, 1);
}

void Camp::tutorial_after(double delay, int page) {
    if (!global().trainning) return;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would be gone after the first wait, together with the temporary
    // lambda.
    tasks.spawn([](Camp* self, double s, int p) -> eng::Task {
        co_await eng::wait(s);
        TutorialPage::start_on(*self, "camp", p);
    }(this, delay, page));
}

Camp::~Camp() = default;

void Camp::exit_tree() {
    // The map's areas report the avatar leaving as the screen comes down; there is no
    // page to close by then, and Global may be gone already.
    connections_.clear();
    // Drops the callbacks that capture this camp, along with the pointers to its acting flag and
    // avatar.
    for (Building* b : {tent, shop, kitchen}) b->screen = {};
}

std::unique_ptr<eng::Node> Camp::clone_self() const { return std::make_unique<Camp>(); }

// Levels up to 2 give 0, levels 3 to 5 give 1 and the rest 2, so the result is a valid index into
// BACKGROUNDS for whatever level comes in.
int Camp::background_index(int explore_level) {
    if (explore_level < 3) return 0;
    return explore_level < 6 ? 1 : 2;
}

// Rows are cookware levels, columns dish types. Level 2 with "盘" gives (2 - 1) * 3 + 2 = 5. Levels
// outside 1 to 3 are clamped and an unknown type falls back to column 0, so the frame stays within
// 0 to 8.
int Camp::bowl_frame(int cook_level, const std::string& dish_type) {
    const int column = dish_type == "碟" ? 1 : dish_type == "盘" ? 2 : 0;
    return (std::clamp(cook_level, 1, 3) - 1) * 3 + column;
}

void Camp::build_map() {
    Global& g = global();
    map = make_child<eng::Node>();
    map->name = "map";
    background = map->make_child<eng::Sprite>({
        .name = "background",
        .texture = BACKGROUNDS[background_index(g.explore_level)],
        .size = MAP_SIZE,
        .centered = false,
        .z_index = -100,
    });
    build_walls();

    // Leaves the avatar pointer null, as the avatar is made further down and filled in there.
    auto screen_for = [this](std::function<void()> open, std::function<void()> close) {
        BuildingScreen s;
        // A pointer to the camp's own flag, so a building sees the value of the moment and not
        // that of its making.
        s.acting = &acting;
        s.open = std::move(open);
        s.close = std::move(close);
        return s;
    };
    tent = map->make_child<Building>("camp", screen_for([this] { ui_clothes_open(); }, [this] { ui_clothes_close(); }),
                                     "art/camp/tent.svg", eng::Vec2{320, 260}, eng::Vec2{30, 150}, eng::Vec2{220, 120});
    tent->position = TENT_AT;
    shop = map->make_child<Building>("shop", screen_for([this] { ui_shop_open(); }, [this] { ui_shop_close(); }),
                                     "art/camp/shop.svg", eng::Vec2{360, 300}, eng::Vec2{0, 180}, eng::Vec2{260, 120});
    shop->position = SHOP_AT;
    kitchen =
        map->make_child<Building>("kitchen", screen_for([this] { ui_kitchen_open(); }, [this] { ui_kitchen_close(); }),
                                  "art/camp/kitchen.svg", eng::Vec2{380, 300}, eng::Vec2{0, 180}, eng::Vec2{300, 120});
    kitchen->position = KITCHEN_AT;

    kitchen_cook = map->make_child<KitchenCook>();
    kitchen_cook->position = COOK_AT;
    shop_keeper = map->make_child<ShopKeeper>();
    shop_keeper->position = KEEPER_AT;

    customer = map->make_child<Customer>();
    customer->position = CUSTOMER_AT;
    connections_ += customer->require_open.connect([this] { ui_require_open(); });
    // The customer sends this whenever the avatar leaves her, page or no page; close_page sorts
    // out the idle calls.
    connections_ += customer->require_close.connect([this] { ui_require_close(); });

    auto* table = map->make_child<eng::Sprite>({
        .name = "table",
        .texture = "art/camp/table.svg",
        .position = TABLE_AT,
        .size = {180, 110},
    });
    bowl = table->make_child<eng::Sprite>({
        .name = "bowl",
        .texture = "art/dishes/cookware.svg",
        .hframes = 3,
        .vframes = 3,
        .position = {0, -52},
        .size = {96, 96},
        .visible = false,
    });
    // Has no picture until eat_steps picks one for the dish that was cooked.
    dish_icon = bowl->make_child<eng::Sprite>({
        .name = "dish",
        .hframes = 6,
        .vframes = 6,
        .size = {96, 96},
        .visible = false,
    });

    player = map->make_child<Avatar>();
    player->position = START_POSITION;
    player->face_to_right();
    // The avatar exists from here on, so the buildings and the keeper, made earlier, get their
    // pointer now.
    for (Building* b : {tent, shop, kitchen}) b->screen.avatar = player;
    shop_keeper->player = player;

    camera = map->make_child<CampCamera>();
    camera->follow = player;
    camera->make_current();

    // Things stand in the avatar's depth bands, so she walks in front of or behind them.
    for (eng::Node* n :
         std::initializer_list<eng::Node*>{tent, shop, kitchen, kitchen_cook, shop_keeper, customer, table})
        n->z_index = Avatar::depth_of(n->position.y + 60);
}

void Camp::build_walls() {
    auto* walls = map->make_child<eng::StaticBody>();
    walls->name = "walls";
    constexpr float T = 80;  // thick enough that no step passes through
    const eng::Vec2 M = MAP_SIZE;
    auto rect = [&](eng::Vec2 centre, eng::Vec2 size) {
        walls->shapes.push_back(eng::CollisionShape::rectangle(size).at(centre));
    };
    // The map's edge, with the ridge along the top where the buildings' backs stand.
    rect({M.x / 2, 150 - T / 2}, {M.x, T});
    // Centres lie half a thickness beyond the line to hold: 1296 + 40 - 20 = 1316 puts the inner
    // face at y 1276, 20 inside the map's edge. The side walls stop her at x 20 and x 2284 in the
    // same way.
    rect({M.x / 2, M.y + T / 2 - 20}, {M.x, T});
    rect({20 - T / 2, M.y / 2}, {T, M.y});
    rect({M.x - 20 + T / 2, M.y / 2}, {T, M.y});
    // The buildings' bodies: the avatar walks in front of them, not through.
    rect(TENT_AT + eng::Vec2{0, 10}, {280, 120});
    // This box ends at y 415 while the shop's walk-in zone runs from 450 to 570. Keep such a gap
    // when moving or resizing either, or part of the zone ends up behind the wall.
    rect(SHOP_AT + eng::Vec2{0, 20}, {320, 130});
    rect(KITCHEN_AT + eng::Vec2{0, 20}, {340, 140});
    // Spans x 1465 to 1615, so EAT_POSITION at x 1650 lies outside it, to the right of the bowl.
    rect(TABLE_AT + eng::Vec2{0, 10}, {150, 40});
}

void Camp::build_ui() {
    ui = make_child<eng::CanvasLayer>();
    ui->name = "ui";
    ui->layer = 10;

    hint = make_controls_hint(*ui);

    day_panel = ui->make_child<DayPanel>();

    settings_button = make_settings_button(*ui);
    connections_ += settings_button->pressed.connect([this] { _on_settings_pressed(); });

    // Besides the pages this node also takes the battle, which cook_steps adds to it.
    page_layer = ui->make_child<eng::Node>();
    page_layer->name = "pages";

    clothes_page = page_layer->make_child<Wardrobe>();
    clothes_page->name = "clothes_page";
    connections_ += clothes_page->exit_pressed.connect([this] { ui_clothes_close(); });
    kitchen_page = page_layer->make_child<KitchenPage>();
    kitchen_page->name = "kitchen_page";
    connections_ += kitchen_page->exit_pressed.connect([this] { ui_kitchen_close(); });
    connections_ += kitchen_page->cook_pressed.connect([this] { on_cook_pressed(); });
    shop_page = page_layer->make_child<ShopPage>(shop_keeper);
    connections_ += shop_page->exit_pressed.connect([this] { ui_shop_close(); });
    require_page = page_layer->make_child<RequirementsPage>(customer);
    require_page->name = "require_page";
    connections_ += require_page->exit_pressed.connect([this] { ui_require_close(); });

    scp_bar = ui->make_child<CollectibleBar>();
    summary_page = ui->make_child<DaySummary>();
    scp_choice = ui->make_child<ScpChoice>();
    scp_choice->scp_bar = scp_bar;
    scp_choice->start_tutorial = [this] { TutorialPage::start_on(*this, "camp", 3); };
}

// Looks the outfit up with find, so asking adds no entry to the map. Without a "body" entry she
// counts as dressed.
bool Camp::undressed() const {
    auto& w = global().player_wearing;
    auto it = w.find("body");
    return it != w.end() && bare_outfit(it->second);
}

// Pages bring the hint back through here and not by setting it visible, or closing one would show
// it on mobile.
void Camp::show_hint() { hint->visible = !global().mobile; }

// ---- Pages ----

void Camp::open_page(bool& show, const Framing& f) {
    Global& g = global();
    acting = true;
    camera->target_zoom = {float(f.zoom), float(f.zoom)};
    // While this is set the camera neither follows the avatar nor takes the zoom keys.
    camera->target_building_position = f.target;
    // This reference is the page's own flag and the one record of it being open: the guards and
    // close_open_page read it.
    show = true;
    scp_bar->offset_x = f.bar_offset;
    day_panel->show = false;
    g.vc_available = false;
    // The kitchen, the shop and the request page ask for this; the wardrobe does not.
    if (f.raise_choose_res) g.emit_choose_res();
}

bool Camp::close_page(bool& show) {
    // Stray closes must stop here. After cooking has begun, eat_steps moves the avatar out of the
    // kitchen's zone, which closes the kitchen again; without this test the day panel and
    // vc_available would come back in the middle of the meal.
    if (!show) return false;
    Global& g = global();
    acting = false;
    camera->target_zoom = {float(WALK_ZOOM), float(WALK_ZOOM)};
    camera->target_building_position.reset();
    show = false;
    scp_bar->offset_x = 0;
    day_panel->show = true;
    g.vc_available = true;
    return true;
}

void Camp::ui_clothes_open() {
    if (clothes_page->show) return;
    open_page(clothes_page->show, {false, 1.5, {425, 425}, -415});
    // Her illustration stands where the hint is.
    hint->visible = false;
}

void Camp::ui_clothes_close() {
    if (close_page(clothes_page->show)) show_hint();
}

void Camp::ui_kitchen_open() {
    if (kitchen_page->show) return;
    open_page(kitchen_page->show, {true, 0.85, KITCHEN_FRAMING, -175});
    // The spot must stay inside the kitchen's walk-in zone, x 1140 to 1440 and y 760 to 880,
    // because leaving the zone closes the page just opened.
    player->step_to = KITCHEN_SPOT;
    player->face_to_right();
    kitchen_page->init();
    // Worked out anew on each opening, so a change of clothes in the tent counts at the next
    // visit.
    kitchen_page->require_cover()->visible = undressed();
    kitchen_cook->talk();
    hint->visible = false;
    tutorial_after(TUTORIAL_KITCHEN_DELAY, 2);
}

void Camp::ui_kitchen_close() {
    if (!close_page(kitchen_page->show)) return;
    kitchen_cook->end_talk();
    show_hint();
}

void Camp::ui_shop_open() {
    if (shop_page->show) return;
    open_page(shop_page->show, {true, 1.2, {1200, 475}, -415});
    shop_page->renew_bag();
    shop_page->disabled_cover->visible = undressed();
    shop_keeper->talk();
    shop_keeper->set_state("");
    // The shop and the request page share this list. Both empty it on opening and on closing, so
    // nothing left in it by one turns up in the other.
    global().shop_res_selling.clear();
}

void Camp::ui_shop_close() {
    if (close_page(shop_page->show)) global().shop_res_selling.clear();
}

void Camp::ui_require_open() {
    if (require_page->show) return;
    open_page(require_page->show, {true, 1.2, {1550, 925}, -300});
    require_page->renew();
    require_page->disabled_cover()->visible = undressed();
    global().shop_res_selling.clear();
}

void Camp::ui_require_close() {
    if (close_page(require_page->show)) global().shop_res_selling.clear();
}

void Camp::_on_settings_pressed() { global().settings_pressed(); }

bool Camp::close_open_page() {
    // Goes through the page's own close and not straight to close_page, so that the cook's talk,
    // the hint and the selling list are dealt with too.
    if (clothes_page->show) ui_clothes_close();
    else if (kitchen_page->show) ui_kitchen_close();
    else if (shop_page->show) ui_shop_close();
    else if (require_page->show) ui_require_close();
    else return false;
    return true;
}

// ---- Cooking ----

void Camp::on_cook_pressed() {
    Global& g = global();
    // Disabled before anything else, so a second press cannot start cook_steps twice.
    kitchen_page->pot_row()->cook_button->disabled = true;
    // Not the kitchen's closing steps: the day panel stays away and the cook keeps talking.
    kitchen_page->show = false;
    scp_bar->offset_x = 0;

    // The planned dish is copied into Global, with base and bonus values stored as one sum, so
    // later steps need not ask the page.
    const DishPanel& dish = *kitchen_page->dish_panel();
    g.dish_tags = dish.tags;
    g.hunger = dish.hunger + dish.hunger_bonus;
    g.health = dish.health + dish.health_bonus;
    g.san = dish.san + dish.san_bonus;
    g.res_cooked = g.res_cooking;
    const TagRow& req = *dish.require_row();
    g.require_percent = req.require_percent;

    // A badge grows only if at least one is held. With achived_tag at 3 this one gains 15.
    if (auto* c = g.find_scp("珀可徽章"); c && c->num > 0) c->num += 5 * req.achived_tag;
    // Reads the dish_tags stored above. Tags at levels 1, 3 and 4 add 1 + 2 + 2 = 5.
    if (auto* c = g.find_scp("禾蔓徽章"); c && c->num > 0)
        for (const auto& [tag, level] : g.dish_tags) c->num += level >= 3 ? 2 : 1;

    // Takes the place of close_page: acting is released, but the avatar stays put and vc_available
    // stays off for the battle.
    g.player_moveable = false;
    g.settings_available = false;
    acting = false;
    g.vc_available = false;
    g.hide_recipe();
    tasks.spawn(cook_steps());
}

// The battle is added 1.3 s after the press (0.3 + 1.0), in the same step that calls fg_out, with
// no wait between the two.
eng::Task Camp::cook_steps() {
    co_await eng::wait(0.3);
    global().fg_in();
    co_await eng::wait(1.0);
    global().fg_out();
    auto* b = page_layer->add_child(std::make_unique<Battle>());
    battle = b;
    // The battle frees itself, so the pointer is cleared as it leaves the tree. Connected before
    // start, so that even an immediate end is noticed.
    connections_ += b->tree_exiting.connect([this] { battle = nullptr; });
    b->start();
}

// ---- Eating and the next day ----

void Camp::summarying() {
    if (summary_page->show) return;
    tasks.spawn(eat_steps());
}

// Timed to the camera's "eat" animation of 1.5 s: white_in comes at 1.25 s, and the dish vanishes
// at 1.5 s as the animation ends. The summary follows at 2.5 s.
eng::Task Camp::eat_steps() {
    Global& g = global();
    if (!g.dish_list.empty()) {
        // With no dish cooked or no recipe found the bowl stays hidden, and the scene still runs
        // on to the summary.
        if (const Dish* d = g.find_recipe(g.dish_list.back())) {
            bowl->frame = bowl_frame(g.cook_level, d->type);
            dish_icon->texture = std::string(dish_img_url(d->type));
            dish_icon->frame = d->index;
            // A burnt dish looks it: fully burnt is drawn at 30 % brightness.
            const float bright = float(1.0 - 0.7 * std::clamp(g.overcook_precent, 0.0, 1.0));
            // Half burnt gives 1 - 0.7 * 0.5 = 0.65. The dish darkens, the bowl under it does not.
            dish_icon->self_modulate = eng::Color(bright, bright, bright, 1);
            bowl->visible = true;
            dish_icon->visible = true;
        }
    }
    // Must come before the camera plays "eat", whose first key takes the followed avatar's place
    // as the end of its glide.
    player->position = EAT_POSITION;
    player->face_to_left();
    camera->play("eat");
    // The kitchen's framing is still set, since cooking skipped close_page. Left in place, it
    // would pull the camera back there once the animation ends.
    camera->target_building_position.reset();
    customer->arrow()->visible = false;

    co_await eng::wait(1.25);
    g.white_in();
    co_await eng::wait(0.25);
    dish_icon->visible = false;
    camera->target_zoom = {1.1f, 1.1f};
    co_await eng::wait(1.0);
    scp_bar->offset_x = SUMMARY_BAR_OFFSET;
    summary_page->summary();
}

// Undoes what the kitchen and eat_steps left behind: the shifted bar, the hidden day panel, hint
// and arrow, and the bowl on the table.
void Camp::summaryed() {
    Global& g = global();
    scp_bar->offset_x = 0;
    day_panel->show = true;
    player->position = START_POSITION;
    player->face_to_right();
    show_hint();
    customer->arrow()->visible = true;
    bowl->visible = false;
    // The level may have passed 3 or 6 since the map was built.
    background->texture = BACKGROUNDS[background_index(g.explore_level)];
    if (g.scp_count("恼人牙兽") > 0) tasks.spawn(tooth_beast_steps());
}

eng::Task Camp::tooth_beast_steps() {
    co_await eng::wait(1.5);
    Global& g = global();
    // Looked up afresh, as the count may have changed during the wait.
    Collectible* beast = g.find_scp("恼人牙兽");
    if (!beast || beast->num <= 0) co_return;
    std::vector<std::string> keys;
    for (const Ingredient& r : g.res_list) {
        auto it = g.res_num.find(r.key);
        // A kind in stock is listed once however many are held, so a single piece is as likely to
        // be taken as one from a pile of nine.
        if (it != g.res_num.end() && it->second > 0 && r.level < 4) keys.push_back(r.key);
    }
    // Leaves before the beast grows, so growth and loss come as a pair, and the draw below has at
    // least one key to pick from.
    if (keys.empty()) co_return;
    beast->num += 1;
    const std::string& key = keys[size_t(g.rng.randi_range(0, int(keys.size()) - 1))];
    g.show_tips("[恼人牙兽]吸收了[" + key + "]!\n[恼人牙兽]得到了升级!");
    // Cannot fall below zero: the key was listed for a count above 0, and there is no wait in
    // between.
    g.res_num[key] -= 1;
}

}  // namespace ff
