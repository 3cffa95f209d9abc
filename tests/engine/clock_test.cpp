#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/core/timer.hpp"

using namespace eng;

namespace {

struct ClockTest : ::testing::Test {
    void SetUp() override { scheduler().reset(); }
    void TearDown() override { scheduler().reset(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            scheduler().advance(1.0 / 60);
            scheduler().physics_step_done();
            scheduler().frame_done();
        }
    }
};

Task chain(std::vector<int>& log) {
    for (int i = 0; i < 3; ++i) {
        co_await wait(0.5);
        log.push_back(i);
    }
}

TEST_F(ClockTest, RealTimeChainRunsWhilePaused) {
    std::vector<int> log;
    TaskScope owner;
    owner.spawn(chain(log));
    scheduler().paused = true;
    frames(31);
    EXPECT_EQ(log, (std::vector<int>{0}));
    frames(100);  // each wait counts from the moment it is awaited
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
}

TEST_F(ClockTest, PausableRepeatingTimerStopsAndResumes) {
    Timer t(Clock::Game, 1.0);
    int fired = 0;
    auto c = t.timeout.connect([&] { ++fired; });
    t.start();
    frames(61);
    EXPECT_EQ(fired, 1);
    scheduler().paused = true;
    frames(120);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(t.time_left(), 1.0 - 1.0 / 60, 1e-6);
    scheduler().paused = false;
    frames(60);
    EXPECT_EQ(fired, 2);
}

// Timers stopped, restarted and dropped among many others, also from a timeout listener,
// each keep firing exactly on their own beat.
TEST_F(ClockTest, TimersStartedAndStoppedAmongManyKeepTheirBeat) {
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<int> fired(40, 0);
    std::vector<Connection> conns;
    for (int i = 0; i < 40; ++i) {
        timers.push_back(std::make_unique<Timer>(Clock::Game, 0.5, i % 3 == 0));
        conns.push_back(timers[i]->timeout.connect([&, i] {
            ++fired[i];
            if (i % 3 == 0 && fired[i] < 3) timers[i]->start();  // a one-shot that re-arms itself
        }));
        timers[i]->start();
    }
    for (int i = 1; i < 40; i += 4) timers[i]->stop();
    for (int i = 1; i < 40; i += 8) timers[i]->start();  // stopped, then started again
    timers[2].reset();                                   // dropped while running
    frames(91);                                          // 1.5 s and a frame: three beats
    for (int i = 0; i < 40; ++i) {
        int want = i == 2 ? 0 : (i % 4 == 1 && i % 8 != 1) ? 0 : 3;
        EXPECT_EQ(fired[i], want) << "timer " << i;
    }
}

// Frames before every timer's due skip the scan: a timer brought forward, or started by
// a listener, still fires on the frame it is due.
TEST_F(ClockTest, TimerBroughtForwardOrStartedByAListenerFiresOnTime) {
    Timer slow(Clock::Game, 10, true), soon(Clock::Game, 0.5, true), chained(Clock::Game, 0.05, true);
    std::vector<int> at;  // frame of each firing: slow 1, soon 2, chained 3
    int frame = 0;
    Connections c;
    c += slow.timeout.connect([&] { at.push_back(frame * 10 + 1); });
    c += soon.timeout.connect([&] {
        at.push_back(frame * 10 + 2);
        chained.start();
    });
    c += chained.timeout.connect([&] { at.push_back(frame * 10 + 3); });
    slow.start();
    soon.start();
    for (frame = 1; frame <= 10; ++frame) frames(1);
    slow.start(0.1);  // due at frame 16
    for (; frame <= 40; ++frame) frames(1);
    EXPECT_EQ(at, (std::vector<int>{161, 302, 333}));
}

// A timer restarted on the other clock runs on that clock alone, once.
TEST_F(ClockTest, TimerRestartedOnTheOtherClockMovesWithIt) {
    Timer t(Clock::Game, 0.5, true);
    int fired = 0;
    Connection c = t.timeout.connect([&] { ++fired; });
    t.start();
    t.clock = Clock::Real;
    t.start();
    scheduler().paused = true;  // the game clock stands still; real time goes on
    frames(31);
    EXPECT_EQ(fired, 1);
    scheduler().paused = false;
    frames(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(ClockTest, GameWaitHeldByPauseButNotRealWait) {
    bool game = false, real = false;
    TaskScope owner;
    owner.spawn([](bool& f) -> Task {
        co_await wait_game(0.1);
        f = true;
    }(game));
    owner.spawn([](bool& f) -> Task {
        co_await wait(0.1);
        f = true;
    }(real));
    scheduler().paused = true;
    frames(10);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    scheduler().paused = false;
    frames(5);
    EXPECT_FALSE(game);
    frames(1);
    EXPECT_TRUE(game);
}

struct Probe {
    int* alive;
    explicit Probe(int* a) : alive(a) { ++*alive; }
    ~Probe() { --*alive; }
};

Task waits_then_marks(int* alive, bool* resumed) {
    Probe p(alive);
    co_await wait(1.0);
    *resumed = true;
}

Task outer(int* alive, bool* resumed) {
    Probe p(alive);
    co_await waits_then_marks(alive, resumed);
    *resumed = true;
}

TEST_F(ClockTest, DestroyedOwnerCancelsPendingTasksWithoutResuming) {
    int alive = 0;
    bool resumed = false;
    {
        TaskScope owner;
        owner.spawn(outer(&alive, &resumed));
        EXPECT_EQ(alive, 2);  // both frames are waiting
        frames(10);
    }
    EXPECT_EQ(alive, 0);  // locals of both frames cleaned up
    frames(120);
    EXPECT_FALSE(resumed);
}

TEST_F(ClockTest, OwnerDestroyedByItsOwnTaskIsSafe) {
    // A step that destroys its own owner (a screen change from inside a sequence).
    auto owner = std::make_unique<TaskScope>();
    bool after = false;
    owner->spawn([](std::unique_ptr<TaskScope>& o, bool& a) -> Task {
        co_await wait(0.1);
        o.reset();
        co_await wait(0.1);
        a = true;
    }(owner, after));
    frames(30);
    EXPECT_FALSE(owner);
    EXPECT_FALSE(after);
}

TEST_F(ClockTest, NextFrameAndPhysicsStep) {
    int frames_seen = 0, steps_seen = 0;
    TaskScope owner;
    owner.spawn([](int& n) -> Task {
        for (;;) {
            co_await next_frame();
            ++n;
        }
    }(frames_seen));
    owner.spawn([](int& n) -> Task {
        for (;;) {
            co_await next_physics_step();
            ++n;
        }
    }(steps_seen));
    frames(5);
    EXPECT_EQ(frames_seen, 5);
    EXPECT_EQ(steps_seen, 5);
}

TEST(Signal, ListenersInConnectionOrderAndDroppedWithTheirConnection) {
    Signal<int> s;
    std::vector<int> order;
    auto a = s.connect([&](int v) { order.push_back(v * 1); });
    auto b = std::make_unique<Connection>(s.connect([&](int v) { order.push_back(v * 10); }));
    auto c = s.connect([&](int v) { order.push_back(v * 100); });
    s.emit(1);
    EXPECT_EQ(order, (std::vector<int>{1, 10, 100}));
    b.reset();
    order.clear();
    s.emit(2);
    EXPECT_EQ(order, (std::vector<int>{2, 200}));
    EXPECT_EQ(s.listener_count(), 2u);
}

TEST(Signal, ListenerDroppingAnotherDuringEmit) {
    Signal<> s;
    std::vector<int> order;
    Connection second;
    auto first = s.connect([&] {
        order.push_back(1);
        second.disconnect();
    });
    second = s.connect([&] { order.push_back(2); });
    s.emit();
    s.emit();
    EXPECT_EQ(order, (std::vector<int>{1, 1}));
}

TEST(Signal, ConnectionOutlivingSignalIsHarmless) {
    Connection c;
    {
        Signal<> s;
        c = s.connect([] {});
    }
    EXPECT_FALSE(c.connected());
    c.disconnect();
}

}  // namespace
