// The bathroom at home: the shower and the bath cloth dress 棠絮 themselves, and the
// wall across the way out keeps her in while she has nothing on.
#include <gtest/gtest.h>

#include "catalog/outfits.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/day_banner.hpp"
#include "shell/tips_column.hpp"
#include "tests/home/home_fixture.hpp"

namespace ff {
namespace {

// Every case starts with the strict setting off and in the one outfit the shower answers to, so a
// test changes only what it is about. The base SetUp() must run first, because it makes the home
// and the Global that the next lines write to.
struct BathroomTest : test::HomeFixture {
    void SetUp() override {
        HomeFixture::SetUp();
        global().sfw = false;
        ready_for_the_shower();
    }
    // Sets only the three slots the fixtures' conditions are tested on; "inner" stays as it was
    // until the wash fills it.
    static void ready_for_the_shower() {
        wear("body", "氤氲");
        wear("head", "散发");
        wear("legs", "光脚");
    }
    bool wall_on() const { return home->bathroom_wall->enabled; }
    const std::string& body() const { return global().player_wearing["body"]; }
};

TEST_F(BathroomTest, TheFixturesAnswerOnlyInTheRightClothesAndWithoutTheStrictSetting) {
    struct Case {
        bool sfw;
        const char *body, *head, *legs;
        bool shower, bath_cloth;
    };
    // The first row is right for the shower, and each of the next four spoils one thing: the
    // setting, head, legs, then body. The sixth suits the bath cloth, and the last shows that the
    // strict setting silences that too.
    const Case cases[] = {
        {false, "氤氲", "散发", "光脚", true, false},   {true, "氤氲", "散发", "光脚", false, false},
        {false, "氤氲", "发箍", "光脚", false, false},  {false, "氤氲", "散发", "登山靴", false, false},
        {false, "洋装", "散发", "光脚", false, false},  {false, "光溜溜", "散发", "光脚", false, true},
        {true, "光溜溜", "散发", "光脚", false, false},
    };
    Global& g = global();
    for (const Case& c : cases) {
        g.sfw = c.sfw;
        wear("body", c.body);
        wear("head", c.head);
        wear("legs", c.legs);
        for (auto [fixture, answers] : {std::pair{home->shower, c.shower}, std::pair{home->bath_cloth, c.bath_cloth}}) {
            // Cleared before each visit, so a true afterwards comes from this fixture and not from
            // the one visited before.
            g.va_available = false;
            walk_into(fixture);
            EXPECT_EQ(fixture->chosen, answers) << fixture->type << " " << c.body << c.head << c.legs << c.sfw;
            EXPECT_EQ(g.va_available, answers) << fixture->type;
            EXPECT_FLOAT_EQ(fixture->sprite()->outline_size, answers ? Building::OUTLINE : 0) << fixture->type;
            walk_away();
        }
    }
    // Pressed from outside in the wrong clothes, the shower does nothing either.
    g.sfw = false;
    // The handler is called directly, past the check on walking in. A wash changes clothes only
    // after a delay, so time must pass before an unchanged body means anything.
    wear("body", "洋装");
    home->shower->_on_button_pressed();
    run(4);
    EXPECT_EQ(body(), "洋装");
    EXPECT_FALSE(home->acting);
}

TEST_F(BathroomTest, ShowerWashesHerAfterTheCurtainAndLetsHerGoLater) {
    Global& g = global();
    // The soap bubbles are taken off the owned list first, so the count of one below shows that
    // the wash added them, and added them once.
    g.clothes_got.erase(std::remove(g.clothes_got.begin(), g.clothes_got.end(), "肥皂泡泡"), g.clothes_got.end());
    walk_into(home->shower);
    use();
    EXPECT_TRUE(home->acting);
    EXPECT_FALSE(g.player_moveable);
    EXPECT_TRUE(g.day_banner->animation()->is_playing()) << "the banner is the curtain";
    EXPECT_EQ(g.day_banner->animation()->current_animation(), "in");

    // Nothing else answers meanwhile.
    home->door->_on_button_pressed();
    EXPECT_FALSE(home->explore_page.shown());

    // The change is bracketed: 0.1 s before SHOWER_WASH nothing has happened, and 0.2 s later, 0.1
    // s past it, she is washed. The margin of six frames absorbs the rounding to whole frames.
    run(Building::SHOWER_WASH - 0.1);
    EXPECT_EQ(body(), "氤氲");
    run(0.2);
    EXPECT_EQ(body(), "光溜溜");
    EXPECT_EQ(g.player_wearing["inner"], "肥皂泡泡");
    EXPECT_EQ(std::count(g.clothes_got.begin(), g.clothes_got.end(), "肥皂泡泡"), 1);
    EXPECT_EQ(g.find_cloth("inner", "肥皂泡泡")->num, 1);
    EXPECT_EQ(home->player->body, "光溜溜") << "the avatar is dressed at once";
    EXPECT_EQ(home->bath_cloth->sprite()->frame, 1) << "the cloth is laid out";
    EXPECT_FALSE(wall_on());

    // The clock stands at SHOWER_WASH + 0.1, so this run ends 0.1 s before the drying does, and
    // the next one 0.1 s after. The wall and her freedom to move must both change between the two.
    run(Building::SHOWER_DRY - 0.2);
    EXPECT_TRUE(home->acting);
    EXPECT_FALSE(wall_on());
    run(0.2);
    EXPECT_TRUE(wall_on());
    EXPECT_FALSE(home->acting);
    EXPECT_TRUE(g.player_moveable);
}

TEST_F(BathroomTest, BathClothCoversHerOnceAndOpensTheWayOut) {
    Global& g = global();
    walk_into(home->shower);
    use();
    run(Building::SHOWER_WASH + Building::SHOWER_DRY + 0.1);
    ASSERT_TRUE(wall_on());
    walk_into(home->bath_cloth);
    ASSERT_TRUE(home->bath_cloth->chosen);
    use();
    EXPECT_EQ(body(), "氤氲");
    EXPECT_EQ(home->bath_cloth->sprite()->frame, 0);
    EXPECT_FALSE(wall_on()) << "open after the step";

    // The table is bare now: undressed again, the cloth is not there to take.
    g.player_wearing["body"] = "光溜溜";
    // Her clothes and the setting would let the cloth answer, as in the table's sixth row, so only
    // its having been taken can refuse her.
    home->bath_cloth->_on_button_pressed();
    EXPECT_EQ(body(), "光溜溜");
}

TEST_F(BathroomTest, TheWayOutStopsHerOnlyWithNothingOn) {
    Global& g = global();
    const eng::Vec2 way_out = home->bathroom_way_out->global_position();
    // Counted beforehand, so it is also the index of the first new tip: with two tips up, the
    // warning is tip(2).
    const size_t tips = g.tips->tip_count();
    wear("body", "光溜溜");
    walk_to(way_out);
    frame();
    EXPECT_TRUE(wall_on());
    ASSERT_EQ(g.tips->tip_count(), tips + 1);
    EXPECT_EQ(TipsColumn::tip_label(g.tips->tip(tips))->text, "没穿东西不能出门！");

    // She walks into the wall and stays in the bathroom.
    home->player->animation_motion();  // the "amaze" pose is over
    eng::input().action_press("right");
    run(1.0);
    eng::input().action_release("right");
    EXPECT_LT(home->player->position.x, way_out.x + 60);

    walk_away();
    // She leaves before changing, so that she comes to the way out anew in her dress. The same
    // second of walking right now carries her past 200, where the wall held her short of 60.
    wear("body", "洋装");
    walk_to(way_out);
    frame();
    EXPECT_FALSE(wall_on());
    EXPECT_EQ(g.tips->tip_count(), tips + 1);
    eng::input().action_press("right");
    run(1.0);
    eng::input().action_release("right");
    EXPECT_GT(home->player->position.x, way_out.x + 200) << "through the doorway";
}

}  // namespace
}  // namespace ff
