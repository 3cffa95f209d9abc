#pragma once
// The screen of an expedition day: the walkable outpost with its buildings and people,
// and the page layer over it. The camp only coordinates: it opens and closes the pages
// with their camera framing, starts the battle from the kitchen, plays the eating scene
// into the day summary and resets the map when the next day comes.
#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class Button;
class CanvasLayer;
class Label;
class Sprite;
class StaticBody;
}  // namespace eng

namespace ff {

class Avatar;
class CampCamera;
class Building;
class KitchenCook;
class ShopKeeper;
class Customer;
class KitchenPage;
class RequirementsPage;
class Wardrobe;
class ShopPage;
class DaySummary;
class ScpChoice;
class CollectibleBar;
class DayPanel;

class Camp : public eng::Node {
public:
    static constexpr eng::Vec2 MAP_SIZE{2304, 1296};
    static constexpr eng::Vec2 EAT_POSITION{1650, 1200};
    static constexpr eng::Vec2 START_POSITION{450, 550};
    static constexpr double WALK_ZOOM = 0.8;
    // The tutorial's pages in the camp: the first after arriving, the second in the kitchen.
    static constexpr double TUTORIAL_ARRIVAL_DELAY = 1.5, TUTORIAL_KITCHEN_DELAY = 1.0;

    Camp();
    ~Camp() override;

    // True while one of the four pages is open; buildings ignore presses then.
    bool acting = false;

    // Each pair is idempotent, so a page's exit button and walking out of the
    // building's area may both close it.
    void ui_clothes_open();
    void ui_clothes_close();
    void ui_kitchen_open();
    void ui_kitchen_close();
    void ui_shop_open();
    void ui_shop_close();
    void ui_require_open();
    void ui_require_close();
    void on_cook_pressed();
    // The eating scene, on finish_cook; nothing when the summary already shows.
    void summarying();
    // The map's reset, on next_day.
    void summaryed();
    void _on_settings_pressed();
    // The "exit" action: closes the open page; false when none is.
    bool close_open_page();
    void exit_tree() override;

    // Which of the three map pictures an outpost level shows (0, 1, 2).
    static int background_index(int explore_level);
    // The eating table's bowl frame for a cookware level and a dish type ("碗", "碟", "盘").
    static int bowl_frame(int cook_level, const std::string& dish_type);

    // ---- The map ----
    eng::Node* map = nullptr;
    eng::Sprite* background = nullptr;
    Avatar* player = nullptr;
    CampCamera* camera = nullptr;
    Customer* customer = nullptr;
    KitchenCook* kitchen_cook = nullptr;
    ShopKeeper* shop_keeper = nullptr;
    Building* tent = nullptr;     // type "camp": the wardrobe
    Building* kitchen = nullptr;  // type "kitchen"
    Building* shop = nullptr;     // type "shop"
    eng::Sprite* bowl = nullptr;
    eng::Sprite* dish_icon = nullptr;

    // ---- The interface ----
    eng::CanvasLayer* ui = nullptr;
    eng::Node* page_layer = nullptr;
    Wardrobe* clothes_page = nullptr;
    KitchenPage* kitchen_page = nullptr;
    ShopPage* shop_page = nullptr;
    RequirementsPage* require_page = nullptr;
    DaySummary* summary_page = nullptr;
    ScpChoice* scp_choice = nullptr;
    CollectibleBar* scp_bar = nullptr;
    DayPanel* day_panel = nullptr;
    eng::Node* hint = nullptr;  // the controls hint
    eng::Button* settings_button = nullptr;
    // The battle while one is fought (it frees itself after its end).
    eng::Node* battle = nullptr;

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    // Starts camp tutorial page `page` after the delay, in tutorial mode only.
    void tutorial_after(double delay, int page);
    struct Framing;
    void open_page(bool& show, const Framing& f);
    bool close_page(bool& show);
    void build_map();
    void build_walls();
    void build_ui();
    void show_hint();
    bool undressed() const;
    eng::Task cook_steps();
    eng::Task eat_steps();
    eng::Task tooth_beast_steps();

    eng::Connections connections_;
};

}  // namespace ff
