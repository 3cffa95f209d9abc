// The "ball" and "ball0" waves: balls thrown up from below the pot. The same for
// every pot shape and never scaled, so they always come from the same spots.
#include <vector>

#include "battle/ball.hpp"
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

void WaveDirector::throw_ball(Ball* b, eng::Vec2 velocity) {
    if (on_launch) on_launch(*b, {.dir = velocity});
    b->shot_to_direction(velocity);
}

namespace {

constexpr float below = 250;

// m: −1 when the foxfire is left of the centre, else +1.
float side_of_foxfire(WaveDirector& w) { return w.player_offset().x < 0 ? -1.f : 1.f; }

// Straight up at 500 − R(0..20), drawn per ball.
Vec2 up_wobbly(WaveDirector& w) { return {0, float(-500 + w.pick(21))}; }

// Ball i at times[i] from (xs[i], 250), thrown (0, −500).
eng::Task straight_up(WaveDirector& w, std::vector<double> times, std::vector<float> xs) {
    Beat beat;
    for (size_t i = 0; i < times.size(); ++i) {
        co_await beat.at(times[i]);
        lob(w, {.at = {xs[i], below}, .velocity = {0, -500}});
    }
}

// 3 groups 2.5 s apart, m taken anew for each: a ball from (x × m, 250) for each x,
// thrown (0, −500 + R(0..20)).
eng::Task foxfire_side(WaveDirector& w, std::vector<float> xs) {
    Beat beat;
    for (int g = 0; g < 3; ++g) {
        co_await beat.at(2.5 * g);
        const float m = side_of_foxfire(w);
        for (float x : xs) lob(w, {.at = {x * m, below}, .velocity = up_wobbly(w)});
    }
}

// Balls 1 s apart from (−300m, 250), the side away from the foxfire (m taken once);
// ball i thrown (m × (50 + 25 × (i + first)), −500), each further toward the foxfire.
eng::Task far_side(WaveDirector& w, int balls, float first) {
    Beat beat;
    const float m = side_of_foxfire(w);
    for (int i = 0; i < balls; ++i) {
        co_await beat.at(i);
        lob(w, {.at = {-300 * m, below}, .velocity = {m * (50 + 25 * (float(i) + first)), -500}});
    }
}

// ---- "ball" ----

// 3 balls 0.5 s apart, a further 2 s, 3 balls 0.5 s apart.
eng::Task ball_rows(WaveDirector& w) { return straight_up(w, {0, 0.5, 1, 3, 3.5, 4}, {-135, -15, 105, 135, 15, -105}); }
eng::Task ball_pairs(WaveDirector& w) { return foxfire_side(w, {60, 120}); }
eng::Task ball_far_side(WaveDirector& w) { return far_side(w, 5, 1); }

// ---- "ball0" ----

// 2 balls 0.5 s apart, a further 2 s, 2 balls 0.5 s apart.
eng::Task ball0_rows(WaveDirector& w) { return straight_up(w, {0, 0.5, 3, 3.5}, {-135, 45, 135, -45}); }
eng::Task ball0_singles(WaveDirector& w) { return foxfire_side(w, {150}); }
eng::Task ball0_far_side(WaveDirector& w) { return far_side(w, 3, 1.5f); }

}  // namespace

eng::Task WaveDirector::ball_attack1() {
    return play(*this, take(attack_array_ball, next_attack_ball), {ball_rows, ball_pairs, ball_far_side});
}

eng::Task WaveDirector::ball0_attack() {
    return play(*this, take(attack_array_ball, next_attack_ball), {ball0_rows, ball0_singles, ball0_far_side});
}

}  // namespace ff
