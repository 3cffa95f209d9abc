#pragma once
// The one seeded generator of the process. The game's state store owns the seed;
// the engine's particles and the game's rules all draw from here.
#include <cstdint>
#include <random>
#include <vector>

namespace eng {

class Random {
public:
    void seed(uint64_t s) { gen_.seed(s); }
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
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(randi_range(0, int64_t(i) - 1))]);
    }
    std::mt19937_64& engine() { return gen_; }

private:
    std::mt19937_64 gen_{0};
};

Random& rng();

}  // namespace eng
