#pragma once
// Signals with scoped connections. A Connection is owned by the listener: when it
// goes, the listener is disconnected, so a destroyed screen never hears an event.
// Listeners run in connection order; ones connected during an emit wait for the next.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
struct SignalCore {
    virtual ~SignalCore() = default;
    virtual void disconnect(uint64_t id) = 0;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            disconnect();
            core_ = std::move(o.core_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto c = core_.lock(); c && id_) c->disconnect(id_);
        core_.reset();
        id_ = 0;
    }
    bool connected() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::SignalCore> core_;
    uint64_t id_ = 0;
};

// A bag of connections for listeners that hold many.
class Connections {
public:
    Connections() = default;
    // A copy of the listener listens to nothing yet.
    Connections(const Connections&) {}
    Connections& operator=(const Connections&) { return *this; }
    Connections(Connections&&) = default;
    Connections& operator=(Connections&&) = default;
    Connections& operator+=(Connection c) {
        list_.push_back(std::move(c));
        return *this;
    }
    void clear() { list_.clear(); }

private:
    std::vector<Connection> list_;
};

template <class... Args>
class Signal {
    struct Slot {
        uint64_t id;
        std::function<void(Args...)> fn;
    };
    struct Core : detail::SignalCore {
        std::vector<Slot> slots;
        uint64_t next_id = 1;
        int emitting = 0;
        bool dirty = false;
        void disconnect(uint64_t id) override {
            for (auto& s : slots)
                if (s.id == id) {
                    s.id = 0;  // compacted after the current emit
                    s.fn = nullptr;
                    dirty = true;
                }
            if (!emitting) compact();
        }
        void compact() {
            if (!dirty) return;
            std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
            dirty = false;
        }
    };

public:
    Signal() = default;
    // Copying an object must not copy who listens to it.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    [[nodiscard]] Connection connect(std::function<void(Args...)> fn) {
        if (!core_) core_ = std::make_shared<Core>();
        uint64_t id = core_->next_id++;
        core_->slots.push_back({id, std::move(fn)});
        return Connection(core_, id);
    }

    void emit(Args... args) {
        if (!core_) return;
        auto core = core_;  // a listener may destroy the signal's owner
        core->emitting++;
        size_t n = core->slots.size();
        for (size_t i = 0; i < n && i < core->slots.size(); ++i) {
            if (core->slots[i].id == 0) continue;
            auto fn = core->slots[i].fn;  // the slot may be dropped while it runs
            fn(args...);
        }
        if (--core->emitting == 0) core->compact();
    }

    size_t listener_count() const {
        if (!core_) return 0;
        size_t n = 0;
        for (auto& s : core_->slots) n += s.id != 0;
        return n;
    }

private:
    std::shared_ptr<Core> core_;  // made by the first connect: most signals are never heard
};

}  // namespace eng
