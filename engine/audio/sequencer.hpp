#pragma once
// A small step sequencer that streams a looping song: it is rendered while it plays, so
// nothing is rendered at start-up and a loop costs no memory.
//
// Pattern notation, one token per step, separated by spaces:
//   c4 f#3 eb5     a note (letter, optional # or b, octave; c4 = middle C)
//   c4+e4+g4       a chord
//   -              hold the previous note one more step
//   .              rest
//   |              bar line, ignored
// Drum parts use one letter per hit instead: k kick, s snare, r rim, h closed hat,
// o open hat, c clap, t low tom, m high tom. A capital letter is an accent (for notes too).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth.hpp"

namespace eng {

struct Instrument {
    synth::Wave wave = synth::Wave::Sine;
    synth::Wave wave2 = synth::Wave::Sine;
    float mix2 = 0.0f;     // level of the second oscillator
    float detune2 = 0.0f;  // its offset in semitones (12 = an octave up)
    float pw = 0.5f;       // pulse width of a square
    float noise = 0.0f;    // level of white noise
    synth::Adsr amp;
    float cutoff = 18000.0f;    // low pass, Hz
    float env_cutoff = 0.0f;    // Hz added to the cutoff at the note's start, fading out
    float cutoff_decay = 0.2f;  // seconds
    float highpass = 0.0f;      // Hz, 0 for none
    float sweep = 0.0f;         // the note starts this many octaves higher and falls to pitch
    float sweep_time = 0.05f;   // seconds
    float fm_ratio = 0.0f;      // sine carrier phase-modulated by a sine at ratio x pitch
    float fm_index = 0.0f;
    float fm_decay = 0.3f;      // seconds for the brightness to fade
    float vibrato = 0.0f;       // semitones
    float vibrato_rate = 5.0f;  // Hz
    float gain = 0.3f;
    float pan = 0.0f;  // -1 left .. 1 right
};

struct Part {
    const Instrument* instrument = nullptr;  // nullptr: a drum part
    std::string pattern;
    int div = 2;         // song steps per token (song steps are 16ths: 2 = 8ths, 4 = quarters)
    float gate = 0.85f;  // fraction of its length a note is held
    int transpose = 0;   // semitones
    float gain = 1.0f;
};

struct Song {
    std::string name;
    float bpm = 120.0f;
    int beats_per_bar = 4;
    int bars = 16;
    std::vector<Part> parts;  // a pattern shorter than the song repeats
    float level = 0.65f;      // of the whole mix, leaving room for the sound effects
};

// One note or hit, at a song step, lasting `steps`.
struct NoteEvent {
    int step = 0;
    int steps = 1;
    const Instrument* instrument = nullptr;
    std::array<int8_t, 4> notes{};
    int count = 0;
    float velocity = 0.8f;
    float gate = 0.85f;
};

// The notes of a song, sorted by step; unknown tokens are skipped.
std::vector<NoteEvent> compile_song(const Song& song);
int song_steps(const Song& song);
const Instrument* drum_instrument(char hit, int* note);

class Sequencer {
public:
    static constexpr int MAX_VOICES = 24;

    explicit Sequencer(const Song& song);
    void restart();
    // Adds `frames` stereo frames into `out`, wrapping at the loop's end.
    void render(float* out, int frames);
    int64_t position() const { return pos_; }
    int64_t length() const { return length_; }

private:
    struct Voice {
        const Instrument* ins = nullptr;
        float hz = 0, velocity = 0, pan_l = 0, pan_r = 0;
        int gate = 0;  // frames left before release
        float sweep = 0, cut_env = 0, fm_env = 0, vib_phase = 0;
        float sweep_coef = 0, cut_coef = 0, fm_coef = 0;
        synth::Osc o1, o2, mod;
        synth::Envelope env;
        synth::OnePole lp1, lp2, hp;
        int64_t age = 0;
    };

    int64_t step_frame(int step) const;
    void trigger(const NoteEvent& e);
    void render_voice(Voice& v, float* out, int frames);

    std::vector<NoteEvent> events_;
    double frames_per_step_ = 0;
    int steps_ = 0;
    int64_t length_ = 0;
    int64_t pos_ = 0;
    size_t next_event_ = 0;
    float level_ = 1.0f;
    int64_t triggered_ = 0;  // ages voices, so the oldest is stolen first
    std::array<Voice, MAX_VOICES> voices_{};
};

}  // namespace eng
