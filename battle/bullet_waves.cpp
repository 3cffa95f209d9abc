// The "bullet" and "bullet2" waves: bullets fired into the pot from about 200 units
// out. Both kinds draw from one bag; "bullet2" fires more of them.
#include <cmath>
#include <vector>

#include "battle/bullet.hpp"
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

void WaveDirector::shoot(Bullet* b, const Launch& l) {
    if (on_launch) on_launch(*b, l);
    b->shot_to_direction(l.wait, l.life, l.speed, l.dir);
}

namespace {

using Pick = Vec2 (*)(WaveDirector&);

// A wavy column of bullets entering from a side, bullet i `amp` × sin(`step` × i) off
// its middle line; launched (0.5, life, speed, away from the side). In the square and
// round pots the column sways across its side, on the platter always along y.
struct Column {
    int bullets;
    double apart;
    float step, amp;
    double life, speed;
    bool platter = false;
};

eng::Task column(WaveDirector& w, Column c) {
    Beat beat;
    const Vec2 f = c.platter ? left_or_right(w) : a_side(w);
    for (int i = 0; i < c.bullets; ++i) {
        co_await beat.at(c.apart * i);
        const float k = c.amp * std::sin(deg(c.step * float(i)));
        const Vec2 base = c.platter ? Vec2{200 * f.x, k} : Vec2{200 * f.x + k * f.y, 200 * f.y + k * f.x};
        fire(w, jittered(w, base, 5), {.wait = 0.5, .life = c.life, .speed = c.speed, .dir = -f});
    }
}

// 3 volleys from three different sides (the four shuffled, the first three used); bullet
// j at `first` + 22.5° × j from the side's angle on a circle of radius 200, 0.1 s apart,
// then a further `further` s; each fan's bullets launch together.
struct Fans {
    int bullets;
    float first;
    double wait, further;
};

eng::Task fans(WaveDirector& w, Fans fan) {
    Beat beat;
    std::vector<Vec2> order(sides.begin(), sides.end());
    shuffle_with(w, order);
    for (int f = 0; f < 3; ++f) {
        if (f > 0) co_await beat.after(fan.further);
        for (int j = 0; j < fan.bullets; ++j) {
            const Vec2 at =
                Vec2::from_angle(order[size_t(f)].angle() + deg(fan.first + 22.5f * float(j))) * float(200 * w.s());
            fire(w, at, {.wait = fan.wait - 0.1 * j, .life = 3.5, .speed = 175, .dir = to_centre(at)});
            co_await beat.after(0.1);
        }
    }
}

// Groups of six, 1 s apart, a row of three from each end of the platter flying across.
eng::Task rows(WaveDirector& w, int groups, std::vector<float> right_ys, std::vector<float> left_ys) {
    Beat beat;
    for (int g = 0; g < groups; ++g) {
        co_await beat.at(g);
        for (float y : right_ys)
            fire(w, jittered(w, {200, y}, 5), {.wait = 0.5, .life = 3.5, .speed = 200, .dir = left});
        for (float y : left_ys)
            fire(w, jittered(w, {-200, y}, 5), {.wait = 0.5, .life = 3.5, .speed = 200, .dir = right});
    }
}

// ---- "bullet" ----

// 13 bullets, 0.5 s apart, round the pot: each flies parallel to a radius, 100 units to
// the side a coin sets.
eng::Task bullet_round(WaveDirector& w) {
    Beat beat;
    const int r = w.pick(2);
    for (int i = 0; i < 13; ++i) {
        co_await beat.at(0.5 * i);
        const float a = deg(-90 + 30.f * float(i)), b = deg(30.f * float(i) + 180.f * float(r));
        const Vec2 radial = Vec2::from_angle(a);
        fire(w, (radial * 200.f + Vec2::from_angle(b) * 100.f) * float(w.s()),
             {.wait = 0.5, .life = 3.5, .speed = 300, .dir = -radial});
    }
}

eng::Task bullet_column(WaveDirector& w) {
    return column(w, {.bullets = 13, .apart = 0.5, .step = 45, .amp = 90, .life = 3.5, .speed = 300});
}

// 4 volleys, each of 3 bullets 0.2 s apart, at 0, 1.5, 3, 4.5; each from the corner it
// picks, at (200 × c.x + J(20), 200 × c.y + J(20)), aimed at the foxfire ±100.
eng::Task volleys_of_three(WaveDirector& w, Pick from) {
    Beat beat;
    for (int v = 0; v < 4; ++v) {
        co_await beat.at(1.5 * v);
        const Vec2 c = from(w);
        for (int j = 0; j < 3; ++j) {
            co_await beat.at(1.5 * v + 0.2 * j);
            const Vec2 at = jittered(w, c * 200.f, 20);
            fire(w, at, {.wait = 0.5, .life = 3.5, .speed = 300, .dir = at_foxfire(w, at, 100)});
        }
    }
}

eng::Task bullet_corner_volleys(WaveDirector& w) { return volleys_of_three(w, upper_corner); }
eng::Task bullet_side_volleys(WaveDirector& w) { return volleys_of_three(w, left_or_right); }
// A 90° fan, launched (0.5 − 0.1 × j, 3.5, 175, to centre).
eng::Task bullet_fans(WaveDirector& w) { return fans(w, {.bullets = 5, .first = -45, .wait = 0.5, .further = 1.5}); }
eng::Task bullet_rows(WaveDirector& w) { return rows(w, 2, {-80, -50, -20}, {80, 50, 20}); }

eng::Task bullet_platter_column(WaveDirector& w) {
    return column(w, {.bullets = 13, .apart = 0.5, .step = 45, .amp = 80, .life = 3.5, .speed = 300, .platter = true});
}

// ---- "bullet2" ----

// 3 volleys, each of 6 bullets 0.1 s apart, then a further 2 s; each from the corner it
// picks, at (200 × c.x + J(50), 200 × c.y + J(50)), aimed at the foxfire ±150.
eng::Task volleys_of_six(WaveDirector& w, Pick from) {
    Beat beat;
    for (int v = 0; v < 3; ++v) {
        if (v > 0) co_await beat.after(2);
        const Vec2 c = from(w);
        for (int j = 0; j < 6; ++j) {
            const Vec2 at = jittered(w, c * 200.f, 50);
            fire(w, at, {.wait = 0.5, .life = 3.5, .speed = 300, .dir = at_foxfire(w, at, 150)});
            co_await beat.after(0.1);
        }
    }
}

eng::Task bullet2_column(WaveDirector& w) {
    return column(w, {.bullets = 20, .apart = 0.3, .step = 30, .amp = 90, .life = 4.5, .speed = 250});
}

eng::Task bullet2_corner_volleys(WaveDirector& w) { return volleys_of_six(w, upper_corner); }
eng::Task bullet2_side_volleys(WaveDirector& w) { return volleys_of_six(w, left_or_right); }
// A 180° fan, launched (1.0 − 0.1 × j, 3.5, 175, to centre).
eng::Task bullet2_fans(WaveDirector& w) { return fans(w, {.bullets = 9, .first = -90, .wait = 1.0, .further = 1.0}); }
eng::Task bullet2_rows(WaveDirector& w) { return rows(w, 3, {-80, -20, 40}, {80, 20, -40}); }

eng::Task bullet2_platter_column(WaveDirector& w) {
    return column(w, {.bullets = 20, .apart = 0.2, .step = 30, .amp = 80, .life = 3.5, .speed = 250, .platter = true});
}

}  // namespace

// 20 bullets, 0.2 s apart, a little over one and a half turns round the pot, all flying
// at the centre.
eng::Task waves::spiral(WaveDirector& w) {
    Beat beat;
    for (int i = 0; i < 20; ++i) {
        co_await beat.at(0.2 * i);
        const Vec2 radial = Vec2::from_angle(deg(-90 + 30.f * float(i)));
        fire(w, jittered(w, radial * 200.f, 5), {.wait = 0.5, .life = 5, .speed = 200, .dir = -radial});
    }
}

// Pot 2 shares variant 0 with pot 1, pot 3 variant 2.
eng::Task WaveDirector::bullet_attack1() {
    return play(*this, take(attack_array_bullet, next_attack_bullet),
                {bullet_round, bullet_column, bullet_corner_volleys});
}

eng::Task WaveDirector::bullet_attack2() {
    return play(*this, take(attack_array_bullet, next_attack_bullet), {bullet_round, bullet_fans, bullet_side_volleys});
}

eng::Task WaveDirector::bullet_attack3() {
    return play(*this, take(attack_array_bullet, next_attack_bullet),
                {bullet_rows, bullet_platter_column, bullet_corner_volleys});
}

eng::Task WaveDirector::bullet2_attack1() {
    return play(*this, take(attack_array_bullet, next_attack_bullet), {spiral, bullet2_column, bullet2_corner_volleys});
}

eng::Task WaveDirector::bullet2_attack2() {
    return play(*this, take(attack_array_bullet, next_attack_bullet), {spiral, bullet2_fans, bullet2_side_volleys});
}

eng::Task WaveDirector::bullet2_attack3() {
    return play(*this, take(attack_array_bullet, next_attack_bullet),
                {bullet2_rows, bullet2_platter_column, bullet2_corner_volleys});
}

}  // namespace ff
