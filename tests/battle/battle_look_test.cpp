// What the player sees of a battle: the camera over the field, the warnings at the
// view's edge, the numbers, the bar's colours and the end banner.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "battle/bullet.hpp"
#include "battle/falling_piece.hpp"
#include "battle/foxfire.hpp"
#include "battle/ingredient_piece.hpp"
#include "battle/piece_layer.hpp"
#include "battle/wave_director.hpp"
#include "core/global.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/cook_banner.hpp"
#include "shell/floating_number.hpp"
#include "tests/battle/battle_fixture.hpp"

using namespace ff;
using ff::test::BattleFixture;

namespace {

const eng::Rect view{{0, 0}, eng::SceneTree::VIEW_SIZE};

bool inside(const eng::Rect& outer, const eng::Rect& r) {
    return r.pos.x >= outer.pos.x && r.pos.y >= outer.pos.y && r.end().x <= outer.end().x && r.end().y <= outer.end().y;
}

struct BattleLook : BattleFixture {
    // The picture of the shown pot, as drawn.
    eng::Rect pot_box() {
        for (auto& it : tree.visible_nodes())
            if (auto* s = dynamic_cast<const eng::Sprite*>(it.node); s && s->parent() == battle->playground)
                return it.xf.apply(eng::Rect{s->size * -0.5f, s->size});
        ADD_FAILURE() << "no pot drawn";
        return {};
    }
    std::vector<FloatingNumber*> floating() {
        std::vector<FloatingNumber*> out;
        for (FloatingNumber* n : global().notification_pool)
            if (n->visible) out.push_back(n);
        return out;
    }
};

TEST_F(BattleLook, TheBiggestPotFillsTheViewWhileTheRulesKeepPotUnits) {
    struct Case {
        int type;
        float min_height;  // share of the view height
    };
    // The dish and the bowl stand tall; the platter is wide and fills the width instead.
    for (Case c : {Case{1, 0.6f}, Case{2, 0.6f}, Case{3, 0.3f}}) {
        SetUp();
        global().cook_level = 3;
        battle = global().screen_holder().add_child(std::make_unique<Battle>());
        battle->type_debug = c.type;
        battle->start();
        for (int i = 0; i < 10; ++i) frame();
        eng::Rect r = pot_box();
        EXPECT_GE(r.size.y, c.min_height * view.size.y) << "pot " << c.type;
        EXPECT_TRUE(inside(view, r)) << "pot " << c.type;
        // Drawn zoomed about the centre, placed and moved in pot units.
        EXPECT_NEAR(r.pos.x + r.size.x / 2, 576, 1);
        EXPECT_EQ(battle->foxfire->global_position(), (eng::Vec2{576, 324}));
        EXPECT_NEAR(tree.view_transform(*battle->foxfire).x.x, field_zoom, 1e-5);
        eng::Vec2 off{30, -20};
        battle->foxfire->position += off;
        EXPECT_EQ(battle->director->player_offset(), off);
        EXPECT_NEAR((view_position(*battle->foxfire) - field_to_view(eng::Vec2{576, 324} + off)).length(), 0, 1e-3);
        // The bar and its parts stay in view coordinates.
        EXPECT_NEAR(tree.view_transform(*battle->end_node->progress_bar).x.x, 1, 1e-6);
        TearDown();
    }
}

// The markers find pieces through their layer: it must agree with the tree to the bit,
// or a piece on the margin would be marked wrongly.
TEST_F(BattleLook, APieceLayerPlacesItsPiecesInTheViewAsTheTreeDoes) {
    Battle& b = started();
    frame();
    b.director->rotation = 0.3f;
    b.director->scale = {1.2f, 0.9f};
    b.director->position += {13.5f, -7.25f};
    for (float turn : {0.f, 0.7f}) {
        SCOPED_TRACE(turn);
        Bullet* p = b.director->add_bullet({37.5f, -81.25f});
        p->rotation = turn;
        p->scale = {1.1f, 1.3f};
        auto* layer = static_cast<PieceLayer*>(p->parent());
        layer->physics_process(0);  // a new step: the layer works its parts out again
        layer->keep_view();
        const eng::Transform2D want = tree.view_transform(*p), got = layer->view_in_step(*p, p->position);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.o, want.o);
    }
}

TEST_F(BattleLook, APieceBeyondTheEdgeIsMarkedOnTheEdgeUntilInSight) {
    Battle& b = started();
    // The marker is worked out for a frame that is looked at.
    const auto seen_frame = [this] {
        frame();
        (void)tree.visible_nodes();
    };
    frame();
    Bullet* far = b.director->add_bullet({0, -240});
    b.director->shoot(far, {0.5, 3.5, 300, {0, 1}});
    Bullet* near = b.director->add_bullet({0, -60});
    b.director->shoot(near, {0.5, 3.5, 300, {0, 1}});
    seen_frame();
    ASSERT_TRUE(far->edge_marker->visible);
    EXPECT_FALSE(near->edge_marker->visible);
    eng::Vec2 at = view_position(*far->edge_marker);
    EXPECT_TRUE(view.contains(at)) << at.x << "," << at.y;
    EXPECT_LT(at.y, 90);  // along the top, under the bar, above where it comes from
    // Pointing the way it will fly (down), in the view.
    eng::Transform2D xf = tree.view_transform(*far->edge_marker);
    EXPECT_GT(xf.apply_basis({1, 0}).normalized().y, 0.99f);
    // Turned with the pot, it points anew, just as a marker first placed there after the turn.
    const float turn_before = far->edge_marker->rotation;
    b.director->rotation = 0.5f;
    Bullet* later = b.director->add_bullet({0, -240});
    b.director->shoot(later, {0.5, 3.5, 300, {0, 1}});
    seen_frame();
    ASSERT_TRUE(far->edge_marker->visible);
    EXPECT_NE(far->edge_marker->rotation, turn_before);
    EXPECT_EQ(far->edge_marker->rotation, later->edge_marker->rotation);
    EXPECT_EQ(far->edge_marker->position, later->edge_marker->position);
    b.director->rotation = 0;
    // It looks again at every step: brought into sight by the nodes above it, it goes with
    // the next step (a frame shows what its step saw).
    seen_frame();
    b.director->position.y += 240;
    (void)tree.visible_nodes();
    EXPECT_TRUE(far->edge_marker->visible);
    seen_frame();
    EXPECT_FALSE(far->edge_marker->visible);
    b.director->position.y -= 240;
    seen_frame();
    ASSERT_TRUE(far->edge_marker->visible);
    // Once it has flown into sight the marker goes.
    for (int i = 0; i < 60 && far->edge_marker->visible; ++i) seen_frame();
    EXPECT_FALSE(far->edge_marker->visible);
    EXPECT_TRUE(view.contains(view_position(*far)));
    EXPECT_GT(view_position(*far).y, 0);
}

// A waiting piece's warning and the flame move from one drawn frame to the next.
TEST_F(BattleLook, TheWarningAndTheFlamePulseInTheFramesThatAreDrawn) {
    Battle& b = started();
    frame();
    IngredientPiece* p = b.director->add_veg({20, 10});
    eng::Node* flame = b.foxfire->fire_normal;
    frame();
    (void)tree.visible_nodes();
    ASSERT_TRUE(p->warning->visible);
    const eng::Vec2 ring = p->warning->scale, fire = flame->scale;
    frames(5);
    (void)tree.visible_nodes();
    EXPECT_NE(p->warning->scale, ring);
    EXPECT_NE(flame->scale, fire);
    // Drawn again with no frame between: the same pose.
    const eng::Vec2 again = p->warning->scale;
    (void)tree.visible_nodes();
    EXPECT_EQ(p->warning->scale, again);
}

TEST_F(BattleLook, PieceNumbersAreSmallShortLivedAndWhereThePieceIsDrawn) {
    Battle& b = started();
    frame();
    Bullet* p = b.director->add_bullet({40, 30});
    b.director->shoot(p, {0.0, 3.5, 0, {0, 1}});
    frame();
    ASSERT_TRUE(p->ready);
    p->cook(0.2);
    FloatingNumber* piece_number = nullptr;
    for (FloatingNumber* n : floating())
        if (n->text_label()->font_size == piece_number_size) piece_number = n;
    ASSERT_NE(piece_number, nullptr);
    EXPECT_LT(piece_number_size, FloatingNumber::FONT_SIZE);  // the bar's are bigger
    EXPECT_LE((piece_number->position - view_position(*p)).length(), 8);
    for (int i = 0; i < int(piece_number_life * 60) + 2; ++i) frame();
    EXPECT_FALSE(piece_number->visible);

    // With 伤害数字 off the piece cooks as before, without a number.
    global().desktop_prefer.damage_numbers = false;
    const double before = b.hp;
    const size_t shown = floating().size();  // the bar's first number still floats
    p->cook(0.2);
    EXPECT_GT(b.hp, before);
    EXPECT_EQ(floating().size(), shown);
}

TEST(BattleBanner, SaysHowTheDishCameOut) {
    struct Case {
        double burnt;
        const char* title;
    };
    for (Case c : {Case{0.0, "烹饪完成！"}, Case{0.5, "烹饪完成！"}, Case{0.6, "糊了一大半……"},
                   Case{0.98, "整锅都烧糊了……"}, Case{1.0, "整锅都烧糊了……"}})
        EXPECT_STREQ(CookBanner::outcome_title(c.burnt), c.title) << c.burnt;
}

TEST_F(BattleLook, ABurntDishEndsUnderItsOwnBanner) {
    Battle& b = bare(100);
    b.hp = 5;
    b.add_dmg(95);  // burn eats the progress, then fills the bar
    b.add_dmg(10);
    frame();
    frame();
    EXPECT_STREQ(global().cook_banner->title()->text.c_str(), "整锅都烧糊了……");
}

TEST_F(BattleLook, OverheatStripSaysWhatItIsAndItsCountdown) {
    Battle& b = bare(100);
    b.fever_p_max = 60;
    b.fever_p = 14.2;
    frame();
    EXPECT_EQ(b.end_node->fever_label->text, "过热倒计时 46 秒");
    b.fever_p = 60;
    frame();
    EXPECT_EQ(b.end_node->fever_label->text, EndSequence::fever_text(-1));
    EXPECT_EQ(b.end_node->fever_strip->fill, EndSequence::burn_colour);
}

// Drawn with the game's art and font.
struct BattlePicture : test::DrawnFixture<BattleLook, 1152, 648> {
    void SetUp() override {
        DrawnFixture::SetUp();
        ASSERT_TRUE(eng::fonts().init("")) << eng::fonts().error();
    }
    void TearDown() override {
        eng::fonts().shutdown();
        DrawnFixture::TearDown();
    }
    static double luminance(eng::Color c) {
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    }
    static double contrast(eng::Color a, eng::Color b) {
        double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
};

TEST_F(BattlePicture, NoNumberLeavesTheView) {
    Battle& b = bare(100);
    // The bar's numbers ride the progress end near the top edge, from empty to full.
    for (int i = 0; i < 60; ++i) {
        b.case_cook(1.5);
        global().show_noti({1150, 640}, "0.5", eng::Color(1, 1, 1));  // a corner, for good measure
        frame();
        for (auto& it : tree.visible_nodes()) {
            auto* l = dynamic_cast<const eng::Label*>(it.node);
            if (!l || !dynamic_cast<const FloatingNumber*>(l->parent() ? l->parent()->parent() : nullptr)) continue;
            eng::Rect r = it.xf.apply(eng::Rect{{0, 0}, l->text_size()});
            EXPECT_GE(r.pos.y, 0) << "frame " << i;
            EXPECT_TRUE(inside(view, r)) << "frame " << i << " at " << r.pos.x << "," << r.pos.y;
        }
    }
}

// The bar drawn at 0 %, 50 % and 100 % burn: burnt part, progress and empty well stand
// at least 3:1 apart in contrast wherever two of them show.
TEST_F(BattlePicture, BurnProgressAndWellStandApart) {
    struct Case {
        double burn, progress;  // shares of the bar
    };
    for (Case c : {Case{0, 0.4}, Case{0.5, 0.2}, Case{1.0, 0}}) {
        BattleLook::TearDown();
        BattleLook::SetUp();
        Battle& b = bare(100);
        b.dmg = 100 * c.burn;
        b.hp = 100 * c.progress;
        for (int i = 0; i < 90; ++i) frame();
        off.clear(eng::Color{0, 0, 0, 1});
        tree.draw(off.canvas());
        // Sample the middle of each part along the bar's middle line (it starts at x 430).
        const eng::Vec2 bar = view_position(*b.end_node->burn_bar);
        const int y = int(bar.y) + 15;
        std::vector<std::pair<const char*, eng::Color>> parts;
        if (c.burn > 0) parts.push_back({"burn", off.pixel(int(bar.x + 300 * c.burn / 2), y)});
        if (c.progress > 0) parts.push_back({"progress", off.pixel(int(bar.x + 300 * (c.burn + c.progress / 2)), y)});
        if (c.burn + c.progress < 1)
            parts.push_back({"well", off.pixel(int(bar.x + 300 * (1 + c.burn + c.progress) / 2), y)});
        ASSERT_GE(parts.size(), 1u);
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_GE(contrast(parts[i].second, parts[j].second), 3.0)
                    << parts[i].first << " / " << parts[j].first << " at burn " << c.burn;
        if (c.burn == 1.0) {
            EXPECT_GE(contrast(parts[0].second, EndSequence::well_colour), 3.0);
        }
        if (c.burn == 0) {
            EXPECT_GE(contrast(parts[0].second, EndSequence::burn_colour), 3.0);
        }
        // No label of the screen starts above the top edge.
        for (auto& it : tree.visible_nodes())
            if (auto* l = dynamic_cast<const eng::Label*>(it.node); l && !l->text.empty()) {
                EXPECT_GE(it.xf.o.y, 0) << l->text;
            }
    }
}

}  // namespace
