/*
 * Building blocks for drawing sound effects: add() and add_bell() layer sounds into a mono buffer,
 * and finish() scales the sum and turns it into a stereo sample. Layers add up freely, since only
 * finish() sets the final level.
 */
#include "engine/audio/sound_kit.hpp"

namespace eng::synth {

void add(Mono& m, float start, float dur, const std::function<float(float)>& f) {
    size_t a = m.frames(start), b = m.frames(start + dur);
    // Fades the end over 480 frames, or a quarter of a shorter sound, so it doesn't stop with a
    // click.
    const float fade = static_cast<float>(std::max<size_t>(1, std::min<size_t>(480, (b - a) / 4)));
    for (size_t i = a; i < b; ++i)
        m.x[i] += f(static_cast<float>(i - a) * DT) * std::min(1.0f, static_cast<float>(b - i) / fade);
}

void add_bell(Mono& m, float start, float hz, float dur, float gain, float ratio, float index) {
    Osc car, mod;
    // The oscillators carry their state from call to call, so this relies on add() asking for
    // frames in order.
    add(m, start, dur, [&, hz](float t) {
        float md = mod.next(Wave::Sine, hz * ratio) * index * decay(t, 0.08f) / TAU;
        return gain * car.next(Wave::Sine, hz, 0.5f, md) * ramp(t, 0.002f) * decay(t, dur * 0.3f);
    });
}

Sample finish(Mono m, float peak, float fade_in) {
    float top = 0.0f;
    for (float v : m.x) top = std::max(top, std::fabs(v));
    // A silent buffer stays silent instead of dividing by zero.
    float k = top > 0.0f ? peak / top : 0.0f;
    size_t n = m.x.size(), fin = m.frames(fade_in), fout = std::min(n, m.frames(0.004f));
    Sample s;
    s.data.resize(2 * n);
    for (size_t i = 0; i < n; ++i) {
        float g = k;
        if (i < fin) g *= static_cast<float>(i) / static_cast<float>(fin);
        if (i + fout > n) g *= static_cast<float>(n - i) / static_cast<float>(fout);
        s.data[2 * i] = s.data[2 * i + 1] = m.x[i] * g;
    }
    return s;
}

float crackle(float t, std::initializer_list<float> at) {
    float c = 0.0f;
    // Each time in the list starts its own short click, and overlapping clicks add up.
    for (float a : at)
        if (t >= a) c += decay(t - a, 0.004f);
    return c;
}

}  // namespace eng::synth
