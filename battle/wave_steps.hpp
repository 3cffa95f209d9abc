#pragma once
// Small pieces shared by the wave patterns.
#include <array>
#include <vector>

#include "battle/wave_director.hpp"
#include "core/global.hpp"
#include "engine/core/math.hpp"

namespace ff::waves {

using eng::Vec2;

// Waves check this before every wait and stop once the battle is over.
inline bool fighting() { return global().fighting; }

// The four sides, in the order a pick of 4 chooses them: up, down, right, left.
inline constexpr std::array<Vec2, 4> sides{{{0, -1}, {0, 1}, {1, 0}, {-1, 0}}};
inline bool horizontal(Vec2 f) { return f.x != 0; }
inline float side_angle(Vec2 f) { return f.angle(); }

inline float deg(float d) { return d * eng::PI / 180; }

// base + J(a) on each axis, then scaled by the pot size.
inline Vec2 jittered(WaveDirector& w, Vec2 base, double a) {
    float x = base.x + float(w.J(a));
    float y = base.y + float(w.J(a));
    return Vec2{x, y} * float(w.s());
}

// Rotation "out": the angle of the piece's own offset, plus a quarter turn.
inline float out(Vec2 p) { return p.angle() + eng::PI / 2; }

// A shuffle that draws through the wave's pick, so tests can pin it.
template <class Pick, class T>
void shuffle_with(Pick& pick, std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(pick(int(i)))]);
}

}  // namespace ff::waves
