#pragma once
// What must hold in every frame of a simulated expedition. A broken rule names itself in
// one line; the simulator adds the seed, day and frame and writes a state dump.
#include <cstdint>
#include <optional>
#include <string>

namespace ff {

class Invariants {
public:
    // `save_path`: the save file, parsed again whenever it has been written.
    explicit Invariants(std::string save_path);

    // What is broken now, if anything.
    std::optional<std::string> check();

private:
    std::optional<std::string> check_save();
    std::string save_path_;
    // The save file as last seen: a new write changes at least one of these.
    int64_t seen_mtime_ = -1, seen_size_ = -1;
    uint64_t seen_inode_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace ff
