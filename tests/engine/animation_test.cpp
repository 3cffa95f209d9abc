/*
 * Steps AnimationPlayer and Particles by hand through a SceneTree and checks the state they leave
 * behind. The animation tests play short tracks, many of them on a node named box, and cover
 * interpolation, timed calls, loops, pausing and nodes freed in mid-step. The particle tests check
 * counts and repeatability, often by making two runs that differ in one respect and demanding
 * equal results. Both fixtures reset the shared scheduler before and after each test, so pending
 * work cannot pass from one to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/particles.hpp"
#include "engine/scene/scene_tree.hpp"

using namespace eng;

namespace {

// The tree owns the nodes and these pointers only borrow them, so a test that frees box or player
// must not use the pointer again before setting it anew.
struct AnimationTest : ::testing::Test {
    SceneTree tree;
    Node* scene = nullptr;
    Node* box = nullptr;
    AnimationPlayer* player = nullptr;

    void SetUp() override {
        scheduler().reset();
        scene = tree.root().make_child<Node>();
        box = scene->make_child<Node>();
        box->name = "box";
        player = scene->make_child<AnimationPlayer>();
    }
    void TearDown() override { scheduler().reset(); }

    // Flushing after each frame deletes the nodes freed during the walk, so they are really gone
    // when step returns.
    void step(double dt, int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree.process(dt);
            tree.flush_free();
        }
    }
    // Moves x from 0 to 100 in one second, so x reads as the percentage of time played: 50 after
    // half a second.
    static Animation slide(Interpolation interp = Interpolation::Linear, bool ease = false) {
        Animation a;
        a.length = 1;
        Track& t = a.add(Track::position("box"));
        t.key(0, Vec2{0, 0}).key(1, Vec2{100, 0});
        t.interpolation = interp;
        t.ease_out = ease;
        return a;
    }
};

TEST_F(AnimationTest, KeyframesInterpolate) {
    struct Case {
        const char* name;
        Interpolation interp;
        bool ease;
        float x_at_half;
    };
    // At half time Step still holds the first key, which gives 0. The eased value of 75 is 100
    // times 1 - (1 - 0.5)², ahead of the linear 50.
    const Case cases[] = {
        {"linear", Interpolation::Linear, false, 50},
        {"step", Interpolation::Step, false, 0},
        {"ease out", Interpolation::Linear, true, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->add_animation("slide", slide(c.interp, c.ease));
        player->play("slide");
        // The row before left the box at 100, so this is 0 only because play applies the first key
        // at once, without waiting for a step.
        EXPECT_EQ(box->position.x, 0);
        step(0.5);
        EXPECT_NEAR(box->position.x, c.x_at_half, 1e-4);
        step(0.6);  // past the end: the last key stays
        EXPECT_EQ(box->position.x, 100);
    }
}

TEST_F(AnimationTest, EveryPropertyKind) {
    float custom = 0;
    Animation a;
    a.length = 2;
    a.add(Track::rotation("box")).key(0, 0.f).key(2, 2.f);
    a.add(Track::scale("box")).key(0, 1.f).key(2, 3.f);
    a.add(Track::modulate("box")).key(0, Color{1, 1, 1, 1}).key(2, Color{1, 1, 1, 0});
    a.add(Track::self_modulate(box)).key(0, Color{0, 0, 0, 1}).key(2, Color{1, 1, 1, 1});
    a.add(Track::visible("box")).key(0, true).key(1.5, false);
    a.add(Track::custom("", [&](Node&, float v) { custom = v; })).key(0, 10.f).key(2, 20.f);
    a.add(Track::position("missing")).key(0, Vec2{5, 5});  // no such node: ignored
    // One second is half of the two-second length, so each blended value is midway: rotation 1,
    // scale 2, alpha 0.5, custom 15. visible is not blended; it switches at its key at 1.5, so it
    // is still true at 1 and false at 1.6.
    player->add_animation("all", a);
    player->play("all");
    step(1);
    EXPECT_FLOAT_EQ(box->rotation, 1);
    EXPECT_EQ(box->scale, Vec2(2, 2));
    EXPECT_FLOAT_EQ(box->modulate.a, 0.5f);
    EXPECT_FLOAT_EQ(box->self_modulate.r, 0.5f);
    EXPECT_TRUE(box->visible);
    EXPECT_FLOAT_EQ(custom, 15);
    step(0.6);
    EXPECT_FALSE(box->visible);
}

TEST_F(AnimationTest, CallsFireOnceEachAcrossABigStepThenFinished) {
    std::vector<std::string> log;
    Animation a;
    a.length = 1;
    // Added out of order on purpose: the calls must run by their time, not in the order they were
    // added.
    for (double t : {1.0, 0.0, 0.5, 0.25}) a.call_at(t, [&log, t] { log.push_back(std::to_string(t).substr(0, 4)); });
    player->add_animation("burst", a);
    auto c = player->finished.connect([&](const std::string& n) { log.push_back("finished " + n); });
    player->play("burst");
    // Not even the call at 0.0 runs inside play; it waits for the first step.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(player->current_animation(), "burst");
    // One step of 5 seconds passes the whole animation. Each call must still run once, and
    // finished comes after the last of them.
    step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"0.00", "0.25", "0.50", "1.00", "finished burst"}));
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->current_animation(), "");
    step(1, 10);
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(AnimationTest, LoopRepeatsCallsEachPassAndNeverFinishes) {
    int calls = 0, finished = 0;
    Animation a = slide();
    a.loop = true;
    a.call_at(0.5, [&] { ++calls; });
    player->add_animation("loop", a);
    auto c = player->finished.connect([&](const std::string&) { ++finished; });
    player->play("loop");
    // 0.4 stops short of the call at 0.5, and the next 0.2 crosses it for the first time.
    step(0.4);
    step(0.2);
    EXPECT_EQ(calls, 1);
    step(2.0);  // from 0.6 to 2.6: crosses 1.5 and 2.5
    EXPECT_EQ(calls, 3);
    // The time played is 2.6 seconds. Two whole passes drop out and leave 0.6, which puts the box
    // at 60.
    EXPECT_NEAR(player->position(), 0.6, 1e-9);
    EXPECT_NEAR(box->position.x, 60, 1e-3);
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(finished, 0);
}

TEST_F(AnimationTest, PlayingAgainRestartsAndSpeedScaleApplies) {
    player->add_animation("slide", slide());
    player->play("slide");
    step(0.5);
    player->play("slide");
    EXPECT_EQ(player->position(), 0);
    EXPECT_EQ(box->position.x, 0);
    // At double speed a step of 0.25 plays 0.5 seconds, hence an x of 50.
    player->speed_scale = 2;
    step(0.25);
    EXPECT_NEAR(box->position.x, 50, 1e-4);

    player->stop();
    step(0.25);
    EXPECT_NEAR(box->position.x, 50, 1e-4);  // stop leaves the values
    player->play("nope");                    // unknown: ignored
    EXPECT_FALSE(player->is_playing());
}

TEST_F(AnimationTest, HonoursThePauseRules) {
    struct Case {
        ProcessMode mode;
        bool moves;
    };
    // Inherit takes this mode over from the scene, so of the three rows only Always moves while
    // the tree is paused.
    scene->process_mode = ProcessMode::Pausable;  // as a screen is
    for (auto c :
         {Case{ProcessMode::Inherit, false}, Case{ProcessMode::Pausable, false}, Case{ProcessMode::Always, true}}) {
        player->process_mode = c.mode;
        player->add_animation("slide", slide());
        // play puts x back to 0, so a value above 0 afterwards can only come from the paused step.
        player->play("slide");
        tree.set_paused(true);
        step(0.5);
        tree.set_paused(false);
        EXPECT_EQ(box->position.x > 0, c.moves) << static_cast<int>(c.mode);
    }
}

TEST_F(AnimationTest, FinishedListenerMayFreeTheNodeAndThePlayer) {
    player->add_animation("slide", slide());
    player->play("slide");
    // The listener runs while the player is still emitting the signal within the tree's walk. Both
    // nodes must be gone once step has flushed, and the player must come through its own removal.
    auto c = player->finished.connect([&](const std::string&) {
        box->free();
        player->free();
    });
    step(1.5);
    EXPECT_EQ(scene->child_count(), 0u);
}

TEST_F(AnimationTest, CallbackThatFreesThePlayerEndsTheStep) {
    int after = 0;
    Animation a = slide();
    a.call_at(0.2, [&] { player->free(); });  // outside a tree walk: deleted at once
    a.call_at(0.4, [&] { ++after; });
    player->add_animation("a", a);
    player->play("a");
    // Called directly and not through the tree, so the player is deleted while its own advance is
    // still running. The call at 0.4 is due in the same step and must not happen. The one child
    // left is the box.
    player->advance(1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->child_count(), 1u);
}

TEST_F(AnimationTest, FreedTargetIsLeftAlone) {
    Node* other = tree.root().make_child<Node>();
    Animation a;
    a.length = 1;
    // One track holds a node pointer and the next a path, so both ways of naming a target are
    // tried on a freed node.
    a.add(Track::position(other)).key(0, Vec2{0, 0}).key(1, Vec2{10, 0});
    a.add(Track::position("box")).key(0, Vec2{0, 0}).key(1, Vec2{10, 0});
    player->add_animation("a", a);
    player->play("a");
    step(0.25);
    other->free();
    box->free();
    step(0.25);  // ASan would catch a write to either
    EXPECT_TRUE(player->is_playing());
    // A node of the same path added later is picked up.
    box = scene->make_child<Node>();
    box->name = "box";
    step(0.25);
    // The animation went on while the box was gone: three steps make 0.75 seconds, which is 7.5 on
    // the way to 10.
    EXPECT_NEAR(box->position.x, 7.5, 1e-4);
}

TEST_F(AnimationTest, ClonedPlayerKeepsAnimationsButNotPlayback) {
    player->add_animation("slide", slide());
    player->play("slide");
    auto copy = player->clone_as<AnimationPlayer>();
    EXPECT_TRUE(copy->has_animation("slide"));
    // The original is playing at this moment, so this shows that the copy takes over the
    // animations but not the state of play.
    EXPECT_FALSE(copy->is_playing());
    // Placed and played, the copy runs on the tree's walk like the original.
    player->free();
    auto* placed = scene->add_child(std::move(copy));
    // Walks the copy once while idle. Playing it afterwards must still get it moving.
    step(0.1);
    placed->play("slide");
    step(0.5);
    EXPECT_NEAR(box->position.x, 50, 1e-4);
    step(0.5);  // finished: idle until played again
    placed->play("slide");
    step(0.25);
    EXPECT_NEAR(box->position.x, 25, 1e-4);
}

// Particles

struct ParticlesTest : ::testing::Test {
    SceneTree tree;
    void SetUp() override {
        scheduler().reset();
        rng().seed(7);
    }
    void TearDown() override { scheduler().reset(); }
    // The tree owns the emitter, and the caller has to free it, or it would go on running beside
    // the next one.
    Particles* burst(float explosiveness) {
        auto* p = tree.root().make_child<Particles>();
        p->one_shot = true;
        p->amount = 10;
        p->lifetime = 0.5;
        p->explosiveness = explosiveness;
        p->gravity = {0, 200};
        return p;
    }
    // Only living slots count; a dead one may still hold the position of an earlier particle.
    static std::vector<Vec2> positions(const Particles& p) {
        std::vector<Vec2> out;
        for (auto& q : p.particles())
            if (q.alive) out.push_back(q.pos);
        return out;
    }
};

TEST_F(ParticlesTest, OneShotBurstFinishesOnce) {
    struct Case {
        float explosiveness;
        int alive_after_first_frame;
    };
    // At 1 all ten are born in the first frame. At 0 the births are spread over the lifetime, one
    // every 0.05 seconds, so a frame of about 0.017 seconds brings just one.
    for (auto c : {Case{1, 10}, Case{0, 1}}) {
        Particles* p = burst(c.explosiveness);
        int finished = 0;
        auto conn = p->finished.connect([&] { ++finished; });
        tree.process(1.0 / 60);
        EXPECT_EQ(p->alive_count(), c.alive_after_first_frame);
        // 90 frames are 1.5 seconds. The last particle is born before 0.5 and lives for 0.5, so
        // all are dead well before the end.
        for (int i = 0; i < 90; ++i) tree.process(1.0 / 60);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(p->alive_count(), 0);
        EXPECT_FALSE(p->is_emitting());

        p->restart();
        for (int i = 0; i < 90; ++i) tree.process(1.0 / 60);
        // The count is 2 and not more: each run ends with one signal, however many idle frames
        // follow.
        EXPECT_EQ(finished, 2);
        p->free();
    }
}

TEST_F(ParticlesTest, SameSeedSamePositions) {
    auto run = [&](uint64_t seed) {
        rng().seed(seed);
        Particles* p = burst(0.5f);
        p->emission_radius = 5;
        for (int i = 0; i < 12; ++i) tree.process(1.0 / 60);
        auto pos = positions(*p);
        p->free();
        return pos;
    };
    auto a = run(42);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, run(42));
    // Without this check the test would also pass if the seed had no effect at all.
    EXPECT_NE(a, run(43));
}

TEST_F(ParticlesTest, ABurstBetweenTwoGameDrawsLeavesTheSecondAsItWas) {
    // Draws twice from the game's generator, with or without a burst in between. The results agree
    // only if particles take nothing from that generator, so effects cannot change what the game
    // rolls.
    auto second_draw = [&](bool burst_between) {
        rng().seed(42);
        rng().randf();
        if (burst_between) {
            Particles* p = burst(1);
            p->emission_radius = 5;
            tree.process(1.0 / 60);
            EXPECT_EQ(p->alive_count(), 10);
            p->free();
        }
        return rng().randi_range(0, 1'000'000'000);
    };
    EXPECT_EQ(second_draw(true), second_draw(false));
}

// Nobody looking, the particles are moved only when someone looks: they must end up
// exactly where moving them every frame puts them, whatever changed on the way.
TEST_F(ParticlesTest, ParticlesMovedLateLandWhereEveryFrameWouldPutThem) {
    auto run = [&](bool look_every_frame) {
        visual_rng().seed(5);
        auto* p = tree.root().make_child<Particles>();
        p->amount = 12;
        p->lifetime = 0.7;
        p->damping = 1.5f;
        p->gravity = {0, 90};
        std::vector<std::pair<Vec2, Vec2>> out;
        for (int i = 0; i < 400; ++i) {  // past the point where the kept steps are applied
            // Steps still held back at this point must be applied with the old gravity, and the
            // same goes for damping at frame 220. Using the newest settings for all of them would
            // give other positions.
            if (i == 150) p->gravity = {30, -40};
            if (i == 220) p->damping = 0;
            // Uneven frame lengths, so the held-back steps cannot be lumped together as equal
            // ones.
            tree.process(i % 7 == 0 ? 1.0 / 30 : 1.0 / 60);
            if (look_every_frame || i == 399) p->particles();
        }
        for (auto& q : p->particles())
            if (q.alive) out.emplace_back(q.pos, q.vel);
        p->free();
        return out;
    };
    const auto seen = run(true);
    ASSERT_EQ(seen.size(), 12u);
    // An exact comparison of floats: the late steps have to go through the same arithmetic in the
    // same order.
    EXPECT_EQ(run(false), seen);
}

// Frames where nobody is born or dies skip the slots. An emitter told to look at every
// slot each frame (set_emitting does) must end up exactly as one left alone, also when
// its settings change under it.
TEST_F(ParticlesTest, QuietFramesLeaveTheEmitterAsAFullLookWould) {
    struct Case {
        bool one_shot;
        float explosiveness;
        int amount;
        double lifetime;
    };
    for (auto c :
         {Case{true, 1, 10, 0.7}, Case{true, 0.8f, 5, 0.8}, Case{false, 0, 20, 0.35}, Case{false, 0.3f, 10, 1.0}}) {
        // Both runs have the same seed and the same changes at the same frames. They differ only
        // in the nudge.
        auto run = [&](bool nudge) {
            visual_rng().seed(11);
            auto* p = tree.root().make_child<Particles>();
            p->one_shot = c.one_shot;
            p->explosiveness = c.explosiveness;
            p->amount = c.amount;
            p->lifetime = c.lifetime;
            p->damping = 2;
            int finished = 0;
            auto conn = p->finished.connect([&] { ++finished; });
            std::vector<std::tuple<bool, float, Vec2, Vec2>> out;
            for (int i = 0; i < 200; ++i) {
                if (i == 10) p->amount = c.amount / 2;
                if (i == 30) p->lifetime = c.lifetime * 1.6;
                if (i == 120 && c.one_shot) p->restart();
                // Sets the value it already has, so nothing changes except that every slot is
                // looked at again.
                if (nudge) p->set_emitting(p->is_emitting());
                tree.process(i % 5 == 0 ? 1.0 / 30 : 1.0 / 60);
                // Dead slots are recorded too, but with an age of 0, so the age a dead slot
                // happens to hold is not compared while its position and velocity are.
                if (i % 10 == 0)
                    for (auto& q : p->particles()) out.emplace_back(q.alive, q.alive ? q.age : 0.f, q.pos, q.vel);
            }
            // Uses the same tuple for the final state, with the number of finished signals in the
            // age's place, so both are part of the comparison.
            out.emplace_back(p->is_emitting(), static_cast<float>(finished), Vec2{}, Vec2{});
            p->free();
            return out;
        };
        EXPECT_EQ(run(false), run(true)) << "amount " << c.amount;
    }
}

TEST_F(ParticlesTest, ContinuousEmitterKeepsItsAmountAndFollowsGravity) {
    auto* p = tree.root().make_child<Particles>();
    p->process_mode = ProcessMode::Pausable;
    p->amount = 6;
    p->lifetime = 0.5;
    // With no starting speed, gravity alone gives the velocity, 100 times the age: at an age of
    // 0.25 that is 25, and the scale is halfway from 1 to 0, at 0.5.
    p->speed_min = p->speed_max = 0;
    p->gravity = {0, 100};
    p->scale_start = 1;
    p->scale_end = 0;
    for (int i = 0; i < 120; ++i) tree.process(1.0 / 60);
    EXPECT_EQ(p->alive_count(), 6);
    for (auto& q : p->particles()) {
        EXPECT_NEAR(q.vel.y, 100 * q.age, 1e-3);
        EXPECT_NEAR(p->scale_of(q), 1 - q.age / 0.5, 1e-4);
    }
    // A stopped emitter lets its particles die out; pausing holds them.
    p->set_emitting(false);
    // The step of one second is twice the lifetime. All 6 would die in it if the pause did not
    // hold them, as the same step shows once the tree runs again.
    tree.set_paused(true);
    tree.process(1);
    EXPECT_EQ(p->alive_count(), 6);
    tree.set_paused(false);
    tree.process(1);
    EXPECT_EQ(p->alive_count(), 0);
    // Run out, it is walked past; started again, it streams as before.
    tree.process(1.0 / 60);
    p->set_emitting(true);
    for (int i = 0; i < 60; ++i) tree.process(1.0 / 60);
    EXPECT_EQ(p->alive_count(), 6);
}

}  // namespace
