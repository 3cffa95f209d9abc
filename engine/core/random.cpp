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

}  // namespace eng
