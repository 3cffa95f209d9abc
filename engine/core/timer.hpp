#pragma once
// One-shot and repeating timers on either clock. A timer belongs to its owner:
// destroying it stops it. A copy starts stopped and with no listeners.
#include "engine/core/clock.hpp"
#include "engine/core/signal.hpp"

namespace eng {

class Timer {
public:
    explicit Timer(Clock c = Clock::Game, double wait = 1.0, bool one_shot = false)
        : clock(c), wait_time(wait), one_shot(one_shot) {}
    Timer(const Timer& o) : clock(o.clock), wait_time(o.wait_time), one_shot(o.one_shot) {}
    Timer& operator=(const Timer&) = delete;
    ~Timer() { stop(); }

    Signal<> timeout;
    Clock clock;  // takes effect when the timer starts
    double wait_time;
    bool one_shot;

    // Starts (or restarts) with the given wait, or wait_time when negative.
    void start(double wait = -1);
    void stop();
    bool is_stopped() const { return !running_; }
    double time_left() const;

private:
    friend class Scheduler;
    static constexpr size_t NO_SLOT = static_cast<size_t>(-1);
    double due_ = 0;
    bool running_ = false;
    size_t slot_ = NO_SLOT;           // where the scheduler keeps it, so starting and stopping cost no search
    Clock slot_clock_ = Clock::Game;  // in that clock's list
};

}  // namespace eng
