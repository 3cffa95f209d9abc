#include <gtest/gtest.h>

#include "core/global.hpp"
#include "core/placeholder_screen.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"

using namespace ff;

namespace {

struct ScreensTest : ::testing::Test {
    eng::SceneTree tree;
    void SetUp() override {
        eng::scheduler().reset();
        eng::set_current_tree(&tree);
        set_global(std::make_unique<Global>(tree.root()));
    }
    void TearDown() override {
        set_global(nullptr);
        eng::scheduler().reset();
    }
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
    bool resumed = false;
    screens().set_factory(ScreenId::Home, [&resumed] {
        auto home = std::make_unique<eng::Node>();
        home->tasks.spawn([](bool* flag) -> eng::Task {
            co_await eng::wait(0.5);
            *flag = true;
        }(&resumed));
        return home;
    });
    screens().change_to(ScreenId::Home);
    screens().change_to(ScreenId::Camp);
    for (int i = 0; i < 60; ++i) {
        eng::scheduler().advance(1.0 / 60);
        tree.process(1.0 / 60);
        eng::scheduler().frame_done();
        tree.flush_free();
    }
    EXPECT_FALSE(resumed);
    EXPECT_EQ(screens().current()->name, "camp");
    EXPECT_EQ(global().screen_holder().child_count(), 1u);
}

}  // namespace
