#pragma once
// The CJK font, found through fontconfig or given by a setting, opened per pixel size.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace eng {

class Fonts {
public:
    Fonts() = default;
    // A process that never called shutdown still closes its fonts at exit.
    ~Fonts() { shutdown(); }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // False with error() naming what to install when no usable font is found.
    // A non-empty override_file wins over the fontconfig lookup, which takes the first
    // installed family of the list.
    bool init(const std::string& override_file,
              std::initializer_list<const char*> families = {"Noto Sans CJK SC", "WenQuanYi Micro Hei"});
    void shutdown();
    const std::string& error() const { return error_; }
    bool ready() const { return !file_.empty(); }
    // Changes whenever another font may be in use: what was measured before is stale.
    unsigned generation() const { return generation_; }
    const std::string& file() const { return file_; }
    long face_index() const { return index_; }

    // The font at a pixel size, with glyphs grown by `outline` pixels; opened on first
    // use and kept. nullptr before init or when the file cannot be opened at that size.
    // A CJK face holds megabytes, so at most MAX_OPEN stay open, the least recently used
    // closed first: a font is good until the next call opens another.
    _TTF_Font* font(int px, int outline = 0);
    static constexpr size_t MAX_OPEN = 4;
    size_t open_count() const { return open_.size(); }
    // Distance between baselines of consecutive lines at this size.
    int line_height(int px);
    // The characters of `utf8` that the font has no glyph for (they would show as boxes).
    std::u32string missing_glyphs(const std::string& utf8);

private:
    std::string error_;
    std::string file_;
    long index_ = 0;
    bool own_ttf_ = false;
    bool used_fontconfig_ = false;
    struct Open {
        _TTF_Font* font;
        uint64_t used;
    };
    std::map<std::pair<int, int>, Open> open_;
    uint64_t uses_ = 0;
    // The file mapped once: every size is opened from memory, not by seeking in the file.
    const void* mapped_ = nullptr;
    size_t mapped_size_ = 0;
    unsigned generation_ = 0;
};

Fonts& fonts();

}  // namespace eng
