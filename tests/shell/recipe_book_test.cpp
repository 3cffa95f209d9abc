// The recipe book: which dishes show their page, dish numbers and bowls by type, the
// ingredient rows, the grid's refreshes, opening and closing.
#include "shell/recipe_book.hpp"

#include "catalog/dishes.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/dish_button.hpp"
#include "shell/kind_badge.hpp"
#include "shell/star_row.hpp"
#include "shell/tag_label.hpp"
#include "shell/tag_row.hpp"
#include "tests/game_fixture.hpp"

namespace ff::test {
namespace {

struct RecipeBookTest : GameFixture {
    // The book belongs to Global, so the tests reach it there and do not own it.
    RecipeBook& book() { return *global().recipe_book; }
    void SetUp() override {
        GameFixture::SetUp();
        book().init();
    }
    // Grid buttons are named by dish key. The result is null when there is no such button, so
    // check it where the dish may be missing.
    DishButton* button(const std::string& key) { return book().grid()->find_as<DishButton>(key); }
    // Starts at 1 because the first child of a row is its template. Ingredient children carry the
    // ingredient's key as their name.
    static std::vector<std::string> names(const eng::Control& row) {
        std::vector<std::string> out;
        for (size_t i = 1; i < row.child_count(); ++i) out.push_back(row.child(i)->name);
        return out;
    }
};

TEST_F(RecipeBookTest, RevealedDishesShowTheirPageOthersOnlyNumberAndRecord) {
    struct Case {
        const char* name;
        bool unlock;
        int cook_times, perfect_times;
        bool revealed;
    };
    // Either a cooked dish or an unlocked one is revealed, and only the lack of both hides the
    // page. Number and record are shown in all three cases.
    const Case cases[] = {
        {"cooked once, never unlocked", false, 1, 0, true},
        {"unlocked, never cooked", true, 0, 0, true},
        {"neither", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The same dish serves each case, so all three fields are set every time and nothing
        // carries over.
        Dish& d = *global().find_recipe("汀国手握寿司");
        d.unlock = c.unlock;
        d.cook_times = c.cook_times;
        d.perfect_times = c.perfect_times;
        book().show_dish(d.key);
        EXPECT_EQ(book().name_label()->text, c.revealed ? "[汀国手握寿司]" : "[???]") << c.name;
        EXPECT_EQ(book().number_label()->text, "编号: 203") << c.name;
        EXPECT_EQ(book().record_label()->text, "烹饪次数: " + std::to_string(c.cook_times) + "\n完美次数: 0") << c.name;
        EXPECT_EQ(book().picture()->visible, c.revealed) << c.name;
        EXPECT_EQ(book().info_label()->text.empty(), !c.revealed) << c.name;
        // A hidden dish shows no stars, so its level is not given away.
        EXPECT_EQ(book().stars()->num, c.revealed ? d.level : 0) << c.name;
        EXPECT_EQ(book().kinds()->badges().empty(), !c.revealed) << c.name;
        EXPECT_EQ(book().min_tags()->labels().empty(), !c.revealed) << c.name;
        EXPECT_EQ(book().max_tags()->labels().empty(), !c.revealed) << c.name;
        EXPECT_EQ(names(*book().white_row()).empty(), !c.revealed) << c.name;

        // show_dish fills only the page. The grid button keeps its old caption and picture until
        // the list is refreshed.
        book().refresh_list();
        DishButton* b = button(d.key);
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(b->caption()->text, c.revealed ? "203 汀国手握寿司" : "203 ???") << c.name;
        EXPECT_EQ(b->picture()->visible, c.revealed) << c.name;
    }
}

TEST_F(RecipeBookTest, DishNumbersAndBowlsByType) {
    struct Case {
        const char* type;
        int base, bowl;
    };
    // The type gives the hundreds and the dish's index is added: index 3 among the 碟 dishes makes
    // 200 + 3 = 203. The bowl frame follows the type too, both on the page and on the grid button.
    const Case cases[] = {{"碗", 100, 6}, {"碟", 200, 7}, {"盘", 300, 8}};
    for (const Case& c : cases) {
        int seen = 0;
        for (const Dish& d : global().recipe) {
            if (d.type != c.type) continue;
            ++seen;
            book().show_dish(d.key);
            EXPECT_EQ(book().number_label()->text, "编号: " + std::to_string(c.base + d.index)) << d.key;
            EXPECT_EQ(book().bowl()->frame, c.bowl) << d.key;
            EXPECT_EQ(button(d.key)->bowl()->frame, c.bowl) << d.key;
        }
        // Without this a type that no dish has would pass unchecked.
        EXPECT_GT(seen, 0) << c.type;
    }
    EXPECT_EQ(book().grid()->child_count(), global().recipe.size() + 1) << "one button per dish and the template";
}

TEST_F(RecipeBookTest, IngredientRowsRepeatByCount) {
    Dish& sushi = *global().find_recipe("汀国手握寿司");
    // Cooked once makes the dish revealed; otherwise the rows would stay empty.
    sushi.cook_times = 1;
    book().show_dish(sushi.key);
    EXPECT_EQ(names(*book().white_row()), (std::vector<std::string>{"巳农米", "江昆布"}));
    EXPECT_TRUE(names(*book().black_row()).empty());

    // A pack's dish asking for two of one ingredient shows it twice; a key of no
    // ingredient shows nothing.
    sushi.white_list = {{"巳农米", 2}, {"没有这种食材", 1}};
    sushi.black_list = {{"江昆布", 3}};
    book().show_dish(sushi.key);
    EXPECT_EQ(names(*book().white_row()), (std::vector<std::string>{"巳农米", "巳农米"}));
    // The black list asks for three, yet the ingredient appears once: only the white row repeats
    // by count.
    EXPECT_EQ(names(*book().black_row()), (std::vector<std::string>{"江昆布"}));
    // The next dish clears both rows.
    book().show_dish(global().recipe.front().key);
    EXPECT_TRUE(names(*book().black_row()).empty());
}

TEST_F(RecipeBookTest, NextDayShowsTheFirstDishAndRefreshesTheGrid) {
    Global& g = global();
    const std::string first = g.recipe.front().key, last = g.recipe.back().key;
    book().show_dish(last);
    // Changes the record behind the book's back, with no signal, so the grid caption cannot know
    // of it yet.
    g.find_recipe(last)->cook_times = 2;
    EXPECT_EQ(button(last)->caption()->text.find(last), std::string::npos) << "not yet refreshed";
    // One signal does both jobs: the page goes back to the first dish, and the grid now shows the
    // last dish's name because it has been cooked.
    g.next_day.emit();
    EXPECT_EQ(book().shown_dish, first);
    EXPECT_NE(button(last)->caption()->text.find(last), std::string::npos);
}

TEST_F(RecipeBookTest, ShowAndHideSetThePageAndTheExitMoves) {
    Global& g = global();
    g.show_recipe();
    EXPECT_TRUE(book().show);
    EXPECT_EQ(g.cur_ui_page, "recipe");
    // Opening is a movement, so positions are read after a second and compared with a tolerance.
    run(1.0);
    EXPECT_NEAR(book().content()->position.y, 0, 0.5);
    EXPECT_NEAR(book().exit_button()->position.x, RecipeBook::EXIT_POSITION.x, 0.5);
    // A point 20 in from the button's corner, to put the pointer over it. That sets exit_focus,
    // and the button then rests 10 further right.
    pointer(eng::PointerEvent::Type::Move, book().exit_button()->global_position() + eng::Vec2{20, 20});
    run(1.0);
    EXPECT_TRUE(book().exit_focus);
    EXPECT_NEAR(book().exit_button()->position.x, RecipeBook::EXIT_POSITION.x + 10, 0.5);

    // Paused on purpose: the exit key has to work in a stopped game, and closing has to start time
    // again.
    eng::scheduler().paused = true;
    tap("exit");
    EXPECT_FALSE(book().show);
    EXPECT_FALSE(eng::scheduler().paused);
    EXPECT_EQ(g.cur_ui_page, "");
    // The show flag drops at once with the key, while visible is read only after the closing
    // movement has had its time.
    run(1.0);
    EXPECT_FALSE(book().visible);
}

TEST_F(RecipeBookTest, PracticeOnlyForRevealedDishesOutsideAnExpedition) {
    struct Case {
        bool in_game;
        int cook_times;
        bool shown;
    };
    // The dish has to be revealed and no expedition may be running. The first case meets both
    // conditions, and each of the others breaks one.
    const Case cases[] = {{false, 1, true}, {false, 0, false}, {true, 1, false}};
    for (const Case& c : cases) {
        Global& g = global();
        g.in_game = c.in_game;
        g.find_recipe("家常小炒")->cook_times = c.cook_times;
        book().show_dish("家常小炒");
        // A frame passes before the button is read, since in_game is a plain field and setting it
        // announces nothing.
        frame();
        EXPECT_EQ(book().practice_button()->visible, c.shown) << c.in_game << " " << c.cook_times;
    }
}

}  // namespace
}  // namespace ff::test
