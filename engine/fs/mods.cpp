/*
 * Vets zip archives by their own directory before PhysicsFS mounts them, and lays those that pass
 * over the game's data. check_pack works from the back: the end record near the tail leads,
 * through a zip64 record if needed, to the central directory, whose entries are checked one by one
 * without unpacking anything. The checksums and link names it collects go into the Mount that
 * load_all_mods builds, so that Vfs can later judge what is really unpacked. A pack with a problem
 * is logged and skipped, and the loop goes on.
 */
#include "engine/fs/mods.hpp"

#include <dirent.h>
#include <physfs.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"

namespace eng {

namespace {

constexpr uint32_t EOCD_SIG = 0x06054b50, CENTRAL_SIG = 0x02014b50, LOCAL_SIG = 0x04034b50;
constexpr uint32_t ZIP64_LOCATOR_SIG = 0x07064b50, ZIP64_EOCD_SIG = 0x06064b50;
constexpr size_t EOCD_SIZE = 22, CENTRAL_SIZE = 46, LOCAL_SIZE = 30, MAX_COMMENT = 0xFFFF;

// Builds a little-endian number from the last byte down, whatever the machine's own byte order:
// the bytes 34 12 give 0x12, then 0x12 << 8 | 0x34 = 0x1234. At most 8 bytes fit, and the caller
// must have checked that they are there.
uint64_t le(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Fills out with n bytes from offset, or returns false. After a short read out still has n
// elements, so its contents must not be used then.
bool read_at(std::ifstream& f, uint64_t offset, size_t n, std::vector<unsigned char>& out) {
    out.resize(n);
    f.clear();
    f.seekg(static_cast<std::streamoff>(offset));
    f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
    return f.gcount() == static_cast<std::streamsize>(n);
}

// Names go to the console: keep control bytes out of it.
std::string printable(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Runs on the raw name, before check_pack turns backslashes into slashes, so both count as
// separators here. Only a whole ".." segment is refused: "a/../b" fails, "a/..b" passes. An empty
// name passes, but check_pack lists no file for it.
bool entry_name_is_safe(std::string_view name) {
    if (name.empty()) return true;
    if (name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // "C:..." is absolute elsewhere
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool ends_with(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Works a byte at a time through a table built on the first call. The start value and the final
// inversion must stay, or results no longer match those stored in zip archives. Empty input gives
// ~0xFFFFFFFF = 0.
uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return ~c;
}

namespace {

constexpr uint64_t NOT_HERE = 0xFFFFFFFF;  // a size or offset kept in the zip64 extra field

// Replaces the sizes and the offset that a central header leaves to its zip64 extra field
// (in this order, only those it left). False when that field is missing or short.
bool read_zip64_extra(const unsigned char* extra, size_t len, uint64_t& size, uint64_t& packed, uint64_t& local_at) {
    // Each extra field is a 2-byte id, a 2-byte length and that many bytes. Fields with other ids
    // are stepped over.
    for (size_t at = 0; at + 4 <= len;) {
        const uint64_t id = le(extra + at, 2), field_len = le(extra + at + 2, 2);
        if (at + 4 + field_len > len) return false;
        if (id == 0x0001) {
            const unsigned char* p = extra + at + 4;
            size_t left = field_len;
            // The field has 8 bytes only for each value that was left out, so p moves on only when
            // one is taken. With a real size and the other two at 0xFFFFFFFF, the first 8 bytes
            // are packed and the next 8 are local_at.
            for (uint64_t* v : {&size, &packed, &local_at}) {
                if (*v != NOT_HERE) continue;
                if (left < 8) return false;
                *v = le(p, 8);
                p += 8;
                left -= 8;
            }
            return true;
        }
        at += 4 + field_len;
    }
    return false;
}

// The high byte of the "made by" number names the system, and only for Unix are the upper 16 bits
// of the external attributes read as a file mode. A link of mode 0120777 gives 0120777 & 0170000 =
// 0120000.
bool is_link(const unsigned char* central_header) {
    constexpr uint64_t UNIX = 3, TYPE_MASK = 0170000, LINK = 0120000;
    return (le(central_header + 4, 2) >> 8) == UNIX && ((le(central_header + 38, 4) >> 16) & TYPE_MASK) == LINK;
}

}  // namespace

PackCheck check_pack(const std::string& path) {
    PackCheck out;
    auto problem = [&](std::string why) {
        out.problem = std::move(why);
        out.files.clear();
        out.links.clear();
        return out;
    };
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return problem("cannot be read");
    const uint64_t size = static_cast<uint64_t>(f.tellg());
    std::vector<unsigned char> buf;
    bool starts_like_zip = read_at(f, 0, 4, buf) && le(buf.data(), 4) == LOCAL_SIG;
    const char* no_end = starts_like_zip ? "truncated archive" : "not a valid archive";
    if (size < EOCD_SIZE) return problem(no_end);

    // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
    uint64_t tail_len = std::min<uint64_t>(size, EOCD_SIZE + MAX_COMMENT);
    uint64_t tail_at = size - tail_len;
    if (!read_at(f, tail_at, tail_len, buf)) return problem("cannot be read");
    int64_t found = -1;
    // Searches backwards because the signature may also turn up in earlier data. A match counts
    // only if the comment length it states fits in the rest of the tail. Without a comment the
    // first try, 22 bytes before the end, hits. i is signed so that the loop can end at -1.
    for (int64_t i = static_cast<int64_t>(tail_len - EOCD_SIZE); i >= 0; --i) {
        const unsigned char* p = buf.data() + i;
        if (le(p, 4) == EOCD_SIG && i + EOCD_SIZE + le(p + 20, 2) <= tail_len) {
            found = i;
            break;
        }
    }
    if (found < 0) return problem(no_end);
    const unsigned char* e = buf.data() + found;
    uint64_t eocd_at = tail_at + static_cast<uint64_t>(found);
    if (le(e + 4, 2) != 0 || le(e + 6, 2) != 0) return problem("split archives are not supported");
    uint64_t count = le(e + 10, 2), cd_size = le(e + 12, 4), cd_at = le(e + 16, 4);
    uint64_t records_end = eocd_at;

    if (count == 0xFFFF || cd_size == 0xFFFFFFFF || cd_at == 0xFFFFFFFF) {
        std::vector<unsigned char> z;
        if (eocd_at < 20 || !read_at(f, eocd_at - 20, 20, z) || le(z.data(), 4) != ZIP64_LOCATOR_SIG)
            return problem("truncated archive");
        uint64_t z64_at = le(z.data() + 8, 8);
        if (z64_at + 56 > eocd_at - 20 || !read_at(f, z64_at, 56, z) || le(z.data(), 4) != ZIP64_EOCD_SIG)
            return problem("truncated archive");
        count = le(z.data() + 32, 8);
        cd_size = le(z.data() + 40, 8);
        cd_at = le(z.data() + 48, 8);
        records_end = z64_at;
    }
    // Subtracts instead of adding, as cd_at + cd_size could wrap around with 64-bit values. With
    // records_end 1000 and cd_at 900, a cd_size of 101 is refused.
    if (cd_at > records_end || cd_size > records_end - cd_at) return problem("truncated archive");
    // Every entry takes at least its fixed header: a huge count cannot fit a small directory.
    if (count > cd_size / CENTRAL_SIZE) return problem("truncated archive");

    std::vector<unsigned char> cd;
    if (!read_at(f, cd_at, static_cast<size_t>(cd_size), cd)) return problem("truncated archive");
    size_t pos = 0;
    uint64_t total = 0;
    for (uint64_t i = 0; i < count; ++i) {
        // pos cannot pass cd_size, because entry_len is compared with the rest before it is added,
        // so this subtraction does not wrap.
        if (cd_size - pos < CENTRAL_SIZE) return problem("truncated archive");
        const unsigned char* h = cd.data() + pos;
        if (le(h, 4) != CENTRAL_SIG) return problem("not a valid archive");
        size_t name_len = le(h + 28, 2), extra_len = le(h + 30, 2), comment_len = le(h + 32, 2);
        size_t entry_len = CENTRAL_SIZE + name_len + extra_len + comment_len;
        if (cd_size - pos < entry_len) return problem("truncated archive");
        pos += entry_len;
        std::string name(reinterpret_cast<const char*>(h + CENTRAL_SIZE), name_len);
        if (!entry_name_is_safe(name)) return problem("unsafe entry path: " + printable(name));
        if (le(h + 8, 2) & 1) return problem("encrypted entry: " + printable(name));
        uint64_t method = le(h + 10, 2);
        if (method != 0 && method != 8) return problem("unsupported compression: " + printable(name));
        // Made on DOS or Windows: '\\' separates folders, and PhysicsFS reads it as '/'.
        if ((le(h + 4, 2) >> 8) == 0) std::replace(name.begin(), name.end(), '\\', '/');
        uint64_t packed = le(h + 20, 4), unpacked = le(h + 24, 4), local_at = le(h + 42, 4);
        if ((packed == NOT_HERE || unpacked == NOT_HERE || local_at == NOT_HERE) &&
            !read_zip64_extra(h + CENTRAL_SIZE + name_len, extra_len, unpacked, packed, local_at))
            return problem("not a valid archive");
        if (local_at > cd_at || LOCAL_SIZE + name_len + packed > cd_at - local_at) return problem("truncated archive");
        // Links skip the size checks below: load_all_mods puts them in the refused set, and
        // Vfs::read passes over what is in it.
        if (is_link(h)) {
            out.links.push_back(name);
            continue;
        }
        if (name.empty() || name.back() == '/') continue;  // a folder
        const FileKind kind = kind_of(name);
        if (unpacked > size_limit(kind)) return problem(printable(name) + ": " + over_limit(unpacked, kind));
        // Dividing avoids the overflow that packed * 200 could bring. For 1048576 bytes the
        // quotient is 5242, so 5242 packed bytes pass and 5241 do not.
        if (unpacked >= RATIO_CHECKED_FROM && unpacked / MAX_PACK_RATIO > packed)
            return problem(printable(name) + ": " + std::to_string(unpacked) + " bytes packed into " +
                           std::to_string(packed) + ", more than " + std::to_string(MAX_PACK_RATIO) + " to 1");
        total += unpacked;
        out.files.push_back({std::move(name), static_cast<uint32_t>(le(h + 16, 4))});
    }
    if (total > MAX_PACK_BYTES)
        return problem(std::to_string(total) + " bytes in all, over the " + std::to_string(MAX_PACK_BYTES >> 20) +
                       " MiB limit for a pack");
    return out;
}

// Call it once the Vfs has started and the game's data is mounted. Each pack goes to the front, so
// if a.zip is read before b.zip, files are looked for in b.zip, then a.zip, then the game's data.
void Vfs::load_all_mods(const std::string& exe_dir) {
    const std::string folder = exe_dir + "/mods/";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;  // no packs is the usual case
    // readdir order on purpose: it decides which pack lies on top.
    while (dirent* ent = ::readdir(dir)) {
        std::string name = ent->d_name;
        if (!ends_with(name, PACK_EXTENSION)) continue;
        std::string path = folder + name;
        struct stat st {};
        PackCheck check;
        if (::stat(path.c_str(), &st) != 0) check.problem = "cannot be read";
        else if (!S_ISREG(st.st_mode)) check.problem = "not a file";
        else check = check_pack(path);
        if (!check.problem && ready()) {
            Mount m;
            m.pack = printable(name);
            // For a pack this map is also the listing that names_in and has go by. emplace keeps
            // the first checksum if a name comes twice.
            for (auto& file : check.files) m.crc.emplace(std::move(file.name), file.crc);
            // A link could point anywhere on the player's disk: it hides nothing of ours.
            for (const auto& link : check.links) {
                m.refused.insert(link);
                log_line("Refused " + printable(link) + " in " + m.pack + ": a symbolic link");
            }
            // On top, so the newest pack sits above the game's files and earlier packs.
            if (!mount(path, std::move(m), true)) check.problem = "could not be mounted: " + error_;
        } else if (!check.problem) {
            check.problem = "file system not started";
        }
        log_line(check.problem ? "Skipped mod: " + name + " (" + *check.problem + ")" : "Loaded mod: " + name);
    }
    ::closedir(dir);
}

}  // namespace eng
