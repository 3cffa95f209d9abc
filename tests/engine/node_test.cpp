#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/control.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"

using namespace eng;

namespace {

PointerEvent ev(PointerEvent::Type t, Vec2 p) {
    PointerEvent e;
    e.type = t;
    e.button = PointerEvent::Button::Left;
    e.pos = p;
    return e;
}

struct Counter : Node {
    int* processed;
    std::function<void(Counter&)> on_process;
    explicit Counter(int* p) : processed(p) {}
    void process(double) override {
        ++*processed;
        if (on_process) on_process(*this);
    }

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Counter>(*this); }
};

struct NodeTest : ::testing::Test {
    void SetUp() override { scheduler().reset(); }
    void TearDown() override { scheduler().reset(); }
    SceneTree tree;
};

TEST_F(NodeTest, CloneCopiesPropertiesAndChildrenButNoListenersOrParent) {
    int n = 0;
    auto* tmpl = tree.root().make_child<Counter>(&n);
    tmpl->name = "tmpl";
    tmpl->position = {3, 4};
    tmpl->visible = false;
    tmpl->make_child<Node>()->name = "icon";
    int heard = 0;
    auto c = tmpl->tree_exiting.connect([&] { ++heard; });
    auto copy = tmpl->clone_as<Counter>();
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->position, (Vec2{3, 4}));
    EXPECT_FALSE(copy->visible);
    ASSERT_NE(copy->find("icon"), nullptr);
    EXPECT_EQ(copy->tree_exiting.listener_count(), 0u);
    auto* placed = tree.root().add_child(std::move(copy));
    placed->free();
    EXPECT_EQ(heard, 0);
}

TEST_F(NodeTest, FreeDuringProcessDoesNotSkipOrDangle) {
    int a = 0, b = 0, c = 0;
    auto* na = tree.root().make_child<Counter>(&a);
    tree.root().make_child<Counter>(&b);
    tree.root().make_child<Counter>(&c);
    na->on_process = [](Counter& self) { self.free(); };
    tree.process(1.0 / 60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);  // the sibling after a node that freed itself still runs
    EXPECT_EQ(c, 1);
    EXPECT_EQ(tree.root().child_count(), 2u);
    tree.flush_free();
    tree.process(1.0 / 60);
    EXPECT_EQ(b, 2);
}

TEST_F(NodeTest, QueueFreeRemovesAtFlushAndTakesQueuedChildren) {
    int n = 0;
    auto* parent = tree.root().make_child<Counter>(&n);
    auto* kid = parent->make_child<Counter>(&n);
    kid->queue_free();
    parent->queue_free();
    EXPECT_EQ(tree.root().child_count(), 1u);
    tree.flush_free();
    EXPECT_EQ(tree.root().child_count(), 0u);
}

TEST_F(NodeTest, PauseHoldsPausableNodesOnly) {
    int normal = 0, always = 0, under_always = 0, pausable_under_always = 0;
    tree.root().make_child<Counter>(&normal);
    auto* al = tree.root().make_child<Counter>(&always);
    al->process_mode = ProcessMode::Always;
    al->make_child<Counter>(&under_always);
    al->make_child<Counter>(&pausable_under_always)->process_mode = ProcessMode::Pausable;
    tree.set_paused(true);
    tree.process(1.0 / 60);
    EXPECT_EQ(normal, 0);
    EXPECT_EQ(always, 1);
    EXPECT_EQ(under_always, 1);
    EXPECT_EQ(pausable_under_always, 0);
    tree.set_paused(false);
    tree.process(1.0 / 60);
    EXPECT_EQ(normal, 1);
    EXPECT_EQ(pausable_under_always, 1);
}

// The walk passes by subtrees where nothing runs a hook; a hook added, moved or
// switched anywhere below must still be reached.
TEST_F(NodeTest, TheWalkReachesEveryHookBelowQuietNodes) {
    int deep = 0, other = 0;
    auto* quiet = tree.root().make_child<Node>();
    auto* middle = quiet->make_child<Node>();
    tree.process(1.0 / 60);  // the plain nodes learn they have nothing to run
    EXPECT_FALSE(quiet->is_processing());
    auto* counter = middle->make_child<Counter>(&deep);
    tree.root().make_child<Counter>(&other);
    tree.process(1.0 / 60);
    EXPECT_EQ(deep, 1);

    auto* elsewhere = tree.root().make_child<Node>();
    tree.process(1.0 / 60);
    elsewhere->add_child(middle->detach());  // moved with its counter under another quiet node
    tree.process(1.0 / 60);
    EXPECT_EQ(deep, 3);

    counter->set_process(false);
    tree.process(1.0 / 60);
    EXPECT_EQ(deep, 3);
    counter->set_process(true);
    tree.process(1.0 / 60);
    EXPECT_EQ(deep, 4);

    middle->free();
    tree.process(1.0 / 60);
    EXPECT_EQ(other, 6);  // the sibling keeps running once the counter is gone
}

// Among many siblings the walk keeps to the stretch where it met hooks; one woken
// before or after that stretch, or moved by a removal, must still be reached.
TEST_F(NodeTest, TheWalkFindsSiblingsWokenOutsideWhereItLastMetHooks) {
    std::vector<int> runs(20, 0);
    std::vector<Counter*> kids;
    for (int& r : runs) {
        kids.push_back(tree.root().make_child<Counter>(&r));
        kids.back()->set_process(false);
    }
    kids[10]->set_process(true);
    tree.process(1.0 / 60);
    tree.process(1.0 / 60);
    EXPECT_EQ(runs[10], 2);
    kids[2]->set_process(true);
    kids[17]->set_process(true);
    tree.process(1.0 / 60);
    EXPECT_EQ(runs[2], 1);
    EXPECT_EQ(runs[17], 1);
    kids[2]->set_process(false);
    kids[10]->set_process(false);
    tree.process(1.0 / 60);  // only the last one runs now
    kids[0]->free();         // everything after it moves up one place
    tree.process(1.0 / 60);
    EXPECT_EQ(runs[17], 3);
    int late = 0;
    tree.root().make_child<Counter>(&late);
    tree.process(1.0 / 60);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(runs[17], 4);
}

// Among many siblings the walk goes by those it met last time; hooks that free,
// wake or add siblings while it is under way must not make it skip, repeat or touch
// a freed one.
TEST_F(NodeTest, TheWalkAmongManySiblingsSurvivesHooksThatChangeThem) {
    std::vector<int> runs(24, 0);
    std::vector<Counter*> kids;
    for (int& r : runs) kids.push_back(tree.root().make_child<Counter>(&r));
    for (int i = 0; i < 24; i += 2) kids[i]->set_process(false);  // every other one rests
    tree.process(1.0 / 60);
    tree.process(1.0 / 60);  // now walked from what the first walk met
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(runs[i], i % 2 ? 2 : 0) << i;
    }

    int late = 0;
    kids[5]->on_process = [&](Counter&) { kids[9]->free(); };             // a later one
    kids[7]->on_process = [&](Counter&) { kids[2]->set_process(true); };  // an earlier one
    kids[11]->on_process = [&](Counter& self) {
        tree.root().make_child<Counter>(&late);
        self.on_process = nullptr;
    };
    tree.process(1.0 / 60);
    EXPECT_EQ(runs[9], 2);  // freed before its turn
    EXPECT_EQ(runs[2], 0);  // woken behind the walk: from the next frame
    EXPECT_EQ(late, 1);     // added ahead of the walk
    for (int i : {1, 3, 13, 23}) {
        EXPECT_EQ(runs[i], 3) << i;
    }

    kids[5]->on_process = nullptr;
    kids[7]->on_process = nullptr;
    tree.process(1.0 / 60);
    EXPECT_EQ(runs[2], 1);
    EXPECT_EQ(late, 2);
    for (int i : {1, 3, 13, 23}) {
        EXPECT_EQ(runs[i], 4) << i;
    }
}

// A counter whose process only keeps its look: it may rest while hidden.
struct Look : Counter {
    explicit Look(int* p) : Counter(p) { set_rests_while_hidden(true); }

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Look>(*this); }
};

constexpr double FRAME = 1.0 / 60;

// Hidden, a page's buttons rest while the page itself, and anything in it that acts
// unseen, keeps running.
TEST_F(NodeTest, AHiddenPageRestsOnlyWhatKeepsItsLook) {
    int page_runs = 0, looks = 0, listener = 0;
    auto* page = tree.root().make_child<Counter>(&page_runs);
    page->visible = false;
    auto* card = page->make_child<Node>();
    card->make_child<Look>(&looks);
    tree.process(FRAME);  // the plain card learns it has nothing to run
    looks = page_runs = 0;
    tree.process(FRAME);
    tree.process(FRAME);
    EXPECT_EQ(page_runs, 2);
    EXPECT_EQ(looks, 0);

    auto* key = card->make_child<Counter>(&listener);
    tree.process(FRAME);
    EXPECT_EQ(listener, 1);
    key->free();
    looks = 0;
    tree.process(FRAME);
    EXPECT_EQ(looks, 0) << "resting again once nothing in it acts unseen";

    // A copy rests as the original does.
    auto* copy = tree.root().add_child(page->clone());
    tree.process(FRAME);
    EXPECT_EQ(page_runs, 6);
    EXPECT_EQ(looks, 0);
    copy->visible = true;
    tree.process(FRAME);
    EXPECT_EQ(looks, 1);
}

// Whatever shows a hidden node during a frame, what rested in it runs in that frame.
TEST_F(NodeTest, WhatIsShownDuringAFrameRunsInThatFrame) {
    enum class Shown { ByItsOwnHook, ByALaterSibling, ItselfByALaterSibling };
    for (Shown how : {Shown::ByItsOwnHook, Shown::ByALaterSibling, Shown::ItselfByALaterSibling}) {
        SceneTree t;
        int page_runs = 0, looks = 0, later_runs = 0, anim = 0;
        Node* page = nullptr;
        if (how == Shown::ItselfByALaterSibling) {
            // Rests itself; what moves it keeps moving unseen.
            page = t.root().make_child<Look>(&looks);
            page->make_child<Counter>(&anim);
        } else {
            page = t.root().make_child<Counter>(&page_runs);
            page->make_child<Node>()->make_child<Look>(&looks);
        }
        page->visible = false;
        auto* later = t.root().make_child<Counter>(&later_runs);
        t.process(FRAME);  // plain nodes learn they have nothing to run
        looks = anim = 0;
        t.process(FRAME);
        ASSERT_EQ(looks, 0);
        if (how == Shown::ByItsOwnHook) static_cast<Counter*>(page)->on_process = [](Counter& c) { c.visible = true; };
        else later->on_process = [page](Counter&) { page->visible = true; };
        t.process(FRAME);
        EXPECT_EQ(looks, 1) << static_cast<int>(how);
        if (how == Shown::ItselfByALaterSibling) {
            EXPECT_EQ(anim, 2) << "what moves it ran in both frames";
        }
    }
}

// A hidden node that rested may be freed or moved later in the same frame.
TEST_F(NodeTest, WhatRestedMayLeaveLaterInTheFrame) {
    int looks = 0;
    auto* page = tree.root().make_child<Look>(&looks);
    page->visible = false;
    int later_runs = 0;
    auto* later = tree.root().make_child<Counter>(&later_runs);
    later->on_process = [page](Counter&) {
        page->visible = true;
        page->free();
    };
    tree.process(FRAME);
    tree.flush_free();
    EXPECT_EQ(looks, 0);
    EXPECT_EQ(tree.root().child_count(), 1u);
}

TEST_F(NodeTest, NodeTasksCancelledWithTheNode) {
    bool resumed = false;
    auto* n = tree.root().make_child<Node>();
    n->tasks.spawn([](bool& r) -> Task {
        co_await wait(0.5);
        r = true;
    }(resumed));
    n->free();
    for (int i = 0; i < 60; ++i) scheduler().advance(1.0 / 60);
    EXPECT_FALSE(resumed);
}

struct Pad : Control {
    std::vector<PointerEvent::Type>* log;
    explicit Pad(std::vector<PointerEvent::Type>* l) : log(l) {}
    bool pointer(const PointerEvent& e) override {
        log->push_back(e.type);
        return true;
    }
};

TEST_F(NodeTest, PointerGoesToTopmostControlAndPressIsCaptured) {
    std::vector<PointerEvent::Type> below_log, above_log;
    auto* layer = tree.root().make_child<CanvasLayer>();
    auto* below = layer->make_child<Pad>(&below_log);
    below->size = {100, 100};
    auto* above = layer->make_child<Pad>(&above_log);
    above->size = {50, 50};
    above->position = {25, 25};
    int entered = 0;
    auto c = above->mouse_entered.connect([&] { ++entered; });
    tree.dispatch_pointer(ev(PointerEvent::Type::Down, {30, 30}));
    tree.dispatch_pointer(ev(PointerEvent::Type::Up, {90, 90}));  // released outside
    tree.dispatch_pointer(ev(PointerEvent::Type::Down, {90, 90}));
    EXPECT_EQ(above_log, (std::vector{PointerEvent::Type::Down, PointerEvent::Type::Up}));
    EXPECT_EQ(below_log, (std::vector{PointerEvent::Type::Down}));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(tree.hovered_control(), below);
}

TEST_F(NodeTest, ClippedControlsCannotBePickedOutsideTheirArea) {
    std::vector<PointerEvent::Type> log;
    auto* layer = tree.root().make_child<CanvasLayer>();
    auto* box = layer->make_child<Control>();
    box->size = {100, 100};
    box->mouse_filter = MouseFilter::Ignore;
    box->clip_contents = true;
    auto* item = box->make_child<Pad>(&log);
    item->size = {100, 300};
    tree.dispatch_pointer(ev(PointerEvent::Type::Down, {50, 200}));
    EXPECT_TRUE(log.empty());
    tree.dispatch_pointer(ev(PointerEvent::Type::Down, {50, 50}));
    EXPECT_EQ(log.size(), 1u);
}

// A lens zooms what it holds for drawing and picking only: inside its parent's layer
// and drawing order, while global positions stay in its own units.
TEST_F(NodeTest, ALensZoomsDrawingAndPickingButNotPositions) {
    std::vector<PointerEvent::Type> log;
    auto* layer = tree.root().make_child<CanvasLayer>();
    layer->layer = 3;
    layer->position = {10, 0};
    auto* under = layer->make_child<Shape>();
    auto* lens = layer->make_child<CanvasLayer>();
    lens->lens = true;
    lens->layer = 99;  // ignored: a lens draws in its parent's layer
    lens->position = {-100, -50};
    lens->scale = {2, 2};
    auto* holder = lens->make_child<Node>();
    holder->position = {100, 50};
    auto* pad = holder->make_child<Pad>(&log);
    pad->size = {10, 10};
    auto* over = layer->make_child<Shape>();

    EXPECT_EQ(pad->global_position(), (Vec2{100, 50}));
    const Transform2D xf = tree.view_transform(*pad);
    EXPECT_EQ(xf.apply({0, 0}), (Vec2{110, 50}));  // (10 + (-100 + 2 x 100), -50 + 2 x 50)
    EXPECT_EQ(xf.x.x, 2);
    std::vector<const Node*> order;
    for (auto& it : tree.visible_nodes())
        if (it.node == under || it.node == pad || it.node == over) {
            order.push_back(it.node);
            if (it.node == pad) {
                EXPECT_EQ(it.xf.apply({0, 0}), xf.apply({0, 0}));
            }
        }
    EXPECT_EQ(order, (std::vector<const Node*>{under, pad, over}));
    tree.dispatch_pointer(ev(PointerEvent::Type::Down, {125, 65}));  // inside its zoomed 20 x 20
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(NodeTest, CameraCentresAndClampsToItsLimits) {
    auto* cam = tree.root().make_child<Camera>();
    cam->make_current();
    cam->position = {100, 100};
    cam->limited = true;
    cam->limit = {{0, 0}, {2304, 1296}};
    EXPECT_EQ(cam->view_centre(), (Vec2{576, 324}));
    cam->zoom = {2, 2};
    EXPECT_EQ(cam->view_centre(), (Vec2{288, 162}));
    Transform2D t = tree.camera_transform();
    EXPECT_EQ(t.apply({288, 162}), (Vec2{576, 324}));
    cam->free();
    EXPECT_EQ(tree.current_camera(), nullptr);
}

}  // namespace
