// The "bullet" and "bullet2" waves: bullets fired into the pot from about 200 units
// out. Both kinds draw from one bag; "bullet2" fires more of them.
#include <cmath>

#include "battle/bullet.hpp"
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

namespace {

// Toward where the foxfire is now, give or take k on each axis; fixed from then on.
Vec2 at_foxfire(WaveDirector& w, Vec2 from, double k) {
    Vec2 f = w.player_offset();
    float x = f.x + float(w.J(k));
    float y = f.y + float(w.J(k));
    return (Vec2{x, y} - from).normalized();
}

Vec2 to_centre(Vec2 from) { return (Vec2{} - from).normalized(); }

// "upper corner" and "left or right", one pick each.
Vec2 upper_corner(WaveDirector& w) { return w.pick(2) == 0 ? Vec2{1, -1} : Vec2{-1, -1}; }
Vec2 left_or_right(WaveDirector& w) { return w.pick(2) == 0 ? Vec2{1, 0} : Vec2{-1, 0}; }

// One bullet of a wavy column entering from side f, k units off its middle line.
Vec2 wavy(WaveDirector& w, Vec2 f, float k) {
    float x = 200 * f.x + k * f.y + float(w.J(5));
    float y = 200 * f.y + k * f.x + float(w.J(5));
    return Vec2{x, y} * float(w.s());
}

// A bullet at an offset, launched at once.
void fire(WaveDirector& w, Vec2 at, double wait, double life, double speed, Vec2 dir) {
    w.shoot(w.add_bullet(at), {wait, life, speed, dir});
}

}  // namespace

void WaveDirector::shoot(Bullet* b, const Launch& l) {
    if (on_launch) on_launch(*b, l);
    b->shot_to_direction(l.wait, l.life, l.speed, l.dir);
}

// ---- "bullet" ----

// Thirteen bullets round the pot, each flying parallel to a radius 100 units to one side.
static eng::Task bullet_round(WaveDirector& w) {
    const int r = w.pick(2);
    for (int i = 0; i < 13; ++i) {
        float a = deg(-90 + 30.f * float(i)), b = deg(30.f * float(i) + 180.f * float(r));
        Vec2 radial = Vec2::from_angle(a);
        fire(w, (radial * 200.f + Vec2::from_angle(b) * 100.f) * float(w.s()), 0.5, 3.5, 300, -radial);
        if (i == 12) break;
        if (!fighting()) co_return;
        co_await eng::wait(0.5);
    }
}

// Volleys of three from the upper corners (or the sides) aimed near the foxfire.
static eng::Task bullet_volleys(WaveDirector& w, bool from_sides) {
    for (int v = 0; v < 4; ++v) {
        Vec2 c = from_sides ? left_or_right(w) : upper_corner(w);
        for (int j = 0; j < 3; ++j) {
            float x = 200 * c.x + float(w.J(20));
            float y = 200 * c.y + float(w.J(20));
            Vec2 at = Vec2{x, y} * float(w.s());
            fire(w, at, 0.5, 3.5, 300, at_foxfire(w, at, 100));
            if (j == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(0.2);
        }
        if (v == 3) break;
        // Volleys start 1.5 s apart.
        if (!fighting()) co_return;
        co_await eng::wait(1.1);
    }
}

eng::Task WaveDirector::bullet_attack1() {
    int v = take(attack_array_bullet, next_attack_bullet);
    if (v == 0) {
        co_await bullet_round(*this);
    } else if (v == 1) {
        const Vec2 f = sides[size_t(pick(4))];
        for (int i = 0; i < 13; ++i) {
            fire(*this, wavy(*this, f, 90 * std::sin(deg(45.f * float(i)))), 0.5, 3.5, 300, -f);
            if (i == 12) break;
            if (!fighting()) co_return;
            co_await eng::wait(0.5);
        }
    } else {
        co_await bullet_volleys(*this, false);
    }
}

eng::Task WaveDirector::bullet_attack2() {
    int v = take(attack_array_bullet, next_attack_bullet);
    if (v == 0) {
        co_await bullet_round(*this);
    } else if (v == 1) {
        // Three 90° fans from three different sides; each fan's five launch together.
        std::vector<Vec2> order(sides.begin(), sides.end());
        shuffle_with(pick, order);
        for (int f = 0; f < 3; ++f) {
            for (int j = 0; j < 5; ++j) {
                Vec2 at = Vec2::from_angle(side_angle(order[size_t(f)]) + deg(-45 + 22.5f * float(j))) * float(200 * s());
                fire(*this, at, 0.5 - 0.1 * j, 3.5, 175, to_centre(at));
                if (!fighting()) co_return;
                co_await eng::wait(0.1);
            }
            if (f == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.5);
        }
    } else {
        co_await bullet_volleys(*this, true);
    }
}

eng::Task WaveDirector::bullet_attack3() {
    int v = take(attack_array_bullet, next_attack_bullet);
    if (v == 0) {
        // Two rows of three from each end of the platter.
        for (int g = 0; g < 2; ++g) {
            for (float y : {-80.f, -50.f, -20.f}) fire(*this, jittered(*this, {200, y}, 5), 0.5, 3.5, 200, {-1, 0});
            for (float y : {80.f, 50.f, 20.f}) fire(*this, jittered(*this, {-200, y}, 5), 0.5, 3.5, 200, {1, 0});
            if (g == 1) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.0);
        }
    } else if (v == 1) {
        const Vec2 f = left_or_right(*this);
        for (int i = 0; i < 13; ++i) {
            fire(*this, jittered(*this, {200 * f.x, 80 * std::sin(deg(45.f * float(i)))}, 5), 0.5, 3.5, 300, -f);
            if (i == 12) break;
            if (!fighting()) co_return;
            co_await eng::wait(0.5);
        }
    } else {
        co_await bullet_volleys(*this, false);
    }
}

// ---- "bullet2" ----

// Twenty bullets a little over one and a half turns round the pot, all at the centre.
static eng::Task bullet2_spiral(WaveDirector& w) {
    for (int i = 0; i < 20; ++i) {
        Vec2 radial = Vec2::from_angle(deg(-90 + 30.f * float(i)));
        fire(w, jittered(w, radial * 200.f, 5), 0.5, 5, 200, -radial);
        if (i == 19) break;
        if (!fighting()) co_return;
        co_await eng::wait(0.2);
    }
}

// Volleys of six from the upper corners (or the sides), spread wider round the foxfire.
static eng::Task bullet2_volleys(WaveDirector& w, bool from_sides) {
    for (int v = 0; v < 3; ++v) {
        Vec2 c = from_sides ? left_or_right(w) : upper_corner(w);
        for (int j = 0; j < 6; ++j) {
            float x = 200 * c.x + float(w.J(50));
            float y = 200 * c.y + float(w.J(50));
            Vec2 at = Vec2{x, y} * float(w.s());
            fire(w, at, 0.5, 3.5, 300, at_foxfire(w, at, 150));
            if (!fighting()) co_return;
            co_await eng::wait(0.1);
        }
        if (v == 2) break;
        if (!fighting()) co_return;
        co_await eng::wait(2.0);
    }
}

eng::Task WaveDirector::bullet2_attack1() {
    int v = take(attack_array_bullet, next_attack_bullet);
    if (v == 0) {
        co_await bullet2_spiral(*this);
    } else if (v == 1) {
        const Vec2 f = sides[size_t(pick(4))];
        for (int i = 0; i < 20; ++i) {
            fire(*this, wavy(*this, f, 90 * std::sin(deg(30.f * float(i)))), 0.5, 4.5, 250, -f);
            if (i == 19) break;
            if (!fighting()) co_return;
            co_await eng::wait(0.3);
        }
    } else {
        co_await bullet2_volleys(*this, false);
    }
}

eng::Task WaveDirector::bullet2_attack2() {
    int v = take(attack_array_bullet, next_attack_bullet);
    if (v == 0) {
        co_await bullet2_spiral(*this);
    } else if (v == 1) {
        // Three 180° fans from three different sides; each fan's nine launch together.
        std::vector<Vec2> order(sides.begin(), sides.end());
        shuffle_with(pick, order);
        for (int f = 0; f < 3; ++f) {
            for (int j = 0; j < 9; ++j) {
                Vec2 at = Vec2::from_angle(side_angle(order[size_t(f)]) + deg(-90 + 22.5f * float(j))) * float(200 * s());
                fire(*this, at, 1.0 - 0.1 * j, 3.5, 175, to_centre(at));
                if (!fighting()) co_return;
                co_await eng::wait(0.1);
            }
            if (f == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.0);
        }
    } else {
        co_await bullet2_volleys(*this, true);
    }
}

eng::Task WaveDirector::bullet2_attack3() {
    int v = take(attack_array_bullet, next_attack_bullet);
    if (v == 0) {
        // Three groups of staggered rows from both ends of the platter.
        for (int g = 0; g < 3; ++g) {
            for (float y : {-80.f, -20.f, 40.f}) fire(*this, jittered(*this, {200, y}, 5), 0.5, 3.5, 200, {-1, 0});
            for (float y : {80.f, 20.f, -40.f}) fire(*this, jittered(*this, {-200, y}, 5), 0.5, 3.5, 200, {1, 0});
            if (g == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.0);
        }
    } else if (v == 1) {
        const Vec2 f = left_or_right(*this);
        for (int i = 0; i < 20; ++i) {
            fire(*this, jittered(*this, {200 * f.x, 80 * std::sin(deg(30.f * float(i)))}, 5), 0.5, 3.5, 250, -f);
            if (i == 19) break;
            if (!fighting()) co_return;
            co_await eng::wait(0.2);
        }
    } else {
        co_await bullet2_volleys(*this, false);
    }
}

}  // namespace ff
