/*
 * Runs coroutine waits and timers off two tick counters. Each frame, advance() moves the real
 * clock and then, unless paused, the game clock, firing a clock's timers before its due waits;
 * physics_step_done() and frame_done() resume tasks waiting for the next step. A TaskScope gives
 * its tasks a shared life token, and waits whose token has expired are dropped without touching
 * the coroutine. Frames cancelled while a task or timeout listener runs go to the graveyard, which
 * is emptied when the outermost one returns.
 */
#include "engine/core/clock.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/task.hpp"
#include "engine/core/timer.hpp"

namespace eng {

Scheduler::~Scheduler() { clear_graveyard(); }

int64_t Scheduler::to_ticks(double seconds) {
    // Far enough for any wait (about 95 years), and no overflow when added to a clock.
    constexpr double most = 9e18 / 2 / TICKS_PER_SECOND;
    // Written as a negation so NaN gives 0 too, along with zero and negative waits.
    if (!(seconds > 0)) return 0;
    return std::llround(std::min(seconds, most) * TICKS_PER_SECOND);
}

void Scheduler::schedule(Clock c, double delay, std::coroutine_handle<> h, std::weak_ptr<void> life) {
    auto& heap = c == Clock::Real ? real_ : game_;
    // seq_ breaks ties, so waits due on the same tick resume in the order they were asked for.
    heap.push({ticks(c) + to_ticks(delay), seq_++, h, std::move(life)});
}

void Scheduler::on_next(bool physics, std::coroutine_handle<> h, std::weak_ptr<void> life) {
    (physics ? physics_ : frame_).push_back({h, std::move(life)});
}

void Scheduler::resume(std::coroutine_handle<> h) {
    // A counter, not a flag: a resumed task may spawn another, and only the outermost return may
    // destroy buried frames.
    ++resuming_;
    h.resume();
    --resuming_;
    if (!resuming_) clear_graveyard();
}

void Scheduler::bury(std::vector<Task>&& tasks) {
    for (auto& t : tasks) graveyard_.push_back(std::move(t));
}

void Scheduler::clear_graveyard() {
    // Destroying a frame may cancel further scopes; loop until nothing is left.
    while (!graveyard_.empty()) {
        // Moved out first, because destructors run by dead.clear() may bury more tasks into
        // graveyard_.
        auto dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
    }
}

void Scheduler::run_due(Heap& heap, int64_t now) {
    while (!heap.empty() && heap.top().due <= now) {
        // Copied and popped before resuming, since the task may push onto this heap. A zero-second
        // wait it asks for is already due and runs in this same loop.
        Wait w = heap.top();
        heap.pop();
        if (!w.life.expired()) resume(w.h);
    }
}

void Scheduler::run_next(std::vector<Next>& list) {
    // Takes the list away first, so a task that waits again lands in the next round, not this one.
    auto now = std::move(list);
    list.clear();
    for (auto& n : now)
        if (!n.life.expired()) resume(n.h);
}

void Scheduler::fire_timers(Clock c) {
    double now = time(c);
    auto& timers = timers_of(c);
    bool& dirty = timers_dirty_[static_cast<size_t>(c)];
    double& earliest = earliest_[static_cast<size_t>(c)];
    if (!dirty && earliest > now + 1e-9) return;
    earliest = INFINITY;  // a timer started by a listener lowers it again
    // Timers may be added, stopped or destroyed by a timeout listener.
    for (size_t i = 0; i < timers.size(); ++i) {
        const TimerSlot& s = timers[i];
        if (!s.timer) continue;
        if (s.due > now + 1e-9) {
            earliest = std::min(earliest, s.due);
            continue;
        }
        Timer* t = s.timer;
        // A one-shot timer is detached before it emits, so its listener can start it again and get
        // a fresh slot.
        if (t->one_shot) {
            t->running_ = false;
            t->slot_ = Timer::NO_SLOT;
            timers[i].timer = nullptr;
            dirty = true;
        } else {
            // Keep the beat even when a frame overshoots.
            t->due_ += std::max(t->wait_time, 1e-6);
            // Missed beats are dropped, not replayed: due 1.0, wait 0.5 and now 1.7 give 1.5,
            // already past, so the next is 2.2. At now 1.02 it stays 1.5.
            if (t->due_ <= now) t->due_ = now + std::max(t->wait_time, 1e-6);
            timers[i].due = t->due_;
            earliest = std::min(earliest, t->due_);
        }
        // Counts as a running task, so a scope cancelled by the listener is buried until the emit
        // is over. Neither s nor t may be used after it, as the listener can move the array or
        // destroy the timer.
        ++resuming_;
        t->timeout.emit();
        --resuming_;
        if (!resuming_) clear_graveyard();
    }
    // Closes the gaps in order and tells each surviving timer its new slot.
    if (dirty) {
        size_t kept = 0;
        for (const TimerSlot& s : timers) {
            if (!s.timer) continue;
            s.timer->slot_ = kept;
            timers[kept++] = s;
        }
        timers.resize(kept);
        dirty = false;
    }
}

void Scheduler::advance(double dt) {
    const int64_t d = to_ticks(dt);
    real_ticks_ += d;
    fire_timers(Clock::Real);
    run_due(real_, real_ticks_);
    // Read after the real clock's callbacks, so a pause set by one of them already holds back game
    // time this frame.
    if (!paused) {
        game_ticks_ += d;
        fire_timers(Clock::Game);
        run_due(game_, game_ticks_);
    }
}

void Scheduler::physics_step_done() { run_next(physics_); }
void Scheduler::frame_done() { run_next(frame_); }

void Scheduler::add_timer(Timer* t) {
    // Lowered on every path, or the early return in fire_timers() would skip the new due time.
    double& earliest = earliest_[static_cast<size_t>(t->clock)];
    earliest = std::min(earliest, t->due_);
    auto& held = timers_of(t->slot_clock_);
    // The slot is trusted only if it still points back at this timer. slot_clock_ remembers where
    // it was registered, since clock may have changed since then.
    if (t->slot_ < held.size() && held[t->slot_].timer == t) {
        if (t->slot_clock_ == t->clock) {
            held[t->slot_].due = t->due_;  // restarted: a new due time
            return;
        }
        held[t->slot_].timer = nullptr;  // restarted on the other clock
        timers_dirty_[static_cast<size_t>(t->slot_clock_)] = true;
    }
    auto& timers = timers_of(t->clock);
    t->slot_clock_ = t->clock;
    t->slot_ = timers.size();
    timers.push_back({t->due_, t});
}

void Scheduler::remove_timer(Timer* t) {
    auto& timers = timers_of(t->slot_clock_);
    if (t->slot_ < timers.size() && timers[t->slot_].timer == t) {
        // Only nulls the slot: a scan may be walking this array, and it compacts later.
        timers[t->slot_].timer = nullptr;
        timers_dirty_[static_cast<size_t>(t->slot_clock_)] = true;
    }
    t->slot_ = Timer::NO_SLOT;
}

void Scheduler::reset() {
    real_ = {};
    game_ = {};
    frame_.clear();
    physics_.clear();
    for (auto& timers : timers_) {
        for (const TimerSlot& s : timers)
            if (s.timer) {
                // Timers outlive their registration, so each is told it has stopped. The clocks
                // themselves are not set back.
                s.timer->running_ = false;
                s.timer->slot_ = Timer::NO_SLOT;
            }
        timers.clear();
    }
    timers_dirty_ = {};
    // Minus infinity makes the next fire_timers() scan instead of returning early.
    earliest_ = {-INFINITY, -INFINITY};
    clear_graveyard();
    paused = false;
}

// Timer

void Timer::start(double wait) {
    // A negative wait keeps the stored wait_time. Starting a running timer counts again from now.
    if (wait >= 0) wait_time = wait;
    due_ = scheduler().time(clock) + wait_time;
    running_ = true;
    scheduler().add_timer(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    scheduler().remove_timer(this);
}

double Timer::time_left() const { return running_ ? std::max(0.0, due_ - scheduler().time(clock)) : 0.0; }

// Tasks

void TaskScope::spawn(Task t) {
    // Finished tasks are swept here, at the next spawn, not at the moment they end.
    std::erase_if(tasks_, [](const Task& x) { return x.done(); });
    if (t.done()) return;
    if (!life_) life_ = std::make_shared<char>(0);
    t.h_.promise().life = life_;
    auto h = t.h_;
    // Stored before it runs, as the task may spawn into or cancel this scope before its first
    // suspension; h is kept because t is moved from.
    tasks_.push_back(std::move(t));
    scheduler().resume(h);
}

void TaskScope::cancel_all() {
    life_.reset();  // every pending wait of the old life is dropped
    if (tasks_.empty()) return;
    if (scheduler().resuming()) scheduler().bury(std::move(tasks_));  // one of them may be the running frame
    tasks_.clear();
}

size_t TaskScope::pending() const {
    size_t n = 0;
    for (auto& t : tasks_) n += !t.done();
    return n;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    scheduler().schedule(clock, seconds, h, h.promise().life);
}

void FrameAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    scheduler().on_next(physics, h, h.promise().life);
}

}  // namespace eng
