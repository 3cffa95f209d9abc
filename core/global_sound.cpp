#include "core/global.hpp"

namespace ff {

void Global::play_sound(const std::string&) {}
void Global::play_bgm_loop() {}

}  // namespace ff
