#include <cstdio>

#include "engine/runtime/engine.hpp"

int main(int argc, char** argv) {
    eng::EngineOptions opts;
    opts.argv0 = argc > 0 ? argv[0] : "";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--headless") opts.headless = true;
    eng::Engine engine;
    if (!engine.start(opts)) {
        std::fprintf(stderr, "%s\n", engine.error().c_str());
        return 1;
    }
    for (int i = 0; i < 120 && engine.frame(1.0 / 60); ++i) {}
    return 0;
}
