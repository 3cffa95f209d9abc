// The "ball" and "ball0" waves: balls thrown up from below the pot. The same for
// every pot shape and never scaled, so they always come from the same spots.
#include "battle/ball.hpp"
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

namespace {

// -1 when the foxfire is left of the centre, else +1.
float side_of_foxfire(WaveDirector& w) { return w.player_offset().x < 0 ? -1.f : 1.f; }

void lob(WaveDirector& w, Vec2 at, Vec2 velocity) { w.throw_ball(w.add_ball(at), velocity); }

// Straight up, a little faster or slower each time.
Vec2 up_wobbly(WaveDirector& w) { return {0, float(-500 + w.pick(21))}; }

}  // namespace

void WaveDirector::throw_ball(Ball* b, eng::Vec2 velocity) {
    if (on_launch) on_launch(*b, {0, 0, 0, velocity});
    b->shot_to_direction(velocity);
}

eng::Task WaveDirector::ball_attack1() {
    int v = take(attack_array_ball, next_attack_ball);
    if (v == 0) {
        const float xs[6] = {-135, -15, 105, 135, 15, -105};
        for (int i = 0; i < 6; ++i) {
            lob(*this, {xs[i], 250}, {0, -500});
            if (i == 5) break;
            if (!fighting()) co_return;
            co_await eng::wait(i == 2 ? 2.0 : 0.5);
        }
    } else if (v == 1) {
        for (int g = 0; g < 3; ++g) {
            float m = side_of_foxfire(*this);
            lob(*this, {60 * m, 250}, up_wobbly(*this));
            lob(*this, {120 * m, 250}, up_wobbly(*this));
            if (g == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(2.5);
        }
    } else {
        // From the far side, each thrown a little further toward the foxfire.
        const float m = side_of_foxfire(*this);
        for (int i = 0; i < 5; ++i) {
            lob(*this, {-300 * m, 250}, {m * (50 + 25 * float(i + 1)), -500});
            if (i == 4) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.0);
        }
    }
}

eng::Task WaveDirector::ball0_attack() {
    int v = take(attack_array_ball, next_attack_ball);
    if (v == 0) {
        const float xs[4] = {-135, 45, 135, -45};
        for (int i = 0; i < 4; ++i) {
            lob(*this, {xs[i], 250}, {0, -500});
            if (i == 3) break;
            if (!fighting()) co_return;
            co_await eng::wait(i == 1 ? 2.5 : 0.5);
        }
    } else if (v == 1) {
        for (int i = 0; i < 3; ++i) {
            lob(*this, {150 * side_of_foxfire(*this), 250}, up_wobbly(*this));
            if (i == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(2.5);
        }
    } else {
        const float m = side_of_foxfire(*this);
        for (int i = 0; i < 3; ++i) {
            lob(*this, {-300 * m, 250}, {m * (50 + 25 * (float(i) + 1.5f)), -500});
            if (i == 2) break;
            if (!fighting()) co_return;
            co_await eng::wait(1.0);
        }
    }
}

}  // namespace ff
