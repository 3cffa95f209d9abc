#pragma once
// Mixer on the SDL audio device: buses, sound players by name, looping music tracks.
//
// A content pack replaces any sound or music track with a WAV file in the virtual file
// system at "sounds/<name>.wav" (for example "sounds/coin.wav", "sounds/Bgm1.wav"); any
// format SDL reads works, it is converted to 48 kHz stereo. Without one our synthesizer
// draws the sound, and the sequencer streams the track while it plays.
//
// The game logic runs on one thread; the device callback is the only other one, so every
// state change takes the device lock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sample.hpp"
#include "engine/audio/sequencer.hpp"

namespace eng {

// Volumes at or below -80 dB are silence; linear_to_db never goes lower, so a saved
// setting is always a finite number.
constexpr float SILENT_DB = -80.0f;
float db_to_linear(float db);
float linear_to_db(float linear);

// Before the audio subsystem starts: the sound library SDL loads (ALSA) prints every
// failed lookup of a missing device on the terminal; the mixer reports it in one line.
void silence_sound_library_errors();

class Audio;

class Bus {
public:
    const std::string& name() const { return name_; }
    // Clamped to [-80, +24] dB; not a number counts as 0 dB.
    void set_volume_db(float db);
    float volume_db() const { return db_.load(); }
    void set_mute(bool on) { mute_.store(on); }
    bool is_muted() const { return mute_.load(); }
    // Linear gain of this bus alone, 0 when muted.
    float gain() const;

private:
    friend class Audio;
    explicit Bus(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::atomic<float> db_{0.0f};
    std::atomic<bool> mute_{false};
    float applied_ = -1.0f;  // the callback's last gain, ramped from to avoid zipper noise
};

// One voice for one sound name, like an audio player node: play() restarts it.
class SoundPlayer {
public:
    const std::string& name() const { return name_; }
    // Playback speed and pitch together: 2 is twice as fast and an octave up.
    // Clamped to [0.01, 16]; takes effect at once, also on a sound already playing.
    void set_pitch(float pitch);
    float pitch() const;
    void play();  // from the start
    void stop();
    bool playing() const;
    double position() const;  // in frames of the sound
    int length();             // frames of the sound (loads it)
    // Reads the sound now and synthesizes it on a thread of its own, so it is ready (or
    // nearly) by its first play instead of stalling the frame that plays it.
    void preload();

private:
    friend class Audio;
    SoundPlayer(Audio& owner, std::string name) : audio_(owner), name_(std::move(name)) {}
    void load();
    void mix(float* out, int frames);

    Audio& audio_;
    std::string name_;
    std::shared_ptr<const Sample> sample_;
    std::future<Sample> pending_;  // a preload's synthesis under way
    float pitch_ = 1.0f;
    bool playing_ = false;
    double pos_ = 0.0;
    // A restarted or stopped voice fades out here instead of being cut with a click.
    double tail_pos_ = 0.0;
    int tail_left_ = 0;
};

// A looping music track; it plays until stopped.
class MusicTrack {
public:
    const std::string& name() const { return name_; }
    void play();  // from the start
    void stop();
    bool playing() const;
    int64_t position() const;  // frames into the loop
    int64_t length();          // frames of one pass of the loop (loads it)

private:
    friend class Audio;
    MusicTrack(Audio& owner, std::string name) : audio_(owner), name_(std::move(name)) {}
    void load();
    void mix(float* out, int frames);

    Audio& audio_;
    std::string name_;
    bool loaded_ = false;
    std::unique_ptr<Sequencer> seq_;        // our own music
    std::shared_ptr<const Sample> sample_;  // or a content pack's
    std::vector<float> buf_;
    bool playing_ = false;
    int64_t pos_ = 0;
    int fade_left_ = 0;
};

class Audio {
public:
    static constexpr int BLOCK = 512;  // frames mixed at a time

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device (a headless engine opens none). False leaves the game silent;
    // everything else keeps working without a device.
    bool open();
    void close();
    bool is_open() const { return device_ != 0; }

    // "Master", "BGM" or "SFX"; nullptr for any other name.
    Bus* bus(std::string_view name);
    // By bus name; an unknown name is ignored (and reads as 0 dB, not muted).
    void set_volume_db(std::string_view bus, float db);
    float volume_db(std::string_view bus);
    void set_mute(std::string_view bus, bool on);
    bool is_muted(std::string_view bus);

    // What the synthesizer draws and the sequencer plays, by name: the game hands them
    // over at start-up, before anything plays.
    void set_sounds(SoundBook book) { sounds_ = std::move(book); }
    void set_songs(std::vector<Song> songs);
    // The sound its recipe draws; nullopt for a name the book lacks.
    std::optional<Sample> synth_sound(std::string_view name) const;
    // The recipe itself (nullptr for a name the book lacks): a pure function that any
    // thread may run.
    SoundRecipe recipe(std::string_view name) const;
    // nullptr for a name without a song.
    const Song* find_song(std::string_view name) const;
    // The songs' names, in the order they were given.
    const std::vector<std::string>& track_names() const { return track_names_; }

    // Made on first use; a name we have no sound for is a silent player.
    SoundPlayer& player(const std::string& name);
    // Waits for every preload under way (a benchmark times what follows alone).
    void finish_preloads();
    // Made on first use; a name we have no music for is a silent track.
    MusicTrack& track(const std::string& name);
    void stop_all_tracks();

    // Writes `frames` stereo frames to `out` (what the device callback plays).
    void mix(float* out, int frames);

    // Where overrides are read from; eng::vfs().read as a sound unless a test sets another.
    using Reader = std::function<std::optional<std::string>(const std::string& path)>;
    void set_reader(Reader reader) { reader_ = std::move(reader); }

    // A sound, or `seconds` of a track (two passes when 0), as a WAV file: for listening.
    bool render_to_wav(const std::string& name, const std::string& path, double seconds);

private:
    friend class SoundPlayer;
    friend class MusicTrack;
    class Lock;

    std::optional<Sample> read_override(const std::string& name);
    Sample load_sound(const std::string& name);
    void mix_bus(Bus& bus, bool music, float* out, int frames);

    uint32_t device_ = 0;
    Bus master_{"Master"}, bgm_{"BGM"}, sfx_{"SFX"};
    std::map<std::string, std::unique_ptr<SoundPlayer>, std::less<>> players_;
    std::map<std::string, std::unique_ptr<MusicTrack>, std::less<>> tracks_;
    std::vector<float> scratch_;
    Reader reader_;
    SoundBook sounds_;
    std::vector<Song> songs_;
    std::vector<std::string> track_names_;
};

Audio& audio();

}  // namespace eng
