/*
 * Builds a shape, a label, a sprite and a panel through make_child, each from a braced
 * description, and reads the described fields back from the finished node. The descriptions use
 * designated initializers, which C++ accepts only in the order the fields are declared, so
 * reordering a description's fields stops these tests from compiling. A field added to a
 * description is covered only once it is both set and compared here.
 */
#include <gtest/gtest.h>

#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"

using namespace eng;

namespace {

// Every field described away from its default must reach the node: a field the
// constructor forgets to take would silently keep its default.
const Color TEAL = Color::rgb(0x2F8C8C), EMBER = Color::rgb(0xE0643C);

TEST(DescriptionTest, AShapeTakesEveryDescribedField) {
    Node parent;
    auto* s = parent.make_child<Shape>({
        .name = "ring",
        .kind = Shape::Kind::Circle,
        .position = {3, 4},
        .size = {5, 6},
        .radius = 7,
        .centered = true,
        .points = {{1, 1}, {2, 2}},
        .filled = false,
        .fill = TEAL,
        .outline_width = 2,
        .outline_color = EMBER,
        .visible = false,
        .z_index = 9,
    });
    // The pointer handed back and the parent's first child must be one node, so the checks below
    // read the node that is really in the tree.
    ASSERT_EQ(parent.child(0), s);
    EXPECT_EQ(s->name, "ring");
    EXPECT_EQ(s->kind, Shape::Kind::Circle);
    // Here x and y differ, as do position and size, so swapped axes or swapped fields would fail.
    EXPECT_EQ(s->position, (Vec2{3, 4}));
    EXPECT_EQ(s->size, (Vec2{5, 6}));
    EXPECT_EQ(s->radius, 7);
    EXPECT_TRUE(s->centered);
    EXPECT_EQ(s->points, (std::vector<Vec2>{{1, 1}, {2, 2}}));
    EXPECT_FALSE(s->filled);
    // Fill and outline get different colours, which shows up a constructor that mixes the two.
    EXPECT_EQ(s->fill, TEAL);
    EXPECT_EQ(s->outline_width, 2);
    EXPECT_EQ(s->outline_color, EMBER);
    EXPECT_FALSE(s->visible);
    EXPECT_EQ(s->z_index, 9);
}

TEST(DescriptionTest, ALabelTakesEveryDescribedFieldAndStillLetsThePointerThrough) {
    Node parent;
    auto* l = parent.make_child<Label>({
        .name = "count",
        .text = "12",
        .font_size = 14,
        .color = TEAL,
        .outline = 2,
        .outline_color = EMBER,
        .position = {3, 4},
        .size = {50, 20},
        .align = HAlign::Right,
        .valign = VAlign::Bottom,
        .autowrap = true,
        .min_width = 30,
        .visible = false,
    });
    EXPECT_EQ(l->name, "count");
    EXPECT_EQ(l->text, "12");
    EXPECT_EQ(l->font_size, 14);
    EXPECT_EQ(l->color, TEAL);
    EXPECT_EQ(l->outline, 2);
    EXPECT_EQ(l->outline_color, EMBER);
    EXPECT_EQ(l->position, (Vec2{3, 4}));
    EXPECT_EQ(l->size, (Vec2{50, 20}));
    EXPECT_EQ(l->align, HAlign::Right);
    EXPECT_EQ(l->valign, VAlign::Bottom);
    EXPECT_TRUE(l->autowrap);
    EXPECT_EQ(l->min_width, 30);
    EXPECT_FALSE(l->visible);
    // The description above does not mention the filter: the label comes with Ignore by itself,
    // and the next line checks that a label built without a description does too.
    EXPECT_EQ(l->mouse_filter, MouseFilter::Ignore);
    EXPECT_EQ(Label{}.mouse_filter, MouseFilter::Ignore);
}

TEST(DescriptionTest, ASpriteTakesEveryDescribedField) {
    Node parent;
    auto* s = parent.make_child<Sprite>({
        .name = "icon",
        .texture = "art/widgets/coin.svg",
        .hframes = 4,
        .vframes = 3,
        .frame = 5,
        .position = {3, 4},
        .size = {16, 16},
        .centered = false,
        .offset = {1, 2},
        .flip_h = true,
        .flip_v = true,
        .tint = TEAL,
        .outline_size = 2,
        .outline_color = EMBER,
        .visible = false,
        .z_index = 9,
    });
    EXPECT_EQ(s->name, "icon");
    // The texture is compared as the path that was given; no pixels are looked at.
    EXPECT_EQ(s->texture, "art/widgets/coin.svg");
    EXPECT_EQ(s->hframes, 4);
    EXPECT_EQ(s->vframes, 3);
    // Four by three frames make 12, so frame 5 lies within the sheet.
    EXPECT_EQ(s->frame, 5);
    EXPECT_EQ(s->position, (Vec2{3, 4}));
    EXPECT_EQ(s->size, (Vec2{16, 16}));
    EXPECT_FALSE(s->centered);
    EXPECT_EQ(s->offset, (Vec2{1, 2}));
    EXPECT_TRUE(s->flip_h);
    EXPECT_TRUE(s->flip_v);
    EXPECT_EQ(s->tint, TEAL);
    EXPECT_EQ(s->outline_size, 2);
    EXPECT_EQ(s->outline_color, EMBER);
    EXPECT_FALSE(s->visible);
    EXPECT_EQ(s->z_index, 9);
}

TEST(DescriptionTest, APanelTakesEveryDescribedField) {
    Node parent;
    auto* p = parent.make_child<Panel>({
        .name = "card",
        .position = {3, 4},
        .size = {50, 20},
        .radius = 6,
        .fill = TEAL,
        .outline_color = EMBER,
        .outline_width = 1,
        .inner_line = EMBER,
        .shadow_offset = {0, 2},
        .shadow_color = TEAL,
        .mouse_filter = MouseFilter::Pass,
        .visible = false,
    });
    EXPECT_EQ(p->name, "card");
    EXPECT_EQ(p->position, (Vec2{3, 4}));
    EXPECT_EQ(p->size, (Vec2{50, 20}));
    EXPECT_EQ(p->radius, 6);
    EXPECT_EQ(p->fill, TEAL);
    EXPECT_EQ(p->outline_color, EMBER);
    EXPECT_EQ(p->outline_width, 1);
    EXPECT_EQ(p->inner_line, EMBER);
    EXPECT_EQ(p->shadow_offset, (Vec2{0, 2}));
    EXPECT_EQ(p->shadow_color, TEAL);
    // Unlike the label's test, this one passes the filter in the description, and the panel has to
    // keep it.
    EXPECT_EQ(p->mouse_filter, MouseFilter::Pass);
    EXPECT_FALSE(p->visible);
}

}  // namespace
