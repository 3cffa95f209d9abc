// The kitchen played with the keyboard or a pad: the focus on the stock list, a held
// press putting in one unit after another, "take" taking one back, the list scrolling.
#include <gtest/gtest.h>

#include "camp/ingredient_button.hpp"
#include "camp/kitchen_page.hpp"
#include "core/content.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/scroll_container.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

struct KitchenFocusTest : test::GameFixture {
    KitchenPage* page = nullptr;
    eng::FocusNavigator& nav = eng::focus_navigator();

    void SetUp() override {
        GameFixture::SetUp();
        eng::input().set_bindings(game_bindings());
        nav.reset();
        global().cook_size = 4;
        page = tree.root().make_child<KitchenPage>();
        page->show = true;
        page->position = KitchenPage::SHOWN_POSITION;
        page->process(0);
        page->init();
        frame();
    }
    void TearDown() override {
        nav.reset();
        GameFixture::TearDown();
    }
    // A frame as the engine runs it: the focus before the rest.
    void frame(double dt = FRAME) {
        eng::input().begin_frame();
        nav.update(tree, dt);
        step(dt);
    }
    void tap(const char* action) {
        eng::input().begin_frame();
        eng::input().action_press(action);
        nav.update(tree, FRAME);
        step();
        eng::input().action_release(action);
    }
    size_t in_pot() const { return global().res_cooking.size(); }
};

TEST_F(KitchenFocusTest, AHeldPressPutsInOneAfterAnotherAndTakeTakesOneBack) {
    global().res_num["卷心菜"] = 9;
    global().emit_choose_res();
    page->init();
    frame();
    tap("use");  // shows the focus on the first entry
    ASSERT_EQ(nav.shown_focus(tree), page->active_buttons.front());
    EXPECT_EQ(in_pot(), 0u);
    tap("use");
    EXPECT_EQ(in_pot(), 1u);
    // Held for a second: the delay, then one every tenth of a second, until the pot is full.
    eng::input().begin_frame();
    eng::input().action_press("use");
    for (int i = 0; i < 60; ++i) {
        nav.update(tree, FRAME);
        step();
        eng::input().begin_frame();
    }
    eng::input().action_release("use");
    EXPECT_EQ(in_pot(), 4u) << "the pot holds four";
    tap("take");
    EXPECT_EQ(in_pot(), 3u);
}

TEST_F(KitchenFocusTest, TheStockListScrollsAlongWithTheFocus) {
    for (const char* key : {"卷心菜", "盐漠蛤", "带骨肉", "甜莓果", "魔甘草", "土司薯", "木屑菌", "翎貘蛋", "鲜奶"})
        global().res_num[key] = 1;
    page->init();
    frame();
    tap("right");
    auto* list = page->stock_list();
    const size_t n = page->active_buttons.size();
    ASSERT_GT(list->max_scroll().x, 0) << "enough entries to scroll";
    for (size_t i = 1; i < n; ++i) tap("right");
    EXPECT_EQ(nav.shown_focus(tree), page->active_buttons.back());
    EXPECT_EQ(list->scroll().x, list->max_scroll().x);
    for (size_t i = 1; i < n; ++i) tap("left");
    EXPECT_EQ(nav.shown_focus(tree), page->active_buttons.front());
    EXPECT_EQ(list->scroll().x, 0);
}

}  // namespace
}  // namespace ff
