/*
 * Drives the camp camera frame by frame and checks where its position and zoom come to rest. The
 * fixture puts a walker and the camera under one map node and centres the pointer, so a movement
 * comes from what the test changes. Tests either ask clamped_target for a point directly, or
 * change the walker, the pointer, the target zoom or the building to frame and run enough frames
 * for the easing to settle. A building target takes over from the walker until it is reset, and
 * the "eat" animation suspends following while it plays.
 */
#include <gtest/gtest.h>

#include "camp/camp_camera.hpp"
#include "engine/scene/animation_player.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

struct CampCameraTest : test::GameFixture {
    eng::Node* map = nullptr;
    eng::Node* walker = nullptr;
    CampCamera* camera = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        map = tree.root().make_child<eng::Node>();
        walker = map->make_child<eng::Node>();
        walker->position = {1100, 700};
        camera = map->make_child<CampCamera>();
        camera->follow = walker;
        // Already the resting place for a walker at {1100, 700}, 150 above her, so the camera does
        // not drift at the start.
        camera->position = {1100, 550};
        point_at(eng::SceneTree::VIEW_SIZE / 2);  // the pointer adds no lead
    }
};

TEST_F(CampCameraTest, TargetLooksAboveTheAvatarAndStaysInsideTheMap) {
    struct Case {
        eng::Vec2 point;
        float zoom;
        eng::Vec2 target;
    };
    const Case cases[] = {
        {{1100, 700}, 0.8f, {1100, 550}},                                  // open ground: 150 above her
        {{0, 700}, 0.8f, {720, 550}},                                      // left edge: half of 1152 / 0.8
        {{0, 700}, 2.0f, {288, 550}},     {{2304, 0}, 0.8f, {1584, 405}},  // top right corner
        {{300, 1296}, 1.5f, {384, 1080}},                                  // bottom edge: 1296 - 216
        {{1100, 200}, 2.0f, {1100, 162}},                                  // the raise, then the clamp
    };
    for (const Case& c : cases) {
        // Half the view is 576 by 324 divided by the zoom, and the target keeps that far from the
        // map's edges. At zoom 0.8 this is 720 by 405, so the right limit is 2304 - 720 = 1584. In
        // the last case 200 - 150 = 50 is lifted to 324 / 2 = 162; clamping before the raise would
        // leave 50, outside the map.
        eng::Vec2 t = camera->clamped_target(c.point, {c.zoom, c.zoom});
        EXPECT_NEAR(t.x, c.target.x, 1e-3) << c.point.x << "," << c.point.y << " @" << c.zoom;
        EXPECT_NEAR(t.y, c.target.y, 1e-3) << c.point.x << "," << c.point.y << " @" << c.zoom;
    }
}

TEST_F(CampCameraTest, FollowsTheAvatarAndSettlesAtTheLeftEdge) {
    walker->position = {0, 700};
    frames(240);
    EXPECT_NEAR(camera->position.x, 720, 0.5);
    EXPECT_NEAR(camera->position.y, 550, 0.5);
    // Twelve steps of 0.1 take 0.8 to 2.0. The half width shrinks to 288, so the camera can move
    // closer to the edge.
    for (int i = 0; i < 12; ++i) tap("zoom_in");
    frames(240);
    EXPECT_NEAR(camera->zoom.x, 2.0, 1e-3);
    EXPECT_NEAR(camera->position.x, 288, 0.5);
}

TEST_F(CampCameraTest, PointerLeadsTheViewByATwentieth) {
    point_at(eng::SceneTree::VIEW_SIZE / 2 + eng::Vec2{160, 0});  // 200 map units at zoom 0.8
    frames(240);
    // 160 screen units at zoom 0.8 are 200 on the map, and a twentieth of that is 10.
    EXPECT_NEAR(camera->position.x, 1110, 0.5);
}

TEST_F(CampCameraTest, ZoomKeysStepWithinTheirRange) {
    tap("zoom_in");
    EXPECT_NEAR(camera->target_zoom.x, 0.9, 1e-5);
    EXPECT_NEAR(camera->target_zoom.y, 0.9, 1e-5);
    // Twenty more steps from 0.9 would pass 2.0, and thirty back would pass 0.5; the target stops
    // at both ends.
    for (int i = 0; i < 20; ++i) tap("zoom_in");
    EXPECT_NEAR(camera->target_zoom.x, 2.0, 1e-4);
    for (int i = 0; i < 30; ++i) tap("zoom_out");
    EXPECT_NEAR(camera->target_zoom.x, 0.5, 1e-4);
}

TEST_F(CampCameraTest, ZoomKeysAreIgnoredWhileFramingFightingOrEating) {
    camera->target_building_position = eng::Vec2{2200, 900};
    camera->target_zoom = {0.85f, 0.85f};
    tap("zoom_in");
    EXPECT_NEAR(camera->target_zoom.x, 0.85, 1e-5) << "a page frames a building";
    // Cleared so that the next check depends on fighting alone.
    camera->target_building_position.reset();

    global().fighting = true;
    tap("zoom_in");
    EXPECT_NEAR(camera->target_zoom.x, 0.85, 1e-5) << "fighting";
    global().fighting = false;

    camera->play("eat");
    tap("zoom_out");
    EXPECT_NEAR(camera->target_zoom.x, 0.85, 1e-5) << "eating";
}

TEST_F(CampCameraTest, FramesABuildingThenFollowsAgain) {
    camera->target_building_position = eng::Vec2{2200, 900};
    camera->target_zoom = {0.85f, 0.85f};
    frames(300);
    // The building's point goes through the same raise and clamp as the walker's. Half the width
    // at 0.85 is about 678, so x stops near 1626 and not at 2200.
    eng::Vec2 expected = camera->clamped_target({2200, 900}, {0.85f, 0.85f});
    EXPECT_NEAR(camera->position.x, expected.x, 0.5);
    EXPECT_NEAR(camera->position.y, expected.y, 0.5);
    camera->target_building_position.reset();
    camera->target_zoom = {0.8f, 0.8f};
    frames(300);
    EXPECT_NEAR(camera->position.x, 1100, 0.5);
}

TEST_F(CampCameraTest, EatingSceneHoldsTheCameraOnTheTableThenLetsGo) {
    walker->position = {1650, 1200};
    camera->play("eat");
    frames(60);
    EXPECT_TRUE(camera->animation()->is_playing());
    eng::Vec2 held = camera->position;
    walker->position = {300, 300};  // the follow rules are off while it plays
    // These 20 frames still fall inside the animation, and the next 30 run past its end.
    frames(20);
    EXPECT_EQ(camera->position, held);
    EXPECT_NEAR(camera->zoom.x, 1.5, 1e-4);
    frames(30);
    EXPECT_FALSE(camera->animation()->is_playing());
    camera->target_zoom = {1.1f, 1.1f};
    frames(300);
    EXPECT_NEAR(camera->zoom.x, 1.1, 1e-3);
    // At zoom 1.1 half the width is about 524, so with the walker at 300 the camera rests against
    // the left limit.
    EXPECT_NEAR(camera->position.x, camera->clamped_target({300, 300}, camera->zoom).x, 0.5);
}

}  // namespace
