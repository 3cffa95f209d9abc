// Placeholder until the file system lands.
#include "engine/fs/vfs.hpp"
namespace eng {
bool Vfs::init(const std::string&, const std::string&, const std::string&, const std::string&) { return true; }
void Vfs::shutdown() {}
std::optional<std::string> Vfs::read(const std::string&) const { return std::nullopt; }
Vfs& vfs() { static Vfs v; return v; }
}
