#pragma once
// Tools for drawing a sound effect offline: a mono buffer, envelope shapes, parts added at a
// time, a struck bell, and the finish that normalises it to a stereo Sample.
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "engine/audio/sample.hpp"

namespace eng::synth {

struct Mono {
    std::vector<float> x;
    explicit Mono(float seconds) : x(static_cast<size_t>(seconds * AUDIO_RATE)) {}
    size_t frames(float seconds) const {
        return std::min(x.size(), static_cast<size_t>(std::max(0.0f, seconds) * AUDIO_RATE));
    }
};

inline float decay(float t, float tau) { return std::exp(-t / tau); }
inline float ramp(float t, float a) { return t < a ? t / a : 1.0f; }
// Frequency gliding exponentially from `from` to `to` with time constant `tau`.
inline float glide(float t, float from, float to, float tau) { return to * std::pow(from / to, decay(t, tau)); }

// Runs `f(t)` for every frame from `start` for `dur` seconds and adds the result, fading
// out over its last 10 ms so a part that still rings is not cut with a click.
void add(Mono& m, float start, float dur, const std::function<float(float)>& f);

// A struck bell: FM sine whose brightness fades faster than its loudness.
void add_bell(Mono& m, float start, float hz, float dur, float gain, float ratio = 3.5f, float index = 1.6f);

// Normalised to `peak`, with short fades so neither end clicks, copied to both channels.
Sample finish(Mono m, float peak, float fade_in = 0.0005f);

// Little pops in a sizzle: decaying spikes at fixed times.
float crackle(float t, std::initializer_list<float> at);

}  // namespace eng::synth
