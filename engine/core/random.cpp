/*
 * Holds both generators as function statics, so rng() builds the visual_rng() it reseeds first.
 */
#include "engine/core/random.hpp"

namespace eng {

Random& visual_rng() {
    static Random r;
    return r;
}

Random& rng() {
    static Random r(visual_rng());
    return r;
}

uint64_t fresh_seed() {
    std::random_device rd;
    return (uint64_t(rd()) << 32) ^ rd();
}

}  // namespace eng
