#pragma once
// The process's two seeded generators. `rng()` makes the game's draws; the game's state
// store owns its seed. `visual_rng()` makes draws that only change how a thing looks or
// sounds: it is reseeded from every seed given to `rng()`, so a seeded run looks the same
// each time, yet drawing from it never moves the game's stream.
#include <cstdint>
#include <random>
#include <vector>

namespace eng {

class Random {
public:
    Random() = default;
    explicit Random(Random& follower) : follower_(&follower) { follower.seed(follower_seed(0)); }
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // Also reseeds the follower, on a stream of its own.
    void seed(uint64_t s) {
        gen_.seed(s);
        if (follower_) follower_->seed(follower_seed(s));
    }
    // Uniform in [0, 1).
    double randf() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    double randf_range(double lo, double hi) { return lo + (hi - lo) * randf(); }
    // Uniform integer in [lo, hi], both included.
    int64_t randi_range(int64_t lo, int64_t hi) {
        if (hi < lo) std::swap(lo, hi);
        return std::uniform_int_distribution<int64_t>(lo, hi)(gen_);
    }
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<size_t>(randi_range(0, int64_t(i) - 1))]);
    }
    std::mt19937_64& engine() { return gen_; }

private:
    // A seed the follower's stream shares nothing with (a splitmix64 step), so its draws
    // do not echo the leader's.
    static uint64_t follower_seed(uint64_t s) {
        uint64_t z = s + 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    std::mt19937_64 gen_{0};
    Random* follower_ = nullptr;
};

// The game's generator; seeding it seeds `visual_rng()` too.
Random& rng();
// Particles, pitch variation, jitter: draws no rule, score or collision depends on.
Random& visual_rng();

// A seed from the system's entropy, for a run nobody asked to replay.
uint64_t fresh_seed();

}  // namespace eng
