// The kitchen's dish panel driven through Global's pot, as the kitchen drives it.
#include <gtest/gtest.h>

#include "camp/dish_panel.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/kind_badge.hpp"
#include "shell/star_row.hpp"
#include "shell/tag_label.hpp"
#include "shell/tag_row.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

using Keys = std::vector<std::string>;

struct DishPanelTest : test::GameFixture {
    DishPanel* panel = nullptr;
    int renewed = 0;
    eng::Connection renew_hook;

    void SetUp() override {
        GameFixture::SetUp();
        panel = tree.root().make_child<DishPanel>();
        renew_hook = global().renew_dish.connect([this] { ++renewed; });
    }
    // What the kitchen does on every pot change.
    void pot(const Keys& keys) {
        global().res_cooking = pot_from_keys(keys);
        global().emit_choose_res();
    }
    bool arrows(bool previous, bool next) const {
        return panel->previous_button()->visible == previous && panel->next_button()->visible == next;
    }
};

TEST_F(DishPanelTest, EmptyPotHidesTheCardButNotTheRequirements) {
    global().require = {"素菜", "蛋"};
    pot({"卷心菜"});  // one ingredient is never a dish
    EXPECT_FALSE(panel->card()->visible);
    EXPECT_TRUE(panel->require_area()->visible);
    EXPECT_EQ(panel->cur_dish, "");
    EXPECT_EQ(global().cur_dish, "");
    EXPECT_EQ(renewed, 1);
    // The pot's tags still count against the customer.
    TagRow* req = panel->require_row();
    ASSERT_EQ(req->labels().size(), 2u);
    EXPECT_TRUE(req->labels()[0]->achive);
    EXPECT_FALSE(req->labels()[1]->achive);
    EXPECT_EQ(req->state_label->text, "需求未满足");
    EXPECT_DOUBLE_EQ(req->require_percent, 0.5);
    EXPECT_EQ(req->achived_tag, 1);
}

TEST_F(DishPanelTest, NewlyPossibleHarderDishTakesOverAndTheArrowsFollow) {
    pot({"卷心菜", "卷心菜"});
    EXPECT_TRUE(panel->card()->visible);
    EXPECT_EQ(panel->available_dish, (Keys{"荒地沙拉"}));
    EXPECT_EQ(global().cur_dish, "荒地沙拉");
    EXPECT_EQ(global().difficulty, 1);
    EXPECT_TRUE(arrows(false, false));

    pot({"卷心菜", "卷心菜", "卷心菜"});
    EXPECT_EQ(panel->available_dish, (Keys{"蔬菜浓汤", "荒地沙拉"}));
    EXPECT_EQ(panel->cur_dish, "蔬菜浓汤");
    EXPECT_EQ(global().difficulty, 2);
    EXPECT_EQ(panel->star_row()->num, 2);
    EXPECT_EQ(panel->name_label()->text, "[蔬菜浓汤]\n");
    EXPECT_TRUE(arrows(false, true));

    click(panel->next_button());
    EXPECT_EQ(global().cur_dish, "荒地沙拉");
    EXPECT_EQ(global().difficulty, 1);
    EXPECT_TRUE(arrows(true, false));
    panel->next_dish();  // already the last: nothing moves
    EXPECT_EQ(panel->cur_dish, "荒地沙拉");

    // The camp raising choose_res on an unchanged pot keeps the player's choice.
    pot({"卷心菜", "卷心菜", "卷心菜"});
    EXPECT_EQ(panel->cur_dish, "荒地沙拉");

    // The easier dish stays chosen while possible...
    pot({"卷心菜", "卷心菜"});
    EXPECT_EQ(panel->cur_dish, "荒地沙拉");
    // ...and a harder dish that goes away falls back to the first candidate.
    pot({"卷心菜", "卷心菜", "卷心菜"});
    EXPECT_EQ(panel->cur_dish, "蔬菜浓汤");
    pot({"卷心菜", "卷心菜"});
    EXPECT_EQ(panel->cur_dish, "荒地沙拉");

    // Cooking empties the pot and clears the choice.
    pot({});
    EXPECT_EQ(global().cur_dish, "");
    EXPECT_FALSE(panel->card()->visible);
}

TEST_F(DishPanelTest, TagsValuesAndPictureOfTheChosenDish) {
    global().cook_level = 2;
    pot({"盐漠蛤", "卷心菜"});
    EXPECT_EQ(panel->available_dish, (Keys{"营养海鲜糊", "家常小炒"}));
    EXPECT_EQ(panel->tags, (TagList{{"肉类", 1}, {"水产", 1}, {"素菜", 2}}));
    EXPECT_EQ(std::tie(panel->hunger, panel->health, panel->san), std::make_tuple(4, 2, 2));
    std::vector<std::string> shown;
    for (TagLabel* l : panel->tag_row()->labels()) shown.push_back(l->text_label()->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"素菜 ★★", "肉类 ★", "水产 ★"}));

    EXPECT_EQ(panel->values_label()->text, "份量 4   营养 2   味道 2");
    EXPECT_EQ(panel->score_label()->text, "基础分 8");
    EXPECT_EQ(panel->score_label()->color, eng::Color::hex(0x8E997BFF));
    EXPECT_EQ(panel->caption()->text, "难度\n弹幕");
    // Copper cookware (level 2) for a bowl, then the plate of the second candidate.
    EXPECT_EQ(panel->cookware()->frame, 3);
    EXPECT_EQ(panel->dish_picture()->texture, "art/dishes/bowl.svg");
    EXPECT_EQ(panel->dish_picture()->frame, 4);
    panel->next_dish();
    EXPECT_EQ(panel->cookware()->frame, 4);
    EXPECT_EQ(panel->dish_picture()->texture, "art/dishes/plate.svg");
    EXPECT_EQ(panel->dish_picture()->frame, 0);
}

TEST_F(DishPanelTest, BonusesEnterTheValuesAndTheCappedScore) {
    global().find_scp("珀可的笔记")->num = 1;
    global().find_scp("霁川的笔记")->num = 1;
    // "素菜" 2 and "肉类" 2: taste + 10, portion + 2. 21 + 12 = 33 of a cap of 50.
    pot({"卷心菜", "圆肉片"});
    ASSERT_EQ(panel->cur_dish, "家常小炒");
    EXPECT_EQ(std::tie(panel->hunger_bonus, panel->health_bonus, panel->san_bonus), std::make_tuple(2, 0, 10));
    EXPECT_EQ(panel->values_label()->text, "份量 8   营养 4   味道 12");
    EXPECT_EQ(panel->base_score, 24);

    // 60 points and 6 from the meat notes: under the cap of a level-2 dish, held at 50 on level 1.
    pot({"带骨肉", "带骨肉", "鲜鳞肉"});
    EXPECT_EQ(panel->score_label()->text, "基础分 66");  // "炙烤肋排"
    panel->next_dish();
    ASSERT_EQ(panel->cur_dish, "荒地肉串");
    EXPECT_EQ(panel->base_score, 50);
    EXPECT_EQ(panel->score_label()->text, "基础分MAX 50");
    EXPECT_EQ(panel->score_label()->color, eng::Color::hex(0xD96C57FF));

    // With no dish left, nothing stale is left to estimate a score from.
    pot({"卷心菜"});
    EXPECT_EQ(std::tie(panel->hunger_bonus, panel->health_bonus, panel->san_bonus, panel->base_score),
              std::make_tuple(0, 0, 0, 0));
}

TEST_F(DishPanelTest, MysteryPotHidesItsNumbers) {
    pot({"卷心菜", "■■■"});
    EXPECT_EQ(panel->available_dish, (Keys{"■米■■粥"}));
    EXPECT_EQ(global().difficulty, 3);
    EXPECT_EQ(panel->caption()->text, "■p■\nL9■");
    EXPECT_EQ(panel->score_label()->text, "s■■r■");
    EXPECT_EQ(panel->values_label()->text, "份量 ■■   营养 ■■   味道 ■■");
    EXPECT_EQ(panel->base_score, 39);  // left as computed, not capped
    EXPECT_EQ(panel->tag_row()->labels()[0]->text_label()->text, "■■ ★★★★★★");
}

TEST_F(DishPanelTest, KindsShowOnceTheDishWasCooked) {
    pot({"卷心菜", "卷心菜"});
    EXPECT_TRUE(panel->badge_row()->badges().empty());
    global().find_recipe("荒地沙拉")->cook_times = 1;
    pot({"卷心菜", "卷心菜"});
    EXPECT_EQ(panel->badge_row()->badges().size(), 2u);  // veg, bullet
}

TEST_F(DishPanelTest, BadDishKeysAreIgnored) {
    pot({"卷心菜", "卷心菜"});
    int before = renewed;
    panel->set_dish("不存在的菜");
    EXPECT_EQ(panel->cur_dish, "荒地沙拉");
    EXPECT_EQ(global().cur_dish, "荒地沙拉");
    EXPECT_EQ(renewed, before);
}

}  // namespace
}  // namespace ff
