// The home hub: its stations open one panel at a time with the camera on the station,
// walking away closes it, and the panels come and go by their slides.
#include <gtest/gtest.h>

#include <algorithm>

#include "camp/camp_camera.hpp"
#include "catalog/outfits.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/scene/tree_view.hpp"
#include "home/character_illustration.hpp"
#include "home/clue_board.hpp"
#include "home/expedition_setup.hpp"
#include "home/learning_tree.hpp"
#include "home/medal_button.hpp"
#include "home/medal_panel.hpp"
#include "home/outfit_button.hpp"
#include "home/panel_slide.hpp"
#include "home/picture_prop.hpp"
#include "home/wardrobe.hpp"
#include "tests/home/home_fixture.hpp"

namespace ff {
namespace {

struct HomeTest : test::HomeFixture {
    struct Station {
        const char* type;
        Building* Home::*building;
        Home::HeldPanel Home::*panel;
        eng::Vec2 focus;
        // Points at the shared slide itself, because the recipe book test tells rising panels from
        // side ones by comparing this address.
        const PanelSlide* slide;
    };
    static constexpr Station stations[] = {
        {"clothes", &Home::wardrobe, &Home::clothes_page, Home::CLOTHES_FOCUS, &SIDE_PANEL},
        {"door", &Home::door, &Home::explore_page, Home::EXPLORE_FOCUS, &SIDE_PANEL},
        {"upgrade", &Home::desk, &Home::upgrade_page, Home::UPGRADE_FOCUS, &RISING_PANEL},
        {"award", &Home::medal_board, &Home::award_page, Home::AWARD_FOCUS, &RISING_PANEL},
        {"board", &Home::clue_board, &Home::unlock_page, Home::UNLOCK_FOCUS, &RISING_PANEL},
    };
    // What a close has to put back, whichever way it came about: no action under way, the walking
    // zoom, no station held by the camera, and the joystick. A failed check here doesn't end the
    // test, so a loop still goes on to the next station.
    void expect_walking(const char* why) {
        EXPECT_FALSE(home->acting) << why;
        EXPECT_FLOAT_EQ(home->camera->target_zoom.x, Home::WALK_ZOOM) << why;
        EXPECT_FALSE(home->camera->target_building_position) << why;
        EXPECT_TRUE(global().vc_available) << why;
    }
};

TEST_F(HomeTest, EachStationOpensItsPanelFramedAndWalkingAwayClosesIt) {
    for (const Station& s : stations) {
        Building* b = home->*s.building;
        Home::HeldPanel& panel = home->*s.panel;
        ASSERT_EQ(b->type, s.type);
        // Set by hand each round, since the loop goes on after a failed check in expect_walking;
        // the false expected below must come from this opening.
        global().vc_available = true;
        walk_into(b);
        use();
        EXPECT_TRUE(panel.shown()) << s.type;
        EXPECT_TRUE(home->acting) << s.type;
        EXPECT_FLOAT_EQ(home->camera->target_zoom.x, Home::PANEL_ZOOM) << s.type;
        ASSERT_TRUE(home->camera->target_building_position) << s.type;
        EXPECT_EQ(*home->camera->target_building_position, s.focus) << s.type;
        EXPECT_FALSE(global().vc_available) << s.type << ": the joystick makes way";

        // Only one panel at a time: every other station ignores presses meanwhile.
        for (const Station& other : stations)
            if (&other != &s) (home->*other.building)->_on_button_pressed();
        // Looked at only after the four presses are done, so that a panel opened by the last of
        // them is caught too.
        for (const Station& other : stations) {
            if (&other == &s) continue;
            EXPECT_FALSE((home->*other.panel).shown()) << other.type << " over " << s.type;
        }

        // shown() is already true while the panel is still sliding in; a second later the node
        // must stand within half a unit of where its slide ends.
        run(1.0);
        EXPECT_NEAR(panel.node->position.x, s.slide->shown.x, 0.5f) << s.type;
        EXPECT_NEAR(panel.node->position.y, s.slide->shown.y, 0.5f) << s.type;
        EXPECT_TRUE(panel.node->visible) << s.type;

        // Moving her to the start position and running one frame is what closes the panel: no
        // close method is called here. The panel counts as closed at once, but its node is checked
        // for being hidden only after the slide back.
        walk_away();
        EXPECT_FALSE(panel.shown()) << s.type;
        expect_walking(s.type);
        run(1.0);
        EXPECT_NEAR(panel.node->position.x, s.slide->hidden.x, 0.5f) << s.type;
        EXPECT_NEAR(panel.node->position.y, s.slide->hidden.y, 0.5f) << s.type;
        EXPECT_FALSE(panel.node->visible) << s.type << ": drawn only short of the edge";
    }
}

TEST_F(HomeTest, SheStaysInViewBesideEachPanelWhereverSheStandsAtItsStation) {
    // Finds where a node lands on the screen, after the camera, by looking it up in the view list.
    // A node that isn't in the list gives an empty rect, which the width check on the panels below
    // turns into a failure.
    auto rect_of = [&](const eng::Node* n) {
        for (const eng::ViewNode& v : eng::view_nodes(tree))
            if (v.node == n) return v.rect;
        return eng::Rect{};
    };
    constexpr float BODY_REACH = 26;  // her body's half width: she is in a zone this far past its edge
    for (const Station& s : stations) {
        Building* b = home->*s.building;
        const eng::Vec2 zone = b->area()->global_position();
        // The farthest she can stand from the middle of the zone and still be in it, less one
        // unit. For a zone 100 wide that is 50 + 26 - 1 = 75 to either side.
        const float reach = b->area()->shapes.front().size.x / 2 + BODY_REACH - 1;
        for (float side : {-1.f, 1.f}) {
            walk_to(zone + eng::Vec2{side * reach, 0});
            use();
            ASSERT_TRUE((home->*s.panel).shown()) << s.type << " from " << side;
            // The rects are read from the view, so the panel's slide and the camera's move must
            // both be over first.
            run(2.0);
            const eng::Rect her = rect_of(home->player);
            const eng::Vec2 view = eng::SceneTree::VIEW_SIZE;
            EXPECT_GT(her.pos.x, 0) << s.type << " from " << side;
            EXPECT_LT(her.pos.x + her.size.x, view.x) << s.type << " from " << side;
            EXPECT_LT(her.pos.y + her.size.y, view.y) << s.type << " from " << side;
            // The wardrobe's illustration stands in the view too, left of its page.
            std::vector<const eng::Node*> beside{(home->*s.panel).node};
            if (b == home->wardrobe) beside.push_back(home->wardrobe_page->illustration());
            for (const eng::Node* n : beside) {
                const eng::Rect r = rect_of(n);
                ASSERT_GT(r.size.x, 0) << n->name;
                // Only the horizontal spans are compared, and touching edges count as clear: if
                // she covers 100 to 150, a panel starting at 150 passes and one starting at 149
                // doesn't.
                const bool clear = her.pos.x + her.size.x <= r.pos.x || r.pos.x + r.size.x <= her.pos.x;
                EXPECT_TRUE(clear) << s.type << " from " << side << ": she is at x " << her.pos.x << ".."
                                   << her.pos.x + her.size.x << ", " << n->name << " " << r.pos.x << ".."
                                   << r.pos.x + r.size.x;
            }
            // Closes the panel, so that the other side, or the next station, starts from walking
            // again.
            walk_away();
        }
    }
}

TEST_F(HomeTest, OpeningTwiceOrClosingTwiceChangesNothing) {
    Global& g = global();
    home->ui_explore_open();
    // Unlocked after the panel opened: a second open must not refresh it.
    g.pass_record.scp_unlocked.push_back("枞徽章");
    home->ui_explore_open();
    EXPECT_TRUE(home->setup_page->style_buttons()[3]->disabled);

    home->ui_explore_close();
    g.vc_available = false;  // as a screen change would leave it
    // A real close makes the joystick available again, so the flag set to false above shows
    // whether this second call did any work.
    home->ui_explore_close();
    EXPECT_FALSE(g.vc_available) << "a closed panel is not closed again";

    // The learning desk's sign is put back only by a real close.
    home->desk_label->text = "学习!";
    // The tree isn't open here, so the marker text must survive the call; after the open and close
    // that follow, the sign is written anew without the mark.
    home->ui_upgrade_close();
    EXPECT_EQ(home->desk_label->text, "学习!");
    home->ui_upgrade_open();
    home->ui_upgrade_close();
    EXPECT_EQ(home->desk_label->text, "学习");
}

TEST_F(HomeTest, TheDeskSignAndTheClueBoardFollowTheProfile) {
    Global& g = global();
    // Something affordable is on the sign as soon as she is home; only closing the
    // tree puts the sign back.
    g.diamond = 1000;
    // The sign is worked out as the hub is made, so the diamonds have to be there before this new
    // Home is built; the one from SetUp was made without them.
    make_home();
    EXPECT_EQ(home->desk_label->text, LearningTree::DESK_LABEL_NEW);
    home->ui_upgrade_open();
    EXPECT_EQ(home->desk_label->text, LearningTree::DESK_LABEL_NEW);
    home->ui_upgrade_close();
    EXPECT_EQ(home->desk_label->text, LearningTree::DESK_LABEL);

    // The board pins what is still locked when it opens, not when the hub was made.
    auto* board = static_cast<ClueBoard*>(home->unlock_page.node);
    ASSERT_FALSE(board->item_list.empty());
    // A copy, because opening the board rebuilds the list and a reference into it would not
    // outlive that.
    const std::string first = board->item_list.front();
    g.find_scp(first)->locked = false;
    home->ui_unlock_open();
    EXPECT_EQ(std::count(board->item_list.begin(), board->item_list.end(), first), 0);
    EXPECT_EQ(board->card(first), nullptr);
}

// A medal won while she is home: its prize is handed out when the board opens, and the
// wardrobe offers it from then on.
TEST_F(HomeTest, TheMedalBoardRefreshesAsItOpensAndItsPrizeReachesTheWardrobe) {
    Global& g = global();
    auto* medals = static_cast<MedalPanel*>(home->award_page.node);
    // The medal is won in the profile from here on, yet the panel keeps it disabled until
    // ui_award_open looks again. That is why it is checked once before the opening and once after.
    g.unlocked_upgrade = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    ASSERT_TRUE(medals->medal("知识学爆奖章")->disabled);
    home->ui_award_open();
    EXPECT_FALSE(medals->medal("知识学爆奖章")->disabled);
    EXPECT_EQ(g.find_cloth("head", "隐形眼镜")->num, 1);
    home->ui_award_close();
    home->ui_clothes_open();
    EXPECT_FALSE(home->wardrobe_page->outfit("隐形眼镜")->disabled);
}

TEST_F(HomeTest, ExitButtonsAndTheRecipeBookClosePanels) {
    Global& g = global();
    for (const Station& s : stations) {
        Home::HeldPanel& panel = home->*s.panel;
        (home->*s.building)->_on_button_pressed();
        ASSERT_TRUE(panel.shown()) << s.type;
        // Lets the panel slide in, so that the click finds the exit button at its final place.
        run(1.0);
        // On the panel itself, or on the card of a rising one.
        const auto* exit = panel.node->find_as<eng::Button>("exit");
        if (!exit) exit = panel.node->find_as<eng::Button>("background/exit");
        ASSERT_NE(exit, nullptr) << s.type;
        click(exit);
        EXPECT_FALSE(panel.shown()) << s.type;
        expect_walking(s.type);
    }
    // The rising panels step aside for the recipe book; the side ones stay.
    for (const Station& s : stations) {
        (home->*s.building)->_on_button_pressed();
        g.cur_ui_page = "recipe";
        frame();
        // True for the desk, the medal board and the clue board, which must be closed by now; the
        // wardrobe and the door must still be open, with her still acting.
        const bool rising = s.slide == &RISING_PANEL;
        EXPECT_EQ((home->*s.panel).shown(), !rising) << s.type;
        EXPECT_EQ(home->acting, !rising) << s.type;
        // Readies the hub for the next row. The page name goes first, then both side panels are
        // closed; closing one that isn't open does nothing, so the row needn't be told apart.
        g.cur_ui_page.clear();
        home->ui_clothes_close();
        home->ui_explore_close();
    }
}

TEST_F(HomeTest, TheWardrobeOpensOnWhatSheWearsNow) {
    Global& g = global();
    Wardrobe* w = home->wardrobe_page;
    // Changed behind the page's back, as a medal's prize or a loaded profile is: no
    // change_clothes reaches it.
    wear("head", "散发");
    g.find_cloth("head", "晋阶")->num = 1;
    walk_into(home->wardrobe);
    use();
    EXPECT_TRUE(w->outfit("散发")->mark()->visible);
    EXPECT_FALSE(w->outfit("露营帽")->mark()->visible);
    EXPECT_FALSE(w->outfit("晋阶")->disabled);
    EXPECT_EQ(w->illustration()->head, "散发");
    // Loose hair has nothing to draw on the head, so the layer is hidden; putting on 晋阶 below
    // brings it back.
    EXPECT_FALSE(w->illustration()->layer("head")->visible);
    run(1.0);
    EXPECT_FALSE(home->hint->visible) << "nobody walks while the page is open";

    click(w->outfit("晋阶"));
    EXPECT_EQ(g.player_wearing["head"], "晋阶");
    EXPECT_TRUE(w->illustration()->layer("head")->visible);
    walk_away();
    // The frame inside walk_away closes the page; the hint is read one frame later, once it has
    // had a chance to follow.
    frame();
    EXPECT_TRUE(home->hint->visible);
}

// Dressed, a station answers a press from anywhere, as the exit button test relies on. In 光溜溜
// hovering draws no outline, and the press counts only once she stands in the zone.
TEST_F(HomeTest, UndressedOnlyTheStationSheStandsAtAnswers) {
    wear("body", "光溜溜");
    home->wardrobe->_on_button_mouse_entered();
    EXPECT_FLOAT_EQ(home->wardrobe->sprite()->outline_size, 0);
    home->wardrobe->_on_button_pressed();
    EXPECT_FALSE(home->clothes_page.shown()) << "no click from afar";
    walk_into(home->wardrobe);
    home->wardrobe->_on_button_pressed();
    EXPECT_TRUE(home->clothes_page.shown());
}

TEST_F(HomeTest, CounterHintAndTutorialHooks) {
    Global& g = global();
    g.diamond = 37;
    frame();
    EXPECT_EQ(home->diamond_label->text, "37");
    // A second value shows that the counter follows the profile from frame to frame and isn't just
    // filled in once.
    g.diamond = 38;
    frame();
    EXPECT_EQ(home->diamond_label->text, "38");
    EXPECT_TRUE(home->hint->visible);
    home->ui_upgrade_open();
    frame();
    EXPECT_FALSE(home->hint->visible) << "the panel reaches down over it";
    EXPECT_FALSE(home->clue_board->find("label")->visible) << "nor do the signs peek out around it";
    home->ui_upgrade_close();
    frame();
    EXPECT_TRUE(home->hint->visible);
    EXPECT_TRUE(home->clue_board->find("label")->visible);

    struct Case {
        bool mobile, trainning;
        std::vector<int> pages;  // due 1.5 s after arriving, and 1.0 s after the door opens
    };
    for (const Case& c : {Case{true, false, {}}, Case{false, true, {1, 2}}}) {
        g.mobile = c.mobile;
        g.trainning = c.trainning;
        // A new hub for each case, with the flags set beforehand: the hint is checked without a
        // frame in between, and the tutorial's clock starts on arrival.
        make_home();
        EXPECT_EQ(home->hint->visible, !c.mobile);
        std::vector<int> pages;
        eng::Connection cn = home->tutorial_page.connect([&](int p) { pages.push_back(p); });
        // The checks stand just before and just after each page is due. Page 1 is due at 1.5 s:
        // none at 1.4, there by 1.6. The door opens at 1.6, so page 2 is due at 2.6: still one
        // page at 2.5, two at 2.7.
        run(1.4);
        EXPECT_TRUE(pages.empty());
        run(0.2);
        home->ui_explore_open();
        run(0.9);
        EXPECT_EQ(pages.size(), c.trainning ? 1u : 0u);
        run(0.2);
        EXPECT_EQ(pages, c.pages);
    }
}

TEST_F(HomeTest, PictureShowsOneOfItsPictures) {
    PictureProp* p = home->picture;
    // Collects the names of the visible children, so comparing with a list of one proves both that
    // the right picture shows and that no other does.
    auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& c : p->children())
            if (c->visible) names.push_back(c->name);
        return names;
    };
    EXPECT_EQ(shown(), std::vector<std::string>{PictureProp::pictures.front()});
    p->act("foxfire");
    EXPECT_EQ(shown(), std::vector<std::string>{"foxfire"});
    // A name that no picture has hides them all; the picture shown before doesn't stay.
    p->act("无此画");
    EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace ff
