/*
 * Finds game files by searching a list of mounts front to back, and keeps the player's files in
 * one folder apart from them. Each folder or pack gets its own PhysicsFS mount point, so search
 * order, refusals and checksums are decided here, and a file refused in one mount is looked for in
 * the next. init or init_with_base comes first: they start PhysicsFS, set user_dir_ and mount the
 * game's data. User files bypass PhysicsFS and use POSIX calls. Start-up and saving leave the
 * reason for a failure in error_.
 */
#include "engine/fs/vfs.hpp"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <physfs.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/fs/mods.hpp"

namespace fs = std::filesystem;

namespace eng {

namespace {

// Call it once, right after the failing call: PHYSFS_getLastErrorCode resets the code it returns.
// The text is null for a code PhysicsFS does not know.
std::string physfs_error() {
    const char* e = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return e ? e : "unknown error";
}

// Takes over a string SDL allocated, which must be released with SDL_free. Null, SDL's sign of
// failure, becomes an empty string for the callers to test.
std::string sdl_owned(char* s) {
    if (!s) return {};
    std::string out = s;
    SDL_free(s);
    return out;
}

std::string without_trailing_slash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// write(2) until done: it may write less than asked, or be interrupted.
bool write_all(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool is_plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; without it the string would end there.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Stricter than the check on pack entries: an empty path and a colon anywhere are refused too.
// ".." counts only as a whole segment, so "maps/../x" fails and "maps/..x" passes.
bool is_safe_resource_path(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string::npos || path.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

uint64_t size_limit(FileKind kind) {
    constexpr uint64_t MiB = 1 << 20;
    switch (kind) {
        case FileKind::picture: return 8 * MiB;
        case FileKind::sound: return 32 * MiB;  // a few minutes of a replacement song
        case FileKind::dialogue: return 2 * MiB;
        case FileKind::table: return 1 * MiB;
        case FileKind::save: return 1 * MiB;  // a real profile takes a few KB
    }
    return 0;
}

std::string_view kind_name(FileKind kind) {
    switch (kind) {
        case FileKind::picture: return "pictures";
        case FileKind::sound: return "sounds";
        case FileKind::dialogue: return "dialogue";
        case FileKind::table: return "data tables";
        case FileKind::save: return "the save file";
    }
    return "files";
}

// Whatever is not recognised, a name without a dot included, counts as a data table and gets the 1
// MiB limit. save is not returned here: it is for the user folder.
FileKind kind_of(std::string_view path) {
    auto dot = path.rfind('.');
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : path.substr(dot);
    if (ext == ".svg" || ext == ".png") return FileKind::picture;
    if (ext == ".wav") return FileKind::sound;
    if (ext == ".dialogue") return FileKind::dialogue;
    return FileKind::table;
}

std::string over_limit(uint64_t bytes, FileKind kind) {
    return std::to_string(bytes) + " bytes, over the " + std::to_string(size_limit(kind) >> 20) + " MiB limit for " +
           std::string(kind_name(kind));
}

bool Vfs::ready() const { return PHYSFS_isInit() != 0; }

bool Vfs::start(const std::string& argv0) {
    shutdown();
    error_.clear();
    if (!PHYSFS_init(argv0.empty() ? nullptr : argv0.c_str())) {
        error_ = "file system could not start: " + physfs_error();
        return false;
    }
    return true;
}

// Fails only when PhysicsFS cannot start or no user folder can be used. Missing game data is just
// logged, while init_with_base treats it as a failure.
bool Vfs::init(const std::string& argv0, const std::string& user_dir, const std::string& org, const std::string& app,
               const std::vector<std::string>& asset_dirs) {
    if (!start(argv0)) return false;
    exe_dir_ = without_trailing_slash(sdl_owned(SDL_GetBasePath()));
    if (exe_dir_.empty()) exe_dir_ = ".";
    std::string dir = user_dir;
    if (dir.empty()) dir = sdl_owned(SDL_GetPrefPath(org.c_str(), app.c_str()));
    if (dir.empty()) {
        error_ = std::string("no per-user folder: ") + SDL_GetError();
        shutdown();
        return false;
    }
    if (!open_user_dir(dir)) return false;
    std::vector<std::string> tried;
    for (const auto& d : asset_dirs) tried.push_back(fs::path(d).is_absolute() ? d : exe_dir_ + "/" + d);
    auto found = std::find_if(tried.begin(), tried.end(), [](const std::string& d) {
        std::error_code ec;
        return fs::is_directory(d, ec);
    });
    // If no candidate exists, one is picked all the same, so that the failed mount below has a
    // path to report.
    std::string assets = found != tried.end() ? *found : tried.empty() ? exe_dir_ + "/assets" : tried.front();
    if (!mount(assets, Mount{}, false)) log_line("No game data at " + assets + " (" + error_ + ")");
    return true;
}

bool Vfs::init_with_base(const std::string& assets_dir, const std::string& user_dir) {
    if (!start("")) return false;
    exe_dir_ = without_trailing_slash(fs::path(assets_dir).parent_path().string());
    if (!open_user_dir(user_dir)) return false;
    if (!mount(assets_dir, Mount{}, false)) {
        error_ = "cannot mount " + assets_dir + ": " + error_;
        shutdown();
        return false;
    }
    return true;
}

bool Vfs::open_user_dir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Overwrites ec from the line above: a folder that could not be created does not exist, and
    // canonical reports that. The result is absolute and free of links, so a later change of
    // working folder does not move the saves.
    fs::path real = fs::canonical(dir, ec);
    if (ec || !fs::is_directory(real)) {
        error_ = "cannot open the user folder " + dir + (ec ? ": " + ec.message() : "");
        shutdown();
        return false;
    }
    user_dir_ = real.string();
    sweep_temporaries();
    return true;
}

void Vfs::shutdown() {
    if (PHYSFS_isInit()) PHYSFS_deinit();
    mounts_.clear();
}

// mounts_ is the search order, front first. The game's data is appended and packs go in front, so
// after packs A and B the order is B, A, data. A failed mount uses up its number, which is
// harmless because points only have to differ.
bool Vfs::mount(const std::string& path, Mount m, bool on_top) {
    m.point = "/m" + std::to_string(mounted_++);
    if (!PHYSFS_mount(path.c_str(), m.point.c_str(), 1)) {
        error_ = physfs_error();
        return false;
    }
    if (on_top) mounts_.insert(mounts_.begin(), std::move(m));
    else mounts_.push_back(std::move(m));
    return true;
}

// The first mount that yields the file wins, and an empty file counts: it comes back as an empty
// string, not nullopt. If a pack's copy is refused, the search goes on to the mounts below it.
std::optional<std::string> Vfs::read(const std::string& path, FileKind kind) const {
    if (!ready() || !is_safe_resource_path(path)) return std::nullopt;
    for (const Mount& m : mounts_) {
        if (m.refused.count(path)) continue;
        if (auto bytes = read_from(m, path, kind)) return bytes;
    }
    return std::nullopt;
}

// Returns the whole file or nothing. refuse records the path in the mount, so later reads skip
// this copy, its reason is logged once, and names_in and has hide it as well. A file that is
// simply absent is neither refused nor logged, unless the pack's directory lists it.
std::optional<std::string> Vfs::read_from(const Mount& m, const std::string& path, FileKind kind) const {
    const std::string full = m.point + "/" + path;
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        m.refused.insert(path);
        log_line("Refused " + path + (m.pack.empty() ? "" : " in " + m.pack) + ": " + why);
        return std::nullopt;
    };
    const auto crc = m.crc.find(path);
    const bool in_pack = crc != m.crc.end();
    const char* damaged = ", the pack is damaged";
    PHYSFS_Stat st;
    if (!PHYSFS_stat(full.c_str(), &st) || st.filetype != PHYSFS_FILETYPE_REGULAR) {
        // A file the pack's directory lists but that cannot be found in it: its header lies.
        if (in_pack) return refuse("cannot be unpacked (" + physfs_error() + ")" + damaged);
        return std::nullopt;
    }
    const uint64_t limit = size_limit(kind);
    // PhysicsFS reports a negative size when it does not know it. Such a file goes on to the read
    // loop, which does its own counting.
    if (st.filesize > 0 && static_cast<uint64_t>(st.filesize) > limit) return refuse(over_limit(st.filesize, kind));
    PHYSFS_File* f = PHYSFS_openRead(full.c_str());
    if (!f) return refuse("cannot be opened (" + physfs_error() + ")" + (in_pack ? damaged : ""));
    // Never more than the limit, whatever the length said: one byte past it is enough to know.
    std::string out;
    char buf[64 * 1024];
    bool ok = true;
    // With an 8 MiB limit, once 8388608 bytes are in, want is min(65536, 1) = 1. If that byte
    // arrives, out is over the limit and the loop ends; if none does, the file fits exactly.
    while (out.size() <= limit) {
        const auto want = static_cast<PHYSFS_uint64>(std::min<uint64_t>(sizeof buf, limit + 1 - out.size()));
        PHYSFS_sint64 n = PHYSFS_readBytes(f, buf, want);
        if (n < 0) {
            ok = false;
            break;
        }
        out.append(buf, static_cast<size_t>(n));
        // A short read means either the end of the file or an error part of the way, and
        // PHYSFS_eof tells them apart.
        if (static_cast<PHYSFS_uint64>(n) < want) {
            ok = PHYSFS_eof(f) != 0;
            break;
        }
    }
    // Fetched before the close, which could set an error of its own.
    const std::string read_error = ok ? "" : physfs_error();
    PHYSFS_close(f);
    if (!ok) return refuse("cannot be read (" + read_error + ")" + (in_pack ? damaged : ""));
    if (out.size() > limit) return refuse("more than " + over_limit(limit, kind));  // its length said less
    if (in_pack && crc32(out) != crc->second) return refuse(std::string("its checksum does not match") + damaged);
    return out;
}

// A pack's own directory says what it holds: PhysicsFS cannot list a folder of a pack that
// also holds a link.
std::vector<std::string> Vfs::Mount::names_in(const std::string& dir) const {
    std::vector<std::string> out;
    if (!pack.empty()) {
        const std::string prefix = dir.empty() ? "" : dir + "/";
        // Cuts the first path component after the prefix out of each entry: for dir "ui",
        // "ui/icons/a.png" gives substr(3, 8 - 3) = "icons". With no further slash find returns
        // npos, and substr stops at the end of the string. A subfolder with several files comes up
        // several times; Vfs::list drops the repeats.
        for (const auto& entry : crc) {
            if (entry.first.size() <= prefix.size() || entry.first.compare(0, prefix.size(), prefix) != 0) continue;
            out.push_back(entry.first.substr(prefix.size(), entry.first.find('/', prefix.size()) - prefix.size()));
        }
    } else if (char** names = PHYSFS_enumerateFiles((point + "/" + dir).c_str())) {
        for (char** n = names; *n; ++n) out.emplace_back(*n);
        PHYSFS_freeList(names);
    }
    // refused holds whole paths, so dir is put back in front for the lookup.
    std::erase_if(out, [&](const std::string& n) { return refused.count(dir.empty() ? n : dir + "/" + n) > 0; });
    return out;
}

// A pack's map lists files only, so a folder exists when some file lies under it: "ui/a.png" makes
// "ui" exist, while "uix/a.png" does not, thanks to the added slash.
bool Vfs::Mount::has(const std::string& path) const {
    if (refused.count(path)) return false;
    if (pack.empty()) return PHYSFS_exists((point + "/" + path).c_str()) != 0;
    if (crc.count(path)) return true;
    const std::string folder = path + "/";
    return std::any_of(crc.begin(), crc.end(), [&](const auto& e) { return e.first.rfind(folder, 0) == 0; });
}

// Opens no file, so true does not promise that read succeeds: the copy may still prove too large
// or damaged.
bool Vfs::exists(const std::string& path) const {
    if (!ready() || !is_safe_resource_path(path)) return false;
    return std::any_of(mounts_.begin(), mounts_.end(), [&](const Mount& m) { return m.has(path); });
}

// An empty dir means the top level and is let past is_safe_resource_path, which would refuse it.
// The sort must come before unique, which removes only neighbouring repeats.
std::vector<std::string> Vfs::list(const std::string& dir) const {
    std::vector<std::string> out;
    if (!ready() || (!dir.empty() && !is_safe_resource_path(dir))) return out;
    for (const Mount& m : mounts_) {
        auto names = m.names_in(dir);
        out.insert(out.end(), names.begin(), names.end());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

// What a user file is when it is not a regular one, for the console.
const char* file_type_name(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The temporaries of write_user_file_atomic: ".tmp-" and mkstemp's six letters or digits.
constexpr std::string_view TMP_PREFIX = ".tmp-";
// Takes exactly 5 + 6 = 11 characters: ".tmp-a1B2c3" matches, ".tmp-save" does not. Keep it in
// step with the pattern in write_user_file_atomic, or the sweep misses leftovers.
bool is_temporary_name(std::string_view name) {
    if (name.size() != TMP_PREFIX.size() + 6 || name.substr(0, TMP_PREFIX.size()) != TMP_PREFIX) return false;
    return std::all_of(name.begin() + TMP_PREFIX.size(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::optional<std::string> Vfs::read_user_file(const std::string& name) const {
    if (user_dir_.empty() || !is_plain_file_name(name)) return std::nullopt;
    // Non-blocking, so that a pipe put in the file's place cannot hold up the open.
    const std::string path = user_dir_ + "/" + name;
    auto not_a_file = [](mode_t mode) { return std::string(file_type_name(mode)) + ", not a file the game wrote"; };
    struct stat st {};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int open_errno = errno;  // a socket cannot be opened at all: say what it is
        error_ =
            ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? not_a_file(st.st_mode) : std::strerror(open_errno);
        return std::nullopt;
    }
    auto fail = [&](std::string why) -> std::optional<std::string> {
        error_ = std::move(why);
        ::close(fd);
        return std::nullopt;
    };
    // Asks about the open descriptor and not the path, so type and size belong to the very file
    // read below, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(not_a_file(st.st_mode));
    const uint64_t limit = size_limit(FileKind::save);
    if (static_cast<uint64_t>(st.st_size) > limit) return fail(over_limit(st.st_size, FileKind::save));
    std::string out;
    char buf[64 * 1024];
    while (out.size() <= limit) {
        ssize_t n = ::read(fd, buf, std::min<uint64_t>(sizeof buf, limit + 1 - out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    if (out.size() > limit) return fail("more than " + over_limit(limit, FileKind::save));  // it grew meanwhile
    ::close(fd);
    return out;
}

// Removes the temporaries that saves cut short by a crash or a kill left behind. A save in
// progress holds a lock on its temporary, so another copy of the game running keeps its own.
void Vfs::sweep_temporaries() const {
    DIR* dir = ::opendir(user_dir_.c_str());
    if (!dir) return;
    int removed = 0;
    while (dirent* ent = ::readdir(dir)) {
        if (!is_temporary_name(ent->d_name)) continue;
        const std::string path = user_dir_ + "/" + ent->d_name;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) continue;  // a link or a file we cannot open is not ours
        struct stat st {};
        // The order matters: && stops at the first failure, so a file is deleted only once its
        // lock is held. LOCK_NB gives up at once instead of waiting for a save still in progress.
        // Closing fd releases the lock.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    if (removed > 0) log_line("Removed temporary files of interrupted saves: " + std::to_string(removed));
}

// Writes a temporary, flushes it, renames it over the target and flushes the folder. The flush
// must come before the rename, or after a crash the name could point to contents that never
// reached the disk. When a step up to the rename fails, the old file stays as it was.
bool Vfs::write_user_file_atomic(const std::string& name, const std::string& bytes) {
    if (user_dir_.empty()) {
        error_ = "no user folder";
        return false;
    }
    if (!is_plain_file_name(name)) {
        error_ = "not a plain file name: " + name;
        return false;
    }
    std::string target = user_dir_ + "/" + name;
    // The temporary file sits in the same folder so the rename cannot cross file systems.
    // A short fixed pattern, so a long but valid name cannot make it too long.
    std::string tmp = user_dir_ + "/" + std::string(TMP_PREFIX) + "XXXXXX";
    // mkostemp writes the name it chose over the six X, so tmp must be writable and holds the real
    // path from here on.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    // Held until the rename is done, so a start-up sweep elsewhere leaves this one alone.
    ::flock(fd, LOCK_EX);
    // The message is built first, because unlink and close may change errno.
    auto fail = [&](const char* what) {
        error_ = std::string(what) + " " + target + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        if (fd >= 0) ::close(fd);
        return false;
    };
    if (!write_all(fd, bytes)) return fail("cannot write");
    if (::fsync(fd) != 0) return fail("cannot flush");
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("cannot replace");
    ::close(fd);  // flushed above: closing cannot lose the bytes any more
    // The rename itself must reach the disk too, or a crash could bring the old file back.
    int dfd = ::open(user_dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a folder that cannot be opened does not turn the save
    // into a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// One shared instance, made on the first call, and only once even if several threads get here
// together. The methods do no locking between threads, and even the const read changes the refused
// sets.
Vfs& vfs() {
    static Vfs v;
    return v;
}

}  // namespace eng
