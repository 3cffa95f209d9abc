// The "line" waves: bars across the pot layer, with their default warning and stay.
#include <algorithm>

#include "battle/line_piece.hpp"
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

namespace {

constexpr float turned = eng::PI / 2;

// A bar at f × inner and a mirrored one at f × outer, both across the side's direction.
void pair_on_side(WaveDirector& w, Vec2 f, float inner, float outer) {
    float r = horizontal(f) ? turned : 0;
    w.add_line(f * inner, r);
    w.add_line(f * outer, r, true);
}

}  // namespace

// Square pot: two bars through the foxfire's row and column, or a pair on one side.
eng::Task WaveDirector::line_attack1() {
    int v = take(attack_array_line, next_attack_line);
    float k = float(65 * s());
    if (v == 0) {
        add_line({0, std::clamp(aimed_offset().y, -k, k)});
        if (!fighting()) co_return;
        co_await eng::wait(0.5);
        add_line({std::clamp(aimed_offset().x, -k, k), 0}, turned);
    } else if (v == 1) {
        pair_on_side(*this, sides[size_t(pick(4))], float(30 * s()), float(90 * s()));
    } else {
        pair_on_side(*this, sides[size_t(pick(4))], 15, -15);
    }
}

// Round pot: bars facing the foxfire from the centre, or a pair on one side.
eng::Task WaveDirector::line_attack2() {
    int v = take(attack_array_line, next_attack_line);
    if (v == 0) {
        for (int i = 0; i < 2; ++i) {
            Vec2 u = player_offset().normalized();
            add_line(u * float(25 * s()), eng::PI + u.angle());
            if (i == 1) break;
            if (!fighting()) co_return;
            co_await eng::wait(2.0);
        }
    } else if (v == 1) {
        pair_on_side(*this, sides[size_t(pick(4))], float(60 * s()), float(90 * s()));
    } else {
        // Two bars back to back, slid apart along their length.
        Vec2 f = sides[size_t(pick(4))];
        Vec2 slide = horizontal(f) ? Vec2{0, -50} : Vec2{-50, 0};
        float r = horizontal(f) ? turned : 0;
        add_line(f * 10.f + slide, r);
        add_line(f * -10.f - slide, r, true);
    }
}

// Flat platter: always the same two bars, their heights swapped at random.
eng::Task WaveDirector::line_attack3() {
    take(attack_array_line, next_attack_line);
    float h = pick(2) == 0 ? -10.f : 10.f;
    add_line({-60, h});
    add_line({60, -h}, 0, true);
    co_return;
}

}  // namespace ff
