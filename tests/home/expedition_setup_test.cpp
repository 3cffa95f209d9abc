// The expedition setup at the door: strategies and their locks, the starting stock it
// shows, the difficulty, and setting out.
#include <gtest/gtest.h>

#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "home/expedition_setup.hpp"
#include "shell/collectible_icon.hpp"
#include "shell/hover_panel.hpp"
#include "tests/home/home_fixture.hpp"

namespace ff {
namespace {

// setup() goes through home at each call, so it still finds the right page after make_home().
struct ExpeditionSetupTest : test::HomeFixture {
    ExpeditionSetup& setup() { return *home->setup_page; }
    // The first child of the icon row is not a stock icon, so counting starts at 1 and a row with
    // nothing chosen gives an empty list. The cast is unchecked: whatever is added after that
    // child must be a Sprite.
    std::vector<eng::Sprite*> icons() {
        std::vector<eng::Sprite*> out;
        const auto& kids = setup().res_icons()->children();
        for (size_t i = 1; i < kids.size(); ++i) out.push_back(static_cast<eng::Sprite*>(kids[i].get()));
        return out;
    }
};

TEST_F(ExpeditionSetupTest, FirstVisitOpensThreeStrategiesAndWaitsForAChoice) {
    walk_into(home->door);
    use();
    ASSERT_TRUE(setup().show);
    const auto& buttons = setup().style_buttons();
    ASSERT_EQ(buttons.size(), ExpeditionSetup::locks.size());
    // Buttons and locks are matched by index, so the two must keep the same order. The size check
    // before this is an ASSERT because the loop reads locks by the button's index.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& lock = ExpeditionSetup::locks[i];
        EXPECT_EQ(buttons[i]->text(), lock.style);
        EXPECT_EQ(buttons[i]->disabled, !lock.always_open) << lock.style;
        EXPECT_EQ(buttons[i]->tip, lock.always_open ? "" : lock.tip) << lock.style;
    }
    EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(), [](auto* b) { return !b->disabled; }), 3);
    EXPECT_TRUE(setup().start_button()->disabled);
    EXPECT_FALSE(setup().badge()->visible);
    EXPECT_TRUE(icons().empty());

    // A locked strategy says on hover how it opens.
    Global& g = global();
    // The hover signals are emitted by hand, so no pointer has to be moved. Leaving must hide the
    // panel again, or the check on the open strategy below would see the old tip.
    buttons[5]->mouse_entered.emit();
    EXPECT_TRUE(g.tip_panel->visible);
    EXPECT_EQ(g.tip_panel->text(), "解锁条件:\n外勤时把食材全部耗尽后,烹饪一道泡面");
    buttons[5]->mouse_exited.emit();
    EXPECT_FALSE(g.tip_panel->visible);
    buttons[0]->mouse_entered.emit();
    EXPECT_FALSE(g.tip_panel->visible) << "an open one has nothing to say";
}

TEST_F(ExpeditionSetupTest, UnlockedBadgesOpenTheirStrategiesOnTheNextRefresh) {
    // The badges are put straight into the profile, and the buttons follow once refresh() reads
    // it. Two badges add two strategies to the three that are always open, which makes five,
    // listed in button order.
    global().pass_record.scp_unlocked = {"洛维塔徽章", "棠絮徽章"};
    setup().refresh();
    std::vector<std::string> open;
    for (auto* b : setup().style_buttons())
        if (!b->disabled) open.push_back(b->text());
    EXPECT_EQ(open, (std::vector<std::string>{"最爱蘑菇", "烹饪好手", "头号顾客", "荒野猎手", "御守赠礼"}));
    EXPECT_EQ(setup().style_buttons()[7]->tip, "");
}

TEST_F(ExpeditionSetupTest, ChoosingAStrategyShowsItsBadgeAndStock) {
    Global& g = global();
    click(setup().style_buttons()[2]);  // hidden: a click does not reach it
    EXPECT_TRUE(setup().style.empty());

    setup().set_style("头号顾客");
    EXPECT_EQ(g.style, "头号顾客");
    EXPECT_FALSE(setup().start_button()->disabled);
    EXPECT_TRUE(setup().badge()->visible);
    EXPECT_EQ(setup().badge()->id_name, "岚盏徽章");
    const Strategy& s = *find_style("头号顾客");
    auto shown = icons();
    // An ASSERT, because the loop below uses the same index for the strategy's own stock list.
    ASSERT_EQ(shown.size(), 5u);
    for (size_t i = 0; i < shown.size(); ++i) {
        const Ingredient* res = g.find_res(s.res[i]);
        EXPECT_EQ(shown[i]->texture, url_list(res->category)) << s.res[i];
        EXPECT_EQ(shown[i]->frame, res->index) << s.res[i];
    }
    // The buttons act as one group: exactly the chosen one stays pressed.
    for (auto* b : setup().style_buttons()) EXPECT_EQ(b->button_pressed, b->text() == "头号顾客") << b->text();

    // Another choice replaces the icons; a key no stock category holds is left out.
    g.res_num.erase("卷心菜");
    setup().set_style("烹饪好手");
    EXPECT_EQ(icons().size(), 4u);
    for (auto* icon : icons()) EXPECT_NE(icon->name, "卷心菜");
    for (auto* b : setup().style_buttons()) EXPECT_EQ(b->button_pressed, b->text() == "烹饪好手") << b->text();
}

TEST_F(ExpeditionSetupTest, DifficultyIsMirroredAndHighlighted) {
    Global& g = global();
    // Each number differs from the one before, so every turn must also switch the previous button
    // and highlight off. The loop ends on 1, so the 2 found after make_home() can only have come
    // from explore_difficulty.
    for (int n : {0, 2, 1}) {
        click(setup().difficulty_button(n));  // hidden: the panel has not slid in
        setup().set_difficulty(n);
        EXPECT_EQ(setup().difficulty, n);
        EXPECT_EQ(g.explore_difficulty, n);
        EXPECT_EQ(setup().info()->text, ExpeditionSetup::difficulty_info[size_t(n)]);
        for (int i = 0; i < ExpeditionSetup::DIFFICULTIES; ++i) {
            EXPECT_EQ(setup().difficulty_button(i)->button_pressed, i == n) << n << " " << i;
            EXPECT_EQ(setup().difficulty_highlight(i)->visible, i == n) << n << " " << i;
        }
    }
    // The last choice comes back with the next visit.
    g.explore_difficulty = 2;
    make_home();
    EXPECT_EQ(setup().difficulty, 2);
    EXPECT_TRUE(setup().difficulty_button(2)->button_pressed);
}

TEST_F(ExpeditionSetupTest, SettingOutStartsTheChosenExpedition) {
    Global& g = global();
    home->ui_explore_open();
    // The panel needs this second to slide in; until then clicks miss its buttons, as the tests
    // above show.
    run(1.0);
    click(setup().start_button());
    EXPECT_TRUE(setup().show) << "no strategy chosen yet";

    click(setup().style_buttons()[2]);
    click(setup().difficulty_button(2));
    click(setup().start_button());
    // The first press disables the button and closes the panel at once, while the camp comes up
    // only later. That gap is where a second press could start another expedition.
    EXPECT_TRUE(setup().start_button()->disabled);
    EXPECT_FALSE(setup().show);
    click(setup().start_button());  // a second press changes nothing
    // Time for the change of screen to finish before the camp and the new run are looked at.
    run(1.1);
    EXPECT_EQ(g.screens().current_id(), ScreenId::Camp);
    EXPECT_TRUE(g.in_game);
    EXPECT_EQ(g.style, "头号顾客");
    EXPECT_EQ(g.explore_difficulty, 2);
    // The badge that the setup showed for this strategy is now held in the run as one collectible.
    EXPECT_EQ(g.scp_count("岚盏徽章"), 1);
    EXPECT_EQ(g.day, 1);
}

}  // namespace
}  // namespace ff
