// The "line" waves: bars across the pot layer, with their default warning and stay.
#include <algorithm>

#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

namespace {

// A bar at f × inner and a mirrored one at f × outer, both across the side's direction.
void pair_on_side(WaveDirector& w, Vec2 f, float inner, float outer) {
    const float r = horizontal(f) ? turned : 0;
    lay(w, {.at = f * inner, .rotation = r});
    lay(w, {.at = f * outer, .rotation = r, .mirrored = true});
}

// ---- Pot 1 ("碟") ----

// Piece, wait 0.5 s, piece: through the foxfire's row, then turned through its column,
// each held within ±65 × s.
eng::Task square_cross(WaveDirector& w) {
    Beat beat;
    const float k = float(65 * w.s());
    lay(w, {.at = {0, std::clamp(w.aimed_offset().y, -k, k)}});
    co_await beat.at(0.5);
    lay(w, {.at = {std::clamp(w.aimed_offset().x, -k, k), 0}, .rotation = turned});
}

eng::Task square_pair(WaveDirector& w) {
    pair_on_side(w, a_side(w), float(30 * w.s()), float(90 * w.s()));
    co_return;
}

// At f × 15 and mirrored at f × −15, not scaled.
eng::Task square_back_to_back(WaveDirector& w) {
    pair_on_side(w, a_side(w), 15, -15);
    co_return;
}

// ---- Pot 2 ("碗") ----

// Piece, wait 2 s, piece: each 25 × s from the centre toward the foxfire, facing it.
eng::Task bowl_facing(WaveDirector& w) {
    Beat beat;
    for (int i = 0; i < 2; ++i) {
        co_await beat.at(2.0 * i);
        const Vec2 u = w.player_offset().normalized();
        lay(w, {.at = u * float(25 * w.s()), .rotation = eng::PI + u.angle()});
    }
}

eng::Task bowl_pair(WaveDirector& w) {
    pair_on_side(w, a_side(w), float(60 * w.s()), float(90 * w.s()));
    co_return;
}

// Two bars back to back at f × ±10, not scaled, slid 50 apart along their length.
eng::Task bowl_back_to_back(WaveDirector& w) {
    const Vec2 f = a_side(w);
    const Vec2 slide = horizontal(f) ? Vec2{0, -50} : Vec2{-50, 0};
    const float r = horizontal(f) ? turned : 0;
    lay(w, {.at = f * 10.f + slide, .rotation = r});
    lay(w, {.at = f * -10.f - slide, .rotation = r, .mirrored = true});
    co_return;
}

// ---- Pot 3 ("盘") ----

// At (−60, first height) and mirrored at (60, second height), the heights −10 and 10
// in random order.
eng::Task platter_bars(WaveDirector& w) {
    const float h = w.pick(2) == 0 ? -10.f : 10.f;
    lay(w, {.at = {-60, h}});
    lay(w, {.at = {60, -h}, .mirrored = true});
    co_return;
}

}  // namespace

eng::Task WaveDirector::line_attack1() {
    return play(*this, take(attack_array_line, next_attack_line), {square_cross, square_pair, square_back_to_back});
}

eng::Task WaveDirector::line_attack2() {
    return play(*this, take(attack_array_line, next_attack_line), {bowl_facing, bowl_pair, bowl_back_to_back});
}

// The bag turns as usual, but the platter always plays the same two bars.
eng::Task WaveDirector::line_attack3() {
    take(attack_array_line, next_attack_line);
    return platter_bars(*this);
}

}  // namespace ff
