#pragma once
// A sound held in memory: interleaved stereo float frames at AUDIO_RATE.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth.hpp"

namespace eng {

struct Sample {
    std::vector<float> data;
    int frames() const { return static_cast<int>(data.size() / 2); }
};

// Draws one sound effect; a book holds them by name.
using SoundRecipe = Sample (*)();
using SoundBook = std::map<std::string, SoundRecipe, std::less<>>;

// Any WAV that SDL reads, converted to our format; nullopt if the bytes are not one.
std::optional<Sample> decode_wav(const std::string& bytes);
// 16-bit stereo PCM at AUDIO_RATE.
std::string encode_wav(const Sample& s);

}  // namespace eng
