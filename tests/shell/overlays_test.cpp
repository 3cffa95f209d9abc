/*
 * Checks what is drawn over the screens: floating numbers, tips, hover cards, fades, bars, the
 * flash and the cooking banner. The tests call the show, hide and in/out methods of Global, let
 * scheduler time pass with run() or frame(), and then read the nodes that Global holds. Many
 * expectations are points on a timeline, so the run() lengths within a test add up and belong
 * together. Several tests pause the scheduler first, because these overlays have to keep moving
 * while the game stands still.
 */
#include <gtest/gtest.h>

#include <functional>

#include "catalog/outfits.hpp"
#include "engine/render/fonts.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/cinematic_bars.hpp"
#include "shell/cook_banner.hpp"
#include "shell/fade_curtain.hpp"
#include "shell/floating_number.hpp"
#include "shell/hover_panel.hpp"
#include "shell/tips_column.hpp"
#include "shell/white_flash.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

// A marker as much as a colour: show_noti answers exactly this value with the faint form of the
// number.
const eng::Color transparent_white{1, 1, 1, 0};

struct OverlaysTest : test::GameFixture {
    void SetUp() override {
        // Has to come before anything measures text. If it fails, the rest of SetUp is left out
        // and the test body does not run.
        ASSERT_TRUE(eng::fonts().init("")) << eng::fonts().error();  // cards are sized from their text
        GameFixture::SetUp();
        global().screens().change_to(ScreenId::MainMenu);
    }
    // Counts the numbers in flight. The pool keeps its idle ones too, so its size alone does not
    // tell.
    static size_t shown(const std::vector<FloatingNumber*>& pool) {
        return static_cast<size_t>(std::count_if(pool.begin(), pool.end(), [](auto* n) { return n->visible; }));
    }
};

// ---- Floating numbers ----

TEST_F(OverlaysTest, PoolGrowsWhenEveryNumberIsInFlightAndReusesFreedOnes) {
    Global& g = global();
    g.initialize_pool();
    g.initialize_pool();  // a second fill adds nothing
    ASSERT_EQ(g.notification_pool.size(), 30u);
    EXPECT_EQ(shown(g.notification_pool), 0u);

    // The 31 shows are spread over 31 * 0.02 = 0.62 s, less than one number's flight. The last one
    // therefore finds all 30 busy, and the pool has to grow by one.
    for (int i = 0; i < 31; ++i) {
        g.show_noti({100.f + i, 200}, "+1.5", transparent_white);
        run(0.02);
    }
    EXPECT_EQ(g.notification_pool.size(), 31u);
    EXPECT_EQ(shown(g.notification_pool), 31u);
    // The added number goes to the back. It was shown with i = 30, hence x = 100 + 30.
    EXPECT_EQ(g.notification_pool.back()->position, (eng::Vec2{130, 200}));

    run(1.0);
    EXPECT_EQ(shown(g.notification_pool), 0u);
    // Finished numbers are hidden and also parked outside the view.
    for (auto* n : g.notification_pool) EXPECT_EQ(n->position, (eng::Vec2{-100, -100}));

    // Freed ones come back in pool order; the pool never shrinks.
    FloatingNumber* first = g.notification_pool.front();
    // Asking does not reserve the number: it stays free until show_noti uses it, which is why the
    // next show takes this one and the search then moves to index 1.
    EXPECT_EQ(g.get_available_notification(), first);
    g.show_noti({50, 60}, "嵌晶石不足！", eng::Color::hex(0xFF977FFF));
    EXPECT_EQ(g.get_available_notification(), g.notification_pool[1]);
    // It keeps its place in the pool for now, so the search has to step over it and the size is
    // still 31.
    g.notification_pool[1]->queue_free();  // one on its way out is not free
    EXPECT_EQ(g.get_available_notification(), g.notification_pool[2]);
    EXPECT_EQ(g.notification_pool.size(), 31u);
}

TEST_F(OverlaysTest, TransparentWhiteShowsOnlyTheFaintSecondLabel) {
    struct Case {
        eng::Color color;
        eng::Color under, over;
    };
    const eng::Color refusal = eng::Color::hex(0xFF977FFF);
    // The marker leaves the under label invisible and draws the over label at 0.3. Another colour
    // goes to the under label unchanged and leaves the over label invisible, even when only the
    // alpha differs, as 0.01 does.
    for (Case c :
         {Case{transparent_white, transparent_white, {1, 1, 1, 0.3f}}, Case{refusal, refusal, transparent_white},
          // Only exactly (1, 1, 1, 0) is the faint form.
          Case{{1, 1, 1, 0.01f}, {1, 1, 1, 0.01f}, transparent_white}}) {
        global().show_noti({300, 300}, "12.5", c.color);
        // No time passes between the cases, so the earlier numbers are still in flight and the one
        // just shown is the newest, at the back.
        FloatingNumber* n = global().notification_pool.back();
        EXPECT_TRUE(n->visible);
        EXPECT_EQ(n->text_label()->text, "12.5");
        EXPECT_EQ(n->text_over()->text, "12.5");
        EXPECT_EQ(n->text_label()->color, c.under) << c.color.a;
        EXPECT_EQ(n->text_over()->color, c.over) << c.color.a;
        // The outline has its own colour, so its alpha has to follow the text's or a ring would
        // remain.
        EXPECT_EQ(n->text_label()->outline_color.a, c.under.a) << "no dark ring around an invisible text";
        EXPECT_EQ(n->animation(), "in");
    }
}

// ---- Tips ----

TEST_F(OverlaysTest, TipsStackInOrderOfArrivalAndEachLivesItsOwnTime) {
    TipsColumn* tips = global().tips;
    ASSERT_FALSE(tips->tip_template()->visible);
    global().show_tips("食材不足");
    // The half second keeps the two ages apart, so that there is a moment when the first tip has
    // gone and the second has not.
    run(0.5);
    global().show_tips("锅已经满了, 先取出一些食材吧");
    ASSERT_EQ(tips->tip_count(), 2u);
    eng::Panel* first = tips->tip(0);
    eng::Panel* second = tips->tip(1);
    EXPECT_TRUE(first->visible && second->visible);
    EXPECT_EQ(TipsColumn::tip_label(second)->text, "锅已经满了, 先取出一些食材吧");
    EXPECT_GT(first->size.x, 2 * TipsColumn::PAD_X) << "sized to its text";
    // The second starts at or below the lower edge of the first, so they do not overlap.
    EXPECT_GE(second->position.y, first->position.y + first->size.y);
    EXPECT_NEAR(first->position.x + first->size.x / 2, TipsColumn::CENTRE_X, 0.5f);

    run(1.6);  // 2.1 s: the first is leaving
    EXPECT_EQ(TipsColumn::tip_animation(first)->current_animation(), "out");
    run(0.25);  // 2.35 s: gone; the second, 1.85 s old, stays
    ASSERT_EQ(tips->tip_count(), 1u);
    EXPECT_EQ(tips->tip(0), second);
    run(0.3);  // and slides up into the free place
    EXPECT_NEAR(second->position.y, TipsColumn::TOP, 3.f);
    run(0.2);  // 2.35 s after it came
    EXPECT_EQ(tips->tip_count(), 0u);
    EXPECT_EQ(tips->child_count(), 1u) << "the template stays";
}

// ---- Hover panels ----

TEST_F(OverlaysTest, HoverCardsFollowThePointerAndStayOnScreen) {
    Global& g = global();
    // The four cards get texts of different heights, because the lowest place a card may take
    // depends on its text height.
    g.show_tip_info("一行");
    g.show_award_info("[拓荒奖章Ⅲ]\n完成三次外勤\n并且达成任意结局\n第四行", "春之颂");
    g.show_scp_info(eng::Color::rgb(0x8AA8E6), "");
    g.show_tag_info(120, "烹饪速度 +10%", "鲜味");
    g.hide_scp_info();               // hidden ones are placed too
    eng::scheduler().paused = true;  // and while paused

    struct Case {
        eng::Vec2 pointer;
    };
    for (Case c : {Case{{100, 100}}, Case{{900, 100}}, Case{{100, 640}}, Case{{1152, 648}}, Case{{810, 0}}}) {
        point_at(c.pointer);
        frame();
        for (HoverPanel* p : {g.tag_panel, g.scp_panel, g.tip_panel, g.award_panel}) {
            float text_h = p->text_label()->size.y;
            // A height of zero would make the lower limit 630 for all the cards and hide a failure
            // to measure the text.
            ASSERT_GT(text_h, 0.f);
            // The card sits 20 right of and below the pointer until a limit stops it. A pointer at
            // x = 100 gives 120, 810 gives exactly the limit 830, and 900 would give 920 and is
            // held at 830. Downwards the limit is 630 less the text height, so a taller card stops
            // higher.
            eng::Vec2 want{std::min(c.pointer.x + 20, 830.f), std::min(c.pointer.y + 20, 630.f - text_h)};
            EXPECT_EQ(p->position, want) << p->name << " at " << c.pointer.x << "," << c.pointer.y;
            // The whole card fits in the view.
            EXPECT_LE(p->position.x + p->size.x, eng::SceneTree::VIEW_SIZE.x) << p->name;
            EXPECT_LE(p->position.y + p->size.y, eng::SceneTree::VIEW_SIZE.y) << p->name;
        }
    }
    // Being placed along with the others must not bring a hidden card back.
    EXPECT_FALSE(g.scp_panel->visible);
    EXPECT_TRUE(g.tip_panel->visible);
}

TEST_F(OverlaysTest, TagCardListsTheCarriersInTableOrderWithShrinkingIcons) {
    Global& g = global();
    // The catalogue's own tags would add carriers, so only those the test sets remain.
    for (auto& r : g.res_list) r.tag.clear();
    std::vector<std::string> heard;
    // Collects the tag name that each show_tag_info sends out. It is compared before the later
    // call with hue 0, so it holds one entry for each of the four cases.
    auto listen = g.tag_infoing.connect([&](std::string t) { heard.push_back(t); });

    struct Case {
        size_t carriers;
        float width;
    };
    // The icons get narrower as the carriers get more. The width 0 in the empty case is not
    // compared, since there is no icon to measure. Going from 9 to 7 to 0 and up to 15 shows that
    // old icons are cleared both when the row shrinks and when it grows.
    for (Case c : {Case{9, 24}, Case{7, 30}, Case{0, 0}, Case{15, 15}}) {
        for (auto& r : g.res_list) r.tag.clear();
        // Spread across the categories, so table order crosses sheets.
        std::vector<const Ingredient*> want;
        for (size_t i = 0; i < c.carriers; ++i) {
            // Takes each second entry: 15 carriers reach index 28, so the table needs at least 29
            // ingredients.
            Ingredient& r = g.res_list[i * 2];
            r.tag.push_back({"鲜味", 1});
            // These pointers into res_list hold only as long as the list is not resized; changing
            // the tags is fine.
            want.push_back(&r);
        }
        g.res_list.back().tag.push_back({"甜味", 2});  // another tag: not listed
        g.show_tag_info(240, "伤害 +1", "鲜味");

        eng::Node* row = g.tag_panel->icon_row();
        ASSERT_EQ(row->child_count(), c.carriers + 1) << "old icons go, the template stays";
        EXPECT_FALSE(row->child(0)->visible);
        for (size_t i = 0; i < c.carriers; ++i) {
            // Child 0 is the hidden template, so carrier i is child i + 1.
            auto* icon = static_cast<eng::Sprite*>(row->child(i + 1));
            EXPECT_TRUE(icon->visible);
            EXPECT_EQ(icon->texture, url_list(want[i]->category)) << i;
            EXPECT_EQ(icon->frame, want[i]->index) << i;
            EXPECT_FLOAT_EQ(icon->size.x, c.width) << c.carriers;
        }
    }
    EXPECT_EQ(g.tag_panel->text(), "[来源]\n\n\n[效果]\n伤害 +1");
    EXPECT_EQ(g.tag_panel->text_over()->text, g.tag_panel->text());
    EXPECT_EQ(heard, std::vector<std::string>(4, "鲜味"));
    EXPECT_TRUE(g.tag_panel->visible);

    // The hue is the tag's; the card keeps its own pale wash.
    eng::Color before = g.tag_panel->background_color();
    g.show_tag_info(0, "", "鲜味");
    eng::Color red = g.tag_panel->background_color();
    // Hue 0 is pure red, so red has to lead both other channels.
    EXPECT_GT(red.r, red.g);
    EXPECT_GT(red.r, red.b);
    // The largest channel is the brightness of a colour in HSV. It has to match the card at hue
    // 240, so only the hue may differ.
    EXPECT_NEAR(std::max({red.r, red.g, red.b}), std::max({before.r, before.g, before.b}), 1e-4);
    g.hide_tag_info();
    EXPECT_FALSE(g.tag_panel->visible);
}

TEST_F(OverlaysTest, CollectibleCardTexts) {
    Global& g = global();
    Collectible& open = g.scp_list[10];
    Collectible& locked = g.scp_list[11];
    // Set by hand, so that the test does not depend on which collectibles start out locked.
    open.locked = false;
    locked.locked = true;
    struct Case {
        eng::Color color;
        std::string id;
        std::string text;
    };
    const std::string unknown = "[未知藏品]\n此藏品还藏匿于荒野之中";
    // An empty id and an id of no collectible give the same text, whatever the colour. A known one
    // shows unlock_info while locked and info once open. The colour does not choose the text; it
    // only becomes the background.
    for (const Case& c : {Case{eng::Color::rgb(0x999999), "", unknown}, Case{eng::Color::rgb(0x000000), "", unknown},
                          Case{eng::Color::rgb(0xC78AE6), "没有这件藏品", unknown},
                          Case{eng::Color::rgb(0x000000), locked.key, "[锁定的藏品]\n" + locked.unlock_info},
                          Case{eng::Color::rgb(0x8AA8E6), open.key, "[" + open.key + "]\n" + open.info}}) {
        g.show_scp_info(c.color, c.id);
        EXPECT_EQ(g.scp_panel->text(), c.text) << c.id;
        EXPECT_EQ(g.scp_panel->text_over()->text, c.text);
        EXPECT_EQ(g.scp_panel->background_color(), c.color);
        EXPECT_TRUE(g.scp_panel->visible);
    }
    // Reads the card left by the last case, the light one, so this has to come before the next
    // show.
    EXPECT_LT(g.scp_panel->text_label()->color.r, 0.5f) << "dark text on a light card";
    g.show_scp_info(eng::Color::rgb(0x000000), locked.key);
    EXPECT_GT(g.scp_panel->text_label()->color.r, 0.9f) << "light text on the black card of a locked one";
}

TEST_F(OverlaysTest, MedalCardShowsThePrizeOrKeepsThePicture) {
    Global& g = global();
    const Outfit* prize = find_outfit_any_slot(g.cloth_list, "春之颂");
    ASSERT_NE(prize, nullptr);
    // Dereferenced without a check, so the catalogue needs at least one outfit for the head.
    const Outfit& hat =
        *std::find_if(g.cloth_list.begin(), g.cloth_list.end(), [](auto& o) { return o.slot == "head"; });

    // Puts a known picture on the card first, and the next call then has to replace it.
    g.show_award_info("[a]\nb", hat.key);
    eng::Sprite* pic = g.award_panel->picture();
    EXPECT_EQ(pic->texture, cloth_url_list("head"));
    EXPECT_EQ(pic->frame, hat.index);
    g.show_award_info("[拓荒奖章Ⅲ]\n完成三次外勤", "春之颂");
    EXPECT_EQ(pic->texture, cloth_url_list(prize->slot));
    EXPECT_EQ(pic->frame, prize->index);
    // No outfit has this key. The text changes, but texture and frame stay those of the prize
    // shown before.
    g.show_award_info("[x]\ny", "不存在的衣服");
    EXPECT_EQ(pic->texture, cloth_url_list(prize->slot));
    EXPECT_EQ(pic->frame, prize->index);
    EXPECT_EQ(g.award_panel->text(), "[x]\ny");
    EXPECT_TRUE(g.award_panel->visible);
    g.hide_award_info();
    EXPECT_FALSE(g.award_panel->visible);
}

// ---- Transitions, screen changes, the pause ----

TEST_F(OverlaysTest, TransitionsPlayToTheirEndWhilePaused) {
    Global& g = global();
    eng::scheduler().paused = true;

    g.fg_in();
    run(1.0);  // screen changes come 1.0 s after the fade starts
    EXPECT_FLOAT_EQ(g.fade->opacity(), 1.f);
    g.fg_out();
    run(1.0);
    // The faded-out curtain is hidden as a node, not just transparent.
    EXPECT_FALSE(g.fade->visible);

    g.movie_in();
    // One frame more than the slide, so that the step which reaches the end is included.
    run(CinematicBars::SLIDE_TIME + FRAME);
    EXPECT_TRUE(g.movie->visible);
    EXPECT_EQ(g.movie->top_bar()->position, (eng::Vec2{0, 0}));
    // The lower edge of the bottom bar lies on the lower edge of the view.
    EXPECT_EQ(g.movie->bottom_bar()->position.y + CinematicBars::BAR_HEIGHT, eng::SceneTree::VIEW_SIZE.y);
    g.movie_out();
    run(CinematicBars::SLIDE_TIME + FRAME);
    EXPECT_FALSE(g.movie->visible);
    EXPECT_LE(g.movie->top_bar()->position.y, -CinematicBars::BAR_HEIGHT);

    g.white_in();
    // No extra frame here: the peak is a single moment, and the tolerance takes up the rest.
    run(WhiteFlash::RISE);
    EXPECT_TRUE(g.white->visible);
    EXPECT_NEAR(g.white->modulate.a, WhiteFlash::PEAK, 0.02f);
    run(WhiteFlash::FALL + FRAME);
    EXPECT_FALSE(g.white->visible);

    g.cook_banner->play("in");
    run(1.0);
    EXPECT_TRUE(g.cook_banner->visible);
    EXPECT_EQ(g.cook_banner->title()->text, "烹饪完成！");
    // That makes 2.4 s in all, just inside the 2.5 s.
    run(1.4);  // gone before the fade that follows 2.5 s after it
    EXPECT_FALSE(g.cook_banner->visible);
}

TEST_F(OverlaysTest, OverlaysSurviveScreenChangesAndWorkWhilePaused) {
    Global& g = global();
    g.initialize_pool();
    g.show_tip_info("说明");
    g.screens().change_to(ScreenId::Home);
    g.screens().change_to(ScreenId::Camp);
    frame();
    // They hang from the interface layer and not from a screen, which is why replacing the screen
    // leaves them in place.
    for (eng::Node* n : std::initializer_list<eng::Node*>{g.tag_panel, g.scp_panel, g.tip_panel, g.award_panel, g.tips,
                                                          g.fade, g.movie, g.white, g.cook_banner})
        EXPECT_EQ(n->parent(), &g.interface_layer()) << n->name;
    EXPECT_TRUE(g.tip_panel->visible) << "a shown card stays until its hide";

    eng::scheduler().paused = true;
    g.show_tips("已暂停");
    g.show_noti({400, 300}, "3.0", transparent_white);
    // The pool was filled above and nothing has been shown from it, so the number just shown is
    // the first.
    FloatingNumber* n = g.notification_pool.front();
    // Only the body inside the number moves up, so its own position is the one to compare.
    eng::Vec2 start = n->find("body")->position;
    run(0.5);
    (void)tree.visible_nodes();  // as a drawn frame sees it
    EXPECT_LT(n->find("body")->position.y, start.y) << "it floats up while paused";
    // Brings the number to 1.05 s, by which time its flight is over.
    run(0.55);
    EXPECT_FALSE(n->visible);
    // The tip is now 0.5 + 0.55 + 1.3 = 2.35 s old, the age at which tips are gone.
    run(1.3);
    EXPECT_EQ(g.tips->tip_count(), 0u);
}

TEST_F(OverlaysTest, RecipeHooksKeepThePageState) {
    Global& g = global();
    g.show_recipe();
    EXPECT_EQ(g.cur_ui_page, "recipe");
    // Paused between the two hooks to show that hiding the page also lets time run again.
    eng::scheduler().paused = true;
    g.hide_recipe();
    EXPECT_EQ(g.cur_ui_page, "");
    EXPECT_FALSE(eng::scheduler().paused);
}

}  // namespace
