// The "veg2" waves: more falling pieces than "veg", from the same bag.
#include "battle/falling_piece.hpp"
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

int WaveDirector::random_pick(int n) { return n > 1 ? int(global().rng.randi_range(0, n - 1)) : 0; }

// Square pot: corners at ±60, aimed pieces kept within ±65.
eng::Task WaveDirector::veg2_attack1() {
    int v = take(attack_array_veg, next_attack_veg);
    if (v == 0) {
        // Three corners drawn without repeat; each group fills every corner but its opposite.
        std::vector<int> corners{0, 1, 2, 3};
        shuffle_with(pick, corners);
        for (int g = 0; g < 3; ++g) {
            int c = corners[size_t(g)];
            float x = (c & 1) ? 1.f : -1.f, y = (c & 2) ? 1.f : -1.f;
            for (Vec2 p : {Vec2{60 * x, 60 * y}, Vec2{-60 * x, 60 * y}, Vec2{60 * x, -60 * y}})
                add_veg(jittered(*this, p, 5));
            if (g == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(2.5);
        }
    } else if (v == 1) {
        for (Vec2 p : {Vec2{-12, -60}, Vec2{12, 60}, Vec2{-60, 12}, Vec2{60, -12}}) add_veg(jittered(*this, p, 5));
        if (!fighting()) co_return;
        co_await eng::wait(3.0);
        const Vec2 second[2][4] = {{{60, -60}, {-60, 60}, {-30, -30}, {30, 30}},
                                   {{30, -30}, {-30, 30}, {-60, -60}, {60, 60}}};
        for (Vec2 p : second[pick(2)]) add_veg(jittered(*this, p, 5));
    } else {
        float k = float(65 * s());
        for (int i = 0; i < 6; ++i) {
            add_veg(clamp_box(aimed_offset(), k, k));
            if (i == 5) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.2);
        }
    }
}

// Round pot: lines through the centre, a cross of pairs, aimed pieces within radius 70.
eng::Task WaveDirector::veg2_attack2() {
    int v = take(attack_array_veg, next_attack_veg);
    if (v == 0) {
        const bool flip = pick(2) == 1;
        const float x = flip ? -1.f : 1.f, y = flip ? 1.f : -1.f;
        // A line of three through the centre, then two diagonals, then the line turned.
        const Vec2 line1[3] = {{(x + 1) * 35, (y + 1) * 35}, {0, 0}, {-(x + 1) * 35, -(y + 1) * 35}};
        const Vec2 line2[3] = {{(y + 1) * 35, (x + 1) * 35}, {0, 0}, {-(y + 1) * 35, -(x + 1) * 35}};
        for (Vec2 p : line1) add_veg(jittered(*this, p, 5));
        if (!fighting()) co_return;
        co_await eng::wait(2.0);
        for (Vec2 p : {Vec2{55 * x, 55 * y}, Vec2{-55 * x, -55 * y}}) {
            Vec2 at = jittered(*this, p, 5);
            add_veg(at, out(at));
        }
        if (!fighting()) co_return;
        co_await eng::wait(2.0);
        for (Vec2 p : {Vec2{55 * x, -55 * y}, Vec2{-55 * x, 55 * y}}) {
            Vec2 at = jittered(*this, p, 5);
            add_veg(at, out(at));
        }
        if (!fighting()) co_return;
        co_await eng::wait(2.0);
        for (Vec2 p : line2) add_veg(jittered(*this, p, 5));
    } else if (v == 1) {
        const Vec2 steps[2][4] = {{{-14, -70}, {14, 70}, {-70, 14}, {70, -14}},
                                  {{30, -30}, {-30, 30}, {-30, -30}, {30, 30}}};
        for (int i = 0; i < 2; ++i) {
            for (Vec2 p : steps[i]) {
                Vec2 at = jittered(*this, p, 5);
                add_veg(at, out(at));
            }
            if (i == 1) break;
            if (!fighting()) co_return;
            co_await eng::wait(3.0);
        }
    } else {
        for (int i = 0; i < 6; ++i) {
            Vec2 at = clamp_radius(aimed_offset(), float(70 * s()));
            add_veg(at, out(at));
            if (i == 5) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.2);
        }
    }
}

// Flat platter: four columns along the band, aimed pieces within x ±95, y ±40.
eng::Task WaveDirector::veg2_attack3() {
    int v = take(attack_array_veg, next_attack_veg);
    if (v == 0) {
        const float columns[4] = {-90, -30, 30, 90};
        for (int g = 0; g < 3; ++g) {
            int empty = pick(4);
            for (int c = 0; c < 4; ++c) {
                if (c == empty) continue;
                float x = columns[c] + float(J(5));
                float y = float(J(30));
                add_veg(Vec2{x, y} * float(s()));
            }
            if (g == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(2.5);
        }
    } else if (v == 1) {
        // Along the lower edge quickly, then back along the upper edge a little slower.
        const Vec2 row[8] = {{-90, 35}, {-30, 35}, {30, 35}, {90, 35}, {90, -35}, {30, -35}, {-30, -35}, {-90, -35}};
        for (int i = 0; i < 8; ++i) {
            add_veg(jittered(*this, row[i], 5));
            if (i == 7) break;
            if (!fighting()) co_return;
            co_await eng::wait(i < 4 ? 0.5 : 0.75);
        }
    } else {
        float kx = float(95 * s()), ky = float(40 * s());
        for (int i = 0; i < 6; ++i) {
            add_veg(clamp_box(aimed_offset(), kx, ky));
            if (i == 5) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.2);
        }
    }
}

}  // namespace ff
