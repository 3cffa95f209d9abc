/*
 * Checks the signals, state and drawing of the widgets, mainly by feeding pointer events through
 * the scene tree. The fixture's send and wheel build an event and hand it to the tree, which finds
 * the receiver by position, so clipping, scrolling and cancelled presses take part as well.
 * ButtonLog counts what a button emits, and RecordingCanvas keeps the filled polygons of a draw.
 * Changes made to plain fields, such as disabled or a content size, may need a tree.process step
 * before the widget reacts. The scheduler is shared between tests and is reset around each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/render/canvas.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/progress_bar.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/slider.hpp"

using namespace eng;
using T = PointerEvent::Type;

namespace {

struct WidgetTest : ::testing::Test {
    SceneTree tree;
    void SetUp() override { scheduler().reset(); }
    void TearDown() override { scheduler().reset(); }

    // touch < 0 is the mouse's left button.
    void send(T type, Vec2 pos, int touch = -1) {
        PointerEvent e;
        e.type = type;
        e.pos = pos;
        e.touch_index = touch;
        // Only a mouse press or release names a button. Mouse moves and touch events carry None,
        // and touches are told apart by their index.
        e.button = touch < 0 && type != T::Move ? PointerEvent::Button::Left : PointerEvent::Button::None;
        tree.dispatch_pointer(e);
    }
    // A negative dy scrolls further down the content, a positive one back up.
    void wheel(Vec2 pos, float dy) {
        PointerEvent e;
        e.type = T::Wheel;
        e.pos = pos;
        e.wheel = {0, dy};
        tree.dispatch_pointer(e);
    }

    // The position is relative to the parent, so a button inside a scrolled content moves with it.
    Button* add_button(Node& parent, Vec2 pos, Vec2 size) {
        auto* b = parent.make_child<Button>();
        b->position = pos;
        b->size = size;
        return b;
    }
};

// Counts every signal a button can send.
struct ButtonLog {
    int down = 0, up = 0, pressed = 0;
    std::vector<bool> toggles;
    Connections c;
    // The handlers capture this, so a log must stay where it was built and cannot be copied or
    // moved while connected.
    explicit ButtonLog(Button& b) {
        c += b.button_down.connect([this] { ++down; });
        c += b.button_up.connect([this] { ++up; });
        c += b.pressed.connect([this] { ++pressed; });
        c += b.toggled.connect([this](bool on) { toggles.push_back(on); });
    }
};

// The press is the same in each case; touch, the release point and the expected count of pressed
// signals vary.
struct PressCase {
    const char* name;
    int touch;
    Vec2 release;
    int pressed;
};

TEST_F(WidgetTest, ButtonFiresPressedOnlyOnReleaseInside) {
    // The button covers x 10 to 110 and y 10 to 50. So {60, 30} and {20, 20} are inside, while
    // {-5, 30} misses on the left only.
    const PressCase cases[] = {
        {"mouse inside", -1, {60, 30}, 1}, {"mouse outside", -1, {300, 300}, 0},
        {"touch inside", 0, {60, 30}, 1},  {"second finger inside", 1, {20, 20}, 1},
        {"touch outside", 2, {-5, 30}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Button* b = add_button(tree.root(), {10, 10}, {100, 40});
        ButtonLog log(*b);
        send(T::Down, {50, 20}, c.touch);
        EXPECT_EQ(log.down, 1);
        EXPECT_EQ(b->state(), Button::State::Pressed);
        // The same 2 px by which the caption and the drawn body sink in later tests.
        EXPECT_EQ(b->press_offset(), 2.f);
        EXPECT_EQ(log.pressed, 0);
        send(T::Move, c.release, c.touch);
        send(T::Up, c.release, c.touch);
        // button_up follows a release anywhere; only pressed depends on where it happens.
        EXPECT_EQ(log.up, 1);
        EXPECT_EQ(log.pressed, c.pressed);
        EXPECT_NE(b->state(), Button::State::Pressed);
        // The next case puts its button at the same spot, so this one has to go.
        b->free();
    }
}

TEST_F(WidgetTest, ButtonIgnoresOtherMouseButtonsAndOtherFingers) {
    Button* b = add_button(tree.root(), {0, 0}, {100, 40});
    ButtonLog log(*b);
    // Built by hand because send can only produce the left button.
    PointerEvent right;
    right.type = T::Down;
    right.button = PointerEvent::Button::Right;
    right.pos = {10, 10};
    tree.dispatch_pointer(right);
    EXPECT_EQ(log.down, 0);

    send(T::Down, {10, 10}, 0);
    send(T::Up, {10, 10}, 1);  // a different finger lifts
    EXPECT_EQ(log.pressed, 0);
    // The press belongs to finger 0, so finger 1 lifting over the button neither completes nor
    // cancels it.
    EXPECT_TRUE(b->is_pressing());
    send(T::Up, {10, 10}, 0);
    EXPECT_EQ(log.pressed, 1);
}

TEST_F(WidgetTest, ButtonLookFollowsHoverPressAndDisabled) {
    Button* b = add_button(tree.root(), {0, 0}, {100, 40});
    b->set_text("开始");
    EXPECT_EQ(b->state(), Button::State::Normal);
    EXPECT_EQ(b->body_color(), b->fill);

    send(T::Move, {10, 10});
    EXPECT_EQ(b->state(), Button::State::Hover);
    EXPECT_EQ(b->body_color(), b->fill.lightened(0.08f));

    send(T::Down, {10, 10});
    EXPECT_EQ(b->body_color(), b->fill.darkened(0.10f));
    EXPECT_EQ(b->label()->position.y, 2.f);  // the caption sinks with the body
    // The pointer stays over the button after this, so its state is Hover again when fill_hover is
    // set below.
    send(T::Up, {10, 10});
    EXPECT_EQ(b->label()->position.y, 0.f);

    // A hover colour of its own replaces the one derived by lightening fill.
    b->fill_hover = Color::rgb(0xE0643C);
    EXPECT_EQ(b->body_color(), Color::rgb(0xE0643C));

    b->disabled = true;
    // disabled is a plain field, so a frame is run before the look is checked, caption included.
    tree.process(1.0 / 60);
    EXPECT_EQ(b->state(), Button::State::Disabled);
    EXPECT_FLOAT_EQ(b->body_color().a, 0.5f);
    EXPECT_FLOAT_EQ(b->label()->self_modulate.a, 0.5f);
}

TEST_F(WidgetTest, DisabledButtonEmitsNothing) {
    Button* b = add_button(tree.root(), {0, 0}, {100, 40});
    b->toggle_mode = true;
    b->disabled = true;
    ButtonLog log(*b);
    for (int touch : {-1, 0}) {
        send(T::Down, {10, 10}, touch);
        send(T::Up, {10, 10}, touch);
    }
    // The counters only go up, so a sum of zero means that each is zero.
    EXPECT_EQ(log.down + log.up + log.pressed, 0);
    EXPECT_TRUE(log.toggles.empty());
    EXPECT_FALSE(b->button_pressed);

    // Disabled halfway through a press: re-enabling does not bring the press back.
    b->disabled = false;
    send(T::Down, {10, 10});
    b->disabled = true;
    // This frame runs while the button is disabled and so lets it drop the press. The release that
    // follows finds nothing to complete.
    tree.process(1.0 / 60);
    b->disabled = false;
    send(T::Up, {10, 10});
    EXPECT_EQ(log.pressed, 0);
}

TEST_F(WidgetTest, ToggleButtonFlipsAndStaysDown) {
    Button* b = add_button(tree.root(), {0, 0}, {100, 40});
    b->toggle_mode = true;
    ButtonLog log(*b);
    // The first click turns the button on and the second turns it off. Both also emit pressed,
    // hence two toggles and a pressed count of 2.
    for (int i = 0; i < 2; ++i) {
        send(T::Down, {10, 10});
        send(T::Up, {10, 10});
        if (i == 0) {
            EXPECT_TRUE(b->button_pressed);
            EXPECT_EQ(b->state(), Button::State::Pressed);
        }
    }
    EXPECT_EQ(log.toggles, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.pressed, 2);
    // A release outside does not toggle.
    send(T::Down, {10, 10});
    send(T::Up, {500, 10});
    EXPECT_FALSE(b->button_pressed);

    // The false keeps this change silent. The next call finds the button already pressed and
    // changes nothing, so neither adds to the two toggles.
    b->set_pressed(true, false);
    b->set_pressed(true);
    EXPECT_EQ(log.toggles.size(), 2u);
}

TEST_F(WidgetTest, ButtonHandlerMayFreeTheButton) {
    Button* b = add_button(tree.root(), {0, 0}, {100, 40});
    // With toggling on, a release has more to do than emit pressed, and none of it may touch the
    // button once it is freed.
    b->toggle_mode = true;
    int later = 0;
    // button_up comes before pressed. Freeing the button here must stop the rest of the release,
    // so the second handler never runs.
    auto c1 = b->button_up.connect([b] { b->free(); });
    auto c2 = b->pressed.connect([&] { ++later; });
    // Deliver straight to the button: the tree would also touch it afterwards.
    PointerEvent e;
    e.type = T::Down;
    e.button = PointerEvent::Button::Left;
    e.pos = {10, 10};
    b->pointer(e);
    e.type = T::Up;
    b->pointer(e);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(tree.root().child_count(), 0u);
}

TEST_F(WidgetTest, ClonedButtonHasOneCaptionAndNoListeners) {
    Button b;
    b.set_text("确定");
    b.set_icon("art/ui/ok.svg");
    b.size = {120, 48};
    int n = 0;
    auto c = b.pressed.connect([&] { ++n; });
    auto copy = b.clone_as<Button>();
    // Caption and icon, once each. A clone that copied the children and also rebuilt them from the
    // text and icon would hold more.
    EXPECT_EQ(copy->child_count(), 2u);
    EXPECT_EQ(copy->text(), "确定");
    EXPECT_EQ(copy->icon(), "art/ui/ok.svg");
    // Changing the copy must leave the original's caption alone.
    copy->set_text("取消");
    EXPECT_EQ(b.text(), "确定");
    EXPECT_EQ(copy->pressed.listener_count(), 0u);
}

// Records the polygons the widgets fill, in view coordinates.
struct RecordingCanvas : Canvas {
    struct Fill {
        // The upper-left corner of the polygon's bounding box, not its first point.
        Vec2 first;
        Color color;
    };
    std::vector<Fill> fills;
    int lines = 0;
    const Texture* texture(std::string_view) override { return nullptr; }
    Vec2 texture_size(const Texture*) const override { return {}; }
    void draw_texture(const Texture*, Rect, const Transform2D&, Vec2, Color, bool, bool) override {}
    void fill_polygon(std::span<const Vec2> pts, const Transform2D& xf, Color c) override {
        // Starts beyond any real coordinate, then takes the smallest x and y separately over the
        // transformed points. Rounded corners therefore do not matter: a body at y 100 reports
        // 100.
        Vec2 top{1e9f, 1e9f};
        for (Vec2 p : pts) top = {std::min(top.x, xf.apply(p).x), std::min(top.y, xf.apply(p).y)};
        fills.push_back({top, c});
    }
    void polyline(std::span<const Vec2>, const Transform2D&, float, Color, bool) override { ++lines; }
    void triangles(std::span<const Vec2>, std::span<const Color>, const Transform2D&) override {}
    void set_clip(const Rect*) override {}
};

TEST_F(WidgetTest, PressedBodyDrawsLowerAndFlatButtonDrawsNone) {
    Button* b = add_button(tree.root(), {20, 100}, {100, 40});
    Button* flat = add_button(tree.root(), {200, 100}, {100, 40});
    flat->flat = true;
    RecordingCanvas up;
    tree.draw(up);
    // Two buttons but one fill, since the flat one draws no body.
    ASSERT_EQ(up.fills.size(), 1u);
    EXPECT_FLOAT_EQ(up.fills[0].first.y, 100);

    send(T::Down, {30, 110});
    // A fresh canvas, because fills add up over draws.
    RecordingCanvas down;
    tree.draw(down);
    ASSERT_EQ(down.fills.size(), 1u);
    // 100 plus the press offset of 2.
    EXPECT_FLOAT_EQ(down.fills[0].first.y, 102);
    EXPECT_EQ(down.fills[0].color, b->fill.darkened(0.10f));
}

TEST_F(WidgetTest, PanelDrawsShadowBelowItsBody) {
    auto* p = tree.root().make_child<Panel>();
    p->position = {10, 10};
    p->size = {200, 100};
    RecordingCanvas c;
    tree.draw(c);
    // The order of the fills is the drawing order: the shadow has to come first or it would cover
    // the body. Its top is the panel's 10 plus 4.
    ASSERT_EQ(c.fills.size(), 2u);
    EXPECT_FLOAT_EQ(c.fills[0].first.y, 14);  // shadow first, 4 px lower
    EXPECT_FLOAT_EQ(c.fills[0].color.a, 0.25f);
    EXPECT_EQ(c.fills[1].color, Color::rgb(0xF6EEDF));
    EXPECT_EQ(c.lines, 2);  // inner line and outline
}

// Scrolling

struct ScrollTest : WidgetTest {
    ScrollContainer* scroll = nullptr;
    Control* content = nullptr;
    Button* item = nullptr;
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base one must be called by hand.
        WidgetTest::SetUp();
        scroll = tree.root().make_child<ScrollContainer>();
        // The view covers x 100 to 300 and y 100 to 200. With content 400 high, the scroll runs
        // from 0 to 400 - 100 = 300.
        scroll->position = {100, 100};
        scroll->size = {200, 100};
        content = scroll->make_child<Control>();
        content->size = {200, 400};
        // Covers y 100 to 150 on screen while the scroll is 0.
        item = add_button(*content, {0, 0}, {200, 50});
    }
};

TEST_F(ScrollTest, DragThatStartsOnAnItemScrollsAndCancelsIt) {
    for (int touch : {-1, 0}) {
        SCOPED_TRACE(touch);
        // The scroll offset survives from the previous round and would move the item away from the
        // press.
        scroll->scroll_to({0, 0});
        ButtonLog log(*item);
        send(T::Down, {150, 120}, touch);
        send(T::Move, {150, 115}, touch);  // a wobble is still a tap
        EXPECT_EQ(scroll->scroll().y, 0);
        send(T::Move, {150, 80}, touch);
        EXPECT_TRUE(scroll->drag_scrolling());
        // 120 - 80: the distance counts from the press, so the pixels spent before the drag was
        // recognised are not lost.
        EXPECT_EQ(scroll->scroll().y, 40);
        EXPECT_EQ(content->position.y, -40);
        send(T::Up, {150, 80}, touch);
        EXPECT_EQ(log.pressed, 0);
        // The cancelled item still gets its button_up, so down and up stay paired although pressed
        // is never sent.
        EXPECT_EQ(log.down, log.up);
        EXPECT_FALSE(scroll->drag_scrolling());
    }
}

TEST_F(ScrollTest, SmallWobbleStillPressesTheItem) {
    ButtonLog log(*item);
    send(T::Down, {150, 120}, 0);
    // 3 px across and 4 px up, 5 px in all, still counts as a tap.
    send(T::Move, {153, 116}, 0);
    send(T::Up, {153, 116}, 0);
    EXPECT_EQ(log.pressed, 1);
    EXPECT_EQ(scroll->scroll().y, 0);
}

TEST_F(ScrollTest, WheelAndScrollToStayInsideTheContent) {
    // More notches than needed, so the offset stops at the limit of 300.
    for (int i = 0; i < 20; ++i) wheel({150, 150}, -1);  // over an item too
    EXPECT_EQ(scroll->scroll().y, 300);
    wheel({150, 150}, 1);
    EXPECT_EQ(scroll->scroll().y, 300 - scroll->wheel_step);
    // The 50 across is dropped and the -10 is clamped to 0.
    scroll->scroll_to({50, -10});
    EXPECT_EQ(scroll->scroll(), Vec2(0, 0));  // no horizontal scroll by default

    content->size.y = 150;  // the list got shorter
    scroll->scroll_to({0, 500});
    // The limit follows the current content height: 150 - 100 = 50.
    EXPECT_EQ(scroll->scroll().y, 50);
    content->size.y = 50;
    // The content is now shorter than the view. The frame alone pulls the offset back to 0, with
    // no scroll call.
    tree.process(1.0 / 60);
    EXPECT_EQ(scroll->scroll().y, 0);

    // Content that passes events on: the container hears the notch twice, scrolls once.
    content->size.y = 400;
    content->mouse_filter = MouseFilter::Pass;
    // With the scroll at 0 the item ends at y 150, so this point hits the content itself.
    wheel({150, 180}, -1);
    EXPECT_EQ(scroll->scroll().y, scroll->wheel_step);
}

TEST_F(ScrollTest, ItemsScrolledOutOfViewCannotBeClicked) {
    // Starts at y 100 + 150 = 250 on screen, below the view's lower edge at 200. Scrolled by 100
    // it covers y 150 to 200, and the second click hits it.
    Button* below = add_button(*content, {0, 150}, {200, 50});
    ButtonLog log(*below);
    send(T::Down, {150, 260});  // where it is, but outside the view
    send(T::Up, {150, 260});
    EXPECT_EQ(log.down, 0);
    scroll->scroll_to({0, 100});
    send(T::Down, {150, 160});
    send(T::Up, {150, 160});
    EXPECT_EQ(log.pressed, 1);
}

TEST_F(ScrollTest, SliderInsideKeepsItsDrag) {
    auto* s = content->make_child<Slider>();
    s->position = {0, 60};
    s->size = {200, 24};
    // 12 px into the slider, at the left end of its track.
    send(T::Down, {112, 172});
    send(T::Move, {112, 130});  // vertical: the scroll would take it
    // The slider goes on following x although the pointer has left it vertically. 250 is 138 px
    // along a track of 176, a value of about 78.
    send(T::Move, {250, 130});
    EXPECT_EQ(scroll->scroll().y, 0);
    EXPECT_GT(s->value(), 70);
}

// Sliders

TEST_F(WidgetTest, SliderJumpsDragsAndSnapsToStep) {
    auto* s = tree.root().make_child<Slider>();
    s->size = {224, 24};  // track from x 12 to 212, 2 px per unit
    s->step = 10;
    std::vector<double> changes;
    auto c = s->value_changed.connect([&](double v) { changes.push_back(v); });

    // (112 - 12) / 2 = 50.
    send(T::Down, {112, 12}, 0);  // the track: jump
    EXPECT_EQ(s->value(), 50);
    send(T::Move, {118, 12}, 0);  // 53: still 50
    // Past the end of the track the value clamps to 100. The next move gives 100 again, and an
    // unchanged value sends no signal.
    send(T::Move, {400, 12}, 0);
    send(T::Move, {500, 12}, 0);
    send(T::Up, {500, 12}, 0);
    EXPECT_EQ(changes, (std::vector<double>{50, 100}));

    // Taking the grabber off-centre does not move it.
    s->set_value(50);
    // Drops what set_value itself may have recorded.
    changes.clear();
    // 6 px right of the grabber's centre at 112. The drag then covers 20 px, which is 10 units,
    // from 50 to 60.
    send(T::Down, {118, 12});
    EXPECT_TRUE(changes.empty());
    send(T::Move, {138, 12});
    send(T::Up, {138, 12});
    EXPECT_EQ(changes, (std::vector<double>{60}));
    send(T::Move, {12, 12});  // released: no more changes
    EXPECT_EQ(s->value(), 60);
}

TEST_F(WidgetTest, SliderValueIsSnappedAndClamped) {
    struct Case {
        double min, max, step, in, out;
    };
    // Steps count from min: 19 in a range from 5 snaps to 5 + 10 = 15, not to 20. A step of 0
    // turns snapping off. NAN and INFINITY leave 0, so infinity does not become the maximum.
    const Case cases[] = {
        {0, 100, 10, 34, 30}, {0, 100, 10, 150, 100}, {0, 100, 10, -5, 0},      {0, 1, 0, 0.37, 0.37},
        {5, 20, 10, 19, 15},  {0, 100, 1, NAN, 0},    {0, 100, 1, INFINITY, 0},
    };
    for (const auto& c : cases) {
        Slider s;
        s.min_value = c.min;
        s.max_value = c.max;
        s.step = c.step;
        s.set_value(c.in);
        EXPECT_DOUBLE_EQ(s.value(), c.out) << c.in;
    }
}

TEST_F(WidgetTest, ProgressBarRatioAndFill) {
    struct Case {
        double min, max, value, ratio;
    };
    // Values outside the range clamp to 0 or 1. An empty range such as 5 to 5 gives 0 instead of
    // dividing by zero, and so does NAN.
    const Case cases[] = {{0, 100, 25, 0.25}, {0, 100, 150, 1}, {10, 20, 5, 0}, {5, 5, 5, 0}, {0, 100, NAN, 0}};
    for (const auto& c : cases) {
        ProgressBar b;
        b.min_value = c.min;
        b.max_value = c.max;
        b.value = c.value;
        EXPECT_DOUBLE_EQ(b.ratio(), c.ratio) << c.value;
    }
    ProgressBar v;
    v.size = {20, 200};
    v.value = 25;
    // A quarter of 200 is 50 px. Filling from the bottom puts the top of the filled part at 200 -
    // 50 = 150.
    v.fill_mode = ProgressBar::FillMode::BottomToTop;
    Rect f = v.fill_rect();
    EXPECT_EQ(f.pos, Vec2(0, 150));
    EXPECT_EQ(f.size, Vec2(20, 50));
}

}  // namespace
