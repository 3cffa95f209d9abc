#include <gtest/gtest.h>

#include <map>

#include "engine/core/clock.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/tree_view.hpp"

using namespace eng;
using T = PointerEvent::Type;

namespace {

// A map under a camera that shows it 200 px to the left at twice the size, and an
// interface layer above it with a clipped box, a hidden panel and a control off the view.
struct TreeViewTest : ::testing::Test {
    SceneTree tree;
    Button* door = nullptr;
    Button* start = nullptr;
    Button* locked = nullptr;
    Label* caption = nullptr;

    void SetUp() override {
        scheduler().reset();
        auto* map = tree.root().make_child<Node>();
        map->name = "map";
        auto* cam = map->make_child<Camera>();
        cam->position = {376, 162};
        cam->zoom = {2, 2};
        cam->make_current();
        auto* building = map->make_child<Node>();
        building->name = "door";
        building->position = {400, 200};
        door = building->make_child<Button>();
        door->name = "button";
        door->flat = true;
        door->position = {-20, -10};
        door->size = {40, 20};

        auto* ui = tree.root().make_child<CanvasLayer>();
        ui->name = "ui";
        auto* box = ui->make_child<Control>();
        box->name = "box";
        box->position = {100, 100};
        box->size = {200, 50};
        box->clip_contents = true;
        start = box->make_child<Button>();
        start->name = "start";
        start->set_text("开始");
        start->position = {0, 30};
        start->size = {100, 40};  // its lower half is clipped away
        start->tip = "出发吧";
        locked = ui->make_child<Button>();
        locked->set_text("锁定");
        locked->position = {400, 100};
        locked->size = {80, 30};
        locked->disabled = true;
        locked->toggle_mode = true;
        locked->button_pressed = true;
        caption = ui->make_child<Label>();
        caption->name = "锁定";  // a name that matches too, but only after the button
        caption->text = "另一个";
        caption->position = {600, 100};
        caption->size = {50, 20};
        auto* hidden = ui->make_child<Button>();
        hidden->name = "hidden";
        hidden->size = {10, 10};
        hidden->visible = false;
        hidden->make_child<Label>()->name = "inside";
        auto* far = ui->make_child<Button>();
        far->name = "far";
        far->position = {2000, 10};
        far->size = {10, 10};
    }
    void TearDown() override { scheduler().reset(); }

    std::map<std::string, ViewNode> by_path() {
        std::map<std::string, ViewNode> m;
        for (auto& v : view_nodes(tree)) m[v.path] = v;
        return m;
    }
    void click(Vec2 p) {
        for (T t : {T::Down, T::Up}) {
            PointerEvent e;
            e.type = t;
            e.pos = p;
            e.button = PointerEvent::Button::Left;
            tree.dispatch_pointer(e);
        }
    }
};

void expect_rect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_FLOAT_EQ(r.pos.x, want.pos.x) << what;
    EXPECT_FLOAT_EQ(r.pos.y, want.pos.y) << what;
    EXPECT_FLOAT_EQ(r.size.x, want.size.x) << what;
    EXPECT_FLOAT_EQ(r.size.y, want.size.y) << what;
}

TEST_F(TreeViewTest, ListsWhatTheViewShowsInDrawingOrderWithViewRects) {
    auto nodes = view_nodes(tree);
    std::vector<std::string> paths;
    for (auto& v : nodes) paths.push_back(v.path);
    // The root is left out; hidden and off-view nodes with all below them too; the
    // layer comes after the map; an unnamed node goes by its kind and place.
    EXPECT_EQ(paths, (std::vector<std::string>{"map", "map/Camera#0", "map/door", "map/door/button",
                                               "map/door/button/text", "ui", "ui/box", "ui/box/start",
                                               "ui/box/start/text", "ui/Button#1", "ui/Button#1/text", "ui/锁定"}));
    auto m = by_path();
    // World nodes go through the camera: (p - (376, 162)) * 2 + the view's centre.
    expect_rect(m["map/door/button"].rect, {{584, 380}, {80, 40}}, "door button");
    // A node of no size spans what it holds.
    expect_rect(m["map/door"].rect, {{584, 380}, {80, 40}}, "building");
    EXPECT_EQ(m["map/door"].kind, "Node");
    EXPECT_FALSE(m["map/door"].enabled.has_value());
    // Clipped by the box it sits in.
    expect_rect(m["ui/box/start"].rect, {{100, 130}, {100, 20}}, "clipped button");

    auto& s = m["ui/box/start"];
    EXPECT_EQ(s.kind, "Button");
    EXPECT_EQ(s.text, "开始");
    EXPECT_EQ(s.tip, "出发吧");
    EXPECT_EQ(s.enabled, true);
    EXPECT_EQ(s.pressed, false);
    EXPECT_EQ(m["ui/box/start/text"].text, "开始");
    EXPECT_FALSE(m["ui/box/start/text"].pressed.has_value());
    EXPECT_EQ(m["ui/Button#1"].enabled, false);
    EXPECT_EQ(m["ui/Button#1"].pressed, true);
    EXPECT_FALSE(m["ui/box"].tip.has_value());
}

TEST_F(TreeViewTest, FindsTheFirstEnabledNodeByNameOrTextAndAClickThereLands) {
    int opened = 0, started = 0;
    Connections c;
    c += door->pressed.connect([&] { ++opened; });
    c += start->pressed.connect([&] { ++started; });
    auto nodes = view_nodes(tree);

    const ViewNode* d = find_view_node(nodes, "door");
    ASSERT_NE(d, nullptr);
    // A click at the centre of a map node's view rect reaches it through the camera.
    click(centre(d->rect));
    EXPECT_EQ(opened, 1);
    click(centre(find_view_node(nodes, "开始")->rect));
    EXPECT_EQ(started, 1);

    // The disabled button and its caption are passed over for the label of that name.
    const ViewNode* l = find_view_node(nodes, "锁定");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->node, caption);
    EXPECT_EQ(find_view_node(nodes, "hidden"), nullptr);
    EXPECT_EQ(find_view_node(nodes, "inside"), nullptr);
    EXPECT_EQ(find_view_node(nodes, "far"), nullptr);
    EXPECT_EQ(find_view_node(nodes, "nothing"), nullptr);
}

}  // namespace
