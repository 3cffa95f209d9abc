#include "engine/fs/vfs.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <physfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace eng {

namespace {

std::string physfs_error() {
    const char* e = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return e ? e : "unknown error";
}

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
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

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

bool Vfs::init(const std::string& argv0, const std::string& user_dir, const std::string& org,
               const std::string& app) {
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
    std::string assets = exe_dir_ + "/assets";
    if (!PHYSFS_mount(assets.c_str(), "/", 1))
        log_line("No game data at " + assets + " (" + physfs_error() + ")");
    return true;
}

bool Vfs::init_with_base(const std::string& assets_dir, const std::string& user_dir) {
    if (!start("")) return false;
    exe_dir_ = without_trailing_slash(fs::path(assets_dir).parent_path().string());
    if (!open_user_dir(user_dir)) return false;
    if (!PHYSFS_mount(assets_dir.c_str(), "/", 1)) {
        error_ = "cannot mount " + assets_dir + ": " + physfs_error();
        shutdown();
        return false;
    }
    return true;
}

bool Vfs::open_user_dir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path real = fs::canonical(dir, ec);
    if (ec || !fs::is_directory(real)) {
        error_ = "cannot open the user folder " + dir + (ec ? ": " + ec.message() : "");
        shutdown();
        return false;
    }
    user_dir_ = real.string();
    return true;
}

void Vfs::shutdown() {
    if (PHYSFS_isInit()) PHYSFS_deinit();
}

std::optional<std::string> Vfs::read(const std::string& path) const {
    if (!ready() || !is_safe_resource_path(path)) return std::nullopt;
    PHYSFS_Stat st;
    if (!PHYSFS_stat(path.c_str(), &st) || st.filetype != PHYSFS_FILETYPE_REGULAR) return std::nullopt;
    PHYSFS_File* f = PHYSFS_openRead(path.c_str());
    if (!f) {
        error_ = path + ": " + physfs_error();
        return std::nullopt;
    }
    std::string out;
    PHYSFS_sint64 len = PHYSFS_fileLength(f);
    if (len > 0) out.reserve(static_cast<size_t>(len));
    char buf[64 * 1024];
    bool ok = true;
    for (;;) {
        PHYSFS_sint64 n = PHYSFS_readBytes(f, buf, sizeof buf);
        if (n < 0) {
            ok = false;
            break;
        }
        out.append(buf, static_cast<size_t>(n));
        if (n < static_cast<PHYSFS_sint64>(sizeof buf)) {
            ok = PHYSFS_eof(f) != 0;
            break;
        }
    }
    if (!ok) error_ = path + ": " + physfs_error();
    PHYSFS_close(f);
    if (!ok) return std::nullopt;
    return out;
}

bool Vfs::exists(const std::string& path) const {
    return ready() && is_safe_resource_path(path) && PHYSFS_exists(path.c_str());
}

std::vector<std::string> Vfs::list(const std::string& dir) const {
    std::vector<std::string> out;
    if (!ready() || (!dir.empty() && !is_safe_resource_path(dir))) return out;
    char** names = PHYSFS_enumerateFiles(dir.empty() ? "/" : dir.c_str());
    if (!names) return out;
    for (char** n = names; *n; ++n) out.emplace_back(*n);
    PHYSFS_freeList(names);
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> Vfs::read_user_file(const std::string& name) const {
    if (user_dir_.empty() || !is_plain_file_name(name)) return std::nullopt;
    int fd = ::open((user_dir_ + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = name + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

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
    std::string tmp = user_dir_ + "/.tmp-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error_ = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const char* what) {
        error_ = std::string(what) + " " + target + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!write_all(fd, bytes)) return fail("cannot write");
    if (::fsync(fd) != 0) return fail("cannot flush");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot write");
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("cannot replace");
    // The rename itself must reach the disk too, or a crash could bring the old file back.
    int dfd = ::open(user_dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

Vfs& vfs() {
    static Vfs v;
    return v;
}

}  // namespace eng
