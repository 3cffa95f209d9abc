#include <benchmark/benchmark.h>

#include <vector>

#include "core/content.hpp"
#include "engine/audio/audio.hpp"

using namespace eng;

namespace {

const char* const SOUNDS[] = {"cooking",    "best_cook", "burn",      "pop",       "click",   "hold", "boom",
                              "boom_ready", "dash",      "teleport1", "teleport2", "undying", "coin", "disabled"};

// One second of output, mixed in device-sized blocks, with `tracks` music tracks and every
// sound effect kept playing.
void mix_second(benchmark::State& state, int tracks, bool sounds) {
    Audio audio;
    audio.set_reader([](const std::string&) { return std::optional<std::string>(); });
    audio.set_sounds(ff::game_sounds());
    audio.set_songs(ff::game_songs());
    for (int i = 0; i < tracks; ++i) audio.track(audio.track_names()[static_cast<size_t>(i)]).play();
    if (sounds)
        for (const char* s : SOUNDS) audio.player(s).play();
    std::vector<float> out(2 * Audio::BLOCK);
    for (auto _ : state) {
        for (int done = 0; done < AUDIO_RATE; done += Audio::BLOCK) {
            audio.mix(out.data(), Audio::BLOCK);
            if (sounds)
                for (const char* s : SOUNDS)
                    if (!audio.player(s).playing()) audio.player(s).play();
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MixSecondOneTrack(benchmark::State& state) { mix_second(state, 1, false); }
void BM_MixSecondAllTracksAndSounds(benchmark::State& state) { mix_second(state, 7, true); }

void BM_SynthesizeAllSounds(benchmark::State& state) {
    Audio audio;
    audio.set_sounds(ff::game_sounds());
    for (auto _ : state)
        for (const char* s : SOUNDS) benchmark::DoNotOptimize(audio.synth_sound(s));
}

}  // namespace

BENCHMARK(BM_MixSecondOneTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixSecondAllTracksAndSounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

// The bench binary has no other main yet; see the report if another bench file adds one.
