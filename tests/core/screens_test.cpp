/*
 * Switches between screens through Screens and checks that one without a working factory gets a
 * PlaceholderScreen with its title, and that a change removes the screen before it.
 */
#include <gtest/gtest.h>

#include "core/placeholder_screen.hpp"
#include "engine/scene/label.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

struct ScreensTest : test::GameFixture {
    Screens& screens() { return global().screens(); }
};

TEST_F(ScreensTest, UnbuiltScreensShowTheirNames) {
    struct Case {
        ScreenId id;
        const char* title;
    };
    screens().set_factory(ScreenId::Story, [] { return std::unique_ptr<eng::Node>(); });  // a factory that fails
    for (Case c : {Case{ScreenId::Home, "家园"}, Case{ScreenId::Camp, "营地"}, Case{ScreenId::Story, "故事"}}) {
        screens().change_to(c.id);
        ASSERT_NE(dynamic_cast<PlaceholderScreen*>(screens().current()), nullptr) << c.title;
        EXPECT_EQ(screens().current()->find_as<eng::Label>("title")->text, c.title);
        EXPECT_EQ(screens().current_id(), c.id);
    }
    EXPECT_EQ(global().screen_holder().child_count(), 1u) << "one screen at a time";
}

TEST_F(ScreensTest, ChangeFreesTheOldScreenAndItsPendingSteps) {
    // Stays false only if the coroutine dies with the home screen; 60 frames are then run to give
    // a survivor time to set it.
    bool resumed = false;
    screens().set_factory(ScreenId::Home, [&resumed] {
        auto home = std::make_unique<eng::Node>();
        // The flag is a parameter, not a capture: this lambda is a temporary and its captures
        // would die with it, while parameters are copied into the coroutine's frame.
        home->tasks.spawn([](bool* flag) -> eng::Task {
            co_await eng::wait(0.5);
            *flag = true;
        }(&resumed));
        return home;
    });
    screens().change_to(ScreenId::Home);
    screens().change_to(ScreenId::Camp);
    frames(60);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(screens().current()->name, "camp");
    EXPECT_EQ(global().screen_holder().child_count(), 1u);
}

}  // namespace
