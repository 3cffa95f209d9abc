// The kitchen driven through its own buttons: what a click, a drag, a long press and a
// right press do to the pot, and how the stock list is rebuilt.
#include <gtest/gtest.h>

#include "camp/dish_panel.hpp"
#include "camp/ingredient_button.hpp"
#include "camp/kitchen_page.hpp"
#include "camp/pot_row.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/hover_panel.hpp"
#include "shell/tag_row.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

using B = eng::PointerEvent::Button;

struct KitchenTest : test::GameFixture {
    KitchenPage* page = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        global().res_num["卷心菜"] = 2;
        global().res_num["盐漠蛤"] = 3;
        global().res_num["带骨肉"] = 1;
        page = tree.root().make_child<KitchenPage>();
        page->show = true;
        page->position = KitchenPage::SHOWN_POSITION;
        page->process(0);
        page->init();
    }
    IngredientButton* button(const std::string& key) const {
        for (IngredientButton* b : page->active_buttons)
            if (b->item_id == key) return b;
        return nullptr;
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (IngredientButton* b : page->active_buttons) out.push_back(b->item_id);
        return out;
    }
    std::vector<std::string> pot() const {
        std::vector<std::string> out;
        for (const ResRef& r : global().res_cooking) out.push_back(r.id);
        return out;
    }
    // Press in the middle of the control, move by `moved`, hold for `held` s, release.
    void press(eng::Control* c, eng::Vec2 moved = {}, double held = 0.1, B which = B::Left) {
        const eng::Vec2 at = c->global_position() + c->size / 2;
        pointer(eng::PointerEvent::Type::Down, at, which);
        eng::scheduler().advance(held);
        pointer(eng::PointerEvent::Type::Move, at + moved, which);
        pointer(eng::PointerEvent::Type::Up, at + moved, which);
    }
    IngredientButton* slot(size_t i) const {
        return static_cast<IngredientButton*>(page->pot_row()->slots->child(i + 1));
    }
};

TEST_F(KitchenTest, AClickAddsButAScrollOrALongPressDoesNot) {
    struct Case {
        const char* what;
        eng::Vec2 moved;
        double held;
        bool adds;
    } cases[] = {
        {"tap", {0, 0}, 0.1, true},
        {"moved only up and down", {0, 40}, 0.1, true},
        {"just under the drag threshold", {9.5f, 0}, 0.1, true},
        {"dragged 10 px right", {10, 0}, 0.1, false},
        {"dragged 12 px left", {-12, 0}, 0.1, false},
        {"held just under a second", {0, 0}, 0.95, true},
        {"held a full second", {0, 0}, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        global().res_cooking.clear();
        global().emit_choose_res();
        press(button("盐漠蛤"), c.moved, c.held);
        EXPECT_EQ(pot().size(), c.adds ? 1u : 0u);
    }
}

TEST_F(KitchenTest, AFullPotOrAnIngredientAllInThePotTakesNoMore) {
    press(button("卷心菜"));
    press(button("卷心菜"));
    IngredientButton* cabbage = button("卷心菜");
    // Still listed, with nothing left to give.
    EXPECT_EQ(cabbage->num, 0);
    EXPECT_EQ(cabbage->count_label()->text, "0");
    EXPECT_TRUE(cabbage->mark()->visible);
    cabbage->process(0.016);
    EXPECT_FLOAT_EQ(cabbage->icon()->self_modulate.a, 0.5f);
    press(cabbage);
    EXPECT_EQ(pot(), (std::vector<std::string>{"卷心菜", "卷心菜"}));

    press(button("盐漠蛤"));
    press(button("带骨肉"));  // a fourth into a pot of three
    EXPECT_EQ(pot(), (std::vector<std::string>{"卷心菜", "卷心菜", "盐漠蛤"}));
    EXPECT_EQ(button("带骨肉")->num, 1);
}

TEST_F(KitchenTest, RightPressAndPotSlotsTakeTheFirstEqualReferenceOut) {
    global().res_cooking = {{"素菜", "卷心菜"}, {"肉类", "盐漠蛤"}, {"素菜", "卷心菜"}};
    global().emit_choose_res();
    // A right press acts at once, before any release.
    const eng::Vec2 at = button("卷心菜")->global_position() + eng::Vec2{40, 40};
    pointer(eng::PointerEvent::Type::Down, at, B::Right);
    EXPECT_EQ(pot(), (std::vector<std::string>{"盐漠蛤", "卷心菜"}));
    pointer(eng::PointerEvent::Type::Up, at, B::Right);
    EXPECT_EQ(pot(), (std::vector<std::string>{"盐漠蛤", "卷心菜"}));

    // A right press on something not in the pot changes nothing.
    press(button("带骨肉"), {}, 0.1, B::Right);
    EXPECT_EQ(pot().size(), 2u);

    // Clicking the second slot takes out that ingredient; an empty slot takes nothing.
    ASSERT_EQ(slot(1)->item_id, "卷心菜");
    press(slot(1));
    EXPECT_EQ(pot(), (std::vector<std::string>{"盐漠蛤"}));
    press(slot(2));
    EXPECT_EQ(pot(), (std::vector<std::string>{"盐漠蛤"}));
    EXPECT_EQ(button("盐漠蛤")->num, 2);
}

TEST_F(KitchenTest, CountsPast999ShowAsPlus) {
    struct Case {
        int stock, in_pot;
        const char* text;
    } cases[] = {{1200, 1, "999+"}, {1000, 1, "999"}, {1001, 1, "999+"}};
    for (const Case& c : cases) {
        global().res_num["带骨肉"] = c.stock;
        global().res_cooking.assign(static_cast<size_t>(c.in_pot), ResRef{"肉类", "带骨肉"});
        global().emit_choose_res();
        EXPECT_EQ(button("带骨肉")->count_label()->text, c.text) << c.stock;
    }
}

TEST_F(KitchenTest, OpeningWithAlmostNoStockAddsTwoStaples) {
    struct Case {
        std::map<std::string, int> stock;
        int total_after;
    } cases[] = {
        {{{"卷心菜", 1}}, 3},
        {{{"火腿肠", 1}}, 3},  // the one unit may be a staple itself
        {{}, 2},
        {{{"卷心菜", 1}, {"盐漠蛤", 1}}, 2},
    };
    for (const Case& c : cases) {
        for (auto& [key, n] : global().res_num) n = 0;
        for (auto& [key, n] : c.stock) global().res_num[key] = n;
        page->init();
        int total = 0;
        for (auto& [key, n] : global().res_num) total += n;
        EXPECT_EQ(total, c.total_after);
        if (c.total_after > 2 || c.stock.empty()) {
            EXPECT_GE(global().res_num["方面饼"], 1);
            EXPECT_GE(global().res_num["火腿肠"], 1);
            // The new staples are listed and counted at once.
            EXPECT_NE(button("方面饼"), nullptr);
            EXPECT_EQ(button("火腿肠")->num, global().res_num["火腿肠"]);
        }
    }
}

TEST_F(KitchenTest, StockListFiltersAndOrdersByLevel) {
    global().res_num["翎貘腿"] = 1;  // meat, level 2
    global().res_num["火腿肠"] = 4;  // meat, level -1
    global().res_num["十八香"] = 1;  // other, level 1
    global().res_num["地黄瓜"] = 1;  // vegetable, level 2
    page->change_type("肉类");
    EXPECT_EQ(listed(), (std::vector<std::string>{"带骨肉", "翎貘腿", "盐漠蛤", "火腿肠"}));
    EXPECT_FLOAT_EQ(page->tab("肉类")->modulate.a, 1.0f);
    EXPECT_FLOAT_EQ(page->tab("ALL")->modulate.a, 0.5f);
    page->change_type("ALL");
    // Equal levels keep category then table order.
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"带骨肉", "地黄瓜", "翎貘腿", "十八香", "卷心菜", "盐漠蛤", "火腿肠"}));
    // The buttons stand in the list in that order, after the hidden template.
    for (size_t i = 0; i < page->active_buttons.size(); ++i) {
        EXPECT_EQ(page->active_buttons[i]->index_in_parent(), i + 1);
        EXPECT_TRUE(page->active_buttons[i]->visible);
    }
}

TEST_F(KitchenTest, RebuildsReuseButtonsAndThePool) {
    const std::vector<IngredientButton*> first = page->active_buttons;  // 带骨肉, 卷心菜, 盐漠蛤
    ASSERT_EQ(first.size(), 3u);
    const size_t children = first[0]->parent()->child_count();

    // Unchanged entries keep their buttons and content.
    page->update_display("ALL");
    EXPECT_EQ(page->active_buttons, first);
    EXPECT_TRUE(page->button_pool.empty());

    // A narrower filter pools what no longer fits; the pool hides them.
    page->change_type("肉类");  // 带骨肉, 盐漠蛤
    ASSERT_EQ(page->active_buttons.size(), 2u);
    EXPECT_EQ(page->active_buttons[0], first[0]);
    EXPECT_EQ(page->button_pool.size(), 1u);
    for (IngredientButton* b : page->button_pool) EXPECT_FALSE(b->visible);

    // Widening again draws from the pool before making any copy.
    page->change_type("ALL");
    EXPECT_EQ(page->active_buttons.size(), 3u);
    EXPECT_TRUE(page->button_pool.empty());
    EXPECT_EQ(first[0]->parent()->child_count(), children);
    EXPECT_EQ(listed(), (std::vector<std::string>{"带骨肉", "卷心菜", "盐漠蛤"}));

    // A button whose ingredient is all in the pot stays until the next rebuild.
    global().res_num["盐漠蛤"] = 0;
    global().emit_choose_res();
    EXPECT_NE(button("盐漠蛤"), nullptr);
    page->init();
    EXPECT_EQ(button("盐漠蛤"), nullptr);
}

TEST_F(KitchenTest, TheWheelScrollsTheStockListSideways) {
    for (auto& [key, n] : global().res_num) n = 1;  // far more than fit
    page->update_display("ALL");
    eng::ScrollContainer* list = page->stock_list();
    list->process(0);
    ASSERT_GT(list->max_scroll().x, 0.f);
    eng::PointerEvent e;
    e.type = eng::PointerEvent::Type::Wheel;
    e.pos = list->global_position() + eng::Vec2{50, 50};
    e.wheel = {0, -1};  // toward the user: on to the right
    tree.dispatch_pointer(e);
    EXPECT_FLOAT_EQ(list->scroll().x, list->wheel_step);
    e.wheel = {0, 5};
    tree.dispatch_pointer(e);
    EXPECT_FLOAT_EQ(list->scroll().x, 0.f);
}

TEST_F(KitchenTest, HoveringATagMakesItsIngredientsPulse) {
    global().res_num["磐蟹钳"] = 1;
    page->update_display("ALL");
    for (IngredientButton* b : page->active_buttons) b->process(1.0);  // every icon at rest
    global().tag_infoing.emit("水产");
    for (const char* key : {"盐漠蛤", "磐蟹钳"}) EXPECT_FLOAT_EQ(button(key)->icon()->scale.x, 1.3f) << key;
    EXPECT_FLOAT_EQ(button("卷心菜")->icon()->scale.x, 0.8f);
    button("盐漠蛤")->process(1.0);
    EXPECT_FLOAT_EQ(button("盐漠蛤")->icon()->scale.x, 0.8f);
}

TEST_F(KitchenTest, InfoPanelFollowsTheIngredientUnderThePointer) {
    global().emit_res_info("素菜", "地黄瓜");
    EXPECT_TRUE(page->info_panel()->visible);
    EXPECT_EQ(page->info_name()->text, "地黄瓜");
    EXPECT_EQ(page->info_values()->text, "份量 4\n营养 5\n味道 3");
    EXPECT_EQ(page->info_tags()->labels().size(), 3u);
    global().emit_res_info("", "");  // an empty pot slot
    EXPECT_FALSE(page->info_panel()->visible);
}

TEST(KitchenScoreEstimate, ReadsTheDishesBonusesOrNothing) {
    EXPECT_EQ(score_estimate_text(60, 2, 1.0, 10), "预计最终得分 [138]\n\n满意度加成+30%(不计藏品)\n最大烹饪加成+100%");
    EXPECT_EQ(score_estimate_text(0, 0, 1.0, 10), "预计最终得分 [0]\n\n满意度加成+0%(不计藏品)\n最大烹饪加成+0%");
    // One of three met, taste 7, level 1: r = 0.0667 + 0.07, c = 0.5.
    EXPECT_EQ(score_estimate_text(33, 1, 1.0 / 3, 7),
              "预计最终得分 [54]\n\n满意度加成+13%(不计藏品)\n最大烹饪加成+50%");
}

TEST_F(KitchenTest, TheScoreHelpEstimatesTheChosenDish) {
    global().require = {"素菜"};
    global().res_cooking = {{"素菜", "卷心菜"}, {"素菜", "卷心菜"}};
    global().emit_choose_res();
    ASSERT_EQ(page->dish_panel()->cur_dish, "荒地沙拉");
    // Base 2+1+1 twice = 8, r = 0.2 + 0.02, c = 0.5; the tip follows the pot, not the hover.
    const std::string estimate = "预计最终得分 [13]\n\n满意度加成+22%(不计藏品)\n最大烹饪加成+50%";
    EXPECT_EQ(page->help_area(3)->tip, estimate);
    page->help_area(3)->mouse_entered.emit();
    EXPECT_TRUE(global().tip_panel->visible);
    EXPECT_EQ(global().tip_panel->text(), estimate);
    page->help_area(3)->mouse_exited.emit();
    EXPECT_FALSE(global().tip_panel->visible);
    page->help_area(0)->mouse_entered.emit();
    EXPECT_EQ(global().tip_panel->text(), VALUES_HELP);

    global().res_cooking.push_back({"素菜", "卷心菜"});
    global().emit_choose_res();
    EXPECT_NE(page->help_area(3)->tip, estimate);
    EXPECT_EQ(page->help_area(3)->tip.rfind("预计最终得分 [", 0), 0u);
}

}  // namespace
}  // namespace ff
