// Placeholder until the mixer lands.
#include "engine/audio/audio.hpp"
namespace eng {
bool Audio::open() { return false; }
void Audio::close() {}
Audio& audio() { static Audio a; return a; }
}
