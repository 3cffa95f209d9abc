#pragma once
// Content packs: zip archives in the "mods" folder beside the executable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr const char* PACK_EXTENSION = ".zip";  // compared case-sensitively
// All files of one pack together, unpacked.
inline constexpr uint64_t MAX_PACK_BYTES = uint64_t{256} << 20;
// No real picture or sound packs this tightly; zeros do. Checked from this size on.
inline constexpr uint64_t MAX_PACK_RATIO = 200;
inline constexpr uint64_t RATIO_CHECKED_FROM = uint64_t{1} << 20;

// What the check of a pack found.
struct PackCheck {
    struct File {
        std::string name;
        uint32_t crc = 0;
    };
    // Why the pack must not be mounted at all; nullopt for a sound zip archive whose
    // directory fits the file, whose entries stay inside it and fit their size limits.
    std::optional<std::string> problem;
    std::vector<File> files;         // its files with their checksums
    std::vector<std::string> links;  // entries that are symbolic links: never used
};
PackCheck check_pack(const std::string& path);

// The checksum zip archives keep of every file (CRC-32).
uint32_t crc32(std::string_view bytes);

}  // namespace eng
