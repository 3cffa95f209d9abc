// Placeholder until the file system lands: reads assets/ beside the executable.
#include "engine/fs/vfs.hpp"

#include <SDL.h>

#include <fstream>
#include <sstream>
namespace eng {
namespace { std::string g_base; }
bool Vfs::init(const std::string&, const std::string&, const std::string&, const std::string&) {
    if (char* b = SDL_GetBasePath()) { g_base = b; SDL_free(b); }
    return true;
}
void Vfs::shutdown() {}
std::optional<std::string> Vfs::read(const std::string& path) const {
    std::ifstream f(g_base + "assets/" + path, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s; s << f.rdbuf(); return s.str();
}
Vfs& vfs() { static Vfs v; return v; }
}
