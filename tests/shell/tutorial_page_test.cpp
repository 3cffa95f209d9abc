// The tutorial pages and the points of the first expedition that call them.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/battle.hpp"
#include "camp/camp.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "home/home.hpp"
#include "results/scp_choice.hpp"
#include "shell/story/tutorial_page.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

struct TutorialTest : test::GameFixture {
    // The page that is up under `screen`, if any.
    static TutorialPage* page_under(eng::Node& screen) {
        for (auto& c : screen.children()) {
            if (auto* p = dynamic_cast<TutorialPage*>(c.get()); p && p->visible) return p;
            if (TutorialPage* p = page_under(*c)) return p;
        }
        return nullptr;
    }
};

TEST_F(TutorialTest, EveryPageShowsTheControlsOfItsDeviceWithPictures) {
    struct Case {
        const char* where;
        int page;
    };
    for (Case c :
         {Case{"home", 1}, Case{"home", 2}, Case{"camp", 1}, Case{"camp", 2}, Case{"camp", 3}, Case{"battle", 1}}) {
        for (bool mobile : {false, true}) {
            for (int controller : {1, 2}) {
                auto t = TutorialPage::content(c.where, c.page, mobile, controller);
                EXPECT_FALSE(t.title.empty()) << c.where << c.page;
                EXPECT_GE(t.cells.size(), 3u) << c.where << c.page;
                for (auto& cell : t.cells) {
                    EXPECT_FALSE(cell.caption.empty());
                    EXPECT_TRUE(!cell.keys.empty() || !cell.picture.empty()) << cell.caption;
                    if (!cell.picture.empty()) {
                        EXPECT_TRUE(std::filesystem::exists(FF_SOURCE_DIR "/assets/" + cell.picture)) << cell.picture;
                    }
                    // Touch pages never name keys or the mouse.
                    if (mobile) {
                        EXPECT_TRUE(cell.keys.empty()) << cell.caption;
                        EXPECT_EQ(cell.caption.find("鼠标"), std::string::npos) << cell.caption;
                        EXPECT_EQ(cell.picture.find("mouse"), std::string::npos) << cell.caption;
                    }
                }
            }
        }
    }
    // The first cell of the moving pages: key caps on desktop, the joystick on touch, the
    // drag in the battle's drag mode.
    EXPECT_EQ(TutorialPage::content("home", 1, false, 1).cells[0].keys.size(), 2u);
    EXPECT_EQ(TutorialPage::content("home", 1, true, 1).cells[0].picture, "art/tutorial/joystick.svg");
    EXPECT_EQ(TutorialPage::content("battle", 1, true, 2).cells[0].picture, "art/tutorial/drag.svg");
}

TEST_F(TutorialTest, APagePausesTheGameUntilItsButtonOrUse) {
    for (bool by_button : {true, false}) {
        SetUp();
        TutorialPage* p = TutorialPage::start_on(tree.root(), "camp", 1);
        EXPECT_TRUE(p->visible);
        EXPECT_TRUE(eng::scheduler().paused);
        tap("use");  // too soon: a press held over from the game does not close it
        EXPECT_TRUE(p->visible);
        run(TutorialPage::MIN_SHOWN);
        if (by_button) click(p->button);
        else tap("use");
        EXPECT_FALSE(eng::scheduler().paused);
        frame();
        EXPECT_EQ(page_under(tree.root()), nullptr);
        TearDown();
    }
    // Gone with its screen, it does not leave the next screen paused.
    SetUp();
    auto* screen = tree.root().make_child<eng::Node>();
    TutorialPage::start_on(*screen, "home", 1);
    screen->free();
    EXPECT_FALSE(eng::scheduler().paused);
}

struct CampTutorialTest : TutorialTest {
    Camp* camp = nullptr;
    void SetUp() override {
        TutorialTest::SetUp();
        global().style = "头号顾客";
        global().init();
        global().trainning = true;
        camp = global().screen_holder().add_child(std::make_unique<Camp>());
    }
    void close(TutorialPage* p) {
        run(TutorialPage::MIN_SHOWN);
        click(p->button);
        frame();
    }
};

TEST_F(CampTutorialTest, TheCampShowsPageOneOnArrivalAndPageTwoInTheKitchen) {
    run(Camp::TUTORIAL_ARRIVAL_DELAY - 0.1);
    EXPECT_EQ(page_under(*camp), nullptr);
    run(0.2);
    TutorialPage* p = page_under(*camp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->page(), 1);
    close(p);
    camp->ui_kitchen_open();
    run(Camp::TUTORIAL_KITCHEN_DELAY + 0.05);
    p = page_under(*camp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->page(), 2);
    EXPECT_TRUE(eng::scheduler().paused);
}

TEST_F(CampTutorialTest, TheLastPickOfTheFirstChoiceShowsPageThreeAndEndsTheTutorial) {
    run(2.0);
    close(page_under(*camp));
    camp->scp_choice->times = 1;
    camp->scp_choice->init();
    run(0.5);
    click(camp->scp_choice->card(0));
    run(ScpChoice::NEXT_OFFER_DELAY + ScpChoice::TUTORIAL_DELAY + 0.05);
    TutorialPage* p = page_under(*camp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->page(), 3);
    EXPECT_FALSE(global().trainning);
}

TEST_F(TutorialTest, TheBattleWaitsForItsPageBeforeItsWaves) {
    global().cur_dish = "家常小炒";
    global().difficulty = 1;
    global().trainning = true;
    auto* battle = global().screen_holder().add_child(std::make_unique<Battle>());
    battle->start();
    run(2.4);
    EXPECT_EQ(page_under(*battle), nullptr);
    EXPECT_FALSE(global().fighting);
    run(0.2);
    TutorialPage* p = page_under(*battle);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->where(), "battle");
    run(5.0);  // the page stays; no wave comes
    EXPECT_FALSE(global().fighting);
    // The settings panel lifts the pause as it closes: the page is still up, so the game
    // is held again and the battle still waits.
    eng::scheduler().paused = false;
    run(1.0);
    EXPECT_TRUE(eng::scheduler().paused);
    EXPECT_FALSE(global().fighting);
    EXPECT_TRUE(battle->wave_timer.is_stopped());
    click(p->button);
    run(0.6);  // the next check finds the game going on
    EXPECT_TRUE(global().fighting);
    run(2.5);
    EXPECT_FALSE(battle->wave_timer.is_stopped());
}

TEST_F(TutorialTest, TheHomeHubShowsItsPagesOnlyInTutorialMode) {
    for (bool trainning : {true, false}) {
        SetUp();
        global().trainning = trainning;
        auto* home = global().screen_holder().add_child(std::make_unique<Home>());
        run(Home::TUTORIAL_ARRIVAL_DELAY + 0.05);
        TutorialPage* p = page_under(*home);
        EXPECT_EQ(p != nullptr, trainning);
        if (p) {
            EXPECT_EQ(p->where(), "home");
            EXPECT_EQ(p->page(), 1);
        }
        TearDown();
    }
}

}  // namespace
