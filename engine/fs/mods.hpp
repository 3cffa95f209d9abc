#pragma once
// Content packs: zip archives in the "mods" folder beside the executable.
#include <optional>
#include <string>

namespace eng {

inline constexpr const char* PACK_EXTENSION = ".zip";  // compared case-sensitively

// Why the file at `path` must not be mounted as a pack, or nullopt when it is a sound
// zip archive: its directory fits the file and no entry name leaves the pack.
std::optional<std::string> pack_problem(const std::string& path);

}  // namespace eng
