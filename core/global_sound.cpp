#include <algorithm>

#include "core/global.hpp"
#include "engine/audio/audio.hpp"

namespace ff {

namespace {

struct PitchRange {
    std::string_view name;
    double lo, hi;
};

// Sounds heard many times a second get a random pitch so they don't drone.
constexpr PitchRange PITCHES[] = {
    {"cooking", 1.0, 1.3}, {"best_cook", 1.0, 1.3}, {"burn", 1.0, 1.3}, {"pop", 1.0, 1.5}, {"click", 0.75, 1.0},
};

}  // namespace

void Global::play_sound(const std::string& sound_name) {
    auto& audio = eng::audio();
    if (sound_name == "type_out") {
        // Typing reuses the held tone, pitched up into a tick.
        auto& hold = audio.player("hold");
        hold.set_pitch(static_cast<float>(3.5 + 0.3 * visual_rng.randf()));
        hold.play();
        return;
    }
    auto& player = audio.player(sound_name);
    for (const auto& p : PITCHES) {
        if (p.name == sound_name) player.set_pitch(static_cast<float>(visual_rng.randf_range(p.lo, p.hi)));
    }
    player.play();
}

void Global::play_bgm_loop() {
    auto& audio = eng::audio();
    audio.stop_all_tracks();
    std::vector<std::string> allowed;
    for (const auto& name : audio.track_names()) {
        if (std::find(bgm_list.begin(), bgm_list.end(), name) != bgm_list.end()) allowed.push_back(name);
    }
    if (allowed.empty()) return;
    audio.track(allowed[static_cast<size_t>(visual_rng.randi_range(0, int64_t(allowed.size()) - 1))]).play();
}

}  // namespace ff
