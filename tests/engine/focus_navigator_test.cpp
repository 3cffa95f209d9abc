// The focus on a page, driven by actions as the keyboard or a pad would: where a
// direction goes, what "use" presses, lists that scroll along, pages over pages.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/tree_view.hpp"

namespace eng {
namespace {

struct FocusTest : ::testing::Test {
    SceneTree tree;
    FocusNavigator& nav = focus_navigator();
    Control* page = nullptr;
    bool page_open = true;

    void SetUp() override {
        set_current_tree(&tree);
        scheduler().reset();
        input().reset();
        Bindings b;
        b.actions = {"up", "down", "left", "right", "use", "take"};
        b.focus_up = "up", b.focus_down = "down", b.focus_left = "left", b.focus_right = "right";
        b.focus_use = "use", b.focus_take = "take";
        input().set_bindings(b);
        nav.reset();
        page = tree.root().make_child<Control>();
        page->name = "page";
        page->size = SceneTree::VIEW_SIZE;
        nav.add_page(*page, [this] { return page_open; });
    }
    void TearDown() override {
        nav.reset();
        input().reset();
        set_current_tree(nullptr);
    }

    Button* button(Node& under, const std::string& name, Vec2 at, Vec2 size = {80, 40}) {
        auto* b = under.make_child<Button>();
        b->name = name;
        b->position = at;
        b->size = size;
        return b;
    }
    // A 3 x 3 grid, 100 px apart: g00 at the top left, g21 in the bottom row's middle.
    void grid() {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                button(*page, "g" + std::to_string(r) + std::to_string(c), {100.f + 100 * c, 100.f + 100 * r});
    }
    void frame(const char* action = nullptr, double dt = 1.0 / 60) {
        input().begin_frame();
        if (action) input().action_press(action);
        nav.update(tree, dt);
        if (action) input().action_release(action);
    }
    std::string focused() const {
        const Control* c = nav.shown_focus(tree);
        return c ? c->name : "";
    }
    // After a frame, so the page has had its first focus.
    void focus_on(const std::string& name, Node* under = nullptr) {
        frame();
        auto* c = (under ? under : page)->find_as<Control>(name);
        ASSERT_TRUE(c) << name;
        nav.focus(tree, *c);
    }
};

TEST_F(FocusTest, TheFirstPressShowsTheFocusAndTheNextOnesMoveIt) {
    grid();
    frame();
    EXPECT_EQ(focused(), "");  // nothing shows for a pointer player
    frame("right");
    EXPECT_EQ(focused(), "g00") << "the first press only shows where the focus starts";
    EXPECT_EQ(tree.hovered_control(), page->find("g00")) << "the focus hovers, so its hover texts show";
    frame("right");
    EXPECT_EQ(focused(), "g01");
}

TEST_F(FocusTest, ADirectionGoesToTheNearestButtonThatWayAndRoundsAtTheEnd) {
    grid();
    struct Case {
        const char* from;
        const char* action;
        const char* to;
    } cases[] = {
        {"g11", "right", "g12"},
        {"g11", "left", "g10"},
        {"g11", "up", "g01"},
        {"g11", "down", "g21"},
        // past the end of a row or a column the focus comes round to its other end
        {"g12", "right", "g10"},
        {"g10", "left", "g12"},
        {"g21", "down", "g01"},
        {"g01", "up", "g21"},
    };
    for (auto& c : cases) {
        focus_on(c.from);
        frame(c.action);
        EXPECT_EQ(focused(), c.to) << c.from << " " << c.action;
    }
}

TEST_F(FocusTest, InLineBeatsNearerButOffToTheSide) {
    button(*page, "from", {100, 300});
    button(*page, "in_line", {500, 300});
    button(*page, "aside", {220, 380});  // nearer, but a row lower
    focus_on("from");
    frame("right");
    EXPECT_EQ(focused(), "in_line");
}

TEST_F(FocusTest, WhatCannotBePressedIsPassedOver) {
    grid();
    page->find_as<Button>("g01")->disabled = true;
    page->find_as<Button>("g21")->visible = false;
    // A cover over g11, as the camp lays one over a page part: no click reaches it.
    auto* cover = page->make_child<Control>();
    cover->position = {190, 190};
    cover->size = {100, 60};
    for (const char* row : {"0", "1", "2"}) {
        focus_on(std::string("g") + row + "0");
        frame("right");
        EXPECT_EQ(focused(), std::string("g") + row + "2") << "row " << row;
    }
    // A disabled one with a hover text is read, but a press does nothing.
    auto* locked = page->find_as<Button>("g01");
    locked->tip = "解锁条件";
    int pressed = 0;
    auto c = locked->pressed.connect([&] { ++pressed; });
    focus_on("g00");
    frame("right");
    EXPECT_EQ(focused(), "g01");
    frame("use");
    EXPECT_EQ(pressed, 0);
}

TEST_F(FocusTest, UsePressesAsAClickWouldAndIsAnsweredOnce) {
    grid();
    int pressed = 0, other = 0;
    auto a = page->find_as<Button>("g11")->pressed.connect([&] { ++pressed; });
    auto b = page->find_as<Button>("g00")->pressed.connect([&] { ++other; });
    focus_on("g11");
    input().begin_frame();
    input().action_press("use");
    nav.update(tree, 1.0 / 60);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(input().is_action_just_pressed("use")) << "no one else answers the same press";
    // A button press does not repeat while held.
    for (int i = 0; i < 60; ++i) frame();
    input().action_release("use");
    EXPECT_EQ(pressed, 1);
    // A card laid over the whole page (a tutorial's): the press is the card's to answer.
    auto* card = tree.root().make_child<Control>();
    card->size = SceneTree::VIEW_SIZE;
    input().begin_frame();
    input().action_press("use");
    nav.update(tree, 1.0 / 60);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(input().is_action_just_pressed("use"));
    input().action_release("use");
}

TEST_F(FocusTest, AHeldPressRepeatsAtASteadyRateWhereTheControlAsksForIt) {
    grid();
    auto* b = page->find_as<Button>("g11");
    b->press_repeats = true;
    int pressed = 0;
    auto c = b->pressed.connect([&] { ++pressed; });
    focus_on("g11");
    input().begin_frame();
    input().action_press("use");
    nav.update(tree, 0.1);
    for (int i = 0; i < 10; ++i) frame(nullptr, 0.1);  // 1 s held
    input().action_release("use");
    frame();
    // The press, then after the delay one every REPEAT_EVERY.
    const int repeats =
        static_cast<int>((1.0 - FocusNavigator::REPEAT_DELAY) / FocusNavigator::REPEAT_EVERY + 1e-6) + 1;
    EXPECT_EQ(pressed, 1 + repeats);
    // The key that opened the page, still held as it comes up, puts nothing in.
    page_open = false;
    frame();
    input().begin_frame();
    input().action_press("use");
    nav.update(tree, 0.1);
    page_open = true;
    for (int i = 0; i < 10; ++i) frame(nullptr, 0.1);
    input().action_release("use");
    EXPECT_EQ(pressed, 1 + repeats);
}

TEST_F(FocusTest, AListScrollsToKeepTheFocusInSight) {
    auto* list = page->make_child<ScrollContainer>();
    list->position = {100, 100};
    list->size = {200, 200};
    auto* content = list->make_child<Control>();
    content->size = {200, 1000};
    for (int i = 0; i < 20; ++i) button(*content, "item" + std::to_string(i), {10, 10.f + 50 * i});
    focus_on("item0", content);
    auto in_sight = [&](const std::string& name) {
        const Rect at = tree.view_transform(*content->find_as<Control>(name)).apply(Rect{{0, 0}, {80, 40}});
        const Rect seen{list->position, list->size};
        return seen.contains(at.pos) && seen.contains(at.end() - Vec2{1, 1});
    };
    for (int i = 0; i < 9; ++i) frame("down");
    ASSERT_EQ(focused(), "item9");
    EXPECT_GT(list->scroll().y, 0);
    EXPECT_TRUE(in_sight("item9"));
    for (int i = 0; i < 11; ++i) frame("down");
    EXPECT_EQ(focused(), "item0") << "round to the top";
    EXPECT_TRUE(in_sight("item0"));
}

TEST_F(FocusTest, APageGetsItsFirstFocusAndGivesItBackWhenTheOneOverItCloses) {
    grid();
    auto* layer = tree.root().make_child<CanvasLayer>();
    layer->layer = 5;
    auto* over = layer->make_child<Control>();
    over->size = SceneTree::VIEW_SIZE;
    over->visible = false;
    bool over_open = false;
    button(*over, "ok", {600, 500});
    auto* close = button(*over, "close", {900, 40});
    nav.add_page(
        *over, [&] { return over_open; }, [close]() -> Control* { return close; });
    focus_on("g12");
    frame();
    over_open = over->visible = true;
    frame();
    EXPECT_EQ(focused(), "") << "a page that comes up shows its focus at the next press";
    frame("left");
    EXPECT_EQ(focused(), "close") << "the page opened over it starts where it says";
    frame("left");
    EXPECT_EQ(focused(), "ok") << "only the topmost page's buttons take the focus";
    over_open = over->visible = false;
    frame("up");
    EXPECT_EQ(focused(), "g12") << "back where it was";
    // With no page open the directions are the screen's (walking).
    page_open = false;
    input().begin_frame();
    input().action_press("right");
    nav.update(tree, 1.0 / 60);
    EXPECT_EQ(focused(), "");
    EXPECT_TRUE(input().is_action_just_pressed("right"));
}

TEST_F(FocusTest, MovingThePointerHidesTheMarkUntilTheNextPress) {
    grid();
    focus_on("g11");
    frame();
    EXPECT_EQ(focused(), "g11");
    PointerEvent move;
    move.pos = {700, 600};
    input().push_pointer_event(move);
    frame();
    EXPECT_EQ(focused(), "");
    frame("down");
    EXPECT_EQ(focused(), "g11") << "the press brings the mark back where it was";
    frame("down");
    EXPECT_EQ(focused(), "g21");
}

TEST_F(FocusTest, TheTreeMarksTheFocusedNode) {
    grid();
    focus_on("g02");
    frame();
    std::vector<std::string> marked;
    for (auto& v : view_nodes(tree))
        if (v.focused) marked.push_back(v.node->name);
    EXPECT_EQ(marked, std::vector<std::string>{"g02"});
}

}  // namespace
}  // namespace eng
