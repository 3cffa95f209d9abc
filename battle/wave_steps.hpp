#pragma once
// The words the wave patterns are written in, so that each reads like its row of the
// wave tables: a beat counted from the wave's start, launches and spawns with named
// fields, the sides and corners the tables pick from, and a variant's choreography.
#include <array>
#include <coroutine>
#include <initializer_list>
#include <optional>
#include <vector>

#include "battle/wave_director.hpp"
#include "core/global.hpp"
#include "engine/core/math.hpp"
#include "engine/core/task.hpp"

namespace ff {
class LinePiece;
}

namespace ff::waves {

using eng::Vec2;
using Launch = WaveDirector::Launch;

// ---- When ----

// A wave's clock. `co_await beat.at(3)` goes on 3 s after the wave began, as the tables
// count; `after(0.5)` goes on 0.5 s after the last beat. Counting from the start keeps
// pieces meant to move off together together, however long each frame was.
// A beat that has to wait looks first whether the battle is still on: once it is over
// the wave is never resumed, and the director drops it with the rest of its tasks.
class Beat {
public:
    struct Wait {
        double delay;  // below 0: the beat is now, nothing to wait for
        bool await_ready() const noexcept { return delay < 0; }
        void await_suspend(std::coroutine_handle<eng::Task::promise_type> h) const;
        void await_resume() const noexcept {}
    };
    Wait at(double t);
    Wait after(double seconds) { return at(t_ + seconds); }

private:
    double start_ = eng::scheduler().time(eng::Clock::Real);
    double t_ = 0;
};

// ---- Where ----

// The four sides, in the order a pick of 4 chooses them: up, down, right, left.
inline constexpr Vec2 up{0, -1}, down{0, 1}, right{1, 0}, left{-1, 0};
inline constexpr std::array<Vec2, 4> sides{up, down, right, left};
inline constexpr float turned = eng::PI / 2;

inline bool horizontal(Vec2 f) { return f.x != 0; }
inline float deg(float d) { return d * eng::PI / 180; }

// "a side", "upper corner", "left or right": one pick each.
inline Vec2 a_side(WaveDirector& w) { return sides[size_t(w.pick(4))]; }
inline Vec2 upper_corner(WaveDirector& w) { return w.pick(2) == 0 ? Vec2{1, -1} : Vec2{-1, -1}; }
inline Vec2 left_or_right(WaveDirector& w) { return w.pick(2) == 0 ? right : left; }

// at + J(a) on each axis, x drawn first.
inline Vec2 plus_jitter(WaveDirector& w, Vec2 at, Vec2 a) {
    float x = at.x + float(w.J(a.x));
    float y = at.y + float(w.J(a.y));
    return {x, y};
}
// The same, then scaled by the pot size: the tables' "each + J(a), × s".
inline Vec2 jittered(WaveDirector& w, Vec2 base, Vec2 a) { return plus_jitter(w, base, a) * float(w.s()); }
inline Vec2 jittered(WaveDirector& w, Vec2 base, float a) { return jittered(w, base, {a, a}); }

// Rotation "out": the angle of the piece's own offset, plus a quarter turn.
inline float out(Vec2 p) { return p.angle() + eng::PI / 2; }

// An aimed offset held inside the pot: a box of ±x, ±y, or a radius (× s).
struct Aim {
    Vec2 box{};
    float radius = 0;
};
Vec2 aimed(WaveDirector& w, Aim a);

// Bullet directions: toward the centre, or toward where the foxfire is now give or
// take k on each axis, fixed from then on.
inline Vec2 to_centre(Vec2 from) { return (Vec2{} - from).normalized(); }
Vec2 at_foxfire(WaveDirector& w, Vec2 from, double k);

// A shuffle that draws through the wave's pick, so tests can pin it.
template <class T>
void shuffle_with(WaveDirector& w, std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(w.pick(int(i)))]);
}

// ---- What ----

// A bullet at an offset, launched at once.
void fire(WaveDirector& w, Vec2 at, const Launch& l);
// A ball placed at an offset and thrown at once.
struct Throw {
    Vec2 at, velocity;
};
void lob(WaveDirector& w, const Throw& t);
// A falling piece in the pot layer.
inline void drop(WaveDirector& w, Vec2 at, float rotation = 0) { w.add_veg(at, rotation); }
// Falling pieces, each at its offset + J on each axis, × s; upright, or turned "out".
void drop_group(WaveDirector& w, const std::vector<Vec2>& at, Vec2 jitter, bool turned_out = false);

// Groups of falling pieces, group i at times[i] from the wave's start.
struct Drops {
    std::vector<double> times;
    std::vector<std::vector<Vec2>> groups;
    Vec2 jitter;
    bool turned_out = false;
};
eng::Task drops(WaveDirector& w, Drops d);
// An aimed falling piece at each time; turned "out" in a round pot.
eng::Task aimed_drops(WaveDirector& w, std::vector<double> times, Aim a);

// A line piece in the pot layer; unset times keep the piece's own.
struct Bar {
    Vec2 at{};
    float rotation = 0;
    bool mirrored = false;
    std::optional<double> warn_time{}, stay_time{};
};
LinePiece* lay(WaveDirector& w, const Bar& b);

// ---- Shared choreographies ----

// "bullet2"'s spiral of twenty, which boss 1 also plays round its figure.
eng::Task spiral(WaveDirector& w);

// ---- Which ----

// One variant's steps, played on the director.
using Choreography = eng::Task (*)(WaveDirector&);

// The variant's entry of a kind's row; a variant past the row plays its last entry.
inline eng::Task play(WaveDirector& w, int variant, std::initializer_list<Choreography> row) {
    const size_t i = variant >= 0 && size_t(variant) < row.size() ? size_t(variant) : row.size() - 1;
    return row.begin()[i](w);
}

}  // namespace ff::waves
