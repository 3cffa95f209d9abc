// The camp's buildings and its two characters, driven as the avatar drives them: walking
// into and out of their areas, pressing "use", clicking and hovering.
#include <gtest/gtest.h>

#include "camp/building.hpp"
#include "camp/kitchen_cook.hpp"
#include "camp/shop_keeper.hpp"
#include "engine/physics/area.hpp"
#include "engine/physics/kinematic_body.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/speech_balloon.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

// Well clear of the building and the keeper, which stand at {500, 500}, so a body put here counts
// as having left their areas.
constexpr eng::Vec2 FAR_AWAY{3000, 3000};

// The building is handed a pointer to `acting` and callbacks that bump the two counters. A test
// can therefore switch the flag after the building exists, and can tell how often a page was asked
// to open or close.
struct CampThingsTest : test::GameFixture {
    eng::KinematicBody* avatar = nullptr;
    bool acting = false;
    int opened = 0, closed = 0;

    void SetUp() override {
        GameFixture::SetUp();
        global().rng.seed(3);
        avatar = tree.root().make_child<eng::KinematicBody>();
        // The body needs a shape before an area can notice it. The stranger in a later test gets
        // the same circle, so the two differ in identity and not in size.
        avatar->shapes.push_back(eng::CollisionShape::circle(20));
        avatar->position = FAR_AWAY;
    }
    Building* building(const char* type) {
        BuildingScreen s;
        s.acting = &acting;
        s.avatar = avatar;
        s.open = [this] { ++opened; };
        s.close = [this] { ++closed; };
        auto* b = tree.root().make_child<Building>(type, s, "art/camp/kitchen.svg", eng::Vec2{380, 300},
                                                   eng::Vec2{0, 180}, eng::Vec2{300, 120});
        b->position = {500, 500};
        return b;
    }
    // A jump, not a walk. The single frame lets the area notice the entry or exit, so callers may
    // check the result straight away.
    void walk_to(eng::Vec2 p) {
        avatar->position = p;
        frame();
    }
    // The extra frame gives the press time to take effect before the test looks at the counters.
    void use() {
        tap("use");
        frame();
    }
    static void wear_body(const char* key) { global().player_wearing["body"] = key; }
};

TEST_F(CampThingsTest, WalkingInPicksTheBuildingAndWalkingOutClosesItsPage) {
    Building* b = building("shop");
    walk_to(b->area()->global_position());
    EXPECT_TRUE(b->chosen);
    EXPECT_TRUE(global().va_available);
    EXPECT_FLOAT_EQ(b->sprite()->outline_size, Building::OUTLINE);

    use();
    EXPECT_EQ(opened, 1);
    // She still stands in the area, but the prompt is withdrawn once "use" has opened the page.
    EXPECT_FALSE(global().va_available);

    // Another page is open: "use" and clicks do nothing.
    acting = true;
    use();
    b->_on_button_pressed();
    EXPECT_EQ(opened, 1);

    // `acting` is still true here. The flag holds back opening, not closing: walking out has to
    // call `close` even while a page is up.
    walk_to(FAR_AWAY);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(b->chosen);
    EXPECT_FALSE(global().va_available);
    EXPECT_FLOAT_EQ(b->sprite()->outline_size, 0);
}

// The stranger has the avatar's shape and stands on the area's centre, so the building must
// compare the body with the avatar it was given. Its leaving must not call `close` either, or a
// passer-by would shut the player's page.
TEST_F(CampThingsTest, OtherBodiesAndUseOutsideTheAreaAreIgnored) {
    Building* b = building("camp");
    auto* stranger = tree.root().make_child<eng::KinematicBody>();
    stranger->shapes.push_back(eng::CollisionShape::circle(20));
    stranger->position = b->area()->global_position();
    frame();
    EXPECT_FALSE(b->chosen);
    use();
    EXPECT_EQ(opened, 0);
    stranger->position = FAR_AWAY;
    frame();
    EXPECT_EQ(closed, 0);
}

// With this body value a building reacts when she stands at it and ignores the pointer from a
// distance. Hover and click are called directly, so no real pointer position is involved.
TEST_F(CampThingsTest, UndressedOnlyTheBuildingSheStandsAtAnswers) {
    Building* b = building("kitchen");
    wear_body("光溜溜");
    b->_on_button_mouse_entered();
    EXPECT_FLOAT_EQ(b->sprite()->outline_size, 0) << "no outline on hover";
    b->_on_button_pressed();
    EXPECT_EQ(opened, 0) << "no click from afar";

    walk_to(b->area()->global_position());
    b->_on_button_pressed();
    EXPECT_EQ(opened, 1);
    // Leaving the pointer does not drop the outline of the chosen building.
    b->_on_button_mouse_exited();
    EXPECT_FLOAT_EQ(b->sprite()->outline_size, Building::OUTLINE);

    // A building lets this outfit use the pointer from afar, while the cook and the keeper answer
    // it with their undressed lines. The two checks are different, so changing one must not be
    // assumed to change the other.
    wear_body("新装");
    walk_to(FAR_AWAY);
    b->_on_button_mouse_entered();
    EXPECT_FLOAT_EQ(b->sprite()->outline_size, Building::OUTLINE);
    b->_on_button_mouse_exited();
    EXPECT_FLOAT_EQ(b->sprite()->outline_size, 0);
}

TEST_F(CampThingsTest, KitchenShowsTheCookwareAndHeapsThePot) {
    Building* b = building("kitchen");
    for (int level : {1, 2, 3}) {
        global().cook_level = level;
        frame();
        // Cook levels count from 1 and frames from 0, so level 3 shows frame 2.
        EXPECT_EQ(b->sprite()->frame, level - 1);
    }

    Global& g = global();
    // The cabbage is listed twice on purpose: the pot shows one icon per entry, not per kind.
    // Three entries and the template make four children.
    g.res_cooking = {{"素菜", "卷心菜"}, {"肉类", "圆肉片"}, {"素菜", "卷心菜"}};
    g.emit_choose_res();
    const auto& icons = b->pot()->children();
    ASSERT_EQ(icons.size(), 4u);  // the template and one per ingredient
    // Child 0 is the hidden template the icons are modelled on. It has to stay first and
    // invisible, as the loop below starts at 1 and pairs icon i with ingredient i - 1.
    EXPECT_FALSE(icons[0]->visible);
    for (size_t i = 1; i < icons.size(); ++i) {
        auto* icon = static_cast<eng::Sprite*>(icons[i].get());
        const ResRef& r = g.res_cooking[i - 1];
        // The type picks the sheet and the ingredient's index picks the frame within it.
        EXPECT_EQ(icon->texture, url_list(r.type));
        EXPECT_EQ(icon->frame, g.find_res(r.id)->index);
        // Tilt and offset are random, so the test checks their bounds and not exact values.
        EXPECT_LE(std::abs(icon->rotation), 0.1f);
        EXPECT_LE(std::abs(icon->position.x), 2.0f);
        EXPECT_GE(icon->position.y, -20.0f);
        EXPECT_LE(icon->position.y, 15.0f);
    }
    // The old icons must be gone as soon as the signal returns, since no frame runs in between.
    // What remains is the template.
    g.res_cooking.clear();
    g.emit_choose_res();
    EXPECT_EQ(b->pot()->children().size(), 1u);
}

TEST_F(CampThingsTest, LinesGoRoundStartingAtTheSecond) {
    auto* cook = tree.root().make_child<KitchenCook>();
    auto* keeper = tree.root().make_child<ShopKeeper>();
    for (int expected : {1, 2, 0, 1}) {
        cook->talk();
        keeper->talk();
        EXPECT_EQ(cook->balloon()->text, KitchenCook::greeting_lines[size_t(expected)]);
        EXPECT_EQ(keeper->balloon()->text, ShopKeeper::lines[size_t(expected)]);
    }
    EXPECT_EQ(cook->eyes()->current_animation(), "idle");

    wear_body("新装");
    cook->talk();
    keeper->talk();
    // The index is shared between the dressed and undressed lists. The loop above left it at 1, so
    // the next talk shows entry 2 of the other list and does not begin again.
    EXPECT_EQ(cook->balloon()->text, KitchenCook::undressed_lines[2]);
    EXPECT_EQ(keeper->balloon()->text, ShopKeeper::refusal_lines[2]);
    EXPECT_EQ(cook->eyes()->current_animation(), "amazed");
    // Ending the talk calms the eyes although she is still wearing the same thing.
    cook->end_talk();
    EXPECT_EQ(cook->eyes()->current_animation(), "idle");
}

TEST_F(CampThingsTest, CookCommentsOncePerNewDish) {
    auto* cook = tree.root().make_child<KitchenCook>();
    Global& g = global();
    // An empty dish name means nothing is being cooked, and the cook must stay silent.
    g.cur_dish = "";
    g.emit_renew_dish();
    EXPECT_FALSE(cook->balloon()->visible);

    g.cur_dish = "荒地肉串";
    g.emit_renew_dish();
    EXPECT_EQ(cook->balloon()->text, KitchenCook::dish_comment("荒地肉串"));
    // Emptied by hand so that a repeated remark would show up. The cook remembers the last dish
    // and skips a signal that brings the same one.
    cook->balloon()->text.clear();
    g.emit_renew_dish();
    EXPECT_EQ(cook->balloon()->text, "") << "the same dish again";

    wear_body("光溜溜");
    g.cur_dish = "炸羽薯条";
    g.emit_renew_dish();
    // Undressed, a new dish gets this in place of its own comment.
    EXPECT_EQ(cook->balloon()->text, "...");
    EXPECT_EQ(cook->eyes()->current_animation(), "amazed");
}

TEST_F(CampThingsTest, EveryDishHasItsOwnComment) {
    // A name outside the recipes yields the fallback remark. A dish added to the recipes without a
    // comment would get the same text and fail here, with its key printed.
    const std::string unknown = KitchenCook::dish_comment("不存在的菜");
    for (const Dish& d : global().recipe) EXPECT_NE(KitchenCook::dish_comment(d.key), unknown) << d.key;
}

TEST_F(CampThingsTest, ContactLensesHideTheOutfitsOnlyWithoutTheStrictSetting) {
    auto* cook = tree.root().make_child<KitchenCook>();
    auto* keeper = tree.root().make_child<ShopKeeper>();
    struct Case {
        bool sfw;
        const char* head;
        bool outfit;
        int arms;
    };
    // The middle case hides the outfit. Its neighbours change one condition each, the setting or
    // the headwear, and either change brings the outfit back. Arm frame 1 goes with the outfit and
    // 0 goes without it.
    for (Case c : {Case{true, "隐形眼镜", true, 1}, Case{false, "隐形眼镜", false, 0}, Case{false, "散发", true, 1}}) {
        global().sfw = c.sfw;
        global().player_wearing["head"] = c.head;
        // Both characters refresh their look as frames run, so one frame must pass after the
        // globals change.
        frame();
        EXPECT_EQ(cook->outfit()->visible, c.outfit) << c.sfw << c.head;
        EXPECT_EQ(cook->arms()->frame, c.arms);
        EXPECT_EQ(keeper->outfit()->visible, c.outfit);
        EXPECT_EQ(keeper->arms()->frame, c.arms);
    }
}

TEST_F(CampThingsTest, KeeperTurnsToThePlayerAndKeepsTheSideSheLeftBy) {
    auto* keeper = tree.root().make_child<ShopKeeper>();
    keeper->position = {500, 500};
    keeper->player = avatar;
    // Half a second at 60 frames a second. A full turn from -1 to 1 takes 0.2 seconds at 10 a
    // second, so the figure has finished turning.
    auto settle = [&] { frames(30); };
    walk_to({560, 500});
    settle();
    EXPECT_TRUE(keeper->chosen);
    EXPECT_FLOAT_EQ(keeper->figure()->scale.x, 1) << "faces her on the right";

    // Out on the left: once turned, it keeps facing left.
    walk_to({440, 500});
    // The stop at {440, 500} is inside the area and sets the facing to the left. This second move
    // takes her out, and the facing must survive it.
    walk_to({200, 500});
    settle();
    EXPECT_FALSE(keeper->chosen);
    EXPECT_EQ(keeper->facing_setting, -1);
    EXPECT_FLOAT_EQ(keeper->figure()->scale.x, -1);

    // The turn is gradual: 10 a second.
    walk_to({560, 500});
    // walk_to runs one frame, so exactly one step of 10 / 60 is taken from -1, giving about
    // -0.833. Noticing her and starting to turn happen in that same frame.
    EXPECT_NEAR(keeper->figure()->scale.x, -1 + 10.0 / 60, 1e-4);

    keeper->set_state("...");
    EXPECT_TRUE(keeper->state_balloon()->visible);
    EXPECT_EQ(keeper->state_balloon()->frame, 2);
    // An empty state hides the balloon.
    keeper->set_state("");
    EXPECT_FALSE(keeper->state_balloon()->visible);
}

}  // namespace
}  // namespace ff
