// The game's music as note data: four cozy camp tunes and three tense boss loops.
// Melodies are written out; bass, chords and arpeggios are spelled from each tune's chord
// progression (one chord per bar) through small per-bar templates.
#include "core/content.hpp"
#include "engine/audio/chords.hpp"

namespace ff {

using eng::Instrument;
using eng::Song;
using eng::synth::Wave;
using namespace eng::chords;

namespace {

// ---- instruments

Instrument marimba() {
    Instrument i;
    // A whole-number ratio keeps the FM overtones on multiples of the note's own pitch, so the
    // strike sounds tuned. Compare the 3.5 in dark_bell.
    i.fm_ratio = 4.0f;
    i.fm_index = 1.6f;
    i.fm_decay = 0.04f;
    // The four values are attack, decay, sustain and release. With a sustain of 0 the note dies
    // away by itself, like a struck bar, however long the pattern holds it.
    i.amp = {0.001f, 0.35f, 0.0f, 0.25f};
    i.gain = 0.32f;
    i.pan = -0.1f;
    return i;
}
// Plays whole chords through comp, so its gain is about a third of marimba's: three chord notes at
// 0.1 add up to 0.3, close to one marimba note at 0.32.
Instrument epiano() {
    Instrument i;
    i.fm_ratio = 1.0f;
    i.fm_index = 1.8f;
    i.fm_decay = 0.35f;
    i.amp = {0.004f, 0.9f, 0.25f, 0.3f};
    i.gain = 0.1f;
    i.pan = 0.15f;
    return i;
}
Instrument round_bass() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.wave2 = Wave::Sine;
    i.mix2 = 0.6f;
    // Detune counts in semitones, so -12 puts the second wave an octave below the first and gives
    // the triangle more weight at the bottom.
    i.detune2 = -12.0f;
    i.amp = {0.005f, 0.3f, 0.6f, 0.08f};
    i.cutoff = 1200.0f;
    i.gain = 0.3f;
    return i;
}
Instrument kalimba() {
    Instrument i;
    i.wave = Wave::Square;
    i.pw = 0.3f;
    i.cutoff = 700.0f;
    // The filter starts open and falls back towards 700 Hz within a fraction of a second, which
    // gives a bright strike over a dull body.
    i.env_cutoff = 4000.0f;
    i.cutoff_decay = 0.06f;
    i.amp = {0.001f, 0.4f, 0.0f, 0.3f};
    i.gain = 0.26f;
    return i;
}
Instrument warm_pad() {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Saw;
    i.mix2 = 0.8f;
    // 0.12 of a semitone is a ratio of about 1.007. Against 440 Hz the second saw runs near 443
    // Hz, so the two beat about three times a second and the pad sounds wide.
    i.detune2 = 0.12f;
    i.cutoff = 1300.0f;
    // The slow attack and long release let each chord swell in and overlap the next, which suits
    // the single hit per bar that bgm2 gives it.
    i.amp = {0.35f, 1.0f, 0.8f, 0.7f};
    i.gain = 0.045f;
    return i;
}
Instrument pluck_bass() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.cutoff = 500.0f;
    i.env_cutoff = 2000.0f;
    i.cutoff_decay = 0.08f;
    i.amp = {0.002f, 0.35f, 0.2f, 0.1f};
    i.gain = 0.4f;
    return i;
}
Instrument flute() {
    Instrument i;
    i.wave = Wave::Sine;
    i.wave2 = Wave::Triangle;
    i.mix2 = 0.25f;
    i.detune2 = 12.0f;
    i.noise = 0.04f;
    i.cutoff = 6000.0f;
    i.vibrato = 0.15f;
    i.vibrato_rate = 5.5f;
    i.amp = {0.04f, 0.3f, 0.8f, 0.15f};
    i.gain = 0.24f;
    return i;
}
Instrument accordion() {
    Instrument i;
    i.wave = Wave::Square;
    i.wave2 = Wave::Saw;
    i.mix2 = 0.5f;
    i.detune2 = 0.08f;
    i.cutoff = 1800.0f;
    i.amp = {0.01f, 0.2f, 0.7f, 0.06f};
    i.gain = 0.05f;
    i.pan = 0.2f;
    return i;
}
Instrument chip_lead() {
    Instrument i;
    i.wave = Wave::Square;
    // A 25% pulse lacks every fourth harmonic, which makes it thinner and more nasal than an even
    // square.
    i.pw = 0.25f;
    i.cutoff = 5000.0f;
    i.amp = {0.002f, 0.15f, 0.35f, 0.06f};
    i.gain = 0.16f;
    return i;
}
Instrument organ() {
    Instrument i;
    i.wave = Wave::Sine;
    i.wave2 = Wave::Sine;
    i.mix2 = 0.5f;
    // Two sines an octave apart amount to the first two harmonics and nothing more, so full chords
    // stay clear even as the short stabs of boss1.
    i.detune2 = 12.0f;
    i.amp = {0.004f, 0.1f, 0.8f, 0.05f};
    i.gain = 0.06f;
    i.pan = 0.25f;
    return i;
}
Instrument saw_bass() {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Square;
    i.mix2 = 0.4f;
    i.detune2 = -12.0f;
    i.cutoff = 350.0f;
    i.env_cutoff = 2500.0f;
    i.cutoff_decay = 0.09f;
    i.amp = {0.002f, 0.2f, 0.6f, 0.05f};
    i.gain = 0.22f;
    return i;
}
Instrument square_lead() {
    Instrument i;
    i.wave = Wave::Square;
    i.wave2 = Wave::Square;
    i.mix2 = 0.5f;
    i.detune2 = 0.1f;
    i.cutoff = 3500.0f;
    i.vibrato = 0.2f;
    i.vibrato_rate = 6.0f;
    i.amp = {0.004f, 0.2f, 0.6f, 0.1f};
    i.gain = 0.11f;
    i.pan = -0.1f;
    return i;
}
Instrument pulse_arp() {
    Instrument i;
    i.wave = Wave::Square;
    i.pw = 0.2f;
    i.cutoff = 900.0f;
    i.env_cutoff = 3000.0f;
    i.cutoff_decay = 0.05f;
    // Sized for boss2: at 150 beats a minute a sixteenth lasts 60 / 150 / 4 = 0.1 s, so each note
    // has mostly died away when the next one starts.
    i.amp = {0.001f, 0.12f, 0.0f, 0.05f};
    i.gain = 0.12f;
    i.pan = 0.3f;
    return i;
}
Instrument saw_lead() {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Saw;
    i.mix2 = 0.7f;
    i.detune2 = 0.15f;
    i.cutoff = 2500.0f;
    i.vibrato = 0.25f;
    i.vibrato_rate = 5.0f;
    i.amp = {0.02f, 0.3f, 0.7f, 0.15f};
    i.gain = 0.1f;
    i.pan = -0.15f;
    return i;
}
Instrument dark_bell() {
    Instrument i;
    // A ratio of 3.5 puts partials at 2.5 and 4.5 times the note, between its harmonics, which is
    // what makes the tone clang like metal.
    i.fm_ratio = 3.5f;
    i.fm_index = 2.2f;
    i.fm_decay = 0.3f;
    i.amp = {0.002f, 0.8f, 0.2f, 0.4f};
    i.gain = 0.18f;
    i.pan = -0.1f;
    return i;
}
Instrument choir() {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Triangle;
    i.mix2 = 0.8f;
    i.detune2 = 0.1f;
    i.cutoff = 1100.0f;
    i.vibrato = 0.08f;
    i.amp = {0.4f, 1.0f, 0.8f, 0.8f};
    i.gain = 0.05f;
    return i;
}

// ---- the tunes

Song bgm1() {
    // The parts hold pointers to these instruments and the Song is returned by value, so they must
    // be static: plain locals would leave every copy of the song with dangling pointers.
    static const Instrument lead = marimba(), keys = epiano(), bass = round_bass();
    // One chord per bar, so the number of names has to equal the bar count given to Song, here 16.
    // The lead is written bar by bar against the same count.
    auto prog = progression("C Am F G  C Am Dm G  F G Em Am  F G C C");
    Song s{"Bgm1", 112.0f, 4, 16, {}};
    // The number after a pattern is the length of one token in sixteenths: 8 tokens of 2 fill the
    // 16 sixteenths of a 4/4 bar. A dash holds the note and a dot is silence.
    s.parts.push_back({&lead,
                       "e5 - g5 - e5 d5 c5 - | c5 - e5 - a5 - g5 - | a5 - c6 a5 g5 - f5 - | g5 - d5 - b4 - . . |"
                       "e5 - g5 - c6 - b5 c6 | a5 - e5 - c5 - e5 - | f5 - a5 - d6 - c6 a5 | b5 - - - g5 - . . |"
                       "a5 - - c6 a5 - f5 - | g5 - - b5 g5 - d5 - | e5 - g5 - b5 - g5 e5 | a5 - - - . . e5 g5 |"
                       "a5 - c6 - f6 - e6 d6 | d6 - b5 - g5 - d6 - | c6 - - - g5 - e5 - | c5 - - - - - . .",
                       2, 0.8f, -12});
    // Four tokens of 4 sixteenths make one bar, so the chords fall on beats 2 and 4, between the
    // bass notes on beats 1 and 3.
    s.parts.push_back({&keys, comp(prog, ". x . x"), 4, 0.6f});
    s.parts.push_back({&bass, bassline(prog, "1 . . 5 8 . 5 ."), 2, 0.7f});
    // A part with a null instrument holds drum hits, one letter each. The pattern is one bar of 16
    // sixteenths and repeats under the whole tune.
    s.parts.push_back({nullptr, "k . . . . . . . k . k . . . . .", 1});
    s.parts.push_back({nullptr, ". . . . r . . . . . . . r . . r", 1});
    s.parts.push_back({nullptr, ". . h . . . h . . . h . . . h h", 1, 0.85f, 0, 0.8f});
    return s;
}

Song bgm2() {
    static const Instrument lead = kalimba(), pad = warm_pad(), bass = pluck_bass();
    auto prog = progression("G D Em C  G D C D  Em C G G");
    Song s{"Bgm2", 100.0f, 4, 12, {}};
    s.parts.push_back({&lead,
                       "b4 - d5 - g5 - f#5 g5 | a5 - f#5 - d5 - . a4 | b4 - e5 - g5 - e5 - | c5 - e5 g5 e5 - c5 - |"
                       "d5 - g5 - b5 - a5 g5 | f#5 - a5 - d6 - c6 a5 | g5 - e5 - c5 - e5 g5 | f#5 - - - a4 - . . |"
                       "e5 - g5 b5 - g5 e5 - | c5 - e5 g5 - e5 c5 - | d5 - g5 - b4 - d5 - | g5 - - - - - . .",
                       2, 0.9f});
    // Shares the lead's instrument. The notes fall on steps 2, 6, 10 and 14, halfway through each
    // beat, so they fill the gaps in a melody that mostly moves on the beat.
    s.parts.push_back({&lead, arpeggio(prog, ". . 1 . . . 3 . . . 2 . . . 3 ."), 1, 0.5f, -12, 0.5f});
    // A single token of 16 sixteenths: one chord held for nearly the whole bar.
    s.parts.push_back({&pad, comp(prog, "x"), 16, 0.95f});
    s.parts.push_back({&bass, bassline(prog, "1 . . 5 1 . 8 ."), 2, 0.6f});
    s.parts.push_back({nullptr, "k . . . . . . . k . . k . . . .", 1});
    s.parts.push_back({nullptr, ". . . . c . . . . . . . c . . .", 1, 0.85f, 0, 0.7f});
    s.parts.push_back({nullptr, "h . h . h . h . h . h . h . h .", 1, 0.85f, 0, 0.7f});
    return s;
}

Song bgm3() {  // a waltz
    static const Instrument lead = flute(), box = accordion(), bass = pluck_bass();
    auto prog = progression("F C Dm Bb  F C Bb C  Dm Bb F C  Bb C F F");
    // Three beats of 4 sixteenths give a 12-step bar, so the drum patterns below need 12 tokens,
    // not the 16 of the other tunes.
    Song s{"Bgm3", 120.0f, 3, 16, {}};
    s.parts.push_back({&lead,
                       "a5 - c6 | g5 - e5 | f5 a5 d6 | d6 - c6 | a5 - f5 | g5 e5 c5 | d5 f5 bb5 | g5 - - |"
                       "f5 - a5 | bb5 - d6 | c6 - a5 | g5 - e5 | f5 - d5 | e5 g5 c6 | a5 - - | f5 - .",
                       4, 0.92f, -12});
    // Chords on beats 2 and 3 answer the bass note on beat 1, the usual waltz accompaniment; the
    // two patterns have to be changed together.
    s.parts.push_back({&box, comp(prog, ". x x"), 4, 0.5f});
    s.parts.push_back({&bass, bassline(prog, "1 . ."), 4, 0.6f});
    s.parts.push_back({nullptr, "k . . . . . . . . . . .", 1});
    s.parts.push_back({nullptr, ". . . . h . . . h . . h", 1, 0.85f, 0, 0.8f});
    return s;
}

Song bgm4() {
    static const Instrument lead = chip_lead(), keys = organ(), bass = round_bass();
    auto prog = progression("Bb Gm Eb F  Bb Gm Cm F  Eb F Dm Gm  Cm F Bb Bb");
    Song s{"Bgm4", 124.0f, 4, 16, {}};
    s.parts.push_back({&lead,
                       "d5 . f5 . bb5 - a5 f5 | g5 - d5 . bb4 - d5 - | eb5 . g5 . bb5 - g5 eb5 | f5 - c5 - a4 - . . |"
                       "d5 . f5 . bb5 - c6 d6 | bb5 - g5 . d5 - g5 - | eb5 . g5 . c6 - bb5 g5 | a5 - - - f5 - . . |"
                       "g5 - bb5 - eb6 - d6 c6 | c6 - a5 - f5 - a5 - | f5 - a5 - d6 - c6 a5 | bb5 - - - g5 - . . |"
                       "eb5 . g5 . c6 . eb6 . | d6 - c6 - a5 - f5 - | bb5 - - - f5 . d5 . | bb4 - - - . . . .",
                       2, 0.6f, -12});
    // Eight tokens of 2 sixteenths with hits on the even ones put every chord on an off-beat,
    // against a bass that walks on all four beats.
    s.parts.push_back({&keys, comp(prog, ". x . x . x . x"), 2, 0.4f});
    s.parts.push_back({&bass, bassline(prog, "1 3 5 8"), 4, 0.7f});
    s.parts.push_back({nullptr, "k . . . . . k . k . . . . . . .", 1});
    s.parts.push_back({nullptr, ". . . . s . . . . . . . s . . .", 1, 0.85f, 0, 0.7f});
    s.parts.push_back({nullptr, "h . h h h . h . h . h h h . o .", 1, 0.85f, 0, 0.7f});
    return s;
}

Song boss1() {
    static const Instrument lead = square_lead(), bass = saw_bass(), stab = organ();
    // E is major here although the tune is in A minor: its G sharp, also heard in the melody,
    // pulls back to the A minor chord at the start of the loop.
    auto prog = progression("Am F G E  Am F Dm E  Am F G E  F G E E");
    Song s{"Boss1", 140.0f, 4, 16, {}};
    s.parts.push_back({&lead,
                       "a4 - c5 - e5 - a5 - | g5 f5 e5 - c5 - f5 - | g5 - d5 - b4 - d5 g5 | g#5 - - - e5 - b4 - |"
                       "a5 - g5 a5 - e5 c5 - | f5 - a5 - c6 - a5 f5 | d5 - f5 - a5 - g5 f5 | e5 - g#5 - b5 - - - |"
                       "c6 - b5 a5 - e5 a5 - | a5 - g5 f5 - c5 f5 - | g5 - f5 d5 - b4 d5 - | e5 - g#5 - b5 - e6 - |"
                       "f6 - e6 - c6 - a5 - | b5 - g5 - d5 - g5 - | g#5 - b5 - e6 - d6 b5 | g#5 - - - e5 - . .",
                       2, 0.85f, -12});
    s.parts.push_back({&bass, bassline(prog, "1 1 8 1 1 1 8 1", 33), 2, 0.6f});
    // The hits fall on steps 3, 6, 11 and 14. None is on a beat (0, 4, 8, 12), so the stabs push
    // against the steady kick.
    s.parts.push_back({&stab, comp(prog, ". . . x . . x . . . . x . . x ."), 1, 0.5f});
    s.parts.push_back({nullptr, "K . . . k . . . K . . . k . . .", 1});
    s.parts.push_back({nullptr, ". . . . S . . . . . . . S . . s", 1});
    s.parts.push_back({nullptr, "h h H h h h H h h h H h h h H h", 1, 0.85f, 0, 0.7f});
    return s;
}

Song boss2() {
    static const Instrument lead = saw_lead(), arp = pulse_arp(), bass = saw_bass();
    auto prog = progression("Em C D B  Em C Am B  Em G D B  C D B B");
    Song s{"Boss2", 150.0f, 4, 16, {}};
    // This lead moves in quarter notes, 4 tokens of 4 sixteenths per bar, half as many tokens as
    // the leads of the other boss tunes.
    s.parts.push_back(
        {&lead,
         "e5 - g5 b5 | c6 - b5 g5 | a5 - f#5 d5 | d#5 - - - | e5 g5 b5 e6 | d6 c6 b5 g5 | a5 - c6 e6 | d#6 - b5 - |"
         "g5 - - e5 | d5 - b4 d5 | f#5 - a5 d6 | b5 - - - | c6 - e6 c6 | d6 - f#5 a5 | b5 - d#6 f#6 | b5 - - .",
         4, 0.9f, -12});
    // Sixteen tokens of one sixteenth fill the bar without a rest, climbing to 4 in the first half
    // and to 5 in the second.
    s.parts.push_back({&arp, arpeggio(prog, "1 2 3 4 3 2 1 2 1 2 3 4 5 4 3 2"), 1, 0.7f});
    s.parts.push_back({&bass, bassline(prog, "1 8 1 8 1 8 5 8", 28), 2, 0.5f});
    // The kicks at steps 0, 3, 6, 10 and 12 form the son clave rhythm, which leaves beats 2 and 3
    // to the other parts.
    s.parts.push_back({nullptr, "K . . k . . K . . . k . K . . .", 1});
    s.parts.push_back({nullptr, ". . . . S . . . . . . . S . . .", 1});
    s.parts.push_back({nullptr, "h h h h H h h h h h h h H h o .", 1, 0.85f, 0, 0.6f});
    return s;
}

Song boss3() {
    static const Instrument lead = dark_bell(), pad = choir(), bass = saw_bass();
    // Ends on A major, the dominant of D minor, so the jump back to the first bar sounds like a
    // resolution.
    auto prog = progression("Dm Bb Gm A  Dm Bb Gm A  Gm Dm Bb A  Gm A Dm A");
    Song s{"Boss3", 132.0f, 4, 16, {}};
    s.parts.push_back({&lead,
                       "d5 - - f5 a5 - - f5 | bb5 - a5 - f5 - d5 - | g5 - - bb5 d6 - - bb5 | c#6 - - - a5 - - - |"
                       "d6 - c#6 d6 a5 - f5 - | d5 - f5 - bb5 - a5 g5 | g5 - bb5 - a5 - g5 f5 | e5 - c#5 - a4 - - - |"
                       "bb4 - d5 - g5 - f5 - | f5 - a5 - d6 - c#6 - | d6 - f6 - e6 - d6 - | c#6 - e6 - a6 - - - |"
                       "g6 - f6 - e6 - d6 - | c#6 - e6 - a5 - c#6 - | d6 - - - a5 - f5 - | e5 - c#5 - a4 - . .",
                       2, 0.9f, -12});
    s.parts.push_back({&pad, comp(prog, "x", 50), 16, 0.97f});
    s.parts.push_back({&bass, bassline(prog, "1 . 1 8 . 1 8 1", 26), 2, 0.6f});
    s.parts.push_back({nullptr, "K . . . . . . k . . K . . . . .", 1});
    // One snare on step 8, beat 3, gives a half-time feel, slower than the tempo suggests.
    s.parts.push_back({nullptr, ". . . . . . . . S . . . . . . .", 1});
    s.parts.push_back({nullptr, "h . h . h . h . h . h . h . h h", 1, 0.85f, 0, 0.7f});
    // Three silent bars and one bar of toms make a four-bar pattern of 64 steps, so in 16 bars the
    // fill lands in bars 4, 8, 12 and 16.
    s.parts.push_back({nullptr, rep(". . . . . . . . . . . . . . . .", 3) + "M . M . m . m . T . T . t . t .", 1});
    return s;
}

}  // namespace

// The name inside each Song is the key by which Audio::find_song looks it up, and the first match
// wins, so names must stay unique.
std::vector<Song> game_songs() { return {bgm1(), bgm2(), bgm3(), bgm4(), boss1(), boss2(), boss3()}; }

}  // namespace ff
