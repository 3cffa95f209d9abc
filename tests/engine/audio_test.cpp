/*
 * Checks sound playback, mixing, music sequencing and chord notation by rendering audio into
 * memory and measuring it. Most tests fill a map that stands in for the file system, ask for a
 * player or track by name, start it, then pull frames through the mixer, so playback moves on by
 * the frames requested and not by real time. The result is judged by loudness, zero crossings,
 * positions and lengths. Waveforms are generated in code, so expected values follow from
 * frequency, frame count and sample rate. Notation and chord tests need no mixer and compare
 * events or strings directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <tuple>

#include "engine/audio/audio.hpp"
#include "engine/audio/chords.hpp"
#include "engine/audio/sound_kit.hpp"
#include "engine/core/log.hpp"

using namespace eng;

namespace {

// A 16-bit PCM WAV, as a content pack would ship it.
std::string wav16(const std::vector<int16_t>& samples, int rate, int channels = 1) {
    // Appends the low bytes of v, least significant first, which is the byte order WAV uses; 36 in
    // four bytes becomes 24 00 00 00 in hex.
    auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    put(s, 36 + data, 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);
    put(s, static_cast<uint32_t>(channels), 2);
    put(s, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame two lines down; both must agree with the channel
    // count and the 2-byte samples.
    put(s, static_cast<uint32_t>(rate * channels * 2), 4);
    put(s, static_cast<uint32_t>(channels * 2), 2);
    put(s, 16, 2);
    s += "data";
    put(s, data, 4);
    for (int16_t v : samples) put(s, static_cast<uint16_t>(v), 2);
    return s;
}

// At the default amp the peak is about half of full scale, so the RMS is near 0.35, well above the
// 0.1 that tests use as "audible".
std::string sine_wav(double hz, int frames, int rate = AUDIO_RATE, double amp = 0.5) {
    std::vector<int16_t> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(amp * 32767 * std::sin(2 * M_PI * hz * i / rate)));
    return wav16(s, rate);
}

// Our own sound for the synthesized path: 0.1 s of a fading 1 kHz tone.
Sample beep() {
    synth::Mono m(0.1f);
    synth::Osc o;
    synth::add(m, 0, 0.1f, [&](float t) { return o.next(synth::Wave::Sine, 1000.0f) * synth::decay(t, 0.03f); });
    return synth::finish(m, 0.5f);
}

// Gives each test a fresh Audio and an empty file map, so sounds and bus settings do not carry
// over between tests.
struct AudioTest : ::testing::Test {
    Audio audio;
    std::map<std::string, std::string> files;  // the stub file system

    void SetUp() override {
        audio.set_sounds({{"beep", beep}, {"boop", beep}});
        // The lookup happens when the reader is called, so a test can add files after SetUp has
        // run. A missing path gives nullopt, not an empty string.
        audio.set_reader([this](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }
    // Renders the next frames as interleaved stereo, two floats per frame. Each call continues
    // where the last one ended, so a call with its result ignored skips ahead.
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<size_t>(2 * frames));
        audio.mix(out.data(), frames);
        return out;
    }
    // Loudness over both channels together. Here from counts floats, not frames, and must be below
    // v.size(), or the division is by zero.
    static double rms(const std::vector<float>& v, size_t from = 0) {
        double sum = 0;
        for (size_t i = from; i < v.size(); ++i) sum += v[i] * v[i];
        return std::sqrt(sum / static_cast<double>(v.size() - from));
    }
    // Counts cycles on the left channel by stepping two floats at a time. Only a move from below
    // zero to zero or above counts, so a tone that starts at zero gets no crossing for its start.
    static int rising_crossings(const std::vector<float>& v) {
        int n = 0;
        for (size_t i = 2; i < v.size(); i += 2) n += v[i - 2] < 0 && v[i] >= 0;
        return n;
    }
};

TEST_F(AudioTest, PitchChangesLengthAndFrequency) {
    files["sounds/tone.wav"] = sine_wav(480, 4800);  // 0.1 s, 48 cycles
    SoundPlayer& p = audio.player("tone");
    ASSERT_EQ(p.length(), 4800);
    for (float pitch : {0.5f, 1.0f, 2.0f, 3.6f}) {
        SCOPED_TRACE(pitch);
        p.set_pitch(pitch);
        p.play();
        std::vector<float> out;
        int frames = 0;
        // The slowest pitch, 0.5, needs 9600 frames; the cap ends the loop if the voice never
        // finishes.
        while (p.playing() && frames < 20000) {
            auto block = mix(64);
            out.insert(out.end(), block.begin(), block.end());
            frames += 64;
        }
        // Frames are counted in whole blocks, so the count may overshoot: at pitch 3.6 the tone
        // lasts about 1333 frames, and 21 blocks make 1344.
        EXPECT_NEAR(frames, 4800 / pitch, 64);
        EXPECT_NEAR(rising_crossings(out), 48, 1);  // the same cycles, in less or more time
    }
}

TEST_F(AudioTest, PlayRestartsAndStopSilences) {
    files["sounds/tone.wav"] = sine_wav(480, 4800);
    SoundPlayer& p = audio.player("tone");
    p.play();
    mix(1000);
    EXPECT_NEAR(p.position(), 1000, 1);
    p.play();
    EXPECT_TRUE(p.playing());
    EXPECT_EQ(p.position(), 0);
    mix(100);
    EXPECT_NEAR(p.position(), 100, 1);

    p.stop();
    EXPECT_FALSE(p.playing());
    mix(512);  // the cut voice fades out within this
    EXPECT_EQ(rms(mix(512)), 0.0);
    p.play();
    EXPECT_GT(rms(mix(512)), 0.1);
}

TEST_F(AudioTest, BusMuteAndVolumeScaleOutput) {
    files["sounds/tone.wav"] = sine_wav(480, 48000);
    // The expected scale is 10^(db/20): -6.0206 dB halves the amplitude and -20 dB leaves a tenth.
    // Muting gives zero whatever the volume.
    struct Case {
        const char* bus;
        float db;
        bool mute;
        double scale;
    } cases[] = {
        {"SFX", 0.0f, false, 1.0},      {"SFX", -6.0206f, false, 0.5}, {"SFX", 0.0f, true, 0.0},
        {"Master", -20.0f, false, 0.1}, {"Master", 0.0f, true, 0.0},   {"BGM", -20.0f, true, 1.0},  // not our bus
        {"SFX", SILENT_DB, false, 0.0},
    };
    // Measured once at default settings, with the same 512 frames skipped as in the cases below,
    // so each ratio compares the same stretch of the tone.
    const double reference = [&] {
        audio.player("tone").play();
        mix(512);
        return rms(mix(4800));
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bus) + " " + std::to_string(c.db) + (c.mute ? " muted" : ""));
        audio.set_volume_db(c.bus, c.db);
        audio.set_mute(c.bus, c.mute);
        EXPECT_FLOAT_EQ(audio.volume_db(c.bus), c.db);
        EXPECT_EQ(audio.is_muted(c.bus), c.mute);
        audio.player("tone").play();
        mix(512);  // past the gain ramp
        EXPECT_NEAR(rms(mix(4800)) / reference, c.scale, 0.01);
        // Back to unity, or this setting would also scale later cases, for instance an SFX cut
        // under the Master case.
        audio.set_volume_db(c.bus, 0.0f);
        audio.set_mute(c.bus, false);
    }
}

TEST_F(AudioTest, VolumesAreClampedToSafeNumbers) {
    audio.set_volume_db("BGM", NAN);
    EXPECT_EQ(audio.volume_db("BGM"), 0.0f);
    audio.set_volume_db("BGM", 500.0f);
    EXPECT_EQ(audio.volume_db("BGM"), 24.0f);
    audio.set_volume_db("BGM", -INFINITY);
    EXPECT_EQ(audio.volume_db("BGM"), SILENT_DB);
    EXPECT_EQ(linear_to_db(0.0f), SILENT_DB);  // a slider at zero saves as a finite number
    // The silent level must convert back to exactly zero, not to a very small gain.
    EXPECT_EQ(db_to_linear(linear_to_db(0.0f)), 0.0f);
    EXPECT_NEAR(db_to_linear(linear_to_db(0.25f)), 0.25f, 1e-6);
}

TEST_F(AudioTest, TrackLoopsPastItsLengthUntilStopped) {
    files["sounds/theme.wav"] = sine_wav(480, 2400);
    MusicTrack& t = audio.track("theme");
    t.play();
    ASSERT_EQ(t.length(), 2400);
    // Three full passes and 100 frames of a fourth, hence position 100 below. Those 100 frames are
    // one whole cycle of 480 Hz at 48 kHz, enough for a fair RMS.
    auto out = mix(3 * 2400 + 100);
    EXPECT_TRUE(t.playing());
    EXPECT_EQ(t.position(), 100);
    EXPECT_GT(rms(out, 2 * 3 * 2400), 0.1);  // still sounding in the fourth pass

    audio.track("other").play();
    audio.stop_all_tracks();
    EXPECT_FALSE(t.playing());
    EXPECT_FALSE(audio.track("other").playing());
    mix(512);
    EXPECT_EQ(rms(mix(512)), 0.0);
}

// A held chord whose release rings over the loop's end, so the seam is where a naive loop
// would click.
TEST_F(AudioTest, SequencedLoopHasNoSeam) {
    Instrument pad;
    pad.wave = synth::Wave::Sine;  // smooth, so any cut stands out
    pad.amp = {0.01f, 0.2f, 0.7f, 0.4f};
    // Each token lasts 4 steps, so the second chord starts at step 12 of 16 and is held right up
    // to the loop point. The song keeps a pointer to pad, which must outlive it.
    Song song{"fixture", 240.0f, 4, 1, {{&pad, "c4+e4+g4 - - e4+g4+c5", 4, 1.0f}}};
    Sequencer seq(song);
    ASSERT_EQ(seq.length(), AUDIO_RATE);  // one bar of 4 beats at 240 bpm
    const int64_t n = seq.length() + 1000;
    std::vector<float> out(static_cast<size_t>(2 * n));
    seq.render(out.data(), static_cast<int>(n));
    EXPECT_EQ(seq.position(), 1000);  // into the second pass

    float step_anywhere = 0, step_at_seam = 0;
    for (int64_t i = 1; i < n; ++i) {
        float d = std::fabs(out[static_cast<size_t>(2 * i)] - out[static_cast<size_t>(2 * i - 2)]);
        // Picks which maximum this jump counts towards: within 7 frames either side of the loop
        // point it is the seam's, otherwise the rest of the sound's.
        float& worst = std::llabs(i - seq.length()) < 8 ? step_at_seam : step_anywhere;
        worst = std::max(worst, d);
    }
    // The limit comes from the sound itself: the seam may not jump more than the largest step
    // found elsewhere, so no fixed threshold needs tuning.
    EXPECT_LE(step_at_seam, step_anywhere);
    std::vector<float> second(out.begin() + 2 * seq.length(), out.end());
    EXPECT_GT(rms(second), 0.05);
}

TEST(AudioNotation, PatternsBecomeNotes) {
    Instrument lead;
    // The number after each pattern is the steps per token, and the bar sign takes no time. The
    // lead's 7 tokens of 2 steps make 14, so its repeat begins at step 14, across the bar line.
    // Its final 12 raises notes by an octave: bb3 is 58 and becomes 70.
    Song song{"fixture", 120.0f, 4, 2, {{&lead, "c4 - . - E4+g4 | bb3 x9", 2, 0.5f, 12}, {nullptr, "k . S .", 8}}};
    auto ev = compile_song(song);
    std::vector<std::tuple<int, int, int, int>> got;  // step, steps, first note, note count
    for (const NoteEvent& e : ev) got.emplace_back(e.step, e.steps, e.notes[0], e.count);
    const std::vector<std::tuple<int, int, int, int>> want = {
        {0, 4, 72, 1},   // c4 tied, an octave up
        {0, 8, 33, 1},   // kick
        {8, 2, 76, 2},   // the chord; a tie after a rest is ignored
        {10, 2, 70, 1},  // b flat; "x9" is no note and is skipped
        {16, 8, 55, 1},  // snare
        {14, 4, 72, 1},  // the lead pattern (14 steps) repeats
    };
    ASSERT_GE(got.size(), want.size());
    // Searches instead of comparing whole lists, because event order is not fixed here and the
    // repeating lead adds further events.
    for (const auto& w : want) EXPECT_NE(std::find(got.begin(), got.end(), w), got.end()) << std::get<0>(w);
    for (const NoteEvent& e : ev) {
        if (e.step == 8) {
            EXPECT_FLOAT_EQ(e.velocity, 1.0f);  // capital: an accent
        }
        if (e.step == 0 && e.instrument == &lead) {
            // A plain note has velocity 0.8; the track's own 0.5 level is not multiplied into the
            // event.
            EXPECT_FLOAT_EQ(e.velocity, 0.8f);
        }
        EXPECT_LT(e.step, song_steps(song));
    }
}

TEST(AudioChords, BarTemplatesFollowTheProgression) {
    using namespace chords;
    // Each chord runs through the whole template once. Bass digits are scale degrees above the
    // root, while arpeggio digits count up the voiced chord tones, so Am starts on c4 and not on
    // a. Flats come out as sharps: Bb gives a#.
    const auto prog = progression("C Am Bb");
    struct Case {
        const char* what;
        std::string got, want;
    } cases[] = {
        {"bass", bassline(prog, "1 . 5 8"), "c3 . g3 c4 a2 . e3 a3 a#2 . f3 a#3 "},
        {"chords", comp(prog, "x -"), "g3+c4+e4 - a3+c4+e4 - a#3+d4+f4 - "},
        {"arpeggio", arpeggio(prog, "1 2 3 4"), "c4 e4 g4 c5 c4 e4 a4 c5 d4 f4 a#4 d5 "},
        {"repeat", rep("k .", 2), "k . k . "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(AudioTest, SongsPlayByNameInTheOrderGiven) {
    Instrument lead;
    // The names are deliberately out of alphabetical order, so a sorted list would fail the check
    // below.
    audio.set_songs(
        {{"second", 120.0f, 4, 1, {{&lead, "c4 e4 g4 c5", 4}}}, {"first", 120.0f, 4, 1, {{&lead, "c5", 16}}}});
    EXPECT_EQ(audio.track_names(), (std::vector<std::string>{"second", "first"}));
    ASSERT_TRUE(audio.find_song("first"));
    EXPECT_EQ(audio.find_song("first")->name, "first");
    EXPECT_FALSE(audio.find_song("third"));
    audio.track("second").play();
    EXPECT_EQ(audio.track("second").length(), AUDIO_RATE * 2);  // one bar at 120 bpm
    // Half a second at 120 bpm is one beat, which is the first of the four notes.
    EXPECT_GT(rms(mix(AUDIO_RATE / 2)), 0.01);
}

TEST_F(AudioTest, UnknownNamesAreHarmless) {
    audio.player("no such sound").play();
    audio.player("no such sound").set_pitch(2.0f);
    audio.track("no such track").play();
    EXPECT_FALSE(audio.player("no such sound").playing());
    EXPECT_FALSE(audio.track("no such track").playing());
    EXPECT_EQ(audio.bus("no such bus"), nullptr);
    // Settings for an unknown bus are dropped: the reads below still give the defaults, 0 dB and
    // not muted.
    audio.set_volume_db("no such bus", -10.0f);
    audio.set_mute("no such bus", true);
    EXPECT_EQ(audio.volume_db("no such bus"), 0.0f);
    EXPECT_FALSE(audio.is_muted("no such bus"));
    EXPECT_EQ(rms(mix(1024)), 0.0);
    EXPECT_FALSE(audio.render_to_wav("no such sound", "/nonexistent/x.wav", 0));
}

TEST_F(AudioTest, PackWavReplacesSynthesizedSound) {
    // beep and boop share one recipe, so this length is also what boop must have when its broken
    // file is rejected.
    const int synthesized = audio.player("beep").length();
    struct Case {
        const char* name;
        std::string bytes;
        int frames;  // at 48 kHz
        bool logged;
    } cases[] = {
        {"low", sine_wav(300, 2400, 24000), 4800, false},  // converted from 24 kHz mono
        {"stereo", wav16(std::vector<int16_t>(2 * 480, 1000), 48000, 2), 480, false},
        {"boop", "RIFF, but not really", synthesized, true},  // broken: our own sound
    };
    EXPECT_EQ(synthesized, beep().frames());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count below covers this load alone: one line for the
        // broken file, none for the good ones.
        logged_lines().clear();
        files[std::string("sounds/") + c.name + ".wav"] = c.bytes;
        EXPECT_NEAR(audio.player(c.name).length(), c.frames, 8);
        EXPECT_EQ(logged_lines().size(), c.logged ? 1u : 0u);
    }
    // the converted tone keeps its pitch
    audio.player("low").play();
    auto out = mix(4800);
    // 300 Hz for 0.1 s is 30 cycles. Had the 24 kHz data been played without conversion, it would
    // run at double speed and pitch.
    EXPECT_NEAR(rising_crossings(out), 30, 1);
}

TEST_F(AudioTest, PreloadedSoundsPlayAsLoadedOnes) {
    files["sounds/boop.wav"] = wav16(std::vector<int16_t>(2 * 480, 1000), 48000, 2);
    for (const char* name : {"beep", "boop", "nothing"}) audio.player(name).preload();
    audio.finish_preloads();
    EXPECT_EQ(audio.player("beep").length(), beep().frames());
    EXPECT_EQ(audio.player("boop").length(), 480);  // the pack's file, read at preload
    EXPECT_EQ(audio.player("nothing").length(), 0);
    // Played, the preloaded sound gives what the recipe gives.
    audio.player("beep").play();
    auto out = mix(beep().frames());
    Sample want = beep();
    ASSERT_EQ(out.size(), want.data.size());
    // Exact equality holds only if default volume and pitch pass samples through unchanged; a ramp
    // at the start or any resampling error would show here.
    EXPECT_EQ(out, want.data);
}

TEST_F(AudioTest, RendersWavForListening) {
    const std::string path = std::string(FF_BINARY_DIR) + "/audio_test_beep.wav";
    ASSERT_TRUE(audio.render_to_wav("beep", path, 0));
    std::ifstream f(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Reads the file back through the engine's own decoder, so writer and reader must agree on the
    // format; only the frame count is compared, not the samples.
    auto back = decode_wav(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frames(), beep().frames());
    std::remove(path.c_str());
}

}  // namespace
