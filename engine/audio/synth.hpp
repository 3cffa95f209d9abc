#pragma once
// Building blocks of our synthesizer: oscillators, envelopes, filters. All run at AUDIO_RATE
// and are cheap enough for the audio callback.
#include <cmath>
#include <cstdint>

namespace eng {

constexpr int AUDIO_RATE = 48000;

namespace synth {

constexpr float TAU = 6.28318530718f;
constexpr float DT = 1.0f / AUDIO_RATE;

inline float midi_hz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// White noise from a fixed-seed xorshift: it is a waveform, not a game decision, so it must
// not draw from (and shift) the game's seeded generator, and the callback thread may use it.
struct Noise {
    uint32_t s = 0x9E3779B9u;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(static_cast<int32_t>(s)) * (1.0f / 2147483648.0f);
    }
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Smooths the jump of a saw or square edge so high notes do not alias into a hiss.
inline float poly_blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Osc {
    float phase = 0.0f;  // cycles, [0, 1)
    Noise noise;

    // One sample of `w` at `hz`; `pm` is a phase offset in cycles (for FM).
    float next(Wave w, float hz, float pw = 0.5f, float pm = 0.0f) {
        float dt = hz * DT;
        if (dt > 0.49f) dt = 0.49f;
        float p = phase + pm;
        p -= std::floor(p);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        switch (w) {
            case Wave::Sine: return std::sin(TAU * p);
            case Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
            case Wave::Saw: return 2.0f * p - 1.0f - poly_blep(p, dt);
            case Wave::Square: {
                float q = p + (1.0f - pw);
                q -= std::floor(q);
                // centred, so a narrow pulse carries no DC offset
                return (p < pw ? 1.0f : -1.0f) + poly_blep(p, dt) - poly_blep(q, dt) + (1.0f - 2.0f * pw);
            }
            case Wave::Noise: return noise.next();
        }
        return 0.0f;
    }
};

// One-pole low pass; its high pass is what the low pass leaves out.
struct OnePole {
    float z = 0.0f;
    float a = 1.0f;
    void set_cutoff(float hz) {
        float w = TAU * hz * DT;
        a = w / (1.0f + w);  // close to 1 - exp(-w), without the exp
    }
    float lp(float x) { return z += a * (x - z); }
    float hp(float x) { return x - lp(x); }
};

// Attack is linear, decay and release are exponential; times in seconds.
struct Adsr {
    float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.2f;
};

struct Envelope {
    enum Stage { Off, Attack, Decay, Release };
    Stage stage = Off;
    float value = 0.0f;
    float att_step = 1.0f, dec_coef = 0.0f, rel_coef = 0.0f, sustain = 0.0f;

    void gate_on(const Adsr& e) {
        att_step = DT / std::fmax(e.attack, DT);
        dec_coef = std::exp(-1.0f / (std::fmax(e.decay, DT) * AUDIO_RATE));
        rel_coef = std::exp(-1.0f / (std::fmax(e.release, DT) * AUDIO_RATE));
        sustain = e.sustain;
        stage = Attack;
    }
    void gate_off() {
        if (stage != Off) stage = Release;
    }
    bool active() const { return stage != Off; }
    float next() {
        switch (stage) {
            case Attack:
                value += att_step;
                if (value >= 1.0f) {
                    value = 1.0f;
                    stage = Decay;
                }
                break;
            case Decay: value = sustain + (value - sustain) * dec_coef; break;
            case Release:
                value *= rel_coef;
                if (value < 1e-4f) {
                    value = 0.0f;
                    stage = Off;
                }
                break;
            case Off: break;
        }
        return value;
    }
};

}  // namespace synth
}  // namespace eng
