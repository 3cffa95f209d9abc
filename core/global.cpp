#include "core/global.hpp"

namespace ff {

Global& global() {
    static Global g;
    return g;
}

}  // namespace ff
