#include "core/global.hpp"

namespace ff {

nlohmann::json Global::save() { return {}; }
void Global::load_save() { save_loaded = true; }

}  // namespace ff
