#pragma once
// The virtual file system: the game's assets/, content packs over them, the user folder.
// Resource paths are relative and use '/', e.g. "art/title/sky.svg"; the topmost mounted
// copy of a path wins, so a pack can replace any picture or sound of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

// What a file is read as. Each kind has a size limit that fits it, so a hostile pack or
// profile cannot make the game read gigabytes.
enum class FileKind { picture, sound, dialogue, table, save };

uint64_t size_limit(FileKind kind);
// The kind's name in console lines ("pictures", "sounds", ...).
std::string_view kind_name(FileKind kind);
// What a pack entry is checked as, by its extension: .svg and .png are pictures, .wav
// sounds, .dialogue dialogue, anything else a data table.
FileKind kind_of(std::string_view path);
// "<n> bytes, over the <m> MiB limit for <kind>", the reason of every refusal for size.
std::string over_limit(uint64_t bytes, FileKind kind);

class Vfs {
public:
    // Mounts the game data, the first of `asset_dirs` that is a folder (a relative one is
    // taken from the executable's folder), and opens the per-user folder ("" = the
    // platform's one for org/app), removing what interrupted saves left there. Calling it
    // again starts over. False with error().
    bool init(const std::string& argv0, const std::string& user_dir, const std::string& org, const std::string& app,
              const std::vector<std::string>& asset_dirs = {"assets"});
    // The same with a chosen game data folder, for tests and tools.
    bool init_with_base(const std::string& assets_dir, const std::string& user_dir);
    void shutdown();  // unmounts everything; safe to call twice
    bool ready() const;

    // The topmost usable copy of a resource, read as `kind`. A copy over the kind's limit,
    // a pack's copy that fails its checksum or cannot be read, is refused with one console
    // line and the copy below it (in the end the game's own) is used instead.
    std::optional<std::string> read(const std::string& path, FileKind kind) const;
    bool exists(const std::string& path) const;
    // Names (not paths) of the entries of a folder across all mounts, sorted.
    std::vector<std::string> list(const std::string& dir) const;

    // Mounts every pack in exe_dir/mods over the game's files. Run once at start, before
    // any screen loads resources. A broken pack is skipped with one console line.
    void load_all_mods(const std::string& exe_dir);

    const std::string& exe_dir() const { return exe_dir_; }
    const std::string& user_dir() const { return user_dir_; }
    // Plain file names inside the user folder; no folders, no climbing out. Only a regular
    // file (or a link to one) within the save file's limit is read: nothing with error().
    std::optional<std::string> read_user_file(const std::string& name) const;
    // Replaces the file whole or not at all: a crash mid-write leaves the old one, and at
    // most one temporary file that the next start removes.
    bool write_user_file_atomic(const std::string& name, const std::string& bytes);

    const std::string& error() const { return error_; }

private:
    // One mounted folder or pack, at its own place in PhysicsFS so that a refused copy
    // can give way to the one below it.
    struct Mount {
        std::string pack;                               // the pack's file name; empty for the game's own files
        std::string point;                              // "/m<n>"
        std::unordered_map<std::string, uint32_t> crc;  // a pack's files and their checksums
        mutable std::unordered_set<std::string> refused;

        bool has(const std::string& path) const;
        std::vector<std::string> names_in(const std::string& dir) const;
    };

    bool start(const std::string& argv0);
    bool open_user_dir(const std::string& dir);
    void sweep_temporaries() const;
    bool mount(const std::string& path, Mount m, bool on_top);
    std::optional<std::string> read_from(const Mount& m, const std::string& path, FileKind kind) const;

    std::string exe_dir_, user_dir_;
    std::vector<Mount> mounts_;  // topmost first
    int mounted_ = 0;            // mounts made since start: names their points
    mutable std::string error_;
};

Vfs& vfs();

// A file name that stays inside its folder: no separators, not "." or "..".
bool is_plain_file_name(const std::string& name);
// A resource path that cannot leave the mounted folders: relative, no ".." step.
bool is_safe_resource_path(const std::string& path);

}  // namespace eng
