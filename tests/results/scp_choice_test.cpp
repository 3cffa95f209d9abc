// The daily collectible choice: what is offered, how many offers a day brings, and what a
// pick gives.
#include "results/scp_choice.hpp"

#include <map>
#include <set>

#include "engine/scene/animation_player.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/collectible_bar.hpp"
#include "tests/results/results_fixture.hpp"

namespace ff::test {
namespace {

// Adds a choice panel to the scene tree and counts choose_scp signals. Tests reach the panel in
// three ways: through next_day and simulated time for the whole flow, through init for a single
// offer, or through get_loot and level_chances for the draw alone.
struct DailyChoiceTest : ResultsFixture {
    ScpChoice* choice = nullptr;
    int chosen_events = 0;
    // Held as a member so that the connection can last as long as the fixture, whose counter the
    // handler changes.
    eng::Connection chosen_hook;

    void SetUp() override {
        ResultsFixture::SetUp();
        choice = tree.root().make_child<ScpChoice>();
        chosen_hook = global().choose_scp.connect([this] { ++chosen_events; });
    }
    // Holds every unlocked collectible of these levels.
    static void hold_levels(std::initializer_list<int> levels) {
        for (auto& c : global().scp_list)
            if (std::find(levels.begin(), levels.end(), c.level) != levels.end()) c.num = std::max(c.num, 1);
    }
    static int level_of(const std::string& key) { return global().find_scp(key)->level; }
};

TEST_F(DailyChoiceTest, OffersPerDay) {
    const std::string full = dish_with("full");
    // dish_with returns an empty string when no dish has the bonus, and the rows below would then
    // test nothing.
    ASSERT_FALSE(full.empty());
    struct Case {
        bool full;
        int badge;
        int times;
    };
    // One offer is the base, a dish with the full bonus adds one, and every 40 badges add one
    // more, rounded down. With both, 85 badges give 1 + 1 + 2 = 4.
    const Case cases[] = {{false, 0, 1}, {true, 0, 2}, {false, 39, 1}, {false, 40, 2}, {true, 85, 4}};
    for (const Case& c : cases) {
        Global& g = global();
        g.dish_list.assign(1, c.full ? full : dish_of("碗", "veg"));
        hold("棠絮徽章", c.badge);
        // The rows share one panel, so times has to be worked out anew on each call and not added
        // to.
        choice->got_scp_daily();
        EXPECT_EQ(choice->times, c.times) << c.full << " " << c.badge;
    }
}

TEST_F(DailyChoiceTest, FourOffersInARowThenTheAvatarWalksAgain) {
    Global& g = global();
    // The full dish and 85 badges bring the four offers that the loop below goes through.
    g.dish_list.assign(1, dish_with("full"));
    hold("棠絮徽章", 85);
    g.trainning = true;
    int tutorials = 0;
    choice->start_tutorial = [&] { ++tutorials; };

    g.next_day.emit();
    // The panel waits about two and a half seconds after the day changes: still hidden at 2.4,
    // shown by 2.6. The avatar cannot move from then until the last pick is done.
    run(2.4);
    EXPECT_FALSE(choice->show);
    run(0.2);
    ASSERT_TRUE(choice->show);
    EXPECT_FALSE(g.player_moveable);

    std::set<std::string> picked;
    for (int offer = 0; offer < 4; ++offer) {
        SCOPED_TRACE(offer);
        run(0.5);
        // Alternates between the two cards, so picking either side has to lead on to the next
        // offer.
        ScpCard* card = choice->card(offer % 2);
        ASSERT_TRUE(card->visible);
        ASSERT_FALSE(card->disabled);
        // The panel says what to do, and how many picks today still holds.
        const std::string left = offer < 3 ? " (今天还能再选 " + std::to_string(3 - offer) + " 次)" : "";
        EXPECT_EQ(choice->instruction()->text, "点击一张卡片, 带走这件藏品" + left);
        // Copied before the click, because the card is filled with another collectible for the
        // next offer.
        const std::string key = card->scp_id;
        click(card);
        EXPECT_TRUE(card->choosed);
        EXPECT_GE(g.scp_count(key), 1);
        picked.insert(key);
        ScpCard* other = choice->card(1 - offer % 2);
        EXPECT_EQ(other->animations()->current_animation(), "fade");
        EXPECT_TRUE(other->disabled);
        EXPECT_EQ(chosen_events, offer + 1);
        // Long enough for the next offer to replace this one or, after the fourth pick, for the
        // panel to close.
        run(1.1);
    }
    // Each pick is held afterwards, so no later offer repeats it.
    EXPECT_EQ(picked.size(), 4u);
    EXPECT_FALSE(choice->show);
    EXPECT_TRUE(g.player_moveable);
    EXPECT_TRUE(g.trainning);
    EXPECT_EQ(tutorials, 0);
    // The tutorial waits for the panel to close and then a little longer, and the training flag is
    // cleared with it. Hiding the panel altogether takes up to another second.
    run(1.0);
    EXPECT_EQ(tutorials, 1);
    EXPECT_FALSE(g.trainning);
    run(1.0);
    EXPECT_FALSE(choice->visible);
}

TEST_F(DailyChoiceTest, HeldLockedAndKettleAreNeverDrawn) {
    Global& g = global();
    hold_levels({1});  // every level-1 collectible held: level-1 draws fall back to level 2
    std::string locked;
    for (auto& c : g.scp_list)
        if (c.level == 2 && locked.empty()) {
            c.locked = true;
            locked = c.key;
        }
    // Draws are random, so many offers are needed to bring a rare forbidden key to light. get_loot
    // gives nothing away, and the held counts stay the same throughout.
    for (int i = 0; i < 300; ++i) {
        auto keys = choice->get_loot(3);
        ASSERT_EQ(keys.size(), 3u);
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 3u) << "one offer repeats a key";
        for (auto& key : keys) {
            EXPECT_NE(key, ScpChoice::WATER_KETTLE);
            EXPECT_NE(key, locked);
            EXPECT_EQ(g.scp_count(key), 0) << key;
        }
    }
}

TEST_F(DailyChoiceTest, KettleFillsInWhenNothingIsLeft) {
    Global& g = global();
    // Locked collectibles stay at zero, so they look available by count alone and must be kept out
    // by their lock.
    for (auto& c : g.scp_list) c.num = c.locked ? 0 : 1;
    EXPECT_EQ(choice->get_loot(2), (std::vector<std::string>{"热水壶", "热水壶"}));

    // One collectible left: it comes first, then the kettle.
    std::string last;
    for (auto& c : g.scp_list)
        if (!c.locked && c.level == 3 && last.empty()) {
            c.num = 0;
            last = c.key;
        }
    // The one key left is level 3, which a draw seldom aims at, so the lower levels have to fall
    // back to it. It may not fill both places, and the kettle takes the second.
    EXPECT_EQ(choice->get_loot(2), (std::vector<std::string>{last, "热水壶"}));

    // The loop above gave out this badge too; without it no third card is shown, as checked below.
    hold("博士徽章", 0);
    choice->init();
    EXPECT_EQ(choice->card(0)->scp_id, last);
    EXPECT_EQ(choice->card(1)->scp_id, "热水壶");
    EXPECT_EQ(choice->card(1)->count_label()->text, "");
    EXPECT_FALSE(choice->card(2)->visible);
}

TEST_F(DailyChoiceTest, LevelChances) {
    const std::string fancy = dish_with("fancy");
    ASSERT_FALSE(fancy.empty());
    struct Case {
        int level;
        bool fancy;
        std::array<double, 3> chances;
    };
    // The chances for levels 1, 2 and 3 move in a straight line from outpost level 0 to 8, and
    // levels outside that range count as the nearer end. Level 4 is halfway: (0.9 + 0.4) / 2 =
    // 0.65. A fancy dish replaces the row whatever the level.
    const Case cases[] = {
        {0, false, {0.9, 0.09, 0.01}}, {-2, false, {0.9, 0.09, 0.01}}, {4, false, {0.65, 0.295, 0.055}},
        {8, false, {0.4, 0.5, 0.1}},   {12, false, {0.4, 0.5, 0.1}},   {0, true, {0.05, 0.8, 0.15}},
        {12, true, {0.05, 0.8, 0.15}},
    };
    for (const Case& c : cases) {
        Global& g = global();
        g.explore_level = c.level;
        g.dish_list.assign(1, c.fancy ? fancy : dish_of("碗", "veg"));
        auto got = ScpChoice::level_chances();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], c.chances[i], 1e-12) << c.level << " " << c.fancy << " " << i;
    }
}

TEST_F(DailyChoiceTest, DrawsFollowTheChancesAndFallBack) {
    Global& g = global();
    // Draws one collectible 1500 times and returns the share of each level. Nothing is granted in
    // between, so each draw meets the same pool and the shares can be compared with the chances,
    // within sampling noise.
    auto share_of_levels = [&] {
        std::map<int, int> seen;
        const int offers = 1500;
        for (int i = 0; i < offers; ++i) ++seen[level_of(choice->get_loot(1).front())];
        std::map<int, double> share;
        for (auto& [l, n] : seen) share[l] = n / double(offers);
        return share;
    };
    // Outpost level 0: nine in ten draws aim at level 1, one in a hundred at level 3.
    auto plain = share_of_levels();
    EXPECT_NEAR(plain[1], 0.9, 0.03);
    EXPECT_NEAR(plain[3], 0.01, 0.01);

    // A fancy dish aims 80 % at level 2; with level 2 all held those draws go to level 3.
    g.dish_list.assign(1, dish_with("fancy"));
    auto fancy = share_of_levels();
    EXPECT_NEAR(fancy[2], 0.8, 0.04);
    hold_levels({2});
    auto fallback = share_of_levels();
    // Asks with count because the index operator would add a zero entry for a missing level.
    EXPECT_EQ(fallback.count(2), 0u);
    // The 15 % that aim at level 3 anyway and the 80 % turned away from level 2 add up to 95 %.
    EXPECT_NEAR(fallback[3], 0.95, 0.03);
    // Level 3 gone too: level 2 draws fall back to level 1.
    hold_levels({3});
    // With a single level left there is no sampling noise, hence the tight margin.
    EXPECT_NEAR(share_of_levels()[1], 1.0, 1e-12);
}

TEST_F(DailyChoiceTest, DoctorBadgeAddsAKettleCard) {
    Global& g = global();
    hold("博士徽章", 12);
    // The stock before the pick is kept, so the check below measures the gain alone.
    const int noodles = g.res_num["方面饼"];
    choice->init();
    ScpCard* third = choice->card(2);
    ASSERT_TRUE(third->visible);
    EXPECT_EQ(third->scp_id, "热水壶");
    // Twelve badges make the extra card worth three kettles, and a count above one is printed on
    // the card.
    EXPECT_EQ(third->scp_num, 3);
    EXPECT_EQ(third->count_label()->text, "3");
    EXPECT_EQ(choice->card(0)->count_label()->text, "");

    run(0.5);
    click(third);
    // Every copy is a gain of its own, with its side effects.
    EXPECT_EQ(g.scp_count("热水壶"), 3);
    EXPECT_EQ(g.res_num["方面饼"], noodles + 3);
    // One pick is one event, however many copies it brings.
    EXPECT_EQ(chosen_events, 1);
    // choosed is set on the cards that were passed over as well, so it does not tell which card
    // was taken.
    for (int i : {0, 1}) EXPECT_TRUE(choice->card(i)->choosed);
    run(1.1);
    EXPECT_FALSE(choice->card(0)->visible);
    EXPECT_FALSE(choice->card(1)->visible);
    EXPECT_TRUE(third->visible);  // the picked card stays until the panel slides away
}

TEST_F(DailyChoiceTest, NewMarkOnlyForCollectiblesNeverFound) {
    Global& g = global();
    choice->init();
    // Copied, because the card is initialised again below with this same key.
    const std::string first = choice->card(0)->scp_id;
    EXPECT_TRUE(choice->card(0)->new_mark()->visible);
    // The mark depends on the record of past finds, not on the current count: the collectible is
    // still not held here, yet the mark goes.
    g.pass_record.scp_got.push_back(first);
    choice->card(0)->init(first, 1);
    EXPECT_FALSE(choice->card(0)->new_mark()->visible);
    EXPECT_EQ(choice->card(0)->name_label()->text, first);
    EXPECT_EQ(choice->card(0)->icon()->frame, g.find_scp(first)->id);
    EXPECT_EQ(choice->card(0)->info_label()->text, g.find_scp(first)->info);
}

TEST_F(DailyChoiceTest, PanelSlidesUnderTheOpenCollectibleBar) {
    auto* bar = tree.root().make_child<CollectibleBar>();
    // The other tests leave the bar unset, so the panel has to work with and without one.
    choice->scp_bar = bar;
    choice->init();
    run(2);
    EXPECT_TRUE(choice->visible);
    EXPECT_NEAR(choice->position.y, ScpChoice::SHOWN.y, 0.5);
    // The bar stays open only while hovered, so hold it open by hand and step the panel alone.
    for (int i = 0; i < 120; ++i) {
        bar->open = true;
        // Steps the panel directly, since running the whole tree would also update the bar and
        // close it again.
        choice->process(ResultsFixture::FRAME);
    }
    EXPECT_NEAR(choice->position.y, ScpChoice::SHOWN.y + ScpChoice::BAR_OPEN_DROP, 0.5);

    // Hovered cards grow about their centre.
    ScpCard* card = choice->card(0);
    // Position is the top-left corner, so the centre lies half the scaled size further on. The
    // card has to shift up as it grows for the centre to stay put.
    const eng::Vec2 centre = card->position + card->size * card->scale / 2;
    card->mouse_entered.emit();
    run(1);
    EXPECT_NEAR(card->scale.x, ScpCard::HOVER_SCALE, 1e-3);
    EXPECT_NEAR(card->size.x, ScpCard::CARD_SIZE.x * ScpCard::HOVER_SCALE, 1e-3);
    EXPECT_TRUE(card->focusing);
    const eng::Vec2 grown = card->position + card->size * card->scale / 2;
    EXPECT_NEAR(grown.y, centre.y, 0.5);
}

}  // namespace
}  // namespace ff::test
