// The "veg" waves: falling pieces dropped into the pot layer, one choreography per
// variant and pot shape. Offsets are pot units scaled by the cookware size.
#include <cmath>

#include "battle/falling_piece.hpp"
#include "battle/wave_director.hpp"
#include "core/global.hpp"

namespace ff {

namespace {

using eng::Vec2;

bool fighting() { return global().fighting; }

}  // namespace

// Square pot: corners at ±60, aimed pieces kept within ±65.
eng::Task WaveDirector::veg_attack1() {
    int v = take(attack_array_veg, next_attack_veg);
    auto corner = [this](Vec2 c) {
        add_veg(Vec2{c.x + float(J(5)), c.y + float(J(5))} * float(s()));
    };
    if (v == 0) {
        const Vec2 steps[3][2] = {{{-60, -60}, {60, 60}}, {{60, -60}, {-60, 60}}, {{-60, -60}, {60, 60}}};
        for (int i = 0; i < 3; ++i) {
            for (Vec2 c : steps[i]) corner(c);
            if (i == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(3.0);
        }
    } else if (v == 1) {
        const Vec2 order[5] = {{-60, -60}, {60, -60}, {60, 60}, {-60, 60}, {-60, -60}};
        for (int i = 0; i < 5; ++i) {
            corner(order[i]);
            if (i == 4) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.5);
        }
    } else {
        float k = float(65 * s());
        for (int i = 0; i < 3; ++i) {
            add_veg(clamp_box(aimed_offset(), k, k));
            if (!fighting()) co_return;
            co_await eng::wait(1.0);
            add_veg(clamp_box(aimed_offset(), k, k));
            if (i == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(2.0);
        }
    }
}

// Round pot: a cross at 65, a ring at 75, aimed pieces kept within radius 65.
eng::Task WaveDirector::veg_attack2() {
    int v = take(attack_array_veg, next_attack_veg);
    if (v == 0) {
        const Vec2 steps[3][2] = {{{0, -65}, {65, 0}}, {{-65, 0}, {0, 65}}, {{0, -65}, {65, 0}}};
        for (int i = 0; i < 3; ++i) {
            for (Vec2 c : steps[i]) add_veg(Vec2{c.x + float(J(5)), c.y + float(J(5))} * float(s()));
            if (i == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(3.0);
        }
    } else if (v == 1) {
        for (int i = 0; i < 5; ++i) {
            float a = 2 * eng::PI / 5 * float(i);
            add_veg(Vec2::from_angle(a) * float(75 * s()), a + eng::PI / 2);
            if (i == 4) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.5);
        }
    } else {
        auto aimed = [this] {
            Vec2 p = clamp_radius(aimed_offset(), float(65 * s()));
            add_veg(p, p.angle() + eng::PI / 2);
        };
        for (int i = 0; i < 3; ++i) {
            aimed();
            if (!fighting()) co_return;
            co_await eng::wait(1.0);
            aimed();
            if (i == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(2.0);
        }
    }
}

// Flat platter: pieces along a wide band, aimed pieces kept within x ±85, y ±30.
eng::Task WaveDirector::veg_attack3() {
    int v = take(attack_array_veg, next_attack_veg);
    if (v == 0) {
        for (int i = 0; i < 3; ++i) {
            for (float x : {-70.f, 70.f}) add_veg(Vec2{x + float(J(15)), float(J(15))} * float(s()));
            if (i == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(3.0);
        }
    } else if (v == 1) {
        for (int i = 0; i < 5; ++i) {
            add_veg(Vec2{-80.f + 40.f * float(i) + float(J(5)), float(J(15))} * float(s()));
            if (i == 4) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.5);
        }
    } else {
        float kx = float(85 * s()), ky = float(30 * s());
        for (int i = 0; i < 3; ++i) {
            add_veg(clamp_box(aimed_offset(), kx, ky));
            if (!fighting()) co_return;
            co_await eng::wait(1.0);
            add_veg(clamp_box(aimed_offset(), kx, ky));
            if (i == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(2.0);
        }
    }
}

}  // namespace ff
