// The camp screen as a coordinator: its pages with their framing, the start of cooking,
// the eating scene into the summary and the reset for the next day.
#include <gtest/gtest.h>

#include <map>

#include "camp/avatar.hpp"
#include "camp/camp.hpp"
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
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/scene/tree_view.hpp"
#include "home/wardrobe.hpp"
#include "results/day_summary.hpp"
#include "shell/collectible_bar.hpp"
#include "shell/speech_balloon.hpp"
#include "shell/tag_row.hpp"
#include "shell/tips_column.hpp"
#include "shell/white_flash.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

struct CampTest : test::GameFixture {
    Camp* camp = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        global().rng.seed(11);
        global().style = "头号顾客";  // its badge is none the camp grows
        global().init();
        // The holder takes ownership and hands back a plain pointer. The camp is built after
        // init(), so it starts from the initialised globals.
        camp = global().screen_holder().add_child(std::make_unique<Camp>());
    }
    // A finished day as the battle's end leaves it.
    void finish(const char* dish, int cook_level, double overcook) {
        Global& g = global();
        g.dish_list.push_back(dish);
        g.cook_level = cook_level;
        g.overcook_precent = overcook;
        // Emitted last, so that the handlers find the dish, cook level and overcook already in
        // place.
        g.finish_cook.emit();
    }
};

// One page with its open and close steps and the framing expected while it is open. The steps are
// plain function pointers, so the lambdas in the table cannot capture and get the camp as an
// argument.
struct PageCase {
    const char* name;
    void (*open)(Camp&);
    void (*close)(Camp&);
    double zoom;
    eng::Vec2 target;
    float bar;
};

// Maps a case name to the flag of its page. A name that matches none of the three tests falls
// through to the requirements page, so a new page needs its own line here.
bool& shown(Camp& c, const char* name) {
    const std::string n = name;
    if (n == "wardrobe") return c.clothes_page->show;
    if (n == "kitchen") return c.kitchen_page->show;
    if (n == "shop") return c.shop_page->show;
    return c.require_page->show;
}

const PageCase PAGES[] = {
    {"wardrobe", [](Camp& c) { c.ui_clothes_open(); }, [](Camp& c) { c.ui_clothes_close(); }, 1.5, {425, 425}, -415},
    {"kitchen", [](Camp& c) { c.ui_kitchen_open(); }, [](Camp& c) { c.ui_kitchen_close(); }, 0.85, {1568, 983}, -175},
    {"shop", [](Camp& c) { c.ui_shop_open(); }, [](Camp& c) { c.ui_shop_close(); }, 1.2, {1200, 475}, -415},
    {"requirements",
     [](Camp& c) { c.ui_require_open(); },
     [](Camp& c) { c.ui_require_close(); },
     1.2,
     {1550, 925},
     -300},
};

// The four pages take turns on one camp, so a page that leaves something behind on closing also
// disturbs the next. Each round opens twice and closes twice to show that the repeated call does
// nothing.
TEST_F(CampTest, PagesOpenAndCloseWithTheirFramingOnce) {
    Global& g = global();
    for (const PageCase& p : PAGES) {
        SCOPED_TRACE(p.name);
        g.vc_available = true;
        // A selection is planted before opening to see which closings drop it. The shop and the
        // requirements clear it; the wardrobe and the kitchen leave it alone.
        g.shop_res_selling = "卷心菜";
        p.open(*camp);
        EXPECT_TRUE(camp->acting);
        EXPECT_TRUE(shown(*camp, p.name));
        EXPECT_FLOAT_EQ(camp->camera->target_zoom.x, float(p.zoom));
        EXPECT_FLOAT_EQ(camp->camera->target_zoom.y, float(p.zoom));
        ASSERT_TRUE(camp->camera->target_building_position.has_value());
        EXPECT_EQ(*camp->camera->target_building_position, p.target);
        EXPECT_FLOAT_EQ(camp->scp_bar->offset_x, p.bar);
        EXPECT_FALSE(camp->day_panel->show);
        EXPECT_FALSE(g.vc_available);

        // Opening again runs nothing twice: the people keep their line.
        const int cook_line = camp->kitchen_cook->line_index, keeper_line = camp->shop_keeper->line_index;
        p.open(*camp);
        EXPECT_EQ(camp->kitchen_cook->line_index, cook_line);
        EXPECT_EQ(camp->shop_keeper->line_index, keeper_line);

        p.close(*camp);
        EXPECT_FALSE(camp->acting);
        EXPECT_FALSE(shown(*camp, p.name));
        EXPECT_FLOAT_EQ(camp->camera->target_zoom.x, 0.8f);
        EXPECT_FALSE(camp->camera->target_building_position.has_value());
        EXPECT_FLOAT_EQ(camp->scp_bar->offset_x, 0);
        EXPECT_TRUE(camp->day_panel->show);
        EXPECT_TRUE(g.vc_available);
        const bool clears = std::string(p.name) == "shop" || std::string(p.name) == "requirements";
        EXPECT_EQ(g.shop_res_selling.empty(), clears);

        // Closing a closed page changes nothing, whatever else is open.
        camp->acting = true;
        g.vc_available = false;
        // Both values were just set to the opposite of what closing leaves. If a second close ran
        // its steps, it would end someone else's page and give the controls back too early.
        p.close(*camp);
        EXPECT_TRUE(camp->acting);
        EXPECT_FALSE(g.vc_available);
        camp->acting = false;
    }
}

TEST_F(CampTest, SheWalksRoundTheCustomerAndTheKeeperNotThroughThem) {
    struct Case {
        const char* who;
        // The point she is steered at, an offset from the character's own position: 10 above the
        // customer's and 90 below the keeper's.
        eng::Vec2 feet;
        const char* toward;
        float side;  // where she starts, left (-1) or right (+1) of them
    };
    const Case cases[] = {
        {"the customer", camp->customer->position + eng::Vec2{0, -10}, "right", -1},
        {"the customer", camp->customer->position + eng::Vec2{0, -10}, "left", +1},
        {"the keeper", camp->shop_keeper->position + eng::Vec2{0, 90}, "left", +1},
    };
    global().player_moveable = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " from the " + (c.side < 0 ? "left" : "right"));
        camp->player->position = c.feet + eng::Vec2{150 * c.side, 0};
        // The previous case may have left her moving, and that speed would carry into this one.
        camp->player->velocity = {};
        eng::input().action_press(c.toward);
        run(1.5);
        eng::input().action_release(c.toward);
        // Time to come to rest after the key is released, so that her final place is measured and
        // not a passing one.
        run(0.5);
        // Multiplying by the side lets one check serve both directions. Starting on the left and
        // stopping 60 short gives -1 * -60 = 60, while walking through to the other side gives a
        // negative number.
        EXPECT_GT(c.side * (camp->player->position.x - c.feet.x), 40) << "stopped at their side";
    }
}

TEST_F(CampTest, AtTheKitchenNoRowOrButtonCoversHer) {
    // Two rectangles meet when they overlap on both axes. The comparisons are strict, so edges
    // that merely touch do not count as covering her.
    const auto meet = [](eng::Rect a, eng::Rect b) {
        return a.pos.x < b.end().x && b.pos.x < a.end().x && a.pos.y < b.end().y && b.pos.y < a.end().y;
    };
    // From either end of the kitchen's door zone, with every pot size.
    for (eng::Vec2 from : {eng::Vec2{1150, 870}, eng::Vec2{1430, 770}})
        for (int slots : {3, 4, 5, 7}) {
            SCOPED_TRACE(std::to_string(slots) + " slots from x " + std::to_string(int(from.x)));
            global().cook_size = slots;
            global().cur_dish.clear();  // the cook button greyed, as in the report
            camp->player->position = from;
            camp->ui_kitchen_open();
            camp->kitchen_page->info_panel()->show_ingredient({"素菜", "卷心菜"});
            // Long enough for the camera and the sliding page parts to settle, as the rectangles
            // are taken from the finished picture.
            run(2.0);
            std::map<std::string, eng::Rect> rect;
            for (const eng::ViewNode& n : eng::view_nodes(tree)) rect.emplace(n.path, n.rect);
            const std::string page = "screens/camp/ui/pages/kitchen_page/";
            // operator[] on the map would quietly add an empty rectangle for a missing path, and
            // that could pass as "not covered". The path is therefore checked before it is read,
            // here and for the page's parts below.
            ASSERT_TRUE(rect.count("screens/camp/map/avatar/doll"));
            const eng::Rect her = rect["screens/camp/map/avatar/doll"];
            // Without this, a doll pushed out of view could pass the overlap checks for the wrong
            // reason.
            EXPECT_GT(her.size.y, 120) << "whole, not cut by the view";
            for (const char* part : {"pot_row", "pot_row/cook", "info_panel", "counter"}) {
                ASSERT_TRUE(rect.count(page + part)) << part;
                EXPECT_FALSE(meet(her, rect[page + part])) << part;
            }
            // Closed and given a second, so that the next pot size starts from the plain camp
            // view.
            camp->ui_kitchen_close();
            run(1.0);
        }
}

TEST_F(CampTest, KitchenTalksHidesTheHintAndBringsItBack) {
    camp->ui_kitchen_open();
    EXPECT_FALSE(camp->hint->visible);
    // Opening the kitchen makes the cook talk, and the first talk shows the second greeting.
    EXPECT_EQ(camp->kitchen_cook->balloon()->text, KitchenCook::greeting_lines[1]);
    camp->ui_kitchen_close();
    EXPECT_TRUE(camp->hint->visible);

    global().mobile = true;
    camp->ui_kitchen_open();
    camp->ui_kitchen_close();
    EXPECT_FALSE(camp->hint->visible) << "no keyboard hint in mobile mode";
}

TEST_F(CampTest, UndressedThePagesOpenBehindTheirCovers) {
    for (const char* body : {"光溜溜", "新装", "野趣"}) {
        SCOPED_TRACE(body);
        global().player_wearing["body"] = body;
        // Two of the three outfits count as undressed for the pages. The page opens in either
        // case; what changes is the cover over its contents.
        const bool covered = std::string(body) != "野趣";
        camp->ui_kitchen_open();
        EXPECT_TRUE(camp->kitchen_page->show);
        EXPECT_EQ(camp->kitchen_page->require_cover()->visible, covered);
        camp->ui_kitchen_close();
        camp->ui_shop_open();
        EXPECT_EQ(camp->shop_page->disabled_cover->visible, covered);
        camp->ui_shop_close();
        camp->ui_require_open();
        EXPECT_EQ(camp->require_page->disabled_cover()->visible, covered);
        camp->ui_require_close();
    }
}

TEST_F(CampTest, CookingCopiesTheDishAppliesTheBadgesAndStartsTheBattle) {
    Global& g = global();
    hold("珀可徽章", 1);
    hold("禾蔓徽章", 1);
    camp->ui_kitchen_open();
    DishPanel& dish = *camp->kitchen_page->dish_panel();
    // Set directly on the panel, in place of a real recipe, so that the sums below have known
    // inputs.
    dish.tags = {{"素菜", 3}, {"甜味", 1}, {"果味", 4}};
    dish.hunger = 10, dish.hunger_bonus = 2;
    dish.health = 7, dish.health_bonus = -1;
    dish.san = 5, dish.san_bonus = 3;
    TagRow& req = *dish.require_row();
    req.require_percent = 0.5;
    req.achived_tag = 2;
    g.res_cooking = {{"素菜", "卷心菜"}, {"其他", "甜莓果"}};

    // One press copies the dish into the globals, grows the badges, locks the player and folds the
    // kitchen away. The battle itself follows later.
    camp->on_cook_pressed();
    EXPECT_EQ(g.dish_tags, dish.tags);
    // Base and bonus are added, and a bonus may be negative: 10 + 2, 7 - 1 and 5 + 3.
    EXPECT_EQ(g.hunger, 12);
    EXPECT_EQ(g.health, 6);
    EXPECT_EQ(g.san, 8);
    EXPECT_EQ(g.res_cooked, g.res_cooking);
    EXPECT_DOUBLE_EQ(g.require_percent, 0.5);
    // One badge is held at the start, and five come for each of the two achieved tags, making 11.
    EXPECT_EQ(g.scp_count("珀可徽章"), 1 + 5 * 2);
    // One held at the start, and the dish's three tags add 5 between them although their numbers
    // total 8, so growth is not one per point.
    EXPECT_EQ(g.scp_count("禾蔓徽章"), 1 + 2 + 1 + 2);
    EXPECT_FALSE(g.player_moveable);
    EXPECT_FALSE(g.settings_available);
    EXPECT_FALSE(g.vc_available);
    // The camp counts as free although the player is still locked: from here on player_moveable
    // and the other globals hold her, not the page flag.
    EXPECT_FALSE(camp->acting);
    EXPECT_FALSE(camp->kitchen_page->show);
    EXPECT_FALSE(camp->day_panel->show) << "not the kitchen's closing steps";
    EXPECT_FLOAT_EQ(camp->scp_bar->offset_x, 0);
    EXPECT_TRUE(camp->kitchen_page->pot_row()->cook_button->disabled);

    // The battle appears between 1.2 and 1.4 seconds after the press, so the test looks on both
    // sides of that moment.
    run(1.2);
    EXPECT_EQ(camp->battle, nullptr);
    run(0.2);
    ASSERT_NE(camp->battle, nullptr);
    EXPECT_EQ(camp->battle->parent(), camp->page_layer);
}

// The same press with neither badge held. Three achieved tags and a tag of 4 would give growth,
// but a count of zero has to stay zero: cooking strengthens badges and does not hand them out.
TEST_F(CampTest, BadgesNotHeldDoNotGrow) {
    camp->ui_kitchen_open();
    camp->kitchen_page->dish_panel()->require_row()->achived_tag = 3;
    camp->kitchen_page->dish_panel()->tags = {{"素菜", 4}};
    camp->on_cook_pressed();
    EXPECT_EQ(global().scp_count("珀可徽章"), 0);
    EXPECT_EQ(global().scp_count("禾蔓徽章"), 0);
}

TEST_F(CampTest, TheTableShowsTheDishOnItsBowlDimmedByBurning) {
    struct Case {
        const char* dish;  // its type
        int cook_level;
        double overcook;
        int bowl;
        float brightness;
    };
    // 家常小炒 is a 碟, 荒地肉串 a 盘, 蔬菜浓汤 a 碗.
    for (Case c :
         {Case{"家常小炒", 2, 0.5, 4, 0.65f}, Case{"荒地肉串", 3, 1.0, 8, 0.3f}, Case{"蔬菜浓汤", 1, 0.0, 0, 1.0f}}) {
        SCOPED_TRACE(c.dish);
        const Dish* d = global().find_recipe(c.dish);
        ASSERT_NE(d, nullptr);
        // The frames fit three per cook level, with 碗, 碟 and 盘 at 0, 1 and 2 within a level: level
        // 2 with a 碟 is 3 + 1 = 4, and level 3 with a 盘 is 6 + 2 = 8. Checked before the scene
        // runs, so a wrong frame is not mistaken for a scene that failed to start.
        ASSERT_EQ(Camp::bowl_frame(c.cook_level, d->type), c.bowl) << d->type;
        finish(c.dish, c.cook_level, c.overcook);
        frame();
        EXPECT_TRUE(camp->bowl->visible);
        EXPECT_EQ(camp->bowl->frame, c.bowl);
        EXPECT_TRUE(camp->dish_icon->visible);
        EXPECT_EQ(camp->dish_icon->texture, dish_img_url(d->type));
        EXPECT_EQ(camp->dish_icon->frame, d->index);
        // Brightness falls by 0.7 over the full range of burning: an overcook of 0.5 gives 1 -
        // 0.35 = 0.65, and 1.0 leaves 0.3, so a burnt dish stays visible.
        EXPECT_NEAR(camp->dish_icon->self_modulate.r, c.brightness, 1e-5);
        // The eating scene has to run through to its summary before the next case ends another day
        // on the same camp.
        run(3);
        camp->summary_page->show = false;  // as the next-day button leaves it
    }
}

TEST_F(CampTest, EatingSceneRunsOnItsClockIntoTheSummary) {
    camp->player->position = {700, 700};
    // A leftover building target, planted so that the test can see the eating scene drop it. Her
    // position above is likewise away from the table.
    camp->camera->target_building_position = eng::Vec2{1, 1};
    finish("家常小炒", 1, 0.2);
    frame();
    EXPECT_EQ(camp->player->position, Camp::EAT_POSITION);
    EXPECT_EQ(camp->player->facing(), -1);
    EXPECT_EQ(camp->camera->animation()->current_animation(), "eat");
    EXPECT_FALSE(camp->camera->target_building_position.has_value());
    EXPECT_FALSE(camp->customer->arrow()->visible);

    auto flashing = [] { return global().white->animation()->is_playing(); };
    // Times are counted from the end of cooking. The white flash starts between 1.2 and 1.3
    // seconds, the dish is gone by about 1.55, and the summary is up by about 2.55.
    run(1.2);
    EXPECT_FALSE(flashing());
    run(0.1);
    EXPECT_TRUE(flashing());
    EXPECT_TRUE(camp->dish_icon->visible);
    run(0.25);
    // The flash was already running when the dish disappeared. The camera's zoom target changes in
    // the same stretch, before the summary shows.
    EXPECT_FALSE(camp->dish_icon->visible);
    EXPECT_FLOAT_EQ(camp->camera->target_zoom.x, 1.1f);
    EXPECT_FALSE(camp->summary_page->show);
    run(1.0);
    EXPECT_TRUE(camp->summary_page->show);
    EXPECT_FLOAT_EQ(camp->scp_bar->offset_x, -415);

    // A second end of cooking cannot restart the scene.
    camp->player->position = {700, 700};
    // Emitted directly and not through finish(), which would add a dish of its own to the list. If
    // the scene ran again, she would be moved back to the table.
    global().finish_cook.emit();
    run(3);
    EXPECT_EQ(camp->player->position, eng::Vec2(700, 700));
    EXPECT_EQ(global().dish_list.size(), 1u);
}

// The days share one camp, so the background must follow the level of the day that just ended. The
// cases fit one step per three levels, stopping at 2: level 5 gives 1, level 6 gives 2, and level
// 9 stays at 2.
TEST_F(CampTest, NextDayResetsTheMapAndGrowsTheBackgroundOnlyThen) {
    Global& g = global();
    struct Case {
        int level, background;
    };
    for (Case c : {Case{2, 0}, Case{3, 1}, Case{5, 1}, Case{6, 2}, Case{9, 2}}) {
        const std::string before = camp->background->texture;
        g.explore_level = c.level;
        frame();
        EXPECT_EQ(camp->background->texture, before) << "not before the day ends";
        // The state a finished day leaves behind is set by hand, so that each reset below has
        // something to undo. Without it a missing reset would go unnoticed after the first round.
        camp->scp_bar->offset_x = -415;
        camp->day_panel->show = false;
        camp->player->position = {1650, 1200};
        camp->player->face_to_left();
        camp->customer->arrow()->visible = false;
        g.next_day.emit();
        EXPECT_EQ(Camp::background_index(c.level), c.background);
        // Texture names count from 1 and the index from 0.
        EXPECT_NE(camp->background->texture.find(std::to_string(c.background + 1)), std::string::npos) << c.level;
        EXPECT_FLOAT_EQ(camp->scp_bar->offset_x, 0);
        EXPECT_TRUE(camp->day_panel->show);
        EXPECT_EQ(camp->player->position, Camp::START_POSITION);
        EXPECT_EQ(camp->player->facing(), 1);
        EXPECT_TRUE(camp->customer->arrow()->visible);
    }
}

TEST_F(CampTest, ToothBeastEatsOneLowLevelIngredientAfterTheDay) {
    Global& g = global();
    hold("恼人牙兽", 1);
    // Stock from the starting state could also be eaten, so it is emptied to leave one possible
    // choice.
    for (auto& [key, n] : g.res_num) n = 0;
    // One stocked ingredient below level 4, one at 4: only the first can be eaten.
    std::string low, high;
    for (const Ingredient& r : g.res_list) {
        if (low.empty() && r.level < 4) low = r.key;
        if (high.empty() && r.level >= 4) high = r.key;
    }
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
    g.res_num[low] = 2;
    g.res_num[high] = 3;
    // Remembered because the new tip is appended: its index equals the count before it came.
    const size_t tips = g.tips->tip_count();

    g.next_day.emit();
    // The beast eats between 1.4 and 1.6 seconds after the day ends, not at the signal itself.
    run(1.4);
    EXPECT_EQ(g.res_num[low], 2);
    run(0.2);
    EXPECT_EQ(g.res_num[low], 1);
    EXPECT_EQ(g.res_num[high], 3);
    // One ingredient eaten raises the beast's count by one.
    EXPECT_EQ(g.scp_count("恼人牙兽"), 2);
    ASSERT_EQ(g.tips->tip_count(), tips + 1);
    // Eating and growing share one tip of two lines, which is why the count went up by one and not
    // two.
    EXPECT_EQ(TipsColumn::tip_label(g.tips->tip(tips))->text, "[恼人牙兽]吸收了[" + low + "]!\n[恼人牙兽]得到了升级!");

    // Nothing left below level 4: no growth and no tip.
    g.res_num[low] = 0;
    g.next_day.emit();
    run(2);
    EXPECT_EQ(g.scp_count("恼人牙兽"), 2);
    // Three units of the level 4 ingredient are still in stock. With no lower one left, the beast
    // goes hungry and does not fall back on them.
    EXPECT_EQ(g.res_num[high], 3);
}

}  // namespace
}  // namespace ff
