/*
 * Drives the avatar as a player would, by pressing input actions and stepping frames, then checks
 * its motion, animation, facing, collision and the look of its layers. Outfits reach it by two
 * routes: the global change-clothes signal, or a worn set written into global state followed by
 * wear(). Held actions and the global flags outlive a single step, so tests with several phases
 * release keys or rewrite the flags between them. The last fixture adds an offscreen canvas and
 * counts painted pixels to prove that the outfit table and the art agree.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "camp/avatar.hpp"
#include "catalog/ingredients.hpp"
#include "catalog/outfits.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

struct AvatarTest : test::GameFixture {
    eng::Node* map = nullptr;
    Avatar* avatar = nullptr;

    // The base set-up runs first, so the map and avatar are built on what it prepares. The start
    // point (1000, 700) is what later position checks measure against.
    void SetUp() override {
        GameFixture::SetUp();
        map = tree.root().make_child<eng::Node>();
        avatar = map->make_child<Avatar>();
        avatar->position = {1000, 700};
    }
    // The actions stay pressed across frames until something releases them, so one call can cover
    // several frames() steps.
    void hold(std::initializer_list<const char*> actions) {
        for (const char* a : actions) eng::input().action_press(a);
    }
    // Releases all five movement actions whether or not they are down, so callers need not
    // remember what they held. An action missing from this list would stay pressed.
    void let_go() {
        for (const char* a : {"left", "right", "up", "down", "shift"}) eng::input().action_release(a);
    }
    // Goes through the signal rather than calling the avatar. Callers read the layers straight
    // afterwards without stepping a frame, so the change has to take effect during the emit.
    void dress(const std::string& slot, const std::string& key) { global().emit_change_clothes(slot, key); }
    eng::Sprite* layer(const char* n) { return avatar->layer(n); }
};

TEST_F(AvatarTest, SpeedsAndAnimationsByInput) {
    struct Case {
        std::vector<const char*> keys;
        int frames;
        eng::Vec2 velocity;
        const char* animation;
    };
    // Frames are 1/60 s: 3 frames are 0.05 s, and 3000 × 0.05 gives the 150 of the first row,
    // caught halfway through the ramp.
    const Case cases[] = {
        // 3000 units/s² reaches walking speed in 0.1 s and stays there.
        {{"right"}, 3, {150, 0}, "run"},
        {{"right"}, 30, {300, 0}, "run"},
        {{"up"}, 30, {0, -300}, "run"},
        // Shift on a diagonal: 600 on each axis, about 849 in all, the fast run.
        {{"left", "down", "shift"}, 30, {-600, 600}, "run_fast"},
        {{"right", "shift"}, 30, {600, 0}, "run_fast"},  // 600 is above 550 too
        {{}, 30, {0, 0}, "idle"},
    };
    for (const Case& c : cases) {
        // Each case starts from rest. Speed left over from the row before would spoil the short
        // ramp and could carry into the new direction.
        avatar->velocity = {};
        for (const char* k : c.keys) eng::input().action_press(k);
        frames(c.frames);
        EXPECT_NEAR(avatar->velocity.x, c.velocity.x, 0.01) << c.frames << " " << c.animation;
        EXPECT_NEAR(avatar->velocity.y, c.velocity.y, 0.01) << c.frames << " " << c.animation;
        EXPECT_EQ(avatar->state_animation()->current_animation(), c.animation);
        float speed = avatar->velocity.length();
        // Playback speeds up with real velocity, not with the keys: 300 gives a scale of 4, the
        // fast diagonal about 9.5. With no keys it is back to exactly 1.
        EXPECT_FLOAT_EQ(static_cast<float>(avatar->state_animation()->speed_scale),
                        c.keys.empty() ? 1.0f : 1 + speed / 100);
        let_go();
    }
}

TEST_F(AvatarTest, LettingGoSlowsAtTheSofterRateAndStandsTheLegs) {
    hold({"right"});
    frames(30);
    let_go();
    frames(6);  // 1000 units/s² for 0.1 s
    EXPECT_NEAR(avatar->velocity.x, 200, 0.01);
    EXPECT_EQ(layer("legs")->frame == 0, false) << "still moving at 200: the legs keep their stride";
    // The remaining 200 units/s need 0.2 s at 1000 units/s², which is exactly these 12 frames.
    frames(12);
    EXPECT_NEAR(avatar->velocity.x, 0, 0.01);
    EXPECT_EQ(layer("legs")->frame, 0);
    EXPECT_EQ(avatar->state_animation()->current_animation(), "idle");
}

TEST_F(AvatarTest, WalkingStepsAlternateTheLegFrames) {
    std::vector<int> seen;
    // Steps are triggered by hand, without frames, so only the alternation is tested. Four calls
    // show that it returns to 3 after 5.
    for (int i = 0; i < 4; ++i) {
        avatar->animation_move();
        seen.push_back(layer("legs")->frame);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 5, 3, 5}));
}

TEST_F(AvatarTest, FacingLeftIsImmediateFacingRightWaitsForFullSpeed) {
    ASSERT_EQ(avatar->facing(), 1);
    hold({"left"});
    frames(1);
    EXPECT_EQ(avatar->facing(), -1);
    EXPECT_LT(avatar->doll()->scale.x, 0);
    let_go();
    // Drops the 50 units/s gained leftwards in the single frame above. With it, the run to the
    // right would need a seventh frame to reach 300 and the counts below would be off.
    avatar->velocity = {};
    hold({"right"});
    frames(5);  // 250 of 300
    EXPECT_EQ(avatar->facing(), -1);
    frames(1);  // 0.1 s: full speed
    EXPECT_EQ(avatar->facing(), 1);
    EXPECT_GT(avatar->doll()->scale.x, 0);
}

TEST_F(AvatarTest, BodyLeansIntoTheWalkWhileTheHeadStaysUpright) {
    hold({"left"});
    frames(60);  // 0.2 rad/s reaches the walking lean of 0.06 rad in 0.3 s
    EXPECT_NEAR(avatar->doll()->rotation, -0.06, 1e-4);
    // Mirrored, the head's own turn adds with the opposite sign: upright means world angle 0.
    float head_world = avatar->doll()->rotation + avatar->facing() * avatar->head_pivot()->rotation;
    // Facing is -1 here, so the sum is -0.06 - head turn: the pivot itself has to sit near -0.06
    // to cancel the lean.
    EXPECT_NEAR(head_world, 0, 1e-4);
    eng::input().action_press("shift");
    frames(60);
    EXPECT_NEAR(avatar->doll()->rotation, -0.12, 1e-4);
    let_go();
    // Unwinding 0.12 rad takes 0.24 s, about 15 frames, so 30 leave room to spare.
    frames(30);  // back at 0.5 rad/s
    EXPECT_NEAR(avatar->doll()->rotation, 0, 1e-4);
}

TEST_F(AvatarTest, InputIsIgnoredWhileTheGameOwnsIt) {
    struct Case {
        const char* why;
        bool fighting, moveable;
        const char* page;
    };
    // Each row closes just one of the three gates, which shows that any one of them is enough to
    // block input.
    for (Case c : {Case{"fighting", true, true, ""}, Case{"frozen for cooking", false, false, ""},
                   Case{"an interface page is open", false, true, "settings"}}) {
        // All three values are written on every pass, so the gate closed by the previous row is
        // open again.
        global().fighting = c.fighting;
        global().player_moveable = c.moveable;
        global().cur_ui_page = c.page;
        avatar->position = {1000, 700};
        hold({"right", "down"});
        frames(20);
        EXPECT_EQ(avatar->position, (eng::Vec2{1000, 700})) << c.why;
        EXPECT_EQ(avatar->state_animation()->current_animation(), "idle") << c.why;
        let_go();
    }
}

TEST_F(AvatarTest, DrawOrderFollowsDepthBandsOfTheFeet) {
    struct Case {
        float y;
        int z;
    };
    // Bands are 200 units high and 10 apart in z: 550 / 200 is 2.75, cut down to 2, giving 20. The
    // pair 199.9 and 200 pins the edge to the upper band.
    for (Case c : {Case{0, 0}, Case{199.9f, 0}, Case{200, 10}, Case{550, 20}, Case{1295, 60}})
        EXPECT_EQ(Avatar::depth_of(c.y), c.z) << c.y;
    // Ten frames from rest cover roughly 37 units, ending near y = 627, well inside the band from
    // 600 to 800.
    avatar->position = {1000, 590};
    hold({"down"});
    frames(10);  // past y = 600
    EXPECT_EQ(avatar->z_index, 30);
}

TEST_F(AvatarTest, SlidesAlongAWallInsteadOfStopping) {
    auto* wall = map->make_child<eng::StaticBody>();
    // Half the width puts the near face at x = 1080. The height reaches 1000 units either way, so
    // the avatar cannot walk past the end of the wall within the 60 frames.
    wall->shapes.push_back(eng::CollisionShape::rectangle({40, 2000}));
    wall->position = {1100, 700};
    hold({"right", "up"});
    frames(60);
    EXPECT_LT(avatar->position.x, 1100 - 20 - 14) << "stopped by the wall";
    EXPECT_NEAR(avatar->velocity.x, 0, 1e-3);
    EXPECT_LT(avatar->position.y, 700 - 200) << "kept walking up along it";
}

TEST_F(AvatarTest, WearingCopiesTheWornSetOntoTheLayers) {
    dress("body", "洋装");
    dress("head", "发箍");
    dress("legs", "过膝袜");
    dress("inner", "棉质内搭");
    EXPECT_EQ(avatar->body, "洋装");
    // One body key drives three layers; cloth and both arms have to change together for the
    // sleeves to match.
    EXPECT_EQ(layer("cloth")->frame, 1);
    EXPECT_EQ(layer("arm_front")->frame, 1);
    EXPECT_EQ(layer("arm_back")->frame, 1);
    EXPECT_EQ(layer("hat")->frame, 1);
    EXPECT_EQ(layer("hair")->frame, 1);
    EXPECT_EQ(layer("inner")->frame, 1);
    EXPECT_EQ(layer("legs")->texture, "art/avatar/legs_socks.svg");
    EXPECT_FALSE(avatar->nude);
    EXPECT_FALSE(layer("glow")->visible);
    EXPECT_EQ(avatar->action_animation()->current_animation(), "act");
    // The swimsuit brings its own inner layer, whatever is chosen underneath.
    dress("body", "晴萼 FA062");
    // The chosen inner key is still the one that gave frame 1 above, so 4 can only come from the
    // body outfit.
    EXPECT_EQ(layer("inner")->frame, 4);
    EXPECT_EQ(layer("cloth")->frame, 11);
}

TEST_F(AvatarTest, ContentRulesPickFacesLayersAndGlow) {
    struct Case {
        const char* body;
        const char* head;
        const char* inner;
        bool sfw;
        bool nude, cloth_shown, glow;
        int arms, eyes;
    };
    // Rows two and three differ only in the inner key, which isolates the glow. The last row shows
    // the same body as the first with its cloth hidden, once the lenses count.
    const Case cases[] = {
        {"野趣", "露营帽", "棉质内搭", true, false, true, false, 2, 2},
        {"新装", "露营帽", "棉质内搭", true, true, true, false, 6, 3},
        {"新装", "露营帽", "真空", true, true, true, true, 6, 3},
        // The lenses count only with the content filter off.
        {"野趣", "隐形眼镜", "棉质内搭", true, false, true, false, 2, 2},
        {"野趣", "隐形眼镜", "真空", false, true, false, true, 0, 3},
    };
    for (const Case& c : cases) {
        global().sfw = c.sfw;
        // Replaces the whole map, so no slot keeps a key from the row before, and wear() then
        // applies all four at once.
        global().player_wearing = {{"body", c.body}, {"head", c.head}, {"legs", "登山靴"}, {"inner", c.inner}};
        avatar->wear();
        frames(1);
        std::string what = std::string(c.body) + "/" + c.head + "/" + c.inner;
        EXPECT_EQ(avatar->nude, c.nude) << what;
        EXPECT_EQ(layer("cloth")->visible, c.cloth_shown) << what;
        EXPECT_EQ(layer("glow")->visible, c.glow) << what;
        EXPECT_EQ(layer("arm_front")->frame, c.arms) << what;
        EXPECT_EQ(layer("eyes")->frame, c.eyes) << what;
        EXPECT_EQ(layer("face")->frame, c.nude ? 1 : 0) << what;
        // None of these sets may trigger the freeze that the towel test covers.
        EXPECT_TRUE(avatar->moveable) << what;
    }
}

TEST_F(AvatarTest, TowelFreezesHerUntilTheSurpriseIsOver) {
    dress("inner", "肥皂泡泡");
    dress("body", "光溜溜");
    EXPECT_TRUE(avatar->nude);
    // This is the avatar's own flag, separate from the global player_moveable. Either one can stop
    // walking.
    EXPECT_FALSE(avatar->moveable);
    EXPECT_EQ(avatar->state_animation()->current_animation(), "amaze");
    EXPECT_EQ(avatar->face_animation()->current_animation(), "amaze");
    EXPECT_EQ(layer("mouth")->frame, 1);
    hold({"right"});
    frames(30);
    EXPECT_EQ(avatar->position, (eng::Vec2{1000, 700})) << "input allowed, but she cannot walk yet";
    EXPECT_TRUE(layer("bubbles")->visible);
    // The key is still held from before, so walking starts by itself once the freeze lifts, and
    // the position check below needs no new press.
    frames(60);  // the surprise has ended
    EXPECT_TRUE(avatar->moveable);
    EXPECT_FALSE(layer("arm_front")->visible);
    EXPECT_TRUE(layer("hands")->visible);
    EXPECT_EQ(layer("face")->frame, 1);
    EXPECT_GT(avatar->position.x, 1000);
    // Dressed again, the arms come back and the hands go.
    dress("body", "野趣");
    EXPECT_TRUE(layer("arm_front")->visible);
    EXPECT_FALSE(layer("hands")->visible);
    EXPECT_EQ(layer("mouth")->frame, 0);
}

TEST_F(AvatarTest, EveryLegsOutfitHasItsOwnSheet) {
    std::vector<std::string> sheets;
    for (const Outfit& o : outfit_table())
        if (o.slot == "legs") sheets.push_back(Avatar::leg_sheet(o.key));
    // The expected list follows table order, so adding or reordering legs outfits means updating
    // it too.
    EXPECT_EQ(sheets, (std::vector<std::string>{"art/avatar/legs_bare.svg", "art/avatar/legs_tights.svg",
                                                "art/avatar/legs_boots.svg", "art/avatar/legs_socks.svg"}));
}

// Every outfit of the table must have its own drawing in the doll's sheets and in its
// slot's icon sheet: a new outfit without art would show the wrong cell or nothing.
struct OutfitPictureTest : test::DrawnFixture<AvatarTest, 256, 384> {
    // Pixels a sprite frame paints over a blank canvas.
    int inked(const eng::Sprite& sprite) {
        // Without clearing, ink from the previous sprite would be counted again and an empty
        // drawing could pass.
        off.clear(eng::Color{0, 0, 0, 0});
        // The negative offset cancels the sprite's own, bringing the drawing back to the canvas
        // origin so that it is not cut off.
        sprite.draw(off.canvas(), eng::Transform2D{{1, 0}, {0, 1}, -sprite.offset}, eng::Color{});
        int n = 0;
        // Samples every second pixel both ways, a quarter of the canvas. The result is therefore a
        // count of samples, good for comparing with zero but not an area.
        for (int y = 0; y < 384; y += 2)
            for (int x = 0; x < 256; x += 2)
                if (off.pixel(x, y).a > 0.5f) ++n;
        return n;
    }
};

TEST_F(OutfitPictureTest, EveryOutfitHasItsOwnLookAndIcon) {
    // Layers an outfit draws on; a bare head and an empty inner layer draw nothing by design.
    auto layers_of = [](const Outfit& o) -> std::vector<const char*> {
        if (o.slot == "body") return {"cloth", "arm_front"};
        if (o.slot == "head")
            return o.key == "散发" ? std::vector<const char*>{"hair"} : std::vector<const char*>{"hat", "hair"};
        if (o.slot == "legs") return {"legs"};
        return o.key == "真空" ? std::vector<const char*>{} : std::vector<const char*>{"inner"};
    };
    for (const Outfit& o : outfit_table()) {
        // Starting again from the default set and swapping one slot means each outfit is judged
        // alone, with no leftovers from the one before.
        global().player_wearing = default_player_wearing();
        global().player_wearing[o.slot] = o.key;
        avatar->wear();
        for (const char* name : layers_of(o)) {
            eng::Sprite* l = layer(name);
            // Valid frames run from 0 to columns × rows - 1. This catches an index past the sheet
            // separately from a cell that exists but is blank.
            EXPECT_LT(l->frame, l->hframes * l->vframes) << o.key << " " << name;
            EXPECT_GT(inked(*l), 0) << o.key << " draws nothing on " << name;
        }
        eng::Sprite icon;
        icon.texture = std::string(cloth_url_list(o.slot));
        icon.hframes = icon_sheet_columns;
        icon.vframes = icon_sheet_rows;
        // The outfit's table index picks the cell, so the icon sheet must keep the same order as
        // the indexes.
        icon.frame = o.index;
        // Anchored at its top left corner, the 96 × 96 icon lies wholly on the canvas; centred,
        // three quarters of it would fall outside.
        icon.centered = false;
        icon.size = {96, 96};
        EXPECT_GT(inked(icon), 0) << o.key << " has no icon";
    }
}

}  // namespace
