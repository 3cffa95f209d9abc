// Placeholder until text lands.
#include "engine/render/fonts.hpp"
namespace eng {
bool Fonts::init(const std::string&) { return true; }
void Fonts::shutdown() {}
Fonts& fonts() { static Fonts f; return f; }
}
