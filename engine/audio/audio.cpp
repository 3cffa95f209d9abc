/*
 * Plays effects and music through an SDL audio device. The game's thread asks for players and
 * tracks by name and starts them; SDL's callback thread runs Audio::mix, which sums the players
 * into the effects bus and the tracks into the music bus, applies volume and clips the result.
 * Both threads share positions, samples and the two maps, so changes to them are made under
 * Audio::Lock, while slow loading is done before taking it. A sound comes from an override file if
 * there is one, otherwise from a recipe or a song.
 */
#include "engine/audio/audio.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"

namespace eng {

namespace {

constexpr int FADE = 96;  // frames (2 ms) to fade out a cut voice or a stopped track

// Leaves quiet material untouched and rounds off peaks, so a pile of sounds never
// hard-clips.
float soft_clip(float x) {
    float a = std::fabs(x);
    if (a <= 0.9f) return x;
    // tanh has slope 1 at 0, so the curve joins the straight part without a kink and approaches
    // 1.0: an input of 1.0 gives about 0.976.
    return std::copysign(0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f), x);
}

// Adds the sample from `pos` at speed `pitch`, linearly interpolated, with a gain going
// from `gain` by `step` per frame; returns the new position (>= length when it ran out).
double read_sample(const Sample& s, double pos, float pitch, float* out, int frames, float gain, float step) {
    const int len = s.frames();
    const float* d = s.data.data();
    for (int i = 0; i < frames && pos < len; ++i) {
        int i0 = static_cast<int>(pos);
        float fr = static_cast<float>(pos - i0);
        float l1 = 0.0f, r1 = 0.0f;
        // The last frame has no successor and blends towards silence. Otherwise a position of
        // 10.25 takes three quarters of frame 10 and one quarter of frame 11.
        if (i0 + 1 < len) {
            l1 = d[2 * i0 + 2];
            r1 = d[2 * i0 + 3];
        }
        float l0 = d[2 * i0], r0 = d[2 * i0 + 1];
        out[2 * i] += (l0 + (l1 - l0) * fr) * gain;
        out[2 * i + 1] += (r0 + (r1 - r0) * fr) * gain;
        gain += step;
        pos += pitch;
    }
    return pos;
}

}  // namespace

// The lowest setting gives exactly 0, true silence, rather than a tiny gain; -6 dB gives about
// 0.5.
float db_to_linear(float db) { return db <= SILENT_DB ? 0.0f : std::pow(10.0f, db / 20.0f); }

float linear_to_db(float linear) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(linear > 0.0f)) return SILENT_DB;
    return std::max(SILENT_DB, 20.0f * std::log10(linear));
}

// clamp would let NaN through and spoil every mixed sample, so it becomes 0 dB. The value is
// stored atomically, so setting it needs no lock.
void Bus::set_volume_db(float db) { db_.store(std::isnan(db) ? 0.0f : std::clamp(db, SILENT_DB, 24.0f)); }

float Bus::gain() const { return is_muted() ? 0.0f : db_to_linear(volume_db()); }

// Holds off SDL's callback while in scope. Without an open device there is no callback, and the
// lock does nothing.
class Audio::Lock {
public:
    explicit Lock(const Audio& a) : device_(a.device_) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// ---- sound players

void SoundPlayer::load() {
    if (sample_) return;
    // Waits for a preload under way, or loads now, all before the lock: synthesis under it would
    // stall the callback and make the output stutter. An unknown name yields an empty sample, not
    // a null one, so callers may use sample_ after load().
    auto s = std::make_shared<const Sample>(pending_.valid() ? pending_.get() : audio_.load_sound(name_));
    Audio::Lock lock(audio_);
    sample_ = std::move(s);
}

void SoundPlayer::preload() {
    if (sample_ || pending_.valid()) return;
    // A pack's file is read here: the file system serves the main thread only.
    if (auto o = audio_.read_override(name_)) {
        auto s = std::make_shared<const Sample>(std::move(*o));
        Audio::Lock lock(audio_);
        sample_ = std::move(s);
        return;
    }
    if (SoundRecipe recipe = audio_.recipe(name_)) {
        try {
            pending_ = std::async(std::launch::async, recipe);
        } catch (const std::system_error&) {
            // No thread to spare: the first play synthesizes it.
        }
    }
}

void SoundPlayer::set_pitch(float pitch) {
    Audio::Lock lock(audio_);
    // The lower bound keeps playback moving forward, so a sound always reaches its end.
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.01f, 16.0f);
}

float SoundPlayer::pitch() const {
    Audio::Lock lock(audio_);
    return pitch_;
}

void SoundPlayer::play() {
    load();
    Audio::Lock lock(audio_);
    if (playing_) {
        // Restarting would cut the old voice off with a click, so its position is kept as a tail
        // that mix() fades out under the new one. There is one tail: a quick third play replaces
        // it.
        tail_pos_ = pos_;
        tail_left_ = FADE;
    }
    pos_ = 0.0;
    playing_ = sample_->frames() > 0;
}

void SoundPlayer::stop() {
    Audio::Lock lock(audio_);
    if (playing_) {
        tail_pos_ = pos_;
        tail_left_ = FADE;
    }
    playing_ = false;
    pos_ = 0.0;
}

bool SoundPlayer::playing() const {
    Audio::Lock lock(audio_);
    return playing_;
}

double SoundPlayer::position() const {
    Audio::Lock lock(audio_);
    return pos_;
}

int SoundPlayer::length() {
    load();
    return sample_->frames();
}

void SoundPlayer::mix(float* out, int frames) {
    if (!sample_) return;
    if (tail_left_ > 0) {
        int n = std::min(frames, tail_left_);
        // The fade may span several blocks, so it resumes from what is left: with 48 of 96 frames
        // to go it starts at 0.5.
        float g = static_cast<float>(tail_left_) / FADE;
        tail_pos_ = read_sample(*sample_, tail_pos_, pitch_, out, n, g, -1.0f / FADE);
        tail_left_ -= n;
    }
    if (!playing_) return;
    pos_ = read_sample(*sample_, pos_, pitch_, out, frames, 1.0f, 0.0f);
    if (pos_ >= sample_->frames()) {
        playing_ = false;
        pos_ = 0.0;
    }
}

// ---- music tracks

void MusicTrack::load() {
    // A flag is needed because a name with neither file nor song leaves both pointers null, and
    // would otherwise be searched for each time.
    if (loaded_) return;
    std::shared_ptr<const Sample> sample;
    std::unique_ptr<Sequencer> seq;
    if (auto o = audio_.read_override(name_)) {
        sample = std::make_shared<const Sample>(std::move(*o));
    } else if (const Song* song = audio_.find_song(name_)) {
        seq = std::make_unique<Sequencer>(*song);
    }
    Audio::Lock lock(audio_);
    sample_ = std::move(sample);
    seq_ = std::move(seq);
    buf_.assign(2 * Audio::BLOCK, 0.0f);
    loaded_ = true;
}

void MusicTrack::play() {
    load();
    Audio::Lock lock(audio_);
    pos_ = 0;
    if (seq_) seq_->restart();
    fade_left_ = 0;
    // An empty sample must not count as playing: mix() reads a frame before it checks the length.
    playing_ = seq_ || (sample_ && sample_->frames() > 0);
}

void MusicTrack::stop() {
    Audio::Lock lock(audio_);
    // Only a playing track starts a fade, so a second stop() during the fade does not bring the
    // volume back up. The position stays put, because the fade still needs the music that follows.
    if (playing_) fade_left_ = FADE;
    playing_ = false;
}

bool MusicTrack::playing() const {
    Audio::Lock lock(audio_);
    return playing_;
}

int64_t MusicTrack::position() const {
    Audio::Lock lock(audio_);
    return seq_ ? seq_->position() : pos_;
}

int64_t MusicTrack::length() {
    load();
    if (seq_) return seq_->length();
    return sample_ ? sample_->frames() : 0;
}

void MusicTrack::mix(float* out, int frames) {
    if (!playing_ && fade_left_ == 0) return;
    // The buffer holds BLOCK frames, so callers may not ask for more; Audio::mix splits its work
    // to keep to this.
    std::fill(buf_.begin(), buf_.begin() + 2 * frames, 0.0f);
    if (seq_) {
        seq_->render(buf_.data(), frames);
    } else {
        const int len = sample_->frames();
        for (int i = 0; i < frames; ++i) {
            buf_[2 * i] = sample_->data[2 * pos_];
            buf_[2 * i + 1] = sample_->data[2 * pos_ + 1];
            if (++pos_ >= len) pos_ = 0;
        }
    }
    float g = 1.0f, step = 0.0f;
    int n = frames;
    if (!playing_) {  // fading out after stop()
        g = static_cast<float>(fade_left_) / FADE;
        step = -1.0f / FADE;
        n = std::min(frames, fade_left_);
        fade_left_ -= n;
        // The sequencer is rewound only once the fade has finished. A sample needs no such step,
        // as play() sets its position to 0.
        if (fade_left_ == 0 && seq_) seq_->restart();
    }
    for (int i = 0; i < n; ++i, g += step) {
        out[2 * i] += buf_[2 * i] * g;
        out[2 * i + 1] += buf_[2 * i + 1] * g;
    }
}

// ---- the sound library

namespace {
void quiet(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void silence_sound_library_errors() {
    // SDL opens the same library later and finds it loaded, handler and all: it stays.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quiet);
}

// ---- the mixer

Audio::Audio() : scratch_(2 * BLOCK, 0.0f) {}

Audio::~Audio() { close(); }

bool Audio::open() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        log_line("Audio: no sound system, the game runs silent");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AUDIO_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BLOCK;
    want.userdata = this;
    // SDL gives the length in bytes and a stereo float frame takes 8, so 4096 bytes are 512
    // frames.
    want.callback = [](void* self, Uint8* stream, int len) {
        static_cast<Audio*>(self)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
    };
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        log_line(std::string("Audio: no device (") + SDL_GetError() + "), the game runs silent");
        return false;
    }
    // SDL opens devices paused, so the callback starts only now, with device_ already set for the
    // locks.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Audio::close() {
    if (!device_) return;
    // Returns only once the callback has ended, so the destructor can go on to destroy the players
    // and tracks it was reading.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

Bus* Audio::bus(std::string_view name) {
    if (name == "Master") return &master_;
    if (name == "BGM") return &bgm_;
    if (name == "SFX") return &sfx_;
    return nullptr;
}

void Audio::set_volume_db(std::string_view name, float db) {
    if (Bus* b = bus(name)) b->set_volume_db(db);
}
float Audio::volume_db(std::string_view name) {
    Bus* b = bus(name);
    return b ? b->volume_db() : 0.0f;
}
void Audio::set_mute(std::string_view name, bool on) {
    if (Bus* b = bus(name)) b->set_mute(on);
}
bool Audio::is_muted(std::string_view name) {
    Bus* b = bus(name);
    return b && b->is_muted();
}

void Audio::finish_preloads() {
    // Blocks until each background synthesis is done, so that no first play has to wait for one.
    for (auto& [name, p] : players_)
        if (p->pending_.valid()) p->load();
}

SoundPlayer& Audio::player(const std::string& name) {
    auto it = players_.find(name);
    if (it != players_.end()) return *it->second;
    std::unique_ptr<SoundPlayer> p(new SoundPlayer(*this, name));
    // The callback walks this map, so inserting needs the lock. The map owns players through
    // pointers, so returned references survive later insertions.
    Lock lock(*this);
    return *players_.emplace(name, std::move(p)).first->second;
}

MusicTrack& Audio::track(const std::string& name) {
    auto it = tracks_.find(name);
    if (it != tracks_.end()) return *it->second;
    std::unique_ptr<MusicTrack> t(new MusicTrack(*this, name));
    Lock lock(*this);
    return *tracks_.emplace(name, std::move(t)).first->second;
}

void Audio::set_songs(std::vector<Song> songs) {
    songs_ = std::move(songs);
    track_names_.clear();
    for (const Song& s : songs_) track_names_.push_back(s.name);
}

std::optional<Sample> Audio::synth_sound(std::string_view name) const {
    if (SoundRecipe r = recipe(name)) return r();
    return std::nullopt;
}

SoundRecipe Audio::recipe(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

const Song* Audio::find_song(std::string_view name) const {
    for (const Song& s : songs_)
        if (s.name == name) return &s;
    return nullptr;
}

void Audio::stop_all_tracks() {
    for (auto& [name, t] : tracks_) t->stop();
}

void Audio::mix_bus(Bus& bus, bool music, float* out, int frames) {
    std::fill(scratch_.begin(), scratch_.begin() + 2 * frames, 0.0f);
    if (music)
        for (auto& [name, t] : tracks_) t->mix(scratch_.data(), frames);
    else
        for (auto& [name, p] : players_) p->mix(scratch_.data(), frames);
    float target = bus.gain() * master_.gain();
    // A negative applied_ means the bus has not been mixed yet and starts right at its target.
    // Later changes are spread over the block, since a jump in gain would click: from 1.0 to 0.5
    // in 500 frames is a step of -0.001.
    float g = bus.applied_ < 0.0f ? target : bus.applied_;
    const float step = (target - g) / static_cast<float>(frames);
    for (int i = 0; i < 2 * frames; i += 2, g += step) {
        out[i] += scratch_[static_cast<size_t>(i)] * g;
        out[i + 1] += scratch_[static_cast<size_t>(i) + 1] * g;
    }
    bus.applied_ = target;
}

void Audio::mix(float* out, int frames) {
    while (frames > 0) {
        // Works in pieces of at most BLOCK frames, the size of the scratch buffers, whatever
        // length is requested.
        int n = std::min(frames, BLOCK);
        std::fill(out, out + 2 * n, 0.0f);
        mix_bus(sfx_, false, out, n);
        mix_bus(bgm_, true, out, n);
        // Clipping comes after both buses are summed, since two moderate buses can exceed the
        // limit together.
        for (int i = 0; i < 2 * n; ++i) out[i] = soft_clip(out[i]);
        out += 2 * n;
        frames -= n;
    }
}

std::optional<Sample> Audio::read_override(const std::string& name) {
    const std::string path = "sounds/" + name + ".wav";
    auto bytes = reader_ ? reader_(path) : vfs().read(path, FileKind::sound);
    if (!bytes) return std::nullopt;
    auto s = decode_wav(*bytes);
    // An unreadable file counts as absent, so the caller falls back to the built-in sound.
    if (!s) log_line("Audio: cannot read " + path + ", using our own sound");
    return s;
}

Sample Audio::load_sound(const std::string& name) {
    if (auto o = read_override(name)) return std::move(*o);
    if (auto s = synth_sound(name)) return std::move(*s);
    return {};
}

bool Audio::render_to_wav(const std::string& name, const std::string& path, double seconds) {
    Sample out;
    const Song* song = find_song(name);
    if (song && !read_override(name)) {
        Sequencer seq(*song);
        // Without a given length the song is rendered twice through, so the seam of the loop can
        // be heard. The local sequencer leaves a playing track undisturbed.
        int64_t frames = seconds > 0 ? static_cast<int64_t>(seconds * AUDIO_RATE) : 2 * seq.length();
        out.data.assign(static_cast<size_t>(2 * frames), 0.0f);
        seq.render(out.data.data(), static_cast<int>(frames));
    } else {
        out = load_sound(name);
        if (out.data.empty()) return false;
        // Cuts a longer sound or pads a shorter one with silence; it does not loop.
        if (seconds > 0) out.data.resize(static_cast<size_t>(2 * static_cast<int64_t>(seconds * AUDIO_RATE)), 0.0f);
    }
    std::ofstream f(path, std::ios::binary);
    const std::string bytes = encode_wav(out);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

Audio& audio() {
    static Audio a;
    return a;
}

}  // namespace eng
