#pragma once
// The state store and service object of the game: created once, lives until exit.
#include <random>

namespace ff {

class Global {
public:
    // The one seeded generator every rule draws from.
    std::mt19937_64 rng{0};
    double randf() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); }
    double randf_range(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

    // Content setting.
    bool sfw = true;
};

Global& global();

}  // namespace ff
