// The "veg" waves: falling pieces dropped into the pot layer, one choreography per
// variant and pot shape. Offsets are pot units scaled by the cookware size.
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

namespace {

// ---- Pot 1 ("碟"): corners at ±60, aimed pieces kept within ±65 ----

// 3 steps of 2 pieces, 3 s apart.
eng::Task square_pairs(WaveDirector& w) {
    return drops(w, {.times = {0, 3, 6},
                     .groups = {{{-60, -60}, {60, 60}}, {{60, -60}, {-60, 60}}, {{-60, -60}, {60, 60}}},
                     .jitter = {5, 5}});
}

// 5 single pieces, 1.5 s apart.
eng::Task square_round(WaveDirector& w) {
    return drops(w, {.times = {0, 1.5, 3, 4.5, 6},
                     .groups = {{{-60, -60}}, {{60, -60}}, {{60, 60}}, {{-60, 60}}, {{-60, -60}}},
                     .jitter = {5, 5}});
}

// 3 times: aimed piece, wait 1 s, aimed piece, wait 2 s.
eng::Task square_aimed(WaveDirector& w) { return aimed_drops(w, {0, 1, 3, 4, 6, 7}, {.box = {65, 65}}); }

// ---- Pot 2 ("碗"): a cross at 65, a ring at 75, aimed pieces within radius 65 ----

eng::Task bowl_pairs(WaveDirector& w) {
    return drops(w, {.times = {0, 3, 6},
                     .groups = {{{0, -65}, {65, 0}}, {{-65, 0}, {0, 65}}, {{0, -65}, {65, 0}}},
                     .jitter = {5, 5}});
}

// 5 single pieces on a circle of radius 75 at 2π/5 × i, no jitter, turned by angle + π/2.
eng::Task bowl_ring(WaveDirector& w) {
    Beat beat;
    for (int i = 0; i < 5; ++i) {
        co_await beat.at(1.5 * i);
        const float a = 2 * eng::PI / 5 * float(i);
        drop(w, Vec2::from_angle(a) * float(75 * w.s()), a + eng::PI / 2);
    }
}

eng::Task bowl_aimed(WaveDirector& w) { return aimed_drops(w, {0, 1, 3, 4, 6, 7}, {.radius = 65}); }

// ---- Pot 3 ("盘"): pieces along a wide band, aimed pieces within x ±85, y ±30 ----

eng::Task platter_pairs(WaveDirector& w) {
    return drops(w, {.times = {0, 3, 6},
                     .groups = {{{-70, 0}, {70, 0}}, {{-70, 0}, {70, 0}}, {{-70, 0}, {70, 0}}},
                     .jitter = {15, 15}});
}

// x = −80 + 40 × i + J(5), y = J(15).
eng::Task platter_row(WaveDirector& w) {
    return drops(w, {.times = {0, 1.5, 3, 4.5, 6},
                     .groups = {{{-80, 0}}, {{-40, 0}}, {{0, 0}}, {{40, 0}}, {{80, 0}}},
                     .jitter = {5, 15}});
}

eng::Task platter_aimed(WaveDirector& w) { return aimed_drops(w, {0, 1, 3, 4, 6, 7}, {.box = {85, 30}}); }

}  // namespace

eng::Task WaveDirector::veg_attack1() {
    return play(*this, take(attack_array_veg, next_attack_veg), {square_pairs, square_round, square_aimed});
}

eng::Task WaveDirector::veg_attack2() {
    return play(*this, take(attack_array_veg, next_attack_veg), {bowl_pairs, bowl_ring, bowl_aimed});
}

eng::Task WaveDirector::veg_attack3() {
    return play(*this, take(attack_array_veg, next_attack_veg), {platter_pairs, platter_row, platter_aimed});
}

}  // namespace ff
