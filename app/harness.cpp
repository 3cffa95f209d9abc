#include "app/harness.hpp"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/practice.hpp"
#include "app/script.hpp"
#include "core/game.hpp"
#include "core/global.hpp"
#include "engine/runtime/engine.hpp"

namespace ff {

namespace {

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

}  // namespace

bool write_state_dump(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << dump_state().dump(2) << '\n';
    out.close();
    return !out.fail();
}

int run_game(const Options& o, const std::string& argv0) {
    // The script is checked whole before anything starts.
    std::optional<ScriptRunner> runner;
    int quit_code = -1;
    eng::Engine engine;
    if (!o.script.empty()) {
        auto text = read_file(o.script);
        if (!text) {
            std::fprintf(stderr, "%s: cannot read the script\n", o.script.c_str());
            return EXIT_USAGE;
        }
        auto parsed = parse_script(*text, o.script);
        if (!parsed.ok()) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return EXIT_USAGE;
        }
        ScriptHost host;
        host.screenshot = [&engine](const std::string& f) { return engine.screenshot(f); };
        host.dump = write_state_dump;
        host.quit = [&](int code) {
            quit_code = code;
            engine.request_quit();
        };
        runner.emplace(std::move(parsed.steps), std::move(host));
    }

    eng::EngineOptions eo;
    eo.headless = o.headless;
    eo.font_file = o.font;
    eo.user_dir = o.user_dir;
    eo.argv0 = argv0;
    eo.title = "狐火厨房";
    if (!engine.start(eo)) {
        std::fprintf(stderr, "%s\n", engine.error().c_str());
        return EXIT_STARTUP;
    }
    start_game(engine, o.game);
    // ---- Practice battle ----
    if (o.practice.active()) start_practice(o.practice, o.headless);
    if (o.new_game) global().new_game();

    // Steps run at the start of a frame, after input has begun it and before its logic.
    double elapsed = 0;
    eng::Connection script_hook = engine.frame_started.connect([&](double dt) {
        if (runner) runner->update(elapsed);
        elapsed += dt;
    });

    int code = EXIT_OK;
    if (o.headless || o.frames > 0) {
        constexpr double dt = eng::Engine::PHYSICS_STEP;
        const auto cap = static_cast<uint64_t>(RUN_CAP_SECONDS * 60);
        const uint64_t limit = o.frames > 0 ? o.frames : cap;
        uint64_t n = 0;
        while (n < limit && !engine.quitting()) {
            engine.pump_events();
            engine.step(dt);
            // Nobody sees a headless frame: screenshots draw their own.
            if (!o.headless) engine.render();
            ++n;
        }
        if (o.frames == 0 && !engine.quitting()) {
            std::fprintf(stderr, "stopped after %g s of game time: nothing asked to quit (end the script with quit, or pass --frames)\n",
                         RUN_CAP_SECONDS);
            code = EXIT_CAP;
        }
    } else {
        engine.run();
    }
    if (quit_code >= 0) code = quit_code;

    // An output that was asked for and not written must not pass for a good run.
    bool wrote = !(runner && runner->failed());
    if (!o.screenshot.empty() && !engine.screenshot(o.screenshot)) {
        std::fprintf(stderr, "%s: could not write the screenshot\n", o.screenshot.c_str());
        wrote = false;
    }
    if (!o.dump_state.empty() && !write_state_dump(o.dump_state)) {
        std::fprintf(stderr, "%s: could not write the state dump\n", o.dump_state.c_str());
        wrote = false;
    }
    if (!wrote && code == EXIT_OK) code = EXIT_STARTUP;

    script_hook.disconnect();
    runner.reset();
    stop_game();
    return code;
}

}  // namespace ff
