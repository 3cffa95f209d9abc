#pragma once
// Timed step chains as C++20 coroutines.
//
//   eng::Task fade(Node& n) { co_await eng::wait(1.0); n.visible = false; }
//   node.tasks.spawn(fade(node));
//
// A Task is lazy: it runs when spawned into a TaskScope (or awaited by another Task).
// The scope is the owner: destroying it cancels every pending task of it; a cancelled
// task is never resumed, its frame is destroyed and its locals are cleaned up.
#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/clock.hpp"

namespace eng {

class TaskScope;

class [[nodiscard]] Task {
public:
    struct promise_type {
        std::weak_ptr<void> life;              // expires when the owning scope is destroyed
        std::coroutine_handle<> continuation;  // the task awaiting this one, if any
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() { reset(); }

    bool done() const { return !h_ || h_.done(); }

    // co_await another task: it runs inside the awaiting task's scope.
    bool await_ready() const noexcept { return done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        h_.promise().life = parent.promise().life;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    friend class TaskScope;
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Owns running tasks. Copying an owner gives the copy an empty scope.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) {}
    TaskScope& operator=(const TaskScope&) { return *this; }
    ~TaskScope() { cancel_all(); }

    // Start a task now; it runs until its first wait before spawn returns.
    void spawn(Task t);
    // Cancel every pending task; the scope stays usable.
    void cancel_all();
    size_t pending() const;

private:
    std::shared_ptr<char> life_;  // made by the first spawn: most owners never run a task
    std::vector<Task> tasks_;
};

// Awaitables. Each suspends the current task and is resumed by the scheduler.
struct WaitAwaiter {
    Clock clock;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
    void await_resume() const noexcept {}
};
// Real time: runs while the game is paused.
inline WaitAwaiter wait(double seconds) { return {Clock::Real, seconds}; }
// Game time: held while the game is paused.
inline WaitAwaiter wait_game(double seconds) { return {Clock::Game, seconds}; }

struct FrameAwaiter {
    bool physics;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
    void await_resume() const noexcept {}
};
inline FrameAwaiter next_frame() { return {false}; }
inline FrameAwaiter next_physics_step() { return {true}; }

}  // namespace eng
