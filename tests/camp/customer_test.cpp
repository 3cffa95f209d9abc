// The customer's requirements, her words for them, talking to her and feeding her.
#include <gtest/gtest.h>

#include <set>

#include "camp/customer.hpp"
#include "camp/requirements_page.hpp"
#include "camp/stock_item.hpp"
#include "camp/stock_list.hpp"
#include "engine/physics/kinematic_body.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/speech_balloon.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

// The tag must be in the word table, as the entry found is read directly.
int tier_of(const std::string& tag) { return find_require_word(tag)->tier; }

TEST(RequireDraw, CountAndTiersFollowTheDayAndTheBase) {
    struct Case {
        int day, base;
        std::vector<int> tiers;
    } cases[] = {
        {1, 1, {1}},          {2, 1, {1}},          {3, 1, {1, 2}},    {5, 1, {1, 2}},
        {6, 1, {1, 2, 3}},    {9, 1, {1, 2, 3, 1}}, {4, 2, {1, 2, 3}},  // day 4, fifth feeding
        {4, 3, {1, 2, 3, 1}},                                           // tenth feeding
    };
    eng::Random rng;
    for (const Case& c : cases) {
        for (int seed = 0; seed < 20; ++seed) {
            rng.seed(static_cast<uint64_t>(seed));
            std::vector<int> tiers;
            // The number of places is day / 3 in whole numbers plus the base, and the tiers repeat
            // as 1, 2, 3. Day 9 with base 1 gives 4 places: 1, 2, 3, 1. The seed changes which
            // tags are drawn, not their tiers, hence the same answer for twenty seeds.
            for (const std::string& t : draw_require(c.day, c.base, rng)) tiers.push_back(tier_of(t));
            EXPECT_EQ(tiers, c.tiers) << "day " << c.day << " base " << c.base;
        }
    }
}

TEST(RequireDraw, TiersRunOutWithoutRepeatingATag) {
    eng::Random rng;
    // 90 / 3 + 1 asks for 31 places, but the draw ends with the 16 tags there are. The set below
    // has the same size, so no tag came twice.
    const auto all = draw_require(90, 1, rng);  // far more than there are tags
    EXPECT_EQ(all.size(), 16u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 16u);
    // Tier 1 has four tags: the 13th place (tier 1, fifth of it) adds nothing.
    EXPECT_EQ(draw_require(36, 1, rng).size(), 12u);
}

TEST(GenerateDescription, PhrasesAdjectivesThenNouns) {
    struct Case {
        std::vector<std::string> keys;
        const char* phrase;
    } cases[] = {
        {{"肉类"}, " [肉] "},
        {{"甜味"}, " [甜] 的东西 "},
        {{"肉类", "辣味", "蛋"}, " [辣] 的 [肉] 和  [蛋] "},
        {{"鲜味", "辣味"}, "又 [辣] 又 [鲜香] 的东西 "},  // 辣 sorts before 鲜
        {{"蛋", "素菜"}, " [蛋] 和  [蔬菜] "},
        {{"■■"}, ""},
        {{}, ""},
    };
    // Adjectives come before nouns whatever order the keys arrive in, and 的东西 is added when there
    // is no noun. Unknown keys are skipped, so a list of nothing else gives the same empty phrase
    // as no keys. Spaces are compared too, including the double one after 和.
    for (const Case& c : cases) EXPECT_EQ(generate_description(c.keys), c.phrase);
    EXPECT_EQ(request_sentences(" [肉] ")[2], "今天有 [肉] 吃吗？");
    EXPECT_EQ(request_sentences(" [肉] ")[0], "小珀饿了, \n小珀想吃 [肉] 。");
}

// The avatar has no shape here: the tests call body_entered and body_exited themselves, so area
// detection plays no part. `hooks` keeps the signal connections that feed the two counters.
struct CustomerTest : test::GameFixture {
    Customer* customer = nullptr;
    RequirementsPage* page = nullptr;
    eng::KinematicBody* avatar = nullptr;
    int opened = 0, closed = 0;
    eng::Connections hooks;

    void SetUp() override {
        GameFixture::SetUp();
        // Dressed from the start, as her remarks on missing clothes would otherwise replace the
        // sentences most tests look for.
        global().player_wearing["body"] = "冒险装";
        customer = tree.root().make_child<Customer>();
        customer->position = {1000, 500};
        page = tree.root().make_child<RequirementsPage>(customer);
        avatar = tree.root().make_child<eng::KinematicBody>();
        hooks += customer->require_open.connect([this] { ++opened; });
        hooks += customer->require_close.connect([this] { ++closed; });
    }
    // Steps the input and the customer by hand, without a tree frame. begin_frame before the press
    // makes it a fresh one, and the release at the end lets the next call count as a new press,
    // not a held key.
    void press_use() {
        eng::input().begin_frame();
        eng::input().action_press("use");
        customer->process(1.0 / 60);
        eng::input().begin_frame();
        eng::input().action_release("use");
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (StockItem* i : page->stock_list()->items()) out.push_back(i->id);
        return out;
    }
};

TEST_F(CustomerTest, TalkingCyclesTheShuffledSentencesAndOpensThePage) {
    avatar->position = {1100, 500};
    customer->body_entered(avatar);
    EXPECT_TRUE(customer->chosen);
    EXPECT_EQ(customer->facing, 1);
    EXPECT_TRUE(global().va_available);
    const std::vector<std::string> sentences = customer->require_text;
    ASSERT_EQ(sentences.size(), 3u);
    // As with the cook, the index moves before the sentence is shown, so the second comes first
    // and the third is followed by the first.
    for (int expected : {1, 2, 0, 1}) {
        press_use();
        EXPECT_EQ(customer->balloon()->text, sentences[static_cast<size_t>(expected)]);
    }
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(customer->head_player()->current_animation(), "happy");
    // A new draw keeps the place in the cycle.
    customer->new_require(1);
    // The cycle stood at 1 after the loop. A draw that restarted it would give 1 again, while
    // keeping the place gives 2.
    press_use();
    EXPECT_EQ(customer->cur_text, 2);

    customer->body_exited(avatar);
    EXPECT_FALSE(customer->chosen);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(global().va_available);
    EXPECT_EQ(customer->head_player()->current_animation(), "idle");
    // The key still reaches her, but with `chosen` false the press is dropped and the count stays
    // at 5.
    press_use();  // nobody beside her
    EXPECT_EQ(opened, 5);
}

TEST_F(CustomerTest, SheDoesNotAnswerWhileTheAvatarIsBusy) {
    bool acting = false;
    customer->acting = &acting;
    customer->body_entered(avatar);
    struct Case {
        const char* what;
        bool acting, fighting, moveable;
    } cases[] = {
        {"a page is open", true, false, true},
        {"cooking", false, true, false},
        {"eating or choosing a collectible", false, false, false},
    };
    // The first case blocks her by the page flag alone and the last by the locked player alone, so
    // either is enough. She stands beside the avatar throughout, which leaves these flags as the
    // reason for the silence.
    for (const Case& c : cases) {
        acting = c.acting;
        global().fighting = c.fighting;
        global().player_moveable = c.moveable;
        press_use();
        EXPECT_EQ(opened, 0) << c.what;
    }
    acting = false;
    global().fighting = false;
    global().player_moveable = true;
    // With the three flags restored the same press works, which shows that the earlier ones were
    // refused and not lost for another reason.
    press_use();
    EXPECT_EQ(opened, 1);
}

TEST_F(CustomerTest, SheTurnsTowardTheAvatarAndBackAtTenPerSecond) {
    avatar->position = {900, 500};  // to her left
    customer->body_entered(avatar);
    EXPECT_EQ(customer->facing, -1);
    customer->body_exited(avatar);
    avatar->position = {1100, 500};
    customer->body_entered(avatar);
    // Entering sets `facing` at once, but the picture is still turned left, because it moves in
    // physics_process and none has run yet.
    ASSERT_FLOAT_EQ(customer->picture()->scale.x, -1.0f);
    // 0.1 seconds at 10 a second moves the scale by 1, from -1 to 0. The half second after it
    // would move it by 5, so the turn has to stop at 1.
    customer->physics_process(0.1);
    EXPECT_NEAR(customer->picture()->scale.x, 0.0f, 1e-5);
    customer->physics_process(0.5);
    EXPECT_FLOAT_EQ(customer->picture()->scale.x, 1.0f);
    customer->body_exited(avatar);
    // Once the avatar is gone she turns back to the left: 1 - 0.05 * 10 = 0.5.
    customer->physics_process(0.05);
    EXPECT_FLOAT_EQ(customer->picture()->scale.x, 0.5f);
}

TEST_F(CustomerTest, WithoutClothesSheRemarksOnThatInstead) {
    global().player_wearing["body"] = "光溜溜";
    customer->body_entered(avatar);
    // Her head already shakes when the avatar arrives, before a word is said.
    EXPECT_EQ(customer->head_player()->current_animation(), "shake");
    press_use();
    EXPECT_EQ(customer->balloon()->text, clothes_remarks[1]);
    EXPECT_EQ(customer->head_player()->current_animation(), "shake");
    // The remark replaces the request, yet the page still opens.
    EXPECT_EQ(opened, 1);
}

TEST_F(CustomerTest, HerLookFollowsTheContentFilter) {
    struct Case {
        bool sfw;
        const char* head;
        bool clothes;
        int arm_frame;
    } cases[] = {
        {true, "隐形眼镜", true, 1},
        {false, "隐形眼镜", false, 0},
        {false, "", true, 1},
    };
    for (const Case& c : cases) {
        global().sfw = c.sfw;
        global().player_wearing["head"] = c.head;
        // Her look is worked out in process(), so a change of setting or headwear shows after the
        // next step.
        customer->process(1.0 / 60);
        EXPECT_EQ(customer->clothes()->visible, c.clothes) << c.sfw << c.head;
        EXPECT_EQ(customer->arm(0)->frame, c.arm_frame);
        EXPECT_EQ(customer->arm(1)->frame, c.arm_frame);
    }
}

TEST_F(CustomerTest, EatingABurntDishMakesHerShakeThenSettle) {
    global().overcook_precent = 0.6;
    global().finish_cook.emit();
    EXPECT_EQ(customer->head_player()->current_animation(), "shake");
    eng::scheduler().advance(1.6);
    EXPECT_EQ(customer->head_player()->current_animation(), "idle");
    // Exactly 0.5 is still a good dish to her. The shake needs more, as with the 0.6 above.
    global().overcook_precent = 0.5;
    global().finish_cook.emit();
    EXPECT_EQ(customer->head_player()->current_animation(), "happy");
}

TEST_F(CustomerTest, FeedingTakesOneAndRedrawsButRefusesMysteryIngredients) {
    Global& g = global();
    g.day = 4;
    g.res_num["火腿肠"] = 20;
    g.res_num["渊拟种"] = 1;
    page->renew();
    page->process(0.016);
    EXPECT_TRUE(page->feed_button()->disabled);  // nothing selected yet

    g.shop_res_selling = "渊拟种";
    page->feed_pressed();
    // A refused ingredient costs nothing: stock, selection and the feeding count stay as they
    // were, and her line is the one thing that changes.
    EXPECT_EQ(g.res_num["渊拟种"], 1);
    EXPECT_EQ(g.shop_res_selling, "渊拟种");
    EXPECT_EQ(page->feed_time, 0);
    EXPECT_EQ(customer->balloon()->text, REFUSED_FEED_LINE);

    for (int i = 1; i <= 10; ++i) {
        // Feeding clears the selection, so it has to be set again for each round.
        g.shop_res_selling = "火腿肠";
        page->feed_pressed();
        EXPECT_EQ(g.shop_res_selling, "");
        EXPECT_EQ(page->feed_time, i);
        // Day 4: two to start with, one more from the fifth feeding, another from the tenth.
        EXPECT_EQ(g.require.size(), static_cast<size_t>(1 + 4 / 3 + i / 5)) << i;
    }
    EXPECT_EQ(g.res_num["火腿肠"], 10);
    EXPECT_EQ(customer->balloon()->text, FED_LINE);
    EXPECT_EQ(page->info_label()->text, feed_info_text(10));
    EXPECT_NE(page->info_label()->text.find("今天已投喂10次"), std::string::npos);

    g.next_day.emit();
    // The feeding count belongs to the day, and the signal alone resets it.
    EXPECT_EQ(page->feed_time, 0);

    // Nothing selected, or nothing left beyond the pot: nothing happens.
    g.shop_res_selling.clear();
    page->feed_pressed();
    g.res_num["卷心菜"] = 1;
    g.res_cooking = {{"素菜", "卷心菜"}};
    g.shop_res_selling = "卷心菜";
    // One in stock and that one in the pot leaves nothing to feed, so the press must not take it
    // from the dish being cooked.
    page->feed_pressed();
    EXPECT_EQ(g.res_num["卷心菜"], 1);
    EXPECT_EQ(page->feed_time, 0);
}

TEST_F(CustomerTest, StockListShowsWhatIsLeftHighestLevelFirst) {
    Global& g = global();
    g.res_num["卷心菜"] = 2;  // level 0
    g.res_num["带骨肉"] = 1;  // level 3
    g.res_num["哈基蜜"] = 3;  // level 1
    g.res_num["盐漠蛤"] = 1;  // level 0, all of it in the pot
    g.res_cooking = {{"肉类", "盐漠蛤"}, {"其他", "哈基蜜"}};
    page->renew();
    // What counts is the stock minus what lies in the pot. 盐漠蛤 has 1 - 1 = 0 left and is missing;
    // 哈基蜜 has 3 - 1 = 2 left and stays.
    EXPECT_EQ(listed(), (std::vector<std::string>{"带骨肉", "哈基蜜", "卷心菜"}));
    const auto items = page->stock_list()->items();
    EXPECT_EQ(items[0]->count_label()->text, "");   // exactly one
    EXPECT_EQ(items[1]->count_label()->text, "2");  // three, one in the pot

    // Feeding the last 带骨肉 drops it; a later stock gain lists it again.
    g.shop_res_selling = "带骨肉";
    page->feed_pressed();
    // feed_pressed refreshes the list by itself; there is no renew() in between.
    EXPECT_EQ(listed(), (std::vector<std::string>{"哈基蜜", "卷心菜"}));
    EXPECT_EQ(page->cur_bag_items().count("带骨肉"), 0u);
    g.res_num["带骨肉"] = 1;
    g.res_num["盐漠蛤"] = 2;
    page->renew();
    // 盐漠蛤 now has 2 - 1 = 1 to spare and appears. It shares level 0 with 卷心菜 and comes after it.
    EXPECT_EQ(listed(), (std::vector<std::string>{"带骨肉", "哈基蜜", "卷心菜", "盐漠蛤"}));

    // Pressing an item selects it for both pages; the feed button follows the selection.
    page->stock_list()->items()[0]->pressed.emit();
    EXPECT_EQ(g.shop_res_selling, "带骨肉");
    // The button's state is updated in process(), so the selection alone does not enable it yet.
    page->process(0.016);
    EXPECT_FALSE(page->feed_button()->disabled);
}

}  // namespace
}  // namespace ff
