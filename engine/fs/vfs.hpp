#pragma once
// The virtual file system: the game's assets/, content packs over them, the user folder.
// Resource paths are relative and use '/', e.g. "art/title/sky.svg"; the topmost mounted
// copy of a path wins, so a pack can replace any picture or sound of the game.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Vfs {
public:
    // Mounts assets/ beside the executable and opens the per-user folder ("" = the
    // platform's one for org/app). Calling it again starts over. False with error().
    bool init(const std::string& argv0, const std::string& user_dir, const std::string& org, const std::string& app);
    // The same with a chosen game data folder, for tests and tools.
    bool init_with_base(const std::string& assets_dir, const std::string& user_dir);
    void shutdown();  // unmounts everything; safe to call twice
    bool ready() const;

    std::optional<std::string> read(const std::string& path) const;
    bool exists(const std::string& path) const;
    // Names (not paths) of the entries of a folder across all mounts, sorted.
    std::vector<std::string> list(const std::string& dir) const;

    // Mounts every pack in exe_dir/mods over the game's files. Run once at start, before
    // any screen loads resources. A broken pack is skipped with one console line.
    void load_all_mods(const std::string& exe_dir);

    const std::string& exe_dir() const { return exe_dir_; }
    const std::string& user_dir() const { return user_dir_; }
    // Plain file names inside the user folder; no folders, no climbing out.
    std::optional<std::string> read_user_file(const std::string& name) const;
    // Replaces the file whole or not at all: a crash mid-write leaves the old one.
    bool write_user_file_atomic(const std::string& name, const std::string& bytes);

    const std::string& error() const { return error_; }

private:
    bool start(const std::string& argv0);
    bool open_user_dir(const std::string& dir);
    bool mount_pack(const std::string& path);

    std::string exe_dir_, user_dir_;
    mutable std::string error_;
};

Vfs& vfs();

// A file name that stays inside its folder: no separators, not "." or "..".
bool is_plain_file_name(const std::string& name);
// A resource path that cannot leave the mounted folders: relative, no ".." step.
bool is_safe_resource_path(const std::string& path);

}  // namespace eng
