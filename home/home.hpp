#pragma once
// The home hub between expeditions: 棠絮's house, walked like the camp. Its stations
// are buildings that open one panel each (the wardrobe, the expedition setup at the
// door, the learning desk, the medal board, the clue board) and close it when she walks
// away; the bathroom's shower and bath cloth dress her themselves.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/signal.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class Area;
class Button;
class CanvasLayer;
class Label;
class Sprite;
class StaticBody;
}  // namespace eng

namespace ff {

class Avatar;
class Building;
class CampCamera;
class ExpeditionSetup;
class PictureProp;
class Wardrobe;

class Home : public eng::Node {
public:
    static constexpr eng::Vec2 MAP_SIZE{2304, 1296};
    static constexpr eng::Vec2 START_POSITION{1000, 640};
    static constexpr double WALK_ZOOM = 0.8, PANEL_ZOOM = 1.5;
    // Where the camera looks while each station's panel is open.
    static constexpr eng::Vec2 CLOTHES_FOCUS{1400, 500}, EXPLORE_FOCUS{1175, 475}, UPGRADE_FOCUS{1700, 500},
        AWARD_FOCUS{2000, 500}, UNLOCK_FOCUS{1500, 500};
    // The tutorial's pages at home: the first after arriving, the second at the door.
    static constexpr double TUTORIAL_ARRIVAL_DELAY = 1.5, TUTORIAL_DOOR_DELAY = 1.0;

    Home();
    ~Home() override;

    // True while a panel is open; the stations ignore presses then.
    bool acting = false;

    // Each pair is idempotent: a panel's exit button and walking away may both close it.
    void ui_clothes_open();
    void ui_clothes_close();
    void ui_explore_open();
    void ui_explore_close();
    void ui_upgrade_open();
    void ui_upgrade_close();
    void ui_award_open();
    void ui_award_close();
    void ui_unlock_open();
    void ui_unlock_close();
    void _on_settings_pressed();
    // The "exit" action: closes the open panel; false when none is.
    bool close_open_panel();
    void process(double dt) override;
    void exit_tree() override;

    // A station's walk-in zone: its centre on the map and its width.
    struct Zone {
        float x, width;
    };

    // What the hub needs of a station's panel. Any panel with `bool show`,
    // `void refresh()` and an `eng::Signal<> exit_pressed` fits.
    struct HeldPanel {
        eng::Node* node = nullptr;
        bool* show = nullptr;
        std::function<void()> refresh;
        bool shown() const { return show && *show; }
    };

    // Raised with the page number when a tutorial page is due (tutorial mode only).
    eng::Signal<int> tutorial_page;

    // ---- The map ----
    eng::Node* map = nullptr;
    Avatar* player = nullptr;
    CampCamera* camera = nullptr;
    Building* wardrobe = nullptr;     // "clothes"
    Building* door = nullptr;         // "door"
    Building* desk = nullptr;         // "upgrade"
    Building* medal_board = nullptr;  // "award"
    Building* clue_board = nullptr;   // "board"
    Building* shower = nullptr;       // "shower"
    Building* bath_cloth = nullptr;   // "bathcloth"
    eng::StaticBody* bathroom_wall = nullptr;
    eng::Area* bathroom_way_out = nullptr;
    eng::Sprite* doorway_steam = nullptr;  // shows the way out is shut
    PictureProp* picture = nullptr;
    eng::Label* desk_label = nullptr;

    // ---- The interface ----
    eng::CanvasLayer* ui = nullptr;
    eng::Node* page_layer = nullptr;
    ExpeditionSetup* setup_page = nullptr;
    Wardrobe* wardrobe_page = nullptr;
    HeldPanel clothes_page, explore_page, upgrade_page, award_page, unlock_page;
    eng::Label* diamond_label = nullptr;
    eng::Node* hint = nullptr;  // the controls hint
    eng::Button* settings_button = nullptr;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<Home>(); }

private:
    template <class P>
    HeldPanel hold(P* panel, void (Home::*close)());
    bool open_panel(HeldPanel& p, eng::Vec2 focus, bool refresh);
    bool close_panel(HeldPanel& p);
    // Raises tutorial_page after the delay, in tutorial mode only.
    void tutorial_after(double delay, int page);
    void build_map();
    void build_walls();
    void build_furniture();
    void build_ui();
    std::array<Building*, 7> buildings() const;
    Building* station(const char* type, const char* art, eng::Vec2 at, eng::Vec2 art_size, Zone zone,
                      void (Home::*open)(), void (Home::*close)());

    std::array<eng::Label*, 5> signs_{};
    eng::Connections connections_;
};

}  // namespace ff
