#include "home/home.hpp"

#include "camp/avatar.hpp"
#include "camp/building.hpp"
#include "camp/camp_camera.hpp"
#include "core/global.hpp"
#include "engine/physics/area.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/sprite.hpp"
#include "home/character_illustration.hpp"
#include "home/clue_board.hpp"
#include "home/expedition_setup.hpp"
#include "home/home_panel.hpp"
#include "home/learning_tree.hpp"
#include "home/medal_panel.hpp"
#include "home/panel_slide.hpp"
#include "home/picture_prop.hpp"
#include "home/wardrobe.hpp"
#include "shell/controls_hint.hpp"
#include "shell/palette.hpp"
#include "shell/story/tutorial_page.hpp"
#include "shell/walk_screen_controls.hpp"

namespace ff {

namespace {

constexpr eng::Vec2 VIEW = eng::SceneTree::VIEW_SIZE;

// The back wall's foot: the stations stand along it, their walk-in zones just in front.
constexpr float WALL_FOOT = 410;
constexpr float ZONE_W = 160, ZONE_H = 100;
constexpr float ZONE_BELOW_FOOT = 55;  // from the foot to the zone's centre

// Each station stands where the camera, framing its panel, shows it and the avatar
// beside the panel: left of the side panels, right of the rising ones.
// The door stands left of her zone, so its sign is out of the wardrobe's framed view.
constexpr float DOOR_X = 960, DOOR_ZONE_X = 1000;
constexpr float SHOWER_X = 200, BATH_TABLE_X = 500;

// A station's zone is centred in the strip of its framed view that its panel leaves free,
// and narrow enough that wherever she stands in it (her body reaching in from either side)
// her picture stays inside the strip.
constexpr float AVATAR_HALF_WIDTH = 65;  // her picture, breathing in
constexpr float AVATAR_BODY_REACH = 26;  // her body's half width
constexpr Home::Zone zone_in_strip(eng::Vec2 focus, float left, float right) {
    const float half = VIEW.x / Home::PANEL_ZOOM / 2;
    const float centre = focus.x < half ? half : focus.x > Home::MAP_SIZE.x - half ? Home::MAP_SIZE.x - half : focus.x;
    const float l = left / Home::PANEL_ZOOM, r = right / Home::PANEL_ZOOM;
    const float width = (r - l) - 2 * (AVATAR_HALF_WIDTH + AVATAR_BODY_REACH) - 8;
    return {centre - half + (l + r) / 2, width < ZONE_W ? width : ZONE_W};
}
// Right of a rising panel; between the wardrobe's illustration and its page.
constexpr Home::Zone beside_rising_panel(eng::Vec2 focus) {
    return zone_in_strip(focus, RISING_PANEL.shown.x + HomePanel::SIZE.x, VIEW.x);
}
constexpr float ILLUSTRATION_RIGHT =
    Wardrobe::SHOWN_POSITION.x + Wardrobe::ILLUSTRATION_SHOWN.x +
    (CharacterIllustration::CANVAS.x - CharacterIllustration::ANCHOR.x) * Wardrobe::ILLUSTRATION_SCALE;
constexpr Home::Zone WARDROBE_ZONE = zone_in_strip(Home::CLOTHES_FOCUS, ILLUSTRATION_RIGHT, Wardrobe::SHOWN_POSITION.x),
                     CLUE_ZONE = beside_rising_panel(Home::UNLOCK_FOCUS),
                     DESK_ZONE = beside_rising_panel(Home::UPGRADE_FOCUS),
                     MEDAL_ZONE = beside_rising_panel(Home::AWARD_FOCUS);
static_assert(WARDROBE_ZONE.width >= 48 && CLUE_ZONE.width >= 48, "each panel leaves her room to stand");
// The pictures stand a little apart from their zones so the crowded end of the wall breathes.
constexpr float WARDROBE_X = WARDROBE_ZONE.x, CLUE_X = CLUE_ZONE.x - 22, DESK_X = DESK_ZONE.x + 3,
                MEDAL_X = MEDAL_ZONE.x + 8;

// The bathroom's partition, its doorway and the zone just inside it.
constexpr float PARTITION_X = 720, PARTITION_W = 40, BATHROOM_BOTTOM = 900;
constexpr float DOORWAY_TOP = 560, DOORWAY_BOTTOM = 720;

eng::Label* sign(eng::Node* parent, const char* text, float above) {
    return parent->make_child<eng::Label>({
        .name = "label",
        .text = text,
        .font_size = 24,
        .color = palette::CREAM,
        .outline = 2,
        .position = {-100, -above - 8},
        .size = {200, 36},
        .align = eng::HAlign::Center,
    });
}

}  // namespace

Home::Home() {
    name = "home";
    build_map();
    build_ui();
    hint->visible = !global().mobile;
    connections_ += tutorial_page.connect([this](int page) { TutorialPage::start_on(*this, "home", page); });
    tutorial_after(TUTORIAL_ARRIVAL_DELAY, 1);
    connections_ +=
        global().close_page_requested.connect([this](bool* closed) { *closed = *closed || close_open_panel(); });
}

void Home::tutorial_after(double delay, int page) {
    if (!global().trainning) return;
    tasks.spawn([](Home* self, double s, int p) -> eng::Task {
        co_await eng::wait(s);
        self->tutorial_page.emit(p);
    }(this, delay, page));
}

Home::~Home() = default;

void Home::exit_tree() {
    // The areas report the avatar leaving as the screen comes down; there is no panel
    // to close by then, and Global may be gone already.
    connections_.clear();
    for (Building* b : buildings()) b->screen = {};
}

std::array<Building*, 7> Home::buildings() const {
    return {wardrobe, door, desk, medal_board, clue_board, shower, bath_cloth};
}

Building* Home::station(const char* type, const char* art, eng::Vec2 at, eng::Vec2 art_size, Zone zone,
                        void (Home::*open)(), void (Home::*close)()) {
    BuildingScreen s;
    s.acting = &acting;
    if (open) s.open = [this, open] { (this->*open)(); };
    if (close) s.close = [this, close] { (this->*close)(); };
    auto* b = map->make_child<Building>(type, s, std::string("art/home/") + art, art_size,
                                        eng::Vec2{zone.x - at.x, WALL_FOOT + ZONE_BELOW_FOOT - at.y},
                                        eng::Vec2{zone.width, ZONE_H});
    b->position = at;
    // Against the wall, behind her wherever she stands.
    b->z_index = Avatar::depth_of(WALL_FOOT) - 1;
    return b;
}

void Home::build_map() {
    map = make_child<eng::Node>();
    map->name = "map";
    map->make_child<eng::Sprite>({
        .name = "background",
        .texture = "art/home/room.svg",
        .size = MAP_SIZE,
        .centered = false,
        .z_index = -100,
    });
    build_walls();

    auto on_wall = [](float x, eng::Vec2 art) { return eng::Vec2{x, WALL_FOOT - art.y / 2}; };
    auto in_front = [](float x) { return Zone{x, ZONE_W}; };
    constexpr eng::Vec2 DOOR{176, 264}, WARDROBE{194, 264}, CLUE{190, 242}, DESK{180, 180}, MEDAL{150, 250};
    door = station("door", "door.svg", on_wall(DOOR_X, DOOR), DOOR, in_front(DOOR_ZONE_X), &Home::ui_explore_open,
                   &Home::ui_explore_close);
    wardrobe = station("clothes", "wardrobe.svg", on_wall(WARDROBE_X, WARDROBE), WARDROBE, WARDROBE_ZONE,
                       &Home::ui_clothes_open, &Home::ui_clothes_close);
    clue_board = station("board", "clue_board.svg", on_wall(CLUE_X, CLUE), CLUE, CLUE_ZONE, &Home::ui_unlock_open,
                         &Home::ui_unlock_close);
    desk = station("upgrade", "desk.svg", on_wall(DESK_X, DESK), DESK, DESK_ZONE, &Home::ui_upgrade_open,
                   &Home::ui_upgrade_close);
    medal_board = station("award", "medal_board.svg", on_wall(MEDAL_X, MEDAL), MEDAL, MEDAL_ZONE, &Home::ui_award_open,
                          &Home::ui_award_close);
    desk_label = sign(desk, LearningTree::DESK_LABEL, DESK.y / 2);
    signs_ = {sign(door, "外勤", DOOR.y / 2), sign(wardrobe, "衣柜", WARDROBE.y / 2),
              sign(clue_board, "线索板", CLUE.y / 2), desk_label, sign(medal_board, "奖章", MEDAL.y / 2)};

    constexpr eng::Vec2 SHOWER{220, 340}, BATH_TABLE{150, 120};
    shower = station("shower", "shower.svg", on_wall(SHOWER_X, SHOWER), SHOWER, in_front(SHOWER_X), nullptr, nullptr);
    bath_cloth = station("bathcloth", "bath_table.svg", on_wall(BATH_TABLE_X, BATH_TABLE), BATH_TABLE,
                         in_front(BATH_TABLE_X), nullptr, nullptr);
    for (Building* b : {shower, bath_cloth}) {
        b->screen.bathroom_wall = bathroom_wall;
        b->screen.bath_cloth = bath_cloth;
    }
    bathroom_way_out = map->make_child<eng::Area>();
    bathroom_way_out->name = "bathroom_way_out";
    bathroom_way_out->position = {PARTITION_X - 40, (DOORWAY_TOP + DOORWAY_BOTTOM) / 2};
    bathroom_way_out->shapes.push_back(eng::CollisionShape::rectangle({70, DOORWAY_BOTTOM - DOORWAY_TOP}));
    bathroom_way_out->monitor_areas = false;
    connections_ += bathroom_way_out->body_entered.connect([this](eng::Node* body) { bath_cloth->wall_tips(body); });

    picture = map->make_child<PictureProp>();
    picture->position = {838, 200};
    picture->scale = {0.72f, 0.72f};
    picture->z_index = Avatar::depth_of(WALL_FOOT) - 1;

    build_furniture();

    player = map->make_child<Avatar>();
    player->position = START_POSITION;
    player->face_to_right();
    for (Building* b : buildings()) b->screen.avatar = player;

    camera = map->make_child<CampCamera>();
    camera->follow = player;
    camera->position = camera->clamped_target(START_POSITION, camera->target_zoom);
    camera->make_current();
}

void Home::build_walls() {
    auto* walls = map->make_child<eng::StaticBody>();
    walls->name = "walls";
    constexpr float T = 80;  // thick enough that no step passes through
    const eng::Vec2 M = MAP_SIZE;
    auto rect = [&](eng::Vec2 centre, eng::Vec2 size) {
        walls->shapes.push_back(eng::CollisionShape::rectangle(size).at(centre));
    };
    rect({M.x / 2, WALL_FOOT - T / 2}, {M.x, T});
    rect({M.x / 2, M.y + T / 2 - 20}, {M.x, T});
    rect({20 - T / 2, M.y / 2}, {T, M.y});
    rect({M.x - 20 + T / 2, M.y / 2}, {T, M.y});
    // The bathroom: its partition with a doorway, and its front wall.
    const float px = PARTITION_X + PARTITION_W / 2;
    rect({px, (WALL_FOOT + DOORWAY_TOP) / 2}, {PARTITION_W, DOORWAY_TOP - WALL_FOOT});
    rect({px, (DOORWAY_BOTTOM + BATHROOM_BOTTOM + 40) / 2}, {PARTITION_W, BATHROOM_BOTTOM + 40 - DOORWAY_BOTTOM});
    rect({(PARTITION_X + PARTITION_W) / 2, BATHROOM_BOTTOM + 20}, {PARTITION_X + PARTITION_W, 40});

    // Open until the shower leaves her in nothing but a towel.
    bathroom_wall = map->make_child<eng::StaticBody>();
    bathroom_wall->name = "bathroom_wall";
    bathroom_wall->shapes.push_back(eng::CollisionShape::rectangle({PARTITION_W, DOORWAY_BOTTOM - DOORWAY_TOP})
                                        .at({px, (DOORWAY_TOP + DOORWAY_BOTTOM) / 2}));
    bathroom_wall->enabled = false;
    doorway_steam = map->make_child<eng::Sprite>({
        .name = "doorway_steam",
        .texture = "art/home/doorway_steam.svg",
        .position = {px, (DOORWAY_TOP + DOORWAY_BOTTOM) / 2},
        .size = {60, 170},
        .visible = false,
        .z_index = Avatar::depth_of(DOORWAY_BOTTOM) + 1,
    });
}

void Home::build_furniture() {
    // Each piece's body starts on a depth band's edge and is drawn between the bands:
    // behind her when she stands below it, in front when she stands above.
    struct Piece {
        const char* name;
        const char* art;
        eng::Vec2 at, size;  // the picture's centre and size
        float body_top;      // a multiple of the avatar's depth band
        eng::Vec2 body;
    };
    const Piece pieces[] = {
        {"table", "table.svg", {1420, 775}, {240, 150}, 800, {210, 50}},
        {"sofa", "sofa.svg", {1420, 1170}, {380, 180}, 1200, {360, 60}},
        {"plant", "plant.svg", {820, 470}, {110, 170}, 400, {60, 150}},
        {"plant_2", "plant.svg", {2200, 1150}, {110, 170}, 1200, {60, 35}},
    };
    auto* bodies = map->make_child<eng::StaticBody>();
    bodies->name = "furniture";
    for (const Piece& p : pieces) {
        map->make_child<eng::Sprite>({
            .name = p.name,
            .texture = std::string("art/home/") + p.art,
            .position = p.at,
            .size = p.size,
            .z_index = Avatar::depth_of(p.body_top) - 5,
        });
        bodies->shapes.push_back(eng::CollisionShape::rectangle(p.body).at({p.at.x, p.body_top + p.body.y / 2}));
    }
}

void Home::build_ui() {
    ui = make_child<eng::CanvasLayer>();
    ui->name = "ui";
    ui->layer = 10;

    hint = make_controls_hint(*ui);

    settings_button = make_settings_button(*ui);
    connections_ += settings_button->pressed.connect([this] { _on_settings_pressed(); });

    auto* counter = ui->make_child<eng::Panel>({
        .name = "diamond",
        .position = {84, 20},
        .size = {128, 52},
        .mouse_filter = eng::MouseFilter::Ignore,
    });
    counter->make_child<eng::Sprite>({
        .name = "icon",
        .texture = HomePanel::CRYSTAL,
        .position = {28, 26},
        .size = {36, 36},
    });
    diamond_label = counter->make_child<eng::Label>({
        .name = "count",
        .font_size = 24,
        .position = {50, 0},
        .size = {72, 52},
        .valign = eng::VAlign::Center,
    });

    page_layer = ui->make_child<eng::Node>();
    page_layer->name = "pages";
    setup_page = page_layer->make_child<ExpeditionSetup>();
    explore_page = hold(setup_page, &Home::ui_explore_close);
    wardrobe_page = page_layer->make_child<Wardrobe>();
    clothes_page = hold(wardrobe_page, &Home::ui_clothes_close);
    // At home the wardrobe opens on what she wears now, in the page and on her picture.
    clothes_page.refresh = [w = wardrobe_page] {
        w->refresh();
        w->illustration()->wear();
    };
    upgrade_page = hold(page_layer->make_child<LearningTree>(desk_label), &Home::ui_upgrade_close);
    award_page = hold(page_layer->make_child<MedalPanel>(), &Home::ui_award_close);
    unlock_page = hold(page_layer->make_child<ClueBoard>(), &Home::ui_unlock_close);
    clothes_page.node->name = "clothes_page";
    upgrade_page.node->name = "upgrade_page";
    award_page.node->name = "award_page";
    unlock_page.node->name = "unlock_page";
}

template <class P>
Home::HeldPanel Home::hold(P* panel, void (Home::*close)()) {
    connections_ += panel->exit_pressed.connect([this, close] { (this->*close)(); });
    return {panel, &panel->show, [panel] { panel->refresh(); }};
}

void Home::process(double) {
    diamond_label->text = std::to_string(global().diamond);
    // No walking while a panel is open, and the rising ones reach down over the hint.
    hint->visible = !global().mobile && !acting;
    // An open panel names its station; the signs would only peek out around it.
    for (eng::Label* s : signs_) s->visible = !acting;
    doorway_steam->visible = bathroom_wall->enabled;
}

void Home::_on_settings_pressed() { global().settings_pressed(); }

bool Home::close_open_panel() {
    const std::pair<HeldPanel*, void (Home::*)()> panels[] = {{&explore_page, &Home::ui_explore_close},
                                                              {&clothes_page, &Home::ui_clothes_close},
                                                              {&upgrade_page, &Home::ui_upgrade_close},
                                                              {&award_page, &Home::ui_award_close},
                                                              {&unlock_page, &Home::ui_unlock_close}};
    for (auto [panel, close] : panels) {
        if (!panel->shown()) continue;
        (this->*close)();
        return true;
    }
    return false;
}

// ---- Panels ----

bool Home::open_panel(HeldPanel& p, eng::Vec2 focus, bool refresh) {
    if (p.shown()) return false;
    acting = true;
    camera->target_zoom = {float(PANEL_ZOOM), float(PANEL_ZOOM)};
    camera->target_building_position = focus;
    if (refresh) p.refresh();
    *p.show = true;
    global().vc_available = false;
    return true;
}

bool Home::close_panel(HeldPanel& p) {
    if (!p.shown()) return false;
    acting = false;
    camera->target_zoom = {float(WALK_ZOOM), float(WALK_ZOOM)};
    camera->target_building_position.reset();
    *p.show = false;
    global().vc_available = true;
    return true;
}

void Home::ui_clothes_open() { open_panel(clothes_page, CLOTHES_FOCUS, true); }

void Home::ui_clothes_close() {
    if (close_panel(clothes_page)) global().save();
}

void Home::ui_explore_open() {
    if (open_panel(explore_page, EXPLORE_FOCUS, true)) tutorial_after(TUTORIAL_DOOR_DELAY, 2);
}

void Home::ui_explore_close() { close_panel(explore_page); }

void Home::ui_upgrade_open() { open_panel(upgrade_page, UPGRADE_FOCUS, false); }

void Home::ui_upgrade_close() {
    if (close_panel(upgrade_page)) desk_label->text = LearningTree::DESK_LABEL;
}

void Home::ui_award_open() { open_panel(award_page, AWARD_FOCUS, true); }
void Home::ui_award_close() { close_panel(award_page); }
void Home::ui_unlock_open() { open_panel(unlock_page, UNLOCK_FOCUS, true); }
void Home::ui_unlock_close() { close_panel(unlock_page); }

}  // namespace ff
