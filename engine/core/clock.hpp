#pragma once
// The two clocks and the pause switch.
//
// Real time always runs: fades, banners, waves already under way, typing text.
// Game time stops while paused: repeating timers such as a wave timer, physics, motion.
#include <array>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

namespace eng {

enum class Clock { Real, Game };

class Timer;
class Task;

class Scheduler {
public:
    double time(Clock c) const { return static_cast<double>(ticks(c)) / TICKS_PER_SECOND; }
    bool paused = false;

    // One frame: real clock first, then game clock unless paused.
    void advance(double dt);
    // After each fixed physics step.
    void physics_step_done();
    // After every node of the frame has been processed.
    void frame_done();
    // Forget every pending wait and timer registration (between tests).
    void reset();

    // Used by the awaitables and timers.
    void schedule(Clock c, double delay, std::coroutine_handle<> h, std::weak_ptr<void> life);
    void on_next(bool physics, std::coroutine_handle<> h, std::weak_ptr<void> life);
    void add_timer(Timer* t);
    void remove_timer(Timer* t);
    // Resume a task, keeping track that a task is running (see bury).
    void resume(std::coroutine_handle<> h);
    bool resuming() const { return resuming_ > 0; }
    // Frames whose owner died while one of them was running are destroyed here later.
    void bury(std::vector<Task>&& tasks);
    size_t pending_waits() const { return real_.size() + game_.size() + frame_.size() + physics_.size(); }

    ~Scheduler();

private:
    // The clocks count whole ticks, so a wait's due time is an exact sum: which frame a
    // wait lands on, and the order of waits due together (the order they were asked
    // for), never depend on how long the process has run. A 1/60 s frame and a delay in
    // whole nanoseconds are whole ticks.
    static constexpr double TICKS_PER_SECOND = 3e9;
    static int64_t to_ticks(double seconds);
    int64_t ticks(Clock c) const { return c == Clock::Real ? real_ticks_ : game_ticks_; }

    struct Wait {
        int64_t due;
        uint64_t seq;
        std::coroutine_handle<> h;
        std::weak_ptr<void> life;
        bool operator>(const Wait& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Next {
        std::coroutine_handle<> h;
        std::weak_ptr<void> life;
    };
    using Heap = std::priority_queue<Wait, std::vector<Wait>, std::greater<Wait>>;

    void run_due(Heap& heap, int64_t now);
    void run_next(std::vector<Next>& list);
    void fire_timers(Clock c);
    void clear_graveyard();

    int64_t real_ticks_ = 0, game_ticks_ = 0;
    uint64_t seq_ = 0;
    Heap real_, game_;
    std::vector<Next> frame_, physics_;
    // The running timers of each clock with a copy of their due times, so the scan of
    // every frame reads one array and touches a timer only when it fires.
    struct TimerSlot {
        double due;
        Timer* timer;  // null once stopped, until the scan compacts
    };
    std::vector<TimerSlot>& timers_of(Clock c) { return timers_[static_cast<size_t>(c)]; }
    std::array<std::vector<TimerSlot>, 2> timers_;
    std::array<bool, 2> timers_dirty_{};
    // No running timer of the clock is due before this: most frames need no scan.
    std::array<double, 2> earliest_{-INFINITY, -INFINITY};
    int resuming_ = 0;
    std::vector<Task> graveyard_;
};

// The process-wide scheduler that the engine loop drives.
// Inline: asked for many times a frame, and a call costs more than the answer.
inline Scheduler& scheduler() {
    static Scheduler s;
    return s;
}

}  // namespace eng
