#include "core/game.hpp"

#include "core/global.hpp"
#include "engine/runtime/engine.hpp"

namespace ff {

void start_game(eng::Engine&, const GameSettings& settings) {
    auto& g = global();
    g.sfw = settings.sfw;
    if (settings.seeded) g.rng.seed(settings.seed);
}

nlohmann::json dump_state() {
    nlohmann::json j;
    j["sfw"] = global().sfw;
    return j;
}

void stop_game() {}

}  // namespace ff
