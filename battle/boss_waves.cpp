// The boss waves: each boss's own figures with bullets or line pieces, four variants a
// boss. Offsets are pot units; "× s" in a comment means scaled by the cookware size.
#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/big_ingredient_piece.hpp"
#include "battle/boss_figure.hpp"
#include "battle/bullet.hpp"
#include "battle/foxfire.hpp"
#include "battle/line_piece.hpp"
#include "battle/wave_steps.hpp"

namespace ff {

using namespace waves;

namespace {

// Boss 1 figures that the table stands beyond the pot (230 to 254 out, where no light
// reaches) stand on its rim instead: the light reaches them from the wall.
constexpr float boss1_rim = 125;

Vec2 on_rim(WaveDirector& w, Vec2 at) { return clamp_radius(at, boss1_rim * float(w.s())); }

// Boss 3 fights in the square pot, its wall 84 out. The table's draw of -100 to 100
// spans the room inside it: at 100 the big piece's edge meets the wall.
constexpr float square_wall = 84;
constexpr float big_piece_reach = square_wall - 36;

// The fish swims the tables' trips round the pot, laying bullets that start outside as
// every bullet does; but it keeps to where the light of a foxfire against the wall
// reaches, so it can be cooked as every boss figure can.
float fish_reach(WaveDirector& w) { return square_wall * float(w.s()) - Foxfire::body_radius + Foxfire::light_radius; }

// A boss 1 figure: it blinks in after its wait and stays for its stay.
struct Blink {
    Vec2 at;
    double wait_time, stay_time;
};

void blink(eng::Node* layer, const Blink& b) {
    auto f = std::make_unique<Boss1Figure>();
    f->position = b.at;
    f->wait_time = b.wait_time;
    f->stay_time = b.stay_time;
    layer->add_child(std::move(f));
}

// A boss 3 figure's trip across the pot, × s, in `stay_time` seconds.
struct Trip {
    Vec2 from, to;
    double stay_time;
};

void swim(WaveDirector& w, const Trip& t) {
    const float r = fish_reach(w);
    auto f = std::make_unique<Boss3Figure>();
    f->from_position = clamp_box(t.from * float(w.s()), r, r);
    f->target_position = clamp_box(t.to * float(w.s()), r, r);
    f->stay_time = t.stay_time;
    w.bullet_layer->add_child(std::move(f));
}

// Boss waves warn every line piece for one second.
constexpr double arm_warning = 1.0;

void arm(WaveDirector& w, Bar b) {
    b.warn_time = arm_warning;
    lay(w, b);
}

void pop() { global().play_sound("pop"); }

// ---- Boss 1: the figure blinks in around the foxfire ----

// One figure at the centre, then "bullet2"'s spiral of twenty closing in on it.
eng::Task boss1_spiral(WaveDirector& w) {
    blink(w.pot_layer, {.at = {0, 0}, .wait_time = 0.8, .stay_time = 5.0});
    return spiral(w);
}

// 3 times, back to back (1.8 s each): a figure at a side, then 6 bullets 0.3 s apart
// from that side, each along it by J(60).
eng::Task boss1_columns(WaveDirector& w) {
    Beat beat;
    const float k = float(w.s());
    for (int r = 0; r < 3; ++r) {
        co_await beat.at(1.8 * r);
        const Vec2 f = a_side(w);
        blink(w.bullet_layer,
              {.at = on_rim(w, plus_jitter(w, f * 230.f, {20, 20})), .wait_time = 0.4, .stay_time = 1.5});
        for (int b = 0; b < 6; ++b) {
            co_await beat.at(1.8 * r + 0.3 * b);
            const float along = float(w.J(60));
            const float x = 200 * f.x + f.y * along + float(w.J(5));
            const float y = 200 * f.y + f.x * along + float(w.J(5));
            fire(w, Vec2{x, y} * k, {.wait = 0.5, .life = 4.5, .speed = 300, .dir = -f});
        }
    }
}

// 3 times: a figure at an upper corner, 6 bullets 0.1 s apart from it aimed near the
// foxfire, a second figure looming over the top, then 1.5 s.
eng::Task boss1_volleys(WaveDirector& w) {
    Beat beat;
    for (int r = 0; r < 3; ++r) {
        if (r > 0) co_await beat.after(1.5);
        const Vec2 c = upper_corner(w);
        blink(w.bullet_layer, {.at = on_rim(w, plus_jitter(w, c * 180.f, {20, 20})), .wait_time = 0, .stay_time = 0.5});
        for (int b = 0; b < 6; ++b) {
            const Vec2 at = jittered(w, c * 180.f, 50);
            fire(w, at, {.wait = 0.5, .life = 3.5, .speed = 300, .dir = at_foxfire(w, at, 150)});
            co_await beat.after(0.1);
        }
        blink(w.bullet_layer, {.at = on_rim(w, plus_jitter(w, {0, -230}, {20, 20})), .wait_time = 0, .stay_time = 1.3});
    }
}

// The four axes shuffled into o1 to o4. Lines of five figures 0.1 s apart through the
// foxfire's row or column, 60 × s apart, then 0.5 s, for o1 to o3; a fourth line along
// o4 with its sign, which mirrors the foxfire's coordinate; one last figure that stays.
eng::Task boss1_lines(WaveDirector& w) {
    Beat beat;
    const float k = float(w.s());
    std::vector<Vec2> axes{right, down, left, up};
    shuffle_with(w, axes);
    for (int n = 0; n < 3; ++n) {
        const Vec2 o = axes[size_t(n)];
        const Vec2 across = w.player_offset() * Vec2{std::abs(o.x), std::abs(o.y)};
        for (int j = 0; j < 5; ++j) {
            blink(w.pot_layer,
                  {.at = across + Vec2{o.y, o.x} * (float(j - 2) * 60 * k), .wait_time = 0.5, .stay_time = 0.2});
            co_await beat.after(j < 4 ? 0.1 : 0.5);
        }
    }
    const Vec2 o4 = axes[3];
    for (int j = 0; j < 5; ++j) {
        blink(w.pot_layer, {.at = w.player_offset() * o4 + Vec2{o4.y, o4.x} * (float(j - 3) * 60 * k),
                            .wait_time = 0.5,
                            .stay_time = 0.2});
        co_await beat.after(0.1);
    }
    blink(w.pot_layer,
          {.at = w.player_offset() * o4 + Vec2{o4.y, o4.x} * (30 * k), .wait_time = 0.5, .stay_time = 2.0});
}

// ---- Boss 2: the great head at the rim, its arms sweeping the pot ----

// All at once: the head at a side (up, right or left) and four arms beside it. The arms
// are the head's: once warned they stay as long as it does, and go with it.
eng::Task boss2_head(WaveDirector& w) {
    constexpr double head_stay = 24.0, arm_stay = head_stay - arm_warning;
    const float k = float(w.s());
    const Vec2 f = std::array{up, right, left}[size_t(w.pick(3))];
    auto head = std::make_unique<Boss2Figure>();
    head->position = Vec2{200 * f.x, 150 * f.y} * k;
    head->scale = {k, k};  // the head grows with the pot so the light still reaches it
    head->stay_time = head_stay;
    w.backdrop_layer->add_child(std::move(head));
    if (horizontal(f)) {
        // Turned, along the side at 40, 70, 100, 130, every second one mirrored.
        const float at[4] = {40, 70, 100, 130};
        for (int i = 0; i < 4; ++i)
            arm(w, {.at = f * ((at[i] + float(w.J(3))) * k),
                    .rotation = turned,
                    .mirrored = i % 2 == 1,
                    .stay_time = arm_stay});
    } else {
        // Upright at 25, 45, 65, 85, moved 50 left and right (not scaled) by turns.
        const float at[4] = {25, 45, 65, 85};
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = f * ((at[i] + float(w.J(3))) * k) + Vec2{i % 2 == 0 ? -50.f : 50.f, 0};
            arm(w, {.at = p, .mirrored = i % 2 == 1, .stay_time = arm_stay});
        }
    }
    co_return;
}

// 2 sets of 4 short slaps at the foxfire's column, held within ±140 × s.
eng::Task boss2_slaps(WaveDirector& w) {
    Beat beat;
    const float k = float(w.s());
    const double times[8] = {0, 0.5, 1, 1.5, 4, 4.5, 5, 5.5};
    for (int i = 0; i < 8; ++i) {
        co_await beat.at(times[i]);
        const float x = std::clamp(w.player_offset().x + float(w.J(5)), -140 * k, 140 * k);
        arm(w, {.at = {x, 0}, .rotation = turned, .mirrored = i % 2 == 1, .stay_time = 0.2});
    }
}

// 4 steps 0.6 s apart of 3 arms: a sweep from x = −137.5 × s to 137.5 × s.
eng::Task boss2_sweep(WaveDirector& w) {
    Beat beat;
    const float k = float(w.s());
    const double stays[3] = {0.15, 0.2, 0.25};
    for (int i = 0; i < 4; ++i) {
        co_await beat.at(0.6 * i);
        for (int n = 0; n < 3; ++n)
            arm(w, {.at = {(-5.5f + float(n) + 3 * float(i)) * 25 * k, 0}, .rotation = -turned, .stay_time = stays[n]});
    }
}

// 4 steps 1.5 s apart of a lattice of columns and rows that shifts between two forms.
eng::Task boss2_lattice(WaveDirector& w) {
    Beat beat;
    const float k = float(w.s());
    for (int i = 0; i < 4; ++i) {
        co_await beat.at(1.5 * i);
        const bool even = i % 2 == 0;
        // Columns: triples round −6, 0, 6 or −3, 3 (× 20 × s); the first and third mirrored.
        const std::vector<float> triples = even ? std::vector<float>{-6, 0, 6} : std::vector<float>{-3, 3};
        for (size_t t = 0; t < triples.size(); ++t)
            for (float dx : {-1.f, 0.f, 1.f})
                arm(w, {.at = {(triples[t] + dx) * 20 * k, 0},
                        .rotation = -turned,
                        .mirrored = t == 0 || t == 2,
                        .stay_time = 0.2});
        // Rows: pairs round −2, 2 or −4, 0, 4 (× 20 × s) at x = −85; the second at 85, mirrored.
        const std::vector<float> pairs = even ? std::vector<float>{-2, 2} : std::vector<float>{-4, 0, 4};
        for (size_t p = 0; p < pairs.size(); ++p) {
            const bool second = p == 1;
            for (float dy : {-0.5f, 0.5f})
                arm(w, {.at = {second ? 85.f : -85.f, (pairs[p] + dy) * 20 * k}, .mirrored = second, .stay_time = 0.2});
        }
    }
}

// ---- Boss 3: the fish sweeps the pot while a big piece waits to be cooked ----

// 4 times: a sweep right to left, then left to right; each a wall of eight bullets
// 0.05 s apart with a two-bullet gap, moving off together; "pop" and 0.2 s.
eng::Task boss3_walls(WaveDirector& w) {
    Beat beat;
    const float k = float(w.s());
    for (int r = 0; r < 8; ++r) {
        if (r > 0) co_await beat.after(0.2);
        const float dir = r % 2 == 0 ? -1.f : 1.f;  // right to left first
        swim(w, {.from = {-150 * dir, -150}, .to = {150 * dir, -150}, .stay_time = 0.5});
        const int gap = 2 + w.pick(5);
        for (int j = 0; j < 10; ++j) {
            if (j != gap && j != gap + 1)
                fire(w, Vec2{-dir * (150 - 30 * float(j)), -150} * k,
                     {.wait = 0.5 - 0.05 * j, .life = 5, .speed = 200, .dir = down});
            co_await beat.after(0.05);
        }
        pop();
    }
}

// 40 steps 0.1 s apart up or down the right side, shooting at the foxfire as it goes.
eng::Task boss3_right_side(WaveDirector& w) {
    Beat beat;
    const float k = float(w.s());
    const float a = w.pick(2) == 0 ? -1.f : 1.f, b = -a;
    swim(w, {.from = {250, 100 * a}, .to = {250, 100 * b}, .stay_time = 4});
    for (int j = 0; j < 40; ++j) {
        co_await beat.at(0.1 * j);
        const Vec2 at = Vec2{250, 100 * a + 5 * float(j) * b} * k;
        if (j % 8 >= 4) fire(w, at, {.wait = 0.1, .life = 5, .speed = 250, .dir = at_foxfire(w, at, 10)});
        if (j % 2 == 0) fire(w, at, {.wait = 0.1, .life = 5, .speed = 250, .dir = at_foxfire(w, at, 100)});
        pop();
    }
}

// 3 times: three of the four sides, five bullets 0.06 s apart from each, the fifteen
// closing in together; "pop" and 1.5 s.
eng::Task boss3_three_sides(WaveDirector& w) {
    Beat beat;
    const float k = float(w.s());
    for (int r = 0; r < 3; ++r) {
        if (r > 0) co_await beat.after(1.5);
        std::vector<Vec2> order{up, left, down, right};
        order.erase(order.begin() + w.pick(4));
        for (int j = 0; j < 3; ++j) {
            const Vec2 d = order[size_t(j)];
            swim(w, {.from = {160 * d.x - 160 * d.y, 150 * d.y - 150 * d.x},
                     .to = {160 * d.x + 160 * d.y, 150 * d.y + 150 * d.x},
                     .stay_time = 0.3});
            for (int b = 0; b < 5; ++b) {
                const float along = 125 - 60 * float(b);
                const Vec2 at = Vec2{160 * d.x - along * d.y, 160 * d.y - along * d.x} * k;
                fire(w, at, {.wait = 0.9 - 0.3 * j - 0.06 * b, .life = 5, .speed = 125, .dir = to_centre(at)});
                co_await beat.after(0.06);
            }
        }
        pop();
    }
}

// 6 times: up the right edge firing left, then down the left edge firing right; five
// bullets 0.08 s apart each, and "pop".
eng::Task boss3_edges(WaveDirector& w) {
    Beat beat;
    const float k = float(w.s());
    for (int r = 0; r < 12; ++r) {
        const float side = r % 2 == 0 ? 1.f : -1.f;
        swim(w, {.from = {150 * side, 0}, .to = {150 * side, -150 * side}, .stay_time = 0.4});
        for (int j = 0; j < 5; ++j) {
            co_await beat.at(0.4 * r + 0.08 * j);
            fire(w, Vec2{150 * side, -side * (5 + 30 * float(j))} * k,
                 {.wait = 0.4 - 0.08 * j, .life = 5, .speed = 150, .dir = side > 0 ? left : right});
        }
        // Each pop comes as the next column starts; the last one's at once.
        if (r < 11) co_await beat.at(0.4 * (r + 1));
        pop();
    }
}

}  // namespace

eng::Task WaveDirector::boss1_attack() {
    return play(*this, take(attack_array_boss, next_attack_boss),
                {boss1_spiral, boss1_columns, boss1_volleys, boss1_lines});
}

int WaveDirector::take_boss2() {
    // A bag of one repeated variant is a practice bag: it plays as it is.
    const bool fixed = !attack_array_boss.empty() && std::all_of(attack_array_boss.begin(), attack_array_boss.end(),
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
    return play(*this, take_boss2(), {boss2_head, boss2_slaps, boss2_sweep, boss2_lattice});
}

// Every boss 3 wave first sends the pot layer's pieces away and places a new big piece
// at a random spot; the variant follows.
eng::Task WaveDirector::boss3_attack() {
    for (auto& c : pot_layer->children())
        if (auto* p = dynamic_cast<IngredientPiece*>(c.get())) p->out();
    auto big = std::make_unique<BigIngredientPiece>();
    const float x = float(pick(201) - 100);
    const float y = float(pick(201) - 100);
    big->position = Vec2{x, y} * (big_piece_reach / 100 * float(s()));
    pot_layer->add_child(std::move(big));
    return play(*this, take(attack_array_boss, next_attack_boss),
                {boss3_walls, boss3_right_side, boss3_three_sides, boss3_edges});
}

}  // namespace ff
