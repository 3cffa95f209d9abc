/*
 * Compiles a song's text patterns into a sorted list of notes and synthesizes them as a loop.
 * compile_song() repeats each part to fill the song; the constructor keeps the result with the
 * tempo worked out in frames. render() then walks the list, cutting the requested frames at each
 * note's start: trigger() gives every note a voice, and render_voice() adds that voice to the
 * output until its envelope ends. pos_ and next_event_ must move together, so restart() and the
 * loop's seam reset both, but only restart() silences the voices.
 */
#include "engine/audio/sequencer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {

using namespace synth;

namespace {

std::vector<std::string_view> tokens(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        size_t j = i;
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        if (j > i && s.substr(i, j - i) != "|") out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// "c4", "F#3", "eb5" -> MIDI note; -1 if it is not a note.
int parse_note(std::string_view t, bool* accent) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (t.empty()) return -1;
    char c = t[0];
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower < 'a' || lower > 'g') return -1;
    *accent = c != lower;
    int n = semis[lower - 'a'];
    size_t i = 1;
    if (i < t.size() && (t[i] == '#' || t[i] == 'b')) n += t[i++] == '#' ? 1 : -1;
    // Exactly one digit must remain, so octaves run from 0 to 9.
    if (i + 1 != t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return -1;
    // c4 gives 12 * 5 + 0 = 60. g9 is 127, the highest note accepted; g#9 would be 128 and is
    // rejected below.
    int midi = 12 * (t[i] - '0' + 1) + n;
    return midi >= 0 && midi < 128 ? midi : -1;
}

Instrument make_kick() {
    Instrument i;
    // The pitch starts two octaves up, at four times the note's frequency, and drops within a few
    // hundredths of a second.
    i.sweep = 2.0f;
    i.sweep_time = 0.025f;
    i.noise = 0.04f;
    i.amp = {0.001f, 0.18f, 0.0f, 0.08f};
    i.gain = 0.42f;
    return i;
}
Instrument make_snare() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.sweep = 0.5f;
    i.sweep_time = 0.02f;
    i.noise = 1.2f;
    i.cutoff = 7000.0f;
    i.highpass = 150.0f;
    i.amp = {0.001f, 0.11f, 0.0f, 0.09f};
    i.gain = 0.3f;
    return i;
}
Instrument make_rim() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.noise = 0.4f;
    i.highpass = 400.0f;
    i.amp = {0.0005f, 0.03f, 0.0f, 0.03f};
    i.gain = 0.3f;
    return i;
}
Instrument make_hat(float decay, float gain) {
    Instrument i;
    i.wave = Wave::Noise;
    i.highpass = 7000.0f;
    i.amp = {0.0005f, decay, 0.0f, decay};
    i.gain = gain;
    // Leans to the right: trigger() turns 0.25 into gains of 0.75 left and 1 right.
    i.pan = 0.25f;
    return i;
}
Instrument make_clap() {
    Instrument i;
    i.wave = Wave::Noise;
    i.highpass = 900.0f;
    i.cutoff = 5000.0f;
    i.amp = {0.003f, 0.09f, 0.0f, 0.08f};
    i.gain = 0.3f;
    return i;
}
Instrument make_tom() {
    Instrument i;
    i.sweep = 0.6f;
    i.sweep_time = 0.08f;
    i.noise = 0.05f;
    i.amp = {0.001f, 0.25f, 0.0f, 0.1f};
    i.gain = 0.3f;
    return i;
}

}  // namespace

const Instrument* drum_instrument(char hit, int* note) {
    // Notes and voices keep plain pointers to these instruments, so they are static: built on the
    // first call and then kept for the rest of the program.
    static const Instrument kick = make_kick(), snare = make_snare(), rim = make_rim(), hat = make_hat(0.035f, 0.16f),
                            open_hat = make_hat(0.22f, 0.11f), clap = make_clap(), tom = make_tom();
    switch (std::tolower(static_cast<unsigned char>(hit))) {
        case 'k': *note = 33; return &kick;
        case 's': *note = 55; return &snare;
        case 'r': *note = 76; return &rim;
        case 'h': *note = 60; return &hat;
        case 'o': *note = 60; return &open_hat;
        case 'c': *note = 60; return &clap;
        case 't': *note = 43; return &tom;
        case 'm': *note = 50; return &tom;
        // An unknown letter leaves *note untouched; compile_song() drops the hit, but its time
        // still passes.
        default: return nullptr;
    }
}

int song_steps(const Song& song) { return std::max(1, song.bars * song.beats_per_bar * 4); }

std::vector<NoteEvent> compile_song(const Song& song) {
    const int steps = song_steps(song);
    std::vector<NoteEvent> out;
    for (const Part& part : song.parts) {
        // At least 1, so each token advances the time and the repeat loop below can end.
        const int div = std::max(1, part.div);
        std::vector<NoteEvent> pattern;
        int at = 0;
        bool tied_ok = false;  // a "-" only extends a note, never a rest
        for (std::string_view t : tokens(part.pattern)) {
            if (t == "-") {
                // With div 2, "c4 - -" becomes one note of 6 steps.
                if (tied_ok) pattern.back().steps += div;
            } else if (t == ".") {
                tied_ok = false;
            } else {
                NoteEvent e;
                e.step = at;
                e.steps = div;
                bool accent = false;
                if (!part.instrument) {
                    int note = 0;
                    e.instrument = t.size() == 1 ? drum_instrument(t[0], &note) : nullptr;
                    accent = std::isupper(static_cast<unsigned char>(t[0]));
                    e.notes[e.count++] = static_cast<int8_t>(note);
                } else {
                    e.instrument = part.instrument;
                    size_t i = 0;
                    // Splits a chord at its plus signs. Notes beyond the fourth are ignored, as an
                    // event has room for four, and one accented note accents the whole chord.
                    while (i <= t.size() && e.count < 4) {
                        size_t j = t.find('+', i);
                        if (j == std::string_view::npos) j = t.size();
                        bool a = false;
                        int n = parse_note(t.substr(i, j - i), &a);
                        accent = accent || a;
                        if (n >= 0) e.notes[e.count++] = static_cast<int8_t>(std::clamp(n + part.transpose, 0, 127));
                        i = j + 1;
                    }
                }
                e.velocity = (accent ? 1.0f : 0.8f) * part.gain;
                e.gate = part.gate;
                // A token that yields no note is skipped, and a hold after it must not lengthen
                // the note before it.
                tied_ok = e.instrument && e.count > 0;
                if (tied_ok) pattern.push_back(e);
            }
            at += div;
        }
        // A pattern without tokens has no length, and the loop below would never advance.
        if (at == 0) continue;
        // A 64-step pattern in a 256-step song is copied to 0, 64, 128 and 192. The last copy is
        // cut where the song ends.
        for (int offset = 0; offset < steps; offset += at)
            for (NoteEvent e : pattern) {
                e.step += offset;
                if (e.step >= steps) break;
                out.push_back(e);
            }
    }
    // render() relies on step order. The sort is stable, so notes on the same step stay in the
    // order of their parts.
    std::stable_sort(out.begin(), out.end(), [](const NoteEvent& a, const NoteEvent& b) { return a.step < b.step; });
    return out;
}

// Events copy only the pointers to the song's instruments, so those must outlive the sequencer.
Sequencer::Sequencer(const Song& song) : events_(compile_song(song)), steps_(song_steps(song)), level_(song.level) {
    // At 120 bpm and 48 kHz a step, a quarter of a beat, is 6000 frames.
    frames_per_step_ = AUDIO_RATE * 60.0 / (std::max(song.bpm, 1.0f) * 4.0);
    length_ = std::max<int64_t>(1, step_frame(steps_));
}

// Rounds from the start of the song, so errors don't add up: at 140 bpm a step is 5142.86 frames
// and step 7 falls on 36000, where seven rounded steps would give 36001.
int64_t Sequencer::step_frame(int step) const { return std::llround(step * frames_per_step_); }

void Sequencer::restart() {
    pos_ = 0;
    next_event_ = 0;
    for (Voice& v : voices_) v.ins = nullptr;
}

void Sequencer::trigger(const NoteEvent& e) {
    for (int n = 0; n < e.count; ++n) {
        Voice* v = nullptr;
        for (Voice& c : voices_)
            if (!c.ins) {
                v = &c;
                break;
            }
        // With no voice free, the one triggered longest ago is cut off and reused.
        if (!v)
            v = &*std::min_element(voices_.begin(), voices_.end(),
                                   [](const Voice& a, const Voice& b) { return a.age < b.age; });
        const Instrument& ins = *e.instrument;
        *v = Voice{};
        v->ins = &ins;
        v->age = ++triggered_;
        v->hz = midi_hz(e.notes[static_cast<size_t>(n)]);
        v->velocity = e.velocity * ins.gain * level_;
        v->pan_l = std::min(1.0f, 1.0f - ins.pan);
        v->pan_r = std::min(1.0f, 1.0f + ins.pan);
        // Two steps of 6000 frames with a gate of 0.85 are held for 10200 frames, then released.
        v->gate = static_cast<int>(e.steps * frames_per_step_ * e.gate);
        v->sweep = ins.sweep;
        // A per-frame factor that shrinks the sweep to about 37% after sweep_time seconds. The
        // lower bound of DT avoids dividing by zero; the two envelopes below work the same way.
        v->sweep_coef = std::exp(-1.0f / (std::max(ins.sweep_time, DT) * AUDIO_RATE));
        v->cut_env = 1.0f;
        v->cut_coef = std::exp(-1.0f / (std::max(ins.cutoff_decay, DT) * AUDIO_RATE));
        v->fm_env = 1.0f;
        v->fm_coef = std::exp(-1.0f / (std::max(ins.fm_decay, DT) * AUDIO_RATE));
        v->lp1.set_cutoff(ins.cutoff);
        v->lp2.set_cutoff(ins.cutoff);
        if (ins.highpass > 0) v->hp.set_cutoff(ins.highpass);
        v->env.gate_on(ins.amp);
    }
}

void Sequencer::render_voice(Voice& v, float* out, int frames) {
    const Instrument& ins = *v.ins;
    const float ratio2 = std::exp2(ins.detune2 / 12.0f);
    // A fixed cutoff of 17 kHz or more, such as the default, skips the low pass altogether.
    const bool filtered = ins.cutoff < 17000.0f || ins.env_cutoff > 0.0f;
    const bool cut_moves = ins.env_cutoff > 0.0f;
    const float vib_depth = (std::exp2(ins.vibrato / 12.0f) - 1.0f);
    for (int i = 0; i < frames; ++i) {
        float hz = v.hz;
        if (ins.sweep != 0.0f) {
            hz *= std::exp2(v.sweep);
            v.sweep *= v.sweep_coef;
        }
        if (ins.vibrato != 0.0f) {
            v.vib_phase += ins.vibrato_rate * DT;
            if (v.vib_phase >= 1.0f) v.vib_phase -= 1.0f;
            hz *= 1.0f + vib_depth * std::sin(TAU * v.vib_phase);
        }
        float s;
        if (ins.fm_index > 0.0f) {
            float m = v.mod.next(Wave::Sine, hz * ins.fm_ratio);
            // The FM path uses sines for both oscillators, whatever wave the instrument names.
            // fm_env fades the modulation, so the tone grows purer as it rings.
            s = v.o1.next(Wave::Sine, hz, 0.5f, m * ins.fm_index * v.fm_env * (1.0f / TAU));
            v.fm_env *= v.fm_coef;
        } else {
            s = v.o1.next(ins.wave, hz, ins.pw);
        }
        if (ins.mix2 != 0.0f) s += ins.mix2 * v.o2.next(ins.wave2, hz * ratio2, ins.pw);
        if (ins.noise != 0.0f) s += ins.noise * v.o2.noise.next();
        if (filtered) {
            if (cut_moves) {
                float c = ins.cutoff + ins.env_cutoff * v.cut_env;
                v.cut_env *= v.cut_coef;
                v.lp1.set_cutoff(c);
                // Both low passes share one cutoff, so the coefficient is copied instead of being
                // computed twice per frame.
                v.lp2.a = v.lp1.a;
            }
            s = v.lp2.lp(v.lp1.lp(s));
        }
        if (ins.highpass > 0.0f) s = v.hp.hp(s);
        // The count runs on below zero, so the release starts exactly once, even when the note
        // spans several calls.
        if (v.gate-- == 0) v.env.gate_off();
        float a = v.env.next() * v.velocity;
        out[2 * i] += s * a * v.pan_l;
        out[2 * i + 1] += s * a * v.pan_r;
        if (!v.env.active()) {
            // Frees the slot for trigger().
            v.ins = nullptr;
            return;
        }
    }
}

void Sequencer::render(float* out, int frames) {
    while (frames > 0) {
        while (next_event_ < events_.size() && step_frame(events_[next_event_].step) <= pos_)
            trigger(events_[next_event_++]);
        // Stopping at the next note starts it on its exact frame, whatever the block size: with a
        // note at 6000, a 512-frame block from 5632 is rendered as 368 frames, then 144.
        int64_t until = next_event_ < events_.size() ? step_frame(events_[next_event_].step) : length_;
        int chunk = static_cast<int>(std::min<int64_t>(frames, until - pos_));
        if (chunk > 0) {
            for (Voice& v : voices_)
                if (v.ins) render_voice(v, out, chunk);
            out += 2 * chunk;
            frames -= chunk;
            pos_ += chunk;
        }
        if (pos_ >= length_) {  // the loop's seam: ringing notes carry on into the next pass
            pos_ = 0;
            next_event_ = 0;
        }
    }
}

}  // namespace eng
