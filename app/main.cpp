/*
 * Turns the command line into one of four outcomes: a usage error on stderr, help or version text
 * on stdout, a simulation, or a normal game run. Parse errors are tested first, so a bad option
 * beats --help.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/harness.hpp"
#include "app/options.hpp"
#include "app/simulator.hpp"

int main(int argc, char** argv) {
    // Skips the program name, and copes with an argc of 0.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto parsed = ff::parse_options(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "foxfire-kitchen: %s\n%s", parsed.error.c_str(), ff::usage().c_str());
        return ff::EXIT_USAGE;
    }
    if (parsed.options.help) {
        std::fputs(ff::usage().c_str(), stdout);
        return ff::EXIT_OK;
    }
    if (parsed.options.version) {
        std::printf("%s\n", ff::version_line().c_str());
        return ff::EXIT_OK;
    }
    if (parsed.options.simulate > 0) return ff::Simulator(parsed.options, argc > 0 ? argv[0] : "").run();
    return ff::run_game(parsed.options, argc > 0 ? argv[0] : "");
}
