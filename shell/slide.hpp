#pragma once
// How the game's panels come and go and their parts glide into place: every frame they
// close 10 x δ of the way to where they are headed, so they ease in and never overshoot.
#include <algorithm>

#include "engine/core/math.hpp"

namespace ff {

// Where `from` is after a frame of δ seconds sliding toward `to` (a place, a size, a scale).
template <class T>
T slide_toward(T from, T to, double dt) {
    return eng::lerp(from, to, std::min(1.0f, static_cast<float>(10 * dt)));
}

}  // namespace ff
