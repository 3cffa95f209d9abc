#pragma once
// Builds small stored (uncompressed) zip archives in memory, with any entry names and
// with the lies a hostile pack tells: sizes it does not hold, checksums that fail, links.
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace test_zip {

inline uint32_t crc32(const std::string& s) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline void put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

struct Entry {
    std::string name, data;
    uint32_t claimed_size = 0;  // the unpacked size the directory states; 0: the real one
    bool link = false;          // a Unix symbolic link to `data`
    bool bad_crc = false;       // a checksum that the contents fail
};
using Entries = std::vector<Entry>;

inline std::string make_zip(const Entries& entries) {
    std::string out, central;
    for (const auto& [name, data, claimed_size, link, bad_crc] : entries) {
        uint32_t crc = crc32(data) ^ (bad_crc ? 1u : 0u), offset = static_cast<uint32_t>(out.size());
        uint32_t unpacked = claimed_size ? claimed_size : static_cast<uint32_t>(data.size());
        put(out, 0x04034b50, 4);
        put(out, 20, 2);  // version needed
        put(out, 0, 2);   // flags
        put(out, 0, 2);   // stored
        put(out, 0, 4);   // time, date
        put(out, crc, 4);
        put(out, data.size(), 4);
        put(out, unpacked, 4);
        put(out, name.size(), 2);
        put(out, 0, 2);
        out += name;
        out += data;

        put(central, 0x02014b50, 4);
        put(central, link ? (3 << 8) | 20 : 20, 2);  // made by (3: on Unix, which keeps modes)
        put(central, 20, 2);                         // needed
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, crc, 4);
        put(central, data.size(), 4);
        put(central, unpacked, 4);
        put(central, name.size(), 2);
        put(central, 0, 2);                                   // extra
        put(central, 0, 2);                                   // comment
        put(central, 0, 2);                                   // disk
        put(central, 0, 2);                                   // internal attributes
        put(central, link ? uint64_t{0120777} << 16 : 0, 4);  // external attributes: the mode
        put(central, offset, 4);
        central += name;
    }
    uint32_t cd_at = static_cast<uint32_t>(out.size());
    out += central;
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, entries.size(), 2);
    put(out, entries.size(), 2);
    put(out, central.size(), 4);
    put(out, cd_at, 4);
    put(out, 0, 2);
    return out;
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace test_zip
