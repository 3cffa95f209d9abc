#pragma once
// The virtual file system: the game's assets/, content packs over them, the user folder.
#include <optional>
#include <string>

namespace eng {

class Vfs {
public:
    bool init(const std::string& argv0, const std::string& user_dir, const std::string& org, const std::string& app);
    void shutdown();
    std::optional<std::string> read(const std::string& path) const;
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

Vfs& vfs();

}  // namespace eng
