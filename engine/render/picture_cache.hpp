#pragma once
// Pictures rasterized from SVG, kept as pixels in a folder of the user's, by the file's
// hash and the scale they were drawn at: a start that meets them again copies them
// instead of drawing every title layer anew. A file that does not read back exactly as
// written is passed over (and replaced); the folder is kept under a size by dropping
// the least recently written first.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class PictureCache {
public:
    static constexpr uint64_t DEFAULT_MAX_BYTES = uint64_t{64} << 20;
    static constexpr int MAX_SIDE = 8192;

    // An empty folder keeps nothing. The folder is made on the first write.
    explicit PictureCache(std::string dir = "", uint64_t max_bytes = DEFAULT_MAX_BYTES);

    struct Pixels {
        int w = 0, h = 0;
        uint32_t format = 0;  // an SDL pixel format of 4 bytes a pixel
        float logical_w = 0, logical_h = 0;
        std::string data;  // rows of w * 4 bytes, packed
    };
    std::optional<Pixels> find(std::string_view source, float scale) const;
    void keep(std::string_view source, float scale, const Pixels& px);
    // The same without a copy of the pixels in between: `place` is told the picture's size
    // and gives the packed rows to read it into (nullptr: none wanted); keep_rows writes h
    // rows of w * 4 bytes, `pitch` bytes apart, with px.data left empty.
    using Place = std::function<uint8_t*(const Pixels&)>;
    bool find_into(std::string_view source, float scale, const Place& place) const;
    void keep_rows(std::string_view source, float scale, const Pixels& px, const uint8_t* rows, size_t pitch);

    const std::string& dir() const { return dir_; }
    // The file a source at a scale is kept in.
    std::string file_for(std::string_view source, float scale) const;

private:
    void trim(const std::string& just_written) const;
    std::string dir_;
    uint64_t max_bytes_;
};

// 64-bit FNV-1a of the bytes.
uint64_t content_hash(std::string_view bytes);

}  // namespace eng
