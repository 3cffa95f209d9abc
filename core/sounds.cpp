// The game's sound effects, each drawn from oscillators, noise and envelopes.
#include "core/content.hpp"
#include "engine/audio/sound_kit.hpp"

namespace ff {

using namespace eng::synth;
using eng::Sample;

namespace {

// Like the other recipes, this keeps its oscillators, noise and filters in locals.
// SoundPlayer::preload runs recipes on worker threads, several at once, so a shared mutable object
// would be a data race.
Sample cooking() {
    Mono m(0.13f);
    Noise n;
    OnePole hp, lp;
    hp.set_cutoff(2500.0f);
    lp.set_cutoff(9000.0f);
    add(m, 0, 0.13f, [&](float t) {
        // The constant 0.5 keeps a bed of hiss under the three crackles at 12, 41 and 70 ms.
        float amp = ramp(t, 0.002f) * decay(t, 0.03f) * (0.5f + crackle(t, {0.012f, 0.041f, 0.07f}));
        return lp.lp(hp.hp(n.next())) * amp;
    });
    // Oscillators and filters carry state from one sample to the next, so they live outside the
    // lambda and are captured by reference; made inside it, they would start over at every sample.
    Osc tick;
    add(m, 0, 0.02f, [&](float t) { return 0.25f * tick.next(Wave::Sine, 2200.0f) * decay(t, 0.004f); });
    return finish(m, 0.3f);
}

Sample best_cook() {
    Mono m(0.75f);
    Osc pop;
    add(m, 0, 0.15f, [&](float t) {
        return pop.next(Wave::Sine, glide(t, 350.0f, 1000.0f, 0.02f)) * ramp(t, 0.002f) * decay(t, 0.05f);
    });
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    // The bells start at 0.06, 0.12, 0.18 and 0.24 s, each a little softer. The last ends at 0.24
    // + 0.45 = 0.69 s, inside the 0.75 s buffer.
    for (int i = 0; i < 4; ++i) add_bell(m, 0.06f + 0.06f * i, notes[i], 0.45f, 0.5f - 0.05f * i);
    return finish(m, 0.7f);
}

Sample burn() {
    Mono m(0.55f);
    Noise n;
    OnePole hp, lp;
    hp.set_cutoff(1200.0f);
    add(m, 0, 0.55f, [&](float t) {
        // The cutoff is set anew for every sample, so the hiss starts bright, near 12 kHz, and
        // darkens towards 3 kHz.
        lp.set_cutoff(3000.0f + 9000.0f * decay(t, 0.12f));
        // A fast decay gives the burst and a slow, weaker one the sizzling tail.
        float amp = (0.7f * decay(t, 0.08f) + 0.3f * decay(t, 0.25f)) *
                    (0.8f + 0.6f * crackle(t, {0.09f, 0.16f, 0.27f, 0.33f}));
        return lp.lp(hp.hp(n.next())) * amp;
    });
    Osc thump;
    add(m, 0, 0.08f,
        [&](float t) { return 0.4f * thump.next(Wave::Sine, glide(t, 160.0f, 80.0f, 0.02f)) * decay(t, 0.025f); });
    return finish(m, 0.65f, 0.0002f);
}

Sample pop() {
    Mono m(0.12f);
    Osc o;
    add(m, 0, 0.12f, [&](float t) {
        return o.next(Wave::Sine, glide(t, 250.0f, 750.0f, 0.012f)) * ramp(t, 0.001f) * decay(t, 0.03f);
    });
    Noise n;
    // Noise in the first 6 ms only, for the snap at the front of the pop.
    add(m, 0, 0.006f, [&](float t) { return 0.3f * n.next() * decay(t, 0.0015f); });
    return finish(m, 0.6f);
}

Sample click() {
    Mono m(0.03f);
    Osc o;
    Noise n;
    OnePole hp;
    hp.set_cutoff(3000.0f);
    add(m, 0, 0.03f, [&](float t) {
        return o.next(Wave::Sine, 3000.0f) * decay(t, 0.003f) + 0.5f * hp.hp(n.next()) * decay(t, 0.0015f);
    });
    return finish(m, 0.5f);
}

// Played once per letter at about 3.6x, so it lasts about 15 ms in the game.
Sample hold() {
    Mono m(0.05f);
    Osc o;
    OnePole lp;
    lp.set_cutoff(3000.0f);
    // Played faster, the pitch rises too: at 3.6x the 700 Hz tone is heard near 2520 Hz.
    add(m, 0, 0.05f, [&](float t) { return lp.lp(o.next(Wave::Square, 700.0f)) * ramp(t, 0.0005f) * decay(t, 0.01f); });
    return finish(m, 0.3f);
}

Sample boom() {
    Mono m(1.1f);
    Osc thump;
    add(m, 0, 1.1f, [&](float t) {
        return thump.next(Wave::Sine, glide(t, 110.0f, 38.0f, 0.12f)) * ramp(t, 0.001f) * decay(t, 0.25f);
    });
    Noise n;
    OnePole lp, lp2;
    add(m, 0, 1.1f, [&](float t) {
        lp.set_cutoff(150.0f + 5000.0f * decay(t, 0.15f));
        // Copies the coefficient just computed, so both filters share one moving cutoff and
        // together cut twice as steeply as one. It has to follow set_cutoff on each sample.
        lp2.a = lp.a;
        return 0.9f * lp2.lp(lp.lp(n.next())) * ramp(t, 0.002f) * decay(t, 0.2f);
    });
    return finish(m, 0.8f);
}

Sample boom_ready() {
    Mono m(0.9f);
    Osc rise;
    add(m, 0, 0.3f, [&](float t) {
        return 0.3f * rise.next(Wave::Triangle, glide(t, 400.0f, 1600.0f, 0.15f)) * ramp(t, 0.02f) * decay(t, 0.08f);
    });
    const float notes[] = {784.0f, 987.8f, 1174.7f, 1568.0f};
    for (int i = 0; i < 4; ++i) add_bell(m, 0.06f * i, notes[i], 0.65f, 0.45f, 2.0f, 1.2f);
    return finish(m, 0.65f);
}

Sample dash() {
    const float len = 0.35f;
    Mono m(len);
    Noise n;
    OnePole a1, a2, b1;
    add(m, 0, len, [&](float t) {
        float u = t / len;
        // The exponent bends time so that the sweep peaks early: u^0.7 reaches 0.5 at u = 0.37,
        // about 0.13 s in, where c = 500 * 8 = 4000 Hz.
        float c = 500.0f * std::pow(8.0f, std::sin(3.14159f * std::pow(u, 0.7f)));  // up to 4 kHz and back
        a1.set_cutoff(c);
        a2.a = a1.a;
        b1.set_cutoff(c * 0.35f);
        float x = n.next();
        // Subtracting a lower low-pass from a higher one leaves the band between them, roughly
        // 1400 to 4000 Hz at the peak.
        float band = a2.lp(a1.lp(x)) - b1.lp(x);
        // Zero at both ends, so the sound starts and stops without a click, and loudest at u =
        // 0.25. u must not pass 1, or the power of a negative number gives NaN.
        return band * std::sqrt(u) * std::pow(1.0f - u, 1.5f);
    });
    return finish(m, 0.6f);
}

// Rising, wobbling warp.
Sample teleport1() {
    const float len = 0.5f;
    Mono m(len);
    Osc o, o5;
    add(m, 0, len, [&](float t) {
        // Rises 2.3 octaves, from 300 to about 1480 Hz, while the second factor wobbles the pitch
        // by 8% 25 times a second.
        float hz = 300.0f * std::exp2(2.3f * t / len) * (1.0f + 0.08f * std::sin(TAU * 25.0f * t));
        float amp = ramp(t, 0.01f) * std::min(1.0f, (len - t) / 0.15f);
        return (o.next(Wave::Sine, hz) + 0.35f * o5.next(Wave::Triangle, hz * 1.5f)) * amp;
    });
    return finish(m, 0.55f);
}

// Falling, buzzy warp with an echo.
Sample teleport2() {
    const float len = 0.55f, body = 0.35f;
    Mono dry(len);
    Osc o, ring;
    OnePole lp;
    add(dry, 0, body, [&](float t) {
        lp.set_cutoff(400.0f + 2600.0f * decay(t, 0.12f));
        // Falls 2.5 octaves, from 1400 to about 247 Hz.
        float hz = 1400.0f * std::exp2(-2.5f * t / body);
        float amp = ramp(t, 0.005f) * std::min(1.0f, (body - t) / 0.05f);
        return lp.lp(o.next(Wave::Saw, hz)) * (0.6f + 0.4f * ring.next(Wave::Sine, 37.0f)) * amp;
    });
    Mono m(len);
    // The echo reads from the dry buffer and writes to another, so repeats are not echoed again:
    // copies at 0, 80 and 160 ms with gains 1, 0.45 and about 0.2. The last ends at 0.51 s, within
    // the buffer.
    const size_t tap = dry.frames(0.08f);
    for (size_t i = 0; i < m.x.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (i >= k * tap) m.x[i] += dry.x[i - k * tap] * std::pow(0.45f, static_cast<float>(k));
    return finish(m, 0.55f);
}

// A warm major chord strummed upward: the dish is saved.
Sample undying() {
    Mono m(1.6f);
    const float notes[] = {261.6f, 523.3f, 659.3f, 784.0f, 1046.5f};
    for (int i = 0; i < 5; ++i) {
        Osc a, b;
        float hz = notes[i];
        // The length shrinks as the start moves, so all five notes end together at 1.5 s. Each
        // note needs its own pair of oscillators, as their phase carries on between samples.
        add(m, 0.04f * i, 1.5f - 0.04f * i, [&a, &b, hz](float t) {
            float vib = 1.0f + 0.003f * std::sin(TAU * 5.0f * t);
            float s = a.next(Wave::Triangle, hz * vib) + 0.5f * b.next(Wave::Sine, hz * 1.004f);
            return 0.3f * s * ramp(t, 0.06f) * decay(t, 0.6f);
        });
    }
    add_bell(m, 0.2f, 2093.0f, 1.0f, 0.25f);
    return finish(m, 0.65f);
}

Sample coin() {
    Mono m(0.45f);
    add_bell(m, 0.0f, 987.8f, 0.3f, 0.6f, 2.0f, 1.2f);
    // The second note gets its own buffer so that the damping below touches only the first.
    Mono second(0.45f);
    add_bell(second, 0.075f, 1318.5f, 0.37f, 0.7f, 2.0f, 1.2f);
    for (size_t i = 0; i < m.x.size(); ++i) {
        // the first note is damped as the second strikes
        float t = static_cast<float>(i) * DT;
        if (t > 0.075f) m.x[i] *= decay(t - 0.075f, 0.01f);
        m.x[i] += second.x[i];
    }
    return finish(m, 0.55f);
}

Sample disabled() {
    const float len = 0.22f;
    Mono m(len);
    Osc a, b;
    OnePole lp;
    lp.set_cutoff(900.0f);
    add(m, 0, len, [&](float t) {
        // 98 and 104 Hz lie about a semitone apart; their clash beats six times a second and makes
        // the buzz sound wrong.
        float s = a.next(Wave::Square, 98.0f) + 0.7f * b.next(Wave::Saw, 104.0f);
        return lp.lp(s) * ramp(t, 0.003f) * std::min(1.0f, (len - t) / 0.04f);
    });
    return finish(m, 0.5f);
}

// A failed disaster check: a low rumble under three falling minor bell tolls.
Sample disaster() {
    Mono m(2.4f);
    Noise n;
    OnePole lp, lp2;
    lp.set_cutoff(220.0f);
    lp2.a = lp.a;
    add(m, 0, 2.4f, [&](float t) { return 0.8f * lp2.lp(lp.lp(n.next())) * ramp(t, 0.3f) * decay(t, 0.9f); });
    Osc drone;
    add(m, 0, 2.4f, [&](float t) {
        return 0.35f * drone.next(Wave::Triangle, glide(t, 98.0f, 65.4f, 0.8f)) * ramp(t, 0.05f) * decay(t, 1.0f);
    });
    const float tolls[] = {311.1f, 261.6f, 196.0f};  // E flat, C, G: down into the minor
    // Tolls start at 0, 0.45 and 0.9 s, and the last one ends at 0.9 + 1.5 = 2.4 s, exactly the
    // buffer's length.
    for (int i = 0; i < 3; ++i) add_bell(m, 0.45f * i, tolls[i], 1.5f, 0.6f, 1.4f, 2.2f);
    return finish(m, 0.8f);
}

}  // namespace

// The keys are the names passed to Audio::player and also name the override files, so "coin" can
// be replaced by sounds/coin.wav. Nothing is synthesized until a recipe is called.
eng::SoundBook game_sounds() {
    return {
        {"cooking", cooking}, {"best_cook", best_cook}, {"burn", burn},           {"pop", pop},
        {"click", click},     {"hold", hold},           {"boom", boom},           {"boom_ready", boom_ready},
        {"dash", dash},       {"teleport1", teleport1}, {"teleport2", teleport2}, {"undying", undying},
        {"coin", coin},       {"disabled", disabled},   {"disaster", disaster},
    };
}

}  // namespace ff
