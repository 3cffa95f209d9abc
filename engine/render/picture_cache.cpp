/*
 * Keeps rendered pictures on disk, one file per source content and scale, inside a folder held to
 * a byte budget. keep checks a packed picture and passes it to keep_rows, which writes a header
 * and the pixels, then calls trim to delete the oldest files. find_into rebuilds the same file
 * name, checks the header against the request and reads the pixels into memory its caller
 * provides; find supplies a string for that. An empty folder name turns both storing and finding
 * off.
 */
#include "engine/render/picture_cache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr char MAGIC[8] = {'F', 'F', 'P', 'X', '1', 0, 0, 0};

// What a file starts with; the pixels follow.
struct Header {
    // Stored as raw memory, 48 bytes without gaps. A change of layout needs a new MAGIC, so that
    // files already on disk are refused.
    char magic[8];
    uint64_t hash, source_size;
    uint32_t scale_milli, w, h, format;
    float logical_w, logical_h;
};

uint32_t milli(float scale) { return static_cast<uint32_t>(std::lround(std::clamp(scale, 0.f, 1000.f) * 1000)); }

bool read_all(int fd, char* out, size_t n) {
    while (n > 0) {
        const ssize_t got = ::read(fd, out, n);
        // read may deliver less than asked, hence the loop; end of file before n bytes counts as
        // failure, like an error.
        if (got <= 0) return false;
        out += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

// 64-bit FNV-1a. The result is part of file names and headers, so changing it orphans what is
// stored. It is quick but not collision-proof, which is why the header also holds the source
// length.
uint64_t content_hash(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

PictureCache::PictureCache(std::string dir, uint64_t max_bytes) : dir_(std::move(dir)), max_bytes_(max_bytes) {}

std::string PictureCache::file_for(std::string_view source, float scale) const {
    char name[64];
    // The .px ending is what trim looks for when it counts files.
    std::snprintf(name, sizeof name, "%016llx-%u.px", static_cast<unsigned long long>(content_hash(source)),
                  milli(scale));
    return dir_ + "/" + name;
}

std::optional<PictureCache::Pixels> PictureCache::find(std::string_view source, float scale) const {
    std::optional<Pixels> out;
    find_into(source, scale, [&](const Pixels& px) {
        out = px;
        out->data.resize(size_t(px.w) * size_t(px.h) * 4);
        return reinterpret_cast<uint8_t*>(out->data.data());
    });
    return out;
}

bool PictureCache::find_into(std::string_view source, float scale, const Place& place) const {
    if (dir_.empty()) return false;
    // Never blocks on a pipe, never follows a link: the folder is the user's.
    const int fd = ::open(file_for(source, scale).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool found = false;
    struct stat st {};
    Header h{};
    // The sides are bounded before they are multiplied, and the product is taken in 64 bits. The
    // file length must match exactly: a 10 by 5 picture takes 48 + 200 = 248 bytes, so a cut or
    // padded file is a miss.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && read_all(fd, reinterpret_cast<char*>(&h), sizeof h) &&
        std::memcmp(h.magic, MAGIC, sizeof MAGIC) == 0 && h.hash == content_hash(source) &&
        h.source_size == source.size() && h.scale_milli == milli(scale) && h.w > 0 && h.h > 0 && h.w <= MAX_SIDE &&
        h.h <= MAX_SIDE && static_cast<uint64_t>(st.st_size) == sizeof h + uint64_t{h.w} * h.h * 4) {
        Pixels px;
        px.w = static_cast<int>(h.w);
        px.h = static_cast<int>(h.h);
        px.format = h.format;
        px.logical_w = h.logical_w;
        px.logical_h = h.logical_h;
        // place is called only once the header has passed, and sees size and format before
        // choosing the memory. Returning nullptr declines the picture, which counts as not found.
        if (uint8_t* to = place(px)) found = read_all(fd, reinterpret_cast<char*>(to), size_t{h.w} * h.h * 4);
    }
    ::close(fd);
    return found;
}

void PictureCache::keep(std::string_view source, float scale, const Pixels& px) {
    // Negative sides count as zero here; keep_rows then turns such a picture away.
    if (px.data.size() != size_t(std::max(px.w, 0)) * size_t(std::max(px.h, 0)) * 4) return;
    keep_rows(source, scale, px, reinterpret_cast<const uint8_t*>(px.data.data()), size_t(std::max(px.w, 0)) * 4);
}

void PictureCache::keep_rows(std::string_view source, float scale, const Pixels& px, const uint8_t* rows,
                             size_t pitch) {
    const size_t row = size_t(std::max(px.w, 0)) * 4;
    // A picture larger than the whole budget is refused up front, because trim spares the file
    // just written and could not get below the limit.
    if (dir_.empty() || px.w <= 0 || px.h <= 0 || px.w > MAX_SIDE || px.h > MAX_SIDE || pitch < row ||
        row * size_t(px.h) + sizeof(Header) > max_bytes_)
        return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return;
    Header h{};
    std::memcpy(h.magic, MAGIC, sizeof MAGIC);
    h.hash = content_hash(source);
    h.source_size = source.size();
    h.scale_milli = milli(scale);
    h.w = static_cast<uint32_t>(px.w);
    h.h = static_cast<uint32_t>(px.h);
    h.format = px.format;
    h.logical_w = px.logical_w;
    h.logical_h = px.logical_h;
    // Written beside and renamed over: a reader sees a whole file or none.
    std::string tmp = dir_ + "/.tmp-XXXXXX";
    // mkstemp fills in the X's within tmp itself, so tmp is the real name for the rename. Being in
    // the same folder, the rename stays on one file system.
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return;
    bool ok = ::write(fd, &h, sizeof h) == static_cast<ssize_t>(sizeof h);
    // Packed rows go out in one run.
    const size_t run = pitch == row ? row * size_t(px.h) : row;
    // At width 100 and height 50 a row is 400 bytes: pitch 400 gives one run of 20000, pitch 512
    // gives fifty runs of 400 that skip the padding.
    for (int y = 0; ok && y < (pitch == row ? 1 : px.h); ++y) {
        const uint8_t* from = rows + size_t(y) * pitch;
        for (size_t at = 0; ok && at < run;) {
            const ssize_t put = ::write(fd, from + at, run - at);
            ok = put > 0;
            if (ok) at += static_cast<size_t>(put);
        }
    }
    // close comes first so the descriptor is released even after a failed write, and because it
    // can itself report a late write error.
    ok = ::close(fd) == 0 && ok;
    const std::string file = file_for(source, scale);
    if (!ok || ::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return;
    }
    trim(file);
}

void PictureCache::trim(const std::string& just_written) const {
    struct Entry {
        fs::file_time_type when;
        uint64_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code e;
        // What a writer killed midway left; a live writer renames its file within a moment.
        if (it->path().filename().string().starts_with(".tmp-") &&
            it->last_write_time(e) < fs::file_time_type::clock::now() - std::chrono::minutes(1)) {
            fs::remove(it->path(), e);
            continue;
        }
        // Files of other kinds are neither counted nor removed.
        if (!it->is_regular_file(e) || it->path().extension() != ".px") continue;
        const uint64_t size = it->file_size(e);
        if (e) continue;
        entries.push_back({it->last_write_time(e), size, it->path()});
        total += size;
    }
    if (total <= max_bytes_) return;
    // Ordered by time of writing. A lookup does not renew it, so a picture often read can still be
    // the first to go.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.when < b.when; });
    for (const Entry& e : entries) {
        if (total <= max_bytes_) break;
        if (e.path == just_written) continue;
        std::error_code rm;
        // Only a removal that worked lowers the total; otherwise the next oldest is tried. With a
        // limit of 100 and files of 40, 40 and 50, dropping the oldest leaves 90 and the loop
        // stops.
        if (fs::remove(e.path, rm)) total -= e.size;
    }
}

}  // namespace eng
