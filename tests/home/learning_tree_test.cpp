// The learning tree driven through its node buttons: what a profile can learn, what
// learning costs and saves, the strategy it opens at the ninth node, refusals, the skill's
// description, and the panel's slide.
#include <gtest/gtest.h>

#include <map>

#include "catalog/upgrades.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/shape.hpp"
#include "home/learning_tree.hpp"
#include "home/panel_slide.hpp"
#include "home/upgrade_button.hpp"
#include "tests/home/home_panel_fixture.hpp"

namespace ff {
namespace {

// Drives the learning tree by clicking its node buttons, then checks the profile in global(), the
// saved file and the widgets against each other. Most tests edit the profile first and then call
// open(), which makes the desk sign and the panel and lets the slide finish. press() and states()
// go through `panel`, which is null until it has been made, so neither may run earlier. press()
// also runs a frame after the click, so that checks see the panel updated.
struct LearningTreeTest : test::HomePanelFixture {
    LearningTree* panel = nullptr;
    eng::Label* desk = nullptr;

    // The panel as the hub makes it, with the desk's sign, slid in.
    void open() {
        // The sign exists before the panel because the panel is given it on creation. It starts
        // with the plain text, so a later DESK_LABEL_NEW can only have come from the panel.
        desk = tree.root().make_child<eng::Label>();
        desk->text = LearningTree::DESK_LABEL;
        panel = tree.root().make_child<LearningTree>(desk);
        panel->show = true;
        run(1.0);
    }
    std::map<std::string, std::string> states() const {
        std::map<std::string, std::string> out;
        for (UpgradeButton* b : panel->nodes()) out[b->type] = b->state;
        return out;
    }
    void press(const char* id) {
        UpgradeButton* b = panel->node(id);
        // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
        // already recorded under the id.
        ASSERT_NE(b, nullptr) << id;
        click(b);
        frame();
    }
};

TEST_F(LearningTreeTest, StatesFollowWhatIsLearned) {
    using States = std::map<std::string, std::string>;
    // "locked" means the node can be learned next, "unavailable" that the node before it is still
    // missing. On a fresh profile only the first node of each of the five chains is within reach.
    const States fresh{{"money1", "locked"},   {"money2", "unavailable"},   {"money3", "unavailable"},
                       {"durable1", "locked"}, {"durable2", "unavailable"}, {"durable3", "unavailable"},
                       {"crt1", "locked"},     {"crt2", "unavailable"},     {"crt3", "unavailable"},
                       {"skill0_1", "locked"}, {"skill0_2", "unavailable"}, {"skill0_3", "unavailable"},
                       {"skill0_a", "locked"}, {"skill0_b", "unavailable"}, {"skill0_c", "unavailable"}};
    struct Case {
        const char* name;
        std::vector<std::string> learned;
        States changed;  // from the fresh states
    } cases[] = {
        {"fresh profile", {}, {}},
        {"first of a chain opens the second", {"money1"}, {{"money1", "unlocked"}, {"money2", "locked"}}},
        {"whole chain", {"crt1", "crt2", "crt3"}, {{"crt1", "unlocked"}, {"crt2", "unlocked"}, {"crt3", "unlocked"}}},
        {"skill chains too",
         {"skill0_a", "skill0_1"},
         {{"skill0_a", "unlocked"}, {"skill0_b", "locked"}, {"skill0_1", "unlocked"}, {"skill0_2", "locked"}}},
        // A hand-edited profile: a node whose chain is not open stays out of reach.
        {"learned without its prerequisite", {"durable2"}, {{"durable3", "locked"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case tears down first and then sets up
        // again. That keeps the calls paired and gives every case a fresh profile.
        TearDown();
        SetUp();
        global().unlocked_upgrade = c.learned;
        open();
        States want = fresh;
        // Cases name only what differs from the fresh states. With durable2 alone learned,
        // durable1 stays locked and durable2 stays unavailable, yet durable3 becomes locked,
        // because only its direct predecessor is looked at.
        for (const auto& [id, s] : c.changed) want[id] = s;
        EXPECT_EQ(states(), want);
        for (UpgradeButton* b : panel->nodes()) {
            SCOPED_TRACE(b->type);
            // These must hold in every state: a node is disabled exactly when out of reach, held
            // down exactly when learned, and priced exactly while it can still be bought.
            EXPECT_EQ(b->disabled, b->state == UpgradeButton::UNAVAILABLE);
            EXPECT_EQ(b->button_pressed, b->state == UpgradeButton::UNLOCKED);
            EXPECT_EQ(b->price_box()->visible, b->state == UpgradeButton::LOCKED);
            EXPECT_EQ(b->caption()->text, b->state == UpgradeButton::UNLOCKED      ? "已学习"
                                          : b->state == UpgradeButton::UNAVAILABLE ? "未解锁"
                                                                                   : "");
        }
    }
}

TEST_F(LearningTreeTest, EveryButtonCarriesItsTiersPrice) {
    open();
    const auto& table = upgrade_tree();
    // The loop below indexes nodes() by table position, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(panel->nodes().size(), 15u);
    for (size_t i = 0; i < table.size(); ++i) {
        UpgradeButton* b = panel->nodes()[i];
        EXPECT_EQ(b->type, table[i].id);
        // The table runs in groups of three, one cost tier per place: index 4 gives 4 % 3 = 1, the
        // second tier.
        EXPECT_EQ(b->cost, upgrade_tier_costs[i % 3]) << b->type;
    }
    EXPECT_EQ(panel->node("money1")->price_label()->text, "40");
}

TEST_F(LearningTreeTest, LearningPaysSavesAndOpensTheNextNode) {
    global().diamond = 150;
    open();
    EXPECT_EQ(desk->text, LearningTree::DESK_LABEL_NEW) << "something is affordable";
    press("money1");
    // 150 crystals less the first tier's 40 leave 110. The same number is looked for in the file
    // below, which shows that learning saves by itself.
    EXPECT_EQ(global().diamond, 110);
    EXPECT_EQ(global().unlocked_upgrade, std::vector<std::string>{"money1"});
    EXPECT_EQ(states()["money1"], "unlocked");
    EXPECT_EQ(states()["money2"], "locked");
    EXPECT_TRUE(panel->node("money1")->button_pressed);
    EXPECT_TRUE(playing("coin"));
    const auto file = saved();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["diamond"], 110);
    EXPECT_EQ(file["unlocked_upgrade"], nlohmann::json::array({"money1"}));

    // A learned node stays down and costs nothing more.
    press("money1");
    EXPECT_TRUE(panel->node("money1")->button_pressed);
    EXPECT_EQ(global().diamond, 110);
    EXPECT_EQ(global().unlocked_upgrade.size(), 1u);
}

TEST_F(LearningTreeTest, TooFewCrystalsRefuseAndChangeNothing) {
    // One short of the 40 that money1 shows as its price, so this sits just below the limit.
    global().diamond = 39;
    open();
    EXPECT_EQ(desk->text, LearningTree::DESK_LABEL) << "nothing is affordable";
    UpgradeButton* b = panel->node("crt1");
    // Both positions are read before the click, because the refusal shakes the button. `at` places
    // the floating text, `stood` is where the button must come to rest.
    const eng::Vec2 at = b->global_position(), stood = b->position;
    press("crt1");
    EXPECT_EQ(global().diamond, 39);
    EXPECT_TRUE(global().unlocked_upgrade.empty());
    EXPECT_EQ(b->state, UpgradeButton::LOCKED);
    EXPECT_FALSE(b->button_pressed) << "the button springs back";
    EXPECT_TRUE(playing("disabled"));
    EXPECT_FALSE(saved().is_object()) << "nothing to save";
    const auto shown = floats();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "嵌晶石不足！");
    EXPECT_EQ(shown[0].color, eng::Color::hex(0xFF977FFF));
    // The text appears 40 to the right of the button's right edge, level with its top.
    EXPECT_NEAR(shown[0].at.x, at.x + b->size.x + 40, 0.01);
    EXPECT_NEAR(shown[0].at.y, at.y, 0.01);
    // It shakes, and two quick refusals leave it where it stood.
    EXPECT_NE(b->position, stood);
    // This click comes while the first shake is still moving the button. A shake that took the
    // current position as its resting place would leave the button displaced, hence the exact
    // comparison.
    click(b);
    run(0.5);
    EXPECT_EQ(b->position, stood);
}

TEST_F(LearningTreeTest, TheNinthNodeOpensTheBadgeStrategyOnce) {
    // Eight nodes are already learned, with crt1 and crt2 among them so that crt3 is within reach
    // and becomes the ninth.
    global().unlocked_upgrade = {"money1", "money2", "money3", "durable1", "durable2", "durable3", "crt1", "crt2"};
    global().diamond = 1000;
    open();
    press("crt3");
    auto badge_tips = [] {
        int n = 0;
        // Other tips may be in the list too, so only those equal to BADGE_TIP are counted; each
        // match adds 1.
        for (const auto& t : tips()) n += t == LearningTree::BADGE_TIP;
        return n;
    };
    EXPECT_EQ(badge_tips(), 1);
    EXPECT_EQ(global().pass_record.scp_unlocked, std::vector<std::string>{"弥途徽章"});
    EXPECT_EQ(saved()["pass_record"]["scp_unlocked"], nlohmann::json::array({"弥途徽章"}));
    press("skill0_1");
    EXPECT_EQ(badge_tips(), 1) << "the tenth node says nothing more";
    EXPECT_EQ(global().pass_record.scp_unlocked.size(), 1u);
}

TEST_F(LearningTreeTest, SkillDescriptionReadsTheRaisedSkill) {
    struct Case {
        std::vector<std::string> learned;
        const char* numbers;
    } cases[] = {
        {{}, "初始技力：0.0          技力消耗：5.0\n最大充能：3"},
        {{"skill0_1", "skill0_2", "skill0_3"}, "初始技力：3.0          技力消耗：4.0\n最大充能：4"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        global().unlocked_upgrade = c.learned;
        open();
        const std::string& text = panel->skill_info()->text;
        // Comparing from the first number's heading to the end of the text also catches anything
        // added after the numbers.
        EXPECT_EQ(text.substr(text.find("初始技力")), c.numbers);
        EXPECT_EQ(
            text.rfind("使狐火向前冲刺一段距离, \n直接烧熟路径上的素材并获得少量烹饪值\n长按可以延长冲刺距离\n\n", 0),
            0u);
    }
    // Learning a basic node rewrites it at once.
    TearDown();
    SetUp();
    // Exactly the price of one first node: an amount equal to the cost is enough.
    global().diamond = 40;
    open();
    press("skill0_1");
    EXPECT_NE(panel->skill_info()->text.find("初始技力：3.0"), std::string::npos);
    // Learning changes the skill itself as well as its description, with no reopening in between.
    EXPECT_EQ(global().skill_list[0].init_sp, 3.0);
}

TEST_F(LearningTreeTest, SlidesAndMakesWayForTheRecipeBook) {
    // Made without open(), so that the hidden starting place can be seen before the slide. It also
    // shows that the panel works without a desk sign.
    panel = tree.root().make_child<LearningTree>();
    EXPECT_FALSE(panel->visible);
    EXPECT_EQ(panel->position, RISING_PANEL.hidden);
    panel->show = true;
    run(1.5);
    EXPECT_TRUE(panel->visible);
    EXPECT_NEAR(panel->position.y, RISING_PANEL.shown.y, 0.5);
    EXPECT_NEAR(panel->exit_button()->position.x, HomePanel::EXIT_POSITION.x, 0.5);

    int exits = 0;
    auto c = panel->exit_pressed.connect([&] { ++exits; });
    click(panel->exit_button());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(global().vc_available);

    global().show_recipe();
    // The panel reacts to the recipe book on the next frame. It emits exit_pressed itself, so the
    // count reaches 2 after a single click.
    frame();
    EXPECT_EQ(exits, 2) << "the hub closes it as if its exit was pressed";
    EXPECT_FALSE(panel->show);
    run(1.5);
    EXPECT_FALSE(panel->visible) << "hidden once below the view";
    EXPECT_GT(panel->position.y, RISING_PANEL.drawn_up_to);
}

}  // namespace
}  // namespace ff
