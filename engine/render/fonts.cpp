/*
 * Picks one font file, either the given path or an exact family match from fontconfig, and hands
 * out SDL_ttf handles on it, one per pixel size and outline. init first undoes any earlier setup
 * through shutdown, then stores the path and face index, maps the file and opens one size as a
 * trial. From then on font() serves handles out of open_, and line_height and missing_glyphs go
 * through it too, so they can also close the least recently used handle.
 */
#include "engine/render/fonts.hpp"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "engine/core/log.hpp"

namespace eng {

namespace {

struct FontFile {
    std::string path;
    long index = 0;
};

// The installed file of exactly this family; fontconfig's nearest match is not enough,
// since it happily answers with a Latin-only face.
std::optional<FontFile> find_family(const char* family) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pat) return std::nullopt;
    FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match) return std::nullopt;
    std::optional<FontFile> out;
    bool same_family = false;
    FcChar8* name = nullptr;
    // A face may list several family names, for example one per language, so each is compared and
    // any match will do.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) same_family = true;
    FcChar8* file = nullptr;
    int index = 0;
    if (same_family && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The index picks a face inside a collection file and stays 0 if absent. The path is
        // copied here because its bytes belong to match, destroyed below.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return out;
}

// The whole file mapped read-only; nullptr when it cannot be (the file is opened by path then).
const void* map_file(const std::string& path, size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* at = MAP_FAILED;
    // An empty file cannot be mapped, and the size must stay below 2 GiB because font() passes it
    // to SDL as an int.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size < (off_t{1} << 31)) {
        size = static_cast<size_t>(st.st_size);
        at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    return at == MAP_FAILED ? nullptr : at;
}

}  // namespace

bool Fonts::init(const std::string& override_file, std::initializer_list<const char*> families) {
    shutdown();
    error_.clear();
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            error_ = std::string("Text cannot start: ") + TTF_GetError();
            return false;
        }
        // Remembered so that shutdown quits SDL_ttf only if this object started it.
        own_ttf_ = true;
    }
    std::optional<FontFile> found;
    if (!override_file.empty()) {
        found = FontFile{override_file, 0};
    } else {
        // Set before the lookup, so even a failed one is followed by FcFini in shutdown.
        used_fontconfig_ = true;
        for (const char* family : families)
            if ((found = find_family(family))) break;
        if (!found) {
            error_ = "No Chinese font found: install fonts-noto-cjk (or fonts-wqy-microhei), or pass --font FILE";
            return false;
        }
    }
    file_ = found->path;
    index_ = found->index;
    mapped_ = map_file(file_, mapped_size_);
    // font() returns nullptr while file_ is empty, so the path, index and mapping must be in place
    // before this trial.
    TTF_Font* probe = font(18);
    if (!probe) {
        error_ = override_file.empty() ? "Cannot open the Chinese font " + file_ + ": reinstall fonts-noto-cjk"
                                       : "Cannot open the font file " + file_;
        // An empty file_ is what makes ready() false; the mapping stays until shutdown.
        file_.clear();
        return false;
    }
    if (!TTF_GlyphIsProvided32(probe, U'字')) log_line("The font " + file_ + " has no Chinese glyphs");
    return true;
}

void Fonts::shutdown() {
    ++generation_;
    // Fonts opened from memory keep reading the mapping, so they are closed before it is unmapped,
    // and before TTF_Quit.
    if (TTF_WasInit())
        for (auto& [key, f] : open_) TTF_CloseFont(f.font);
    open_.clear();
    if (mapped_) ::munmap(const_cast<void*>(mapped_), mapped_size_);
    mapped_ = nullptr;
    file_.clear();
    if (own_ttf_ && TTF_WasInit()) TTF_Quit();
    own_ttf_ = false;
    if (used_fontconfig_) FcFini();  // we are its only user; it reloads on the next lookup
    used_fontconfig_ = false;
}

TTF_Font* Fonts::font(int px, int outline) {
    if (file_.empty()) return nullptr;
    // Clamped before the key is made: sizes 600 and 512 share one handle.
    px = std::clamp(px, 1, 512);
    outline = std::clamp(outline, 0, 64);
    auto key = std::make_pair(px, outline);
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.used = ++uses_;
        return it->second.font;
    }
    // The smallest use count goes first. With counts 1, 2, 3, 4, asking again for the first makes
    // it 5, so the next new size closes the one with 2.
    if (open_.size() >= MAX_OPEN) {
        auto oldest = std::min_element(open_.begin(), open_.end(),
                                       [](auto& a, auto& b) { return a.second.used < b.second.used; });
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    SDL_RWops* rw = mapped_ ? SDL_RWFromConstMem(mapped_, static_cast<int>(mapped_size_)) : nullptr;
    // The 1 hands rw to SDL_ttf, which frees it with the font; the mapped bytes stay ours. A
    // failed open is not stored, so the next call tries again.
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, px, index_) : TTF_OpenFontIndex(file_.c_str(), px, index_);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
        open_[key] = {f, ++uses_};
    }
    return f;
}

int Fonts::line_height(int px) {
    TTF_Font* f = font(px);
    return f ? TTF_FontLineSkip(f) : 0;
}

Fonts& fonts() {
    static Fonts f;
    return f;
}

}  // namespace eng

namespace eng {

std::u32string Fonts::missing_glyphs(const std::string& utf8) {
    std::u32string missing;
    TTF_Font* f = font(18);
    size_t i = 0;
    while (i < utf8.size()) {
        // Decode one UTF-8 sequence; a broken byte counts as missing.
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the length: 0xE5 >> 4 is 14, so 3 bytes. A stray
        // continuation byte gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > utf8.size()) {
            missing.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, then each further byte adds six bits: E5 AD 97
        // goes 0x5, 0x16D, 0x5B57.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<size_t>(len);
        if (cp == '\n' || cp == ' ') continue;
        // Without a font every character but newline and space is missing. Repeats are kept, in
        // text order.
        if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) missing.push_back(cp);
    }
    return missing;
}

}  // namespace eng
