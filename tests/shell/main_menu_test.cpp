/*
 * Runs the main menu as a real screen and checks what the player sees and can press. The fixture
 * registers a factory, changes to the screen and keeps a pointer to it. Most tests then either
 * call apply_parallax with a pointer x and read positions and opacities, or send clicks and
 * pointer events and read the result. The menu takes up a new content setting through init(), so
 * the tests that change global().sfw call it again afterwards.
 */
#include <gtest/gtest.h>

#include "engine/render/fonts.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/main_menu.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

struct MainMenuTest : test::GameFixture {
    MainMenu* menu = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        global().screens().set_factory(ScreenId::MainMenu, [] { return std::make_unique<MainMenu>(); });
        global().screens().change_to(ScreenId::MainMenu);
        // The cast relies on the factory just registered, and reading current() here relies on
        // change_to taking effect at once.
        menu = static_cast<MainMenu*>(global().screens().current());
    }
};

TEST_F(MainMenuTest, LightsFadeAsThePointerOffsetRises) {
    struct Case {
        float m;
        float lights, glows;
    };
    // The glows are hidden while this setting is on, so the fade is measured with it off.
    global().sfw = false;
    menu->init();
    // The lights go from 1 at m = -500 through 0.5 at 0 to 0 at 500, and the glows from 1 through
    // 0.95 to 0.9. The cases at 900 and -1100 show that both hold their end values further out.
    // The title's x is read afresh in each pass to turn m into a pointer x.
    for (Case c : {Case{500, 0, 0.9f}, Case{900, 0, 0.9f}, Case{-500, 1, 1}, Case{-1100, 1, 1}, Case{0, 0.5f, 0.95f}}) {
        // m = title x - pointer x + 324
        menu->apply_parallax(menu->title()->position.x + 324 - c.m);
        EXPECT_NEAR(menu->first_light()->modulate.a, c.lights, 1e-5) << c.m;
        EXPECT_NEAR(menu->protagonist_light()->modulate.a, c.lights, 1e-5) << c.m;
        EXPECT_NEAR(menu->protagonist_glow()->modulate.a, c.glows, 1e-5) << c.m;
        EXPECT_NEAR(menu->customer_glow()->modulate.a, c.glows, 1e-5) << c.m;
        // At m = 500 this is 575 + 30 = 605, and at m = -1100 it is 575 - 66 = 509.
        EXPECT_NEAR(menu->customer()->position.x, 575 + 0.06f * std::clamp(c.m, -1150.f, 1150.f), 1e-3) << c.m;
    }
}

TEST_F(MainMenuTest, NoButtonEverCoversTheCustomersFace) {
    // The comparisons are strict, so two rectangles that only share an edge do not meet.
    const auto meet = [](eng::Rect a, eng::Rect b) {
        return a.pos.x < b.end().x && b.pos.x < a.end().x && a.pos.y < b.end().y && b.pos.y < a.end().y;
    };
    for (float x : {0.f, 300.f, 576.f, 900.f, 1151.f}) {
        menu->apply_parallax(x);
        // Taken after the parallax, because the customer moves with the pointer.
        const eng::Rect face = menu->customer_face();
        for (eng::Button* b : {menu->play_button(), menu->settings_button(), menu->quit_button()})
            EXPECT_FALSE(meet({b->global_position(), b->size}, face)) << b->text() << " with the pointer at " << x;
    }
}

TEST_F(MainMenuTest, ContentSettingPicksPicturesAndHidesGlows) {
    EXPECT_TRUE(global().sfw);
    EXPECT_EQ(menu->protagonist_picture()->texture, "art/title/tangxu_1.svg");
    EXPECT_EQ(menu->customer_picture()->texture, "art/title/xiaopo_1.svg");
    // Includes pointers far outside the view on both sides, since the parallax sets the glows'
    // opacity and must not make them visible again.
    for (float x : {-2000.f, 0.f, 600.f, 2000.f}) {
        menu->apply_parallax(x);
        EXPECT_FALSE(menu->protagonist_glow()->visible);
        EXPECT_FALSE(menu->customer_glow()->visible);
    }
    global().sfw = false;
    menu->init();
    EXPECT_EQ(menu->protagonist_picture()->texture, "art/title/tangxu_2.svg");
    EXPECT_TRUE(menu->protagonist_glow()->visible);
}

TEST_F(MainMenuTest, TwoQuickPlayPressesChangeScreenOnce) {
    // SetUp has already changed the screen, so the test counts from here and not from zero.
    int before = global().screens().changes();
    click(menu->play_button());
    EXPECT_TRUE(menu->play_button()->disabled);
    click(menu->play_button());
    run(1.2);
    EXPECT_EQ(global().screens().changes(), before + 1);
    EXPECT_EQ(global().screens().current_id(), ScreenId::Home);
    // A second change queued by the second click would show up in this extra time.
    run(1.2);
    EXPECT_EQ(global().screens().changes(), before + 1);
}

TEST_F(MainMenuTest, CharacterPicturesSquashOnPressAndHopOnRelease) {
    auto* button = menu->protagonist()->find_as<eng::Button>("button");
    ASSERT_NE(button, nullptr);
    // Taken once before the press, so that the release lands on the same point whatever the squash
    // does to the button.
    const eng::Vec2 at = centre(button);
    pointer(eng::PointerEvent::Type::Down, at);
    EXPECT_EQ(menu->protagonist_animation()->current_animation(), "in");
    pointer(eng::PointerEvent::Type::Up, at);
    EXPECT_EQ(menu->protagonist_animation()->current_animation(), "act");
}

TEST_F(MainMenuTest, EveryTextHasGlyphsInTheFont) {
    ASSERT_TRUE(eng::fonts().init("")) << eng::fonts().error();
    int labels = 0;
    // A lambda cannot call itself by name, so it is handed itself as self. The return type is
    // written out because the body recurses.
    auto visit = [&](auto& self, const eng::Node& n) -> void {
        if (auto* l = dynamic_cast<const eng::Label*>(&n); l && !l->text.empty()) {
            ++labels;
            EXPECT_TRUE(eng::fonts().missing_glyphs(l->text).empty()) << l->text;
        }
        for (auto& c : n.children()) self(self, *c);
    };
    visit(visit, *menu);
    // Without a minimum the test would also pass if the walk found no labels.
    EXPECT_GE(labels, 5);  // logo, tagline and the three buttons
}

}  // namespace
