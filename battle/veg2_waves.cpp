// The "veg2" waves: more falling pieces than "veg", from the same bag.
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

namespace {

constexpr Vec2 j5{5, 5};

// ---- Pot 1 ("碟"): corners at ±60, aimed pieces kept within ±65 ----

// 3 groups of 3 pieces, 2.5 s apart: three corners drawn without repeat, each group at
// every corner but the one opposite its own.
eng::Task square_corners(WaveDirector& w) {
    Beat beat;
    std::vector<int> corners{0, 1, 2, 3};
    shuffle_with(w, corners);
    for (int g = 0; g < 3; ++g) {
        co_await beat.at(2.5 * g);
        const int c = corners[size_t(g)];
        const float x = (c & 1) ? 1.f : -1.f, y = (c & 2) ? 1.f : -1.f;
        drop_group(w, {{60 * x, 60 * y}, {-60 * x, 60 * y}, {60 * x, -60 * y}}, j5);
    }
}

// 4 pieces, wait 3 s, 4 pieces: the second four one of two crosses, with equal chance.
eng::Task square_crosses(WaveDirector& w) {
    Beat beat;
    drop_group(w, {{-12, -60}, {12, 60}, {-60, 12}, {60, -12}}, j5);
    co_await beat.at(3);
    const std::vector<Vec2> crosses[2] = {{{60, -60}, {-60, 60}, {-30, -30}, {30, 30}},
                                          {{30, -30}, {-30, 30}, {-60, -60}, {60, 60}}};
    drop_group(w, crosses[w.pick(2)], j5);
}

// 6 aimed pieces, 1.2 s apart.
eng::Task square_aimed(WaveDirector& w) { return aimed_drops(w, {0, 1.2, 2.4, 3.6, 4.8, 6}, {.box = {65, 65}}); }

// ---- Pot 2 ("碗"): lines through the centre, a cross of pairs, aimed within radius 70 ----

// 4 steps, 2 s apart, (x, y) = (1, −1) or (−1, 1) by a coin: a line of 3 through the
// centre, two pairs turned out, the first line turned by 90°.
eng::Task bowl_lines(WaveDirector& w) {
    Beat beat;
    const bool flip = w.pick(2) == 1;
    const float x = flip ? -1.f : 1.f, y = flip ? 1.f : -1.f;
    drop_group(w, {{(x + 1) * 35, (y + 1) * 35}, {0, 0}, {-(x + 1) * 35, -(y + 1) * 35}}, j5);
    co_await beat.at(2);
    drop_group(w, {{55 * x, 55 * y}, {-55 * x, -55 * y}}, j5, true);
    co_await beat.at(4);
    drop_group(w, {{55 * x, -55 * y}, {-55 * x, 55 * y}}, j5, true);
    co_await beat.at(6);
    drop_group(w, {{(y + 1) * 35, (x + 1) * 35}, {0, 0}, {-(y + 1) * 35, -(x + 1) * 35}}, j5);
}

// 4 pieces, wait 3 s, 4 pieces, turned out.
eng::Task bowl_crosses(WaveDirector& w) {
    return drops(
        w, {.times = {0, 3},
            .groups = {{{-14, -70}, {14, 70}, {-70, 14}, {70, -14}}, {{30, -30}, {-30, 30}, {-30, -30}, {30, 30}}},
            .jitter = j5,
            .turned_out = true});
}

eng::Task bowl_aimed(WaveDirector& w) { return aimed_drops(w, {0, 1.2, 2.4, 3.6, 4.8, 6}, {.radius = 70}); }

// ---- Pot 3 ("盘"): four columns along the band, aimed within x ±95, y ±40 ----

// 3 groups of 3 pieces, 2.5 s apart: one of the columns x = −90, −30, 30, 90 left out
// at random, the others at x + J(5), y = J(30).
eng::Task platter_columns(WaveDirector& w) {
    Beat beat;
    const float columns[4] = {-90, -30, 30, 90};
    for (int g = 0; g < 3; ++g) {
        co_await beat.at(2.5 * g);
        const int empty = w.pick(4);
        std::vector<Vec2> at;
        for (int c = 0; c < 4; ++c)
            if (c != empty) at.push_back({columns[c], 0});
        drop_group(w, at, {5, 30});
    }
}

// 4 pieces 0.5 s apart along the lower edge, then 4 pieces 0.75 s apart back along the upper.
eng::Task platter_edges(WaveDirector& w) {
    return drops(
        w,
        {.times = {0, 0.5, 1, 1.5, 2, 2.75, 3.5, 4.25},
         .groups =
             {{{-90, 35}}, {{-30, 35}}, {{30, 35}}, {{90, 35}}, {{90, -35}}, {{30, -35}}, {{-30, -35}}, {{-90, -35}}},
         .jitter = j5});
}

eng::Task platter_aimed(WaveDirector& w) { return aimed_drops(w, {0, 1.2, 2.4, 3.6, 4.8, 6}, {.box = {95, 40}}); }

}  // namespace

eng::Task WaveDirector::veg2_attack1() {
    return play(*this, take(attack_array_veg, next_attack_veg), {square_corners, square_crosses, square_aimed});
}

eng::Task WaveDirector::veg2_attack2() {
    return play(*this, take(attack_array_veg, next_attack_veg), {bowl_lines, bowl_crosses, bowl_aimed});
}

eng::Task WaveDirector::veg2_attack3() {
    return play(*this, take(attack_array_veg, next_attack_veg), {platter_columns, platter_edges, platter_aimed});
}

}  // namespace ff
