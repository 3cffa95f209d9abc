/*
 * Timing, aiming and spawning helpers for wave coroutines. A wave awaits a beat, works out an
 * offset through the director's jitter and pot size, then has the director or its pot layer create
 * the piece.
 */
#include "battle/wave_steps.hpp"

#include <algorithm>
#include <memory>

#include "battle/line_piece.hpp"

namespace ff::waves {

// Beats must rise: a time at or before the last one continues without suspending. With a start of
// 10, at(3) called at 10.5 waits 2.5 s; called late at 13.2 it gives 0, which still suspends and
// so still checks the battle.
Beat::Wait Beat::at(double t) {
    if (t <= t_) return {-1};
    t_ = t;
    return {std::max(0.0, start_ + t - eng::scheduler().time(eng::Clock::Real))};
}

void Beat::Wait::await_suspend(std::coroutine_handle<eng::Task::promise_type> h) const {
    if (global().fighting) eng::wait(delay).await_suspend(h);
}

Vec2 aimed(WaveDirector& w, Aim a) {
    const Vec2 p = w.aimed_offset();
    const double k = w.s();
    // A positive radius wins and the box is ignored.
    if (a.radius > 0) return clamp_radius(p, float(a.radius * k));
    return clamp_box(p, float(a.box.x * k), float(a.box.y * k));
}

Vec2 at_foxfire(WaveDirector& w, Vec2 from, double k) {
    Vec2 f = w.player_offset();
    float x = f.x + float(w.J(k));
    // Unlike the aimed drops, this jitter is not scaled by pot size.
    float y = f.y + float(w.J(k));
    return (Vec2{x, y} - from).normalized();
}

void fire(WaveDirector& w, Vec2 at, const Launch& l) { w.shoot(w.add_bullet(at), l); }

void lob(WaveDirector& w, const Throw& t) { w.throw_ball(w.add_ball(t.at), t.velocity); }

void drop_group(WaveDirector& w, const std::vector<Vec2>& at, Vec2 jitter, bool turned_out) {
    for (Vec2 p : at) {
        const Vec2 q = jittered(w, p, jitter);
        // The angle comes from the jittered offset, so it matches where the piece lands.
        drop(w, q, turned_out ? out(q) : 0);
    }
}

// Taken by value, the plan outlives each suspension; it needs a group for every time.
eng::Task drops(WaveDirector& w, Drops d) {
    Beat beat;
    for (size_t i = 0; i < d.times.size(); ++i) {
        co_await beat.at(d.times[i]);
        drop_group(w, d.groups[i], d.jitter, d.turned_out);
    }
}

eng::Task aimed_drops(WaveDirector& w, std::vector<double> times, Aim a) {
    Beat beat;
    for (double t : times) {
        co_await beat.at(t);
        // Aimed after the wait, so each drop uses the foxfire's position at its own beat.
        const Vec2 p = aimed(w, a);
        drop(w, p, a.radius > 0 ? out(p) : 0);
    }
}

LinePiece* lay(WaveDirector& w, const Bar& b) {
    auto p = std::make_unique<LinePiece>();
    p->position = b.at;
    p->rotation = b.rotation;
    if (b.mirrored) p->scale.x = -1;
    if (b.warn_time) p->warn_time = *b.warn_time;
    if (b.stay_time) p->stay_time = *b.stay_time;
    return w.pot_layer->add_child(std::move(p));
}

}  // namespace ff::waves
