/*
 * Converts between WAV bytes and the engine's Sample, interleaved stereo floats at AUDIO_RATE.
 * Decoding lets SDL parse the bytes, converts the result in a work buffer and copies out whole
 * frames; encoding writes a fixed 44-byte header and 16-bit PCM by hand. A failed load or
 * conversion gives nullopt.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/sample.hpp"

namespace eng {

std::optional<Sample> decode_wav(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return std::nullopt;
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, AUDIO_RATE);
    std::optional<Sample> out;
    if (need >= 0) {
        // SDL converts in place, so the buffer needs room for the largest intermediate size, len
        // times len_mult.
        std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(work.data(), buf, len);
        size_t got = len;
        if (need > 0) {
            cvt.buf = work.data();
            cvt.len = static_cast<int>(len);
            got = SDL_ConvertAudio(&cvt) == 0 ? static_cast<size_t>(cvt.len_cvt) : 0;
        }
        // Zero bytes out of a non-empty input means the conversion failed; an empty WAV still
        // yields an empty Sample.
        if (got > 0 || len == 0) {
            Sample s;
            // Rounds down to whole stereo frames: 20 bytes give 2 frames, so 4 floats.
            s.data.resize(got / (2 * sizeof(float)) * 2);
            std::memcpy(s.data.data(), work.data(), s.data.size() * sizeof(float));
            for (float& v : s.data)
                if (!std::isfinite(v)) v = 0.0f;  // a float WAV may hold anything
            out = std::move(s);
        }
    }
    SDL_FreeWAV(buf);
    return out;
}

namespace {
// Low byte first, as RIFF wants on any host: 0x12345678 becomes 78 56 34 12.
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

std::string encode_wav(const Sample& smp) {
    const uint32_t data_bytes = static_cast<uint32_t>(smp.data.size() * 2);
    std::string s;
    s.reserve(44 + data_bytes);
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
    put32(s, 36 + data_bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 2);
    put32(s, AUDIO_RATE);
    put32(s, AUDIO_RATE * 4);
    put16(s, 4);
    put16(s, 16);
    s += "data";
    put32(s, data_bytes);
    for (float v : smp.data) {
        float c = std::clamp(v, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: -1 gives -32767, 0.5 gives 16384.
        put16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return s;
}

}  // namespace eng
