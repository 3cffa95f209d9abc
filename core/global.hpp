#pragma once
// The state store and service object of the game: created once, lives until exit.
#include "engine/core/random.hpp"

namespace ff {

class Global {
public:
    // The one seeded generator every rule draws from.
    eng::Random& rng = eng::rng();

    // Content setting.
    bool sfw = true;
};

Global& global();

}  // namespace ff
