// The boss waves: each boss's own figures with bullets or line pieces, four variants a
// boss. Offsets are pot units; "× s" in a comment means scaled by the cookware size.
#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/big_ingredient_piece.hpp"
#include "battle/boss_figure.hpp"
#include "battle/bullet.hpp"
#include "battle/line_piece.hpp"
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

namespace {

constexpr Vec2 up{0, -1}, down{0, 1}, right{1, 0}, left{-1, 0};
constexpr float quarter = eng::PI / 2;

// Boss 1 figures that the table stands beyond the pot (230 to 254 out, where no light
// reaches) stand on its rim instead: the light reaches them from the wall.
constexpr float boss1_rim = 125;

Vec2 on_rim(WaveDirector& w, Vec2 at) { return clamp_radius(at, boss1_rim * float(w.s())); }

// Boss 3 fights in the square pot, its wall 84 out. The table's draw of -100 to 100
// spans the room inside it: at 100 the big piece's edge meets the wall.
constexpr float big_piece_reach = 84 - 36;

Boss1Figure* boss1(eng::Node* layer, Vec2 at, double wait_time, double stay_time) {
    auto f = std::make_unique<Boss1Figure>();
    f->position = at;
    f->wait_time = wait_time;
    f->stay_time = stay_time;
    return layer->add_child(std::move(f));
}

Boss3Figure* boss3(WaveDirector& w, Vec2 from, Vec2 to, double stay_time) {
    auto f = std::make_unique<Boss3Figure>();
    f->from_position = from * float(w.s());
    f->target_position = to * float(w.s());
    f->stay_time = stay_time;
    return w.bullet_layer->add_child(std::move(f));
}

// Boss waves warn every line for one second.
LinePiece* line(WaveDirector& w, Vec2 at, float rotation, bool mirrored, double stay_time = 0) {
    auto p = std::make_unique<LinePiece>();
    p->position = at;
    p->rotation = rotation;
    if (mirrored) p->scale.x = -1;
    p->warn_time = 1.0;
    p->stay_time = stay_time;
    return w.pot_layer->add_child(std::move(p));
}

void fire(WaveDirector& w, Vec2 at, double wait, double life, double speed, Vec2 dir) {
    w.shoot(w.add_bullet(at), {wait, life, speed, dir});
}

// Toward the foxfire give or take k per axis, from an offset.
Vec2 at_foxfire(WaveDirector& w, Vec2 from, double k) {
    Vec2 f = w.player_offset();
    float x = f.x + float(w.J(k));
    float y = f.y + float(w.J(k));
    return (Vec2{x, y} - from).normalized();
}

Vec2 jitter20(WaveDirector& w, Vec2 at) {
    float x = at.x + float(w.J(20));
    float y = at.y + float(w.J(20));
    return {x, y};
}

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

void pop() { global().play_sound("pop"); }

// Waits measured from the wave's start, so a long chain of short waits does not drift
// by a frame each: pieces meant to move off together do.
struct Beat {
    double start = eng::scheduler().time(eng::Clock::Real);
    double at = 0;
    eng::WaitAwaiter wait(double seconds) {
        at += seconds;
        return eng::wait(std::max(0.0, start + at - eng::scheduler().time(eng::Clock::Real)));
    }
};

}  // namespace

// ---- Boss 1: the figure blinks in around the foxfire ----

eng::Task WaveDirector::boss1_attack() {
    Beat beat;
    const int v = take(attack_array_boss, next_attack_boss);
    const float k = float(s());
    if (v == 0) {
        // The figure sits in the middle while a spiral closes in on it.
        boss1(pot_layer, {0, 0}, 0.8, 5.0);
        for (int i = 0; i < 20; ++i) {
            Vec2 radial = Vec2::from_angle(deg(-90 + 30.f * float(i)));
            fire(*this, jittered(*this, radial * 200.f, 5), 0.5, 5, 200, -radial);
            if (i == 19) break;
            if (!fighting()) co_return;
            co_await beat.wait(0.2);
        }
    } else if (v == 1) {
        // From three sides in turn: the figure, then a column of six from its side.
        for (int r = 0; r < 3; ++r) {
            const Vec2 f = sides[size_t(pick(4))];
            boss1(bullet_layer, on_rim(*this, jitter20(*this, f * 230.f)), 0.4, 1.5);
            for (int b = 0; b < 6; ++b) {
                float along = float(J(60));
                float x = 200 * f.x + f.y * along + float(J(5));
                float y = 200 * f.y + f.x * along + float(J(5));
                fire(*this, Vec2{x, y} * k, 0.5, 4.5, 300, -f);
                if (r == 2 && b == 5) break;
                if (!fighting()) co_return;
                co_await beat.wait(0.3);
            }
        }
    } else if (v == 2) {
        // A corner volley aimed near the foxfire, then the figure looms over the top.
        for (int r = 0; r < 3; ++r) {
            const Vec2 c = pick(2) == 0 ? Vec2{1, -1} : Vec2{-1, -1};
            boss1(bullet_layer, on_rim(*this, jitter20(*this, c * 180.f)), 0, 0.5);
            for (int b = 0; b < 6; ++b) {
                float x = 180 * c.x + float(J(50));
                float y = 180 * c.y + float(J(50));
                Vec2 at = Vec2{x, y} * k;
                fire(*this, at, 0.5, 3.5, 300, at_foxfire(*this, at, 150));
                if (!fighting()) co_return;
                co_await beat.wait(0.1);
            }
            boss1(bullet_layer, on_rim(*this, jitter20(*this, {0, -230})), 0, 1.3);
            if (r == 2) break;
            if (!fighting()) co_return;
            co_await beat.wait(1.5);
        }
    } else {
        // Lines of five through the foxfire's row or column, then one with a sign that
        // mirrors it, then a last figure that stays.
        std::vector<Vec2> axes{right, down, left, up};
        shuffle_with(pick, axes);
        for (int n = 0; n < 3; ++n) {
            const Vec2 o = axes[size_t(n)];
            const Vec2 across = mul(player_offset(), {std::abs(o.x), std::abs(o.y)});
            for (int j = 0; j < 5; ++j) {
                boss1(pot_layer, across + Vec2{o.y, o.x} * (float(j - 2) * 60 * k), 0.5, 0.2);
                if (!fighting()) co_return;
                co_await beat.wait(j < 4 ? 0.1 : 0.5);
            }
        }
        const Vec2 o4 = axes[3];
        for (int j = 0; j < 5; ++j) {
            boss1(pot_layer, mul(player_offset(), o4) + Vec2{o4.y, o4.x} * (float(j - 3) * 60 * k), 0.5, 0.2);
            if (!fighting()) co_return;
            co_await beat.wait(0.1);
        }
        boss1(pot_layer, mul(player_offset(), o4) + Vec2{o4.y, o4.x} * (30 * k), 0.5, 2.0);
    }
}

// ---- Boss 2: the great head at the rim, its arms sweeping the pot ----

int WaveDirector::take_boss2() {
    // A bag of one repeated variant is a practice bag: it plays as it is.
    const bool fixed = !attack_array_boss.empty() &&
                       std::all_of(attack_array_boss.begin(), attack_array_boss.end(),
                                   [&](int v) { return v == attack_array_boss.front(); });
    if (fixed) return attack_array_boss.front();
    if (next_attack_boss <= 0 || next_attack_boss >= 4 || attack_array_boss.size() != 4) {
        std::vector<int> rest{1, 2, 3};
        global().rng.shuffle(rest);
        attack_array_boss = {0, rest[0], rest[1], rest[2]};
        next_attack_boss = 0;
    }
    int v = attack_array_boss[size_t(next_attack_boss)];
    next_attack_boss = (next_attack_boss + 1) % 4;
    return v;
}

eng::Task WaveDirector::boss2_attack() {
    Beat beat;
    const int v = take_boss2();
    const float k = float(s());
    if (v == 0) {
        // The head rises at one side and lays four arms beside itself.
        const Vec2 f = std::array{up, right, left}[size_t(pick(3))];
        auto fig = std::make_unique<Boss2Figure>();
        fig->position = Vec2{200 * f.x, 150 * f.y} * k;
        fig->scale = {k, k};  // the head grows with the pot so the light still reaches it
        fig->stay_time = 24.0;
        backdrop_layer->add_child(std::move(fig));
        if (horizontal(f)) {
            const float at[4] = {40, 70, 100, 130};
            for (int i = 0; i < 4; ++i) line(*this, f * ((at[i] + float(J(3))) * k), quarter, i % 2 == 1);
        } else {
            const float at[4] = {25, 45, 65, 85};
            for (int i = 0; i < 4; ++i) {
                Vec2 p = f * ((at[i] + float(J(3))) * k) + Vec2{i % 2 == 0 ? -50.f : 50.f, 0};
                line(*this, p, 0, i % 2 == 1);
            }
        }
    } else if (v == 1) {
        // Two sets of four short slaps at the foxfire's column.
        for (int set = 0; set < 2; ++set) {
            for (int i = 0; i < 4; ++i) {
                float x = std::clamp(player_offset().x + float(J(5)), -140 * k, 140 * k);
                line(*this, {x, 0}, quarter, i % 2 == 1, 0.2);
                if (set == 1 && i == 3) break;
                if (!fighting()) co_return;
                co_await beat.wait(i < 3 ? 0.5 : 2.5);
            }
        }
    } else if (v == 2) {
        // A sweep across the pot, three arms a step.
        const double stays[3] = {0.15, 0.2, 0.25};
        for (int i = 0; i < 4; ++i) {
            for (int n = 0; n < 3; ++n)
                line(*this, {(-5.5f + float(n) + 3 * float(i)) * 25 * k, 0}, -quarter, false, stays[n]);
            if (i == 3) break;
            if (!fighting()) co_return;
            co_await beat.wait(0.6);
        }
    } else {
        // A lattice of columns and rows that shifts between its two forms.
        for (int i = 0; i < 4; ++i) {
            const bool even = i % 2 == 0;
            const std::vector<float> triples = even ? std::vector<float>{-6, 0, 6} : std::vector<float>{-3, 3};
            for (size_t t = 0; t < triples.size(); ++t) {
                bool mirrored = t == 0 || t == 2;
                for (float dx : {-1.f, 0.f, 1.f}) line(*this, {(triples[t] + dx) * 20 * k, 0}, -quarter, mirrored, 0.2);
            }
            const std::vector<float> pairs = even ? std::vector<float>{-2, 2} : std::vector<float>{-4, 0, 4};
            for (size_t p = 0; p < pairs.size(); ++p) {
                bool second = p == 1;
                for (float dy : {-0.5f, 0.5f}) line(*this, {second ? 85.f : -85.f, (pairs[p] + dy) * 20 * k}, 0, second, 0.2);
            }
            if (i == 3) break;
            if (!fighting()) co_return;
            co_await beat.wait(1.5);
        }
    }
}

// ---- Boss 3: the fish sweeps the pot while a big piece waits to be cooked ----

eng::Task WaveDirector::boss3_attack() {
    Beat beat;
    for (auto& c : pot_layer->children())
        if (auto* p = dynamic_cast<IngredientPiece*>(c.get())) p->out();
    {
        auto big = std::make_unique<BigIngredientPiece>();
        float x = float(pick(201) - 100);
        float y = float(pick(201) - 100);
        big->position = Vec2{x, y} * (big_piece_reach / 100 * float(s()));
        pot_layer->add_child(std::move(big));
    }
    const int v = take(attack_array_boss, next_attack_boss);
    const float k = float(s());
    if (v == 0) {
        // Walls of eight falling from the top edge, a two-bullet gap in each.
        for (int r = 0; r < 8; ++r) {
            const float dir = r % 2 == 0 ? -1.f : 1.f;  // right to left first
            boss3(*this, {-150 * dir, -150}, {150 * dir, -150}, 0.5);
            const int gap = 2 + pick(5);
            for (int j = 0; j < 10; ++j) {
                if (j != gap && j != gap + 1)
                    fire(*this, Vec2{-dir * (150 - 30 * float(j)), -150} * k, 0.5 - 0.05 * j, 5, 200, down);
                if (!fighting()) co_return;
                co_await beat.wait(0.05);
            }
            pop();
            if (r == 7) break;
            if (!fighting()) co_return;
            co_await beat.wait(0.2);
        }
    } else if (v == 1) {
        // Up or down the right side, shooting at the foxfire as it goes.
        const float a = pick(2) == 0 ? -1.f : 1.f, b = -a;
        boss3(*this, {250, 100 * a}, {250, 100 * b}, 4);
        for (int j = 0; j < 40; ++j) {
            Vec2 at = Vec2{250, 100 * a + 5 * float(j) * b} * k;
            if (j % 8 >= 4) fire(*this, at, 0.1, 5, 250, at_foxfire(*this, at, 10));
            if (j % 2 == 0) fire(*this, at, 0.1, 5, 250, at_foxfire(*this, at, 100));
            pop();
            if (j == 39) break;
            if (!fighting()) co_return;
            co_await beat.wait(0.1);
        }
    } else if (v == 2) {
        // Three of the four sides, fifteen bullets that close in together.
        for (int r = 0; r < 3; ++r) {
            std::vector<Vec2> order{up, left, down, right};
            order.erase(order.begin() + pick(4));
            for (int j = 0; j < 3; ++j) {
                const Vec2 d = order[size_t(j)];
                boss3(*this, {160 * d.x - 160 * d.y, 150 * d.y - 150 * d.x}, {160 * d.x + 160 * d.y, 150 * d.y + 150 * d.x},
                      0.3);
                for (int b = 0; b < 5; ++b) {
                    float along = 125 - 60 * float(b);
                    Vec2 at = Vec2{160 * d.x - along * d.y, 160 * d.y - along * d.x} * k;
                    fire(*this, at, 0.9 - 0.3 * j - 0.06 * b, 5, 125, (Vec2{} - at).normalized());
                    if (!fighting()) co_return;
                    co_await beat.wait(0.06);
                }
            }
            pop();
            if (r == 2) break;
            if (!fighting()) co_return;
            co_await beat.wait(1.5);
        }
    } else {
        // Up the right edge firing left, down the left edge firing right.
        for (int r = 0; r < 12; ++r) {
            const float side = r % 2 == 0 ? 1.f : -1.f;
            boss3(*this, {150 * side, 0}, {150 * side, -150 * side}, 0.4);
            for (int j = 0; j < 5; ++j) {
                fire(*this, Vec2{150 * side, -side * (5 + 30 * float(j))} * k, 0.4 - 0.08 * j, 5, 150, side > 0 ? left : right);
                if (r == 11 && j == 4) break;
                if (!fighting()) co_return;
                co_await beat.wait(0.08);
            }
            pop();
        }
    }
}

}  // namespace ff
