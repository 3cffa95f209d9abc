/*
 * Runs one session from its options to an exit code, and provides the state and node tree dumps
 * that scripts and the command line share. The script is parsed first, then the engine starts,
 * then the game, and after that the autoplayer and practice battle, which build on it. A hook at
 * the start of each frame drives the script and then the autoplayer, both of which end the run by
 * asking the engine to quit. Afterwards the requested outputs are written while the game still
 * exists, and the teardown runs with the game last.
 */
#include "app/harness.hpp"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/autoplayer.hpp"
#include "app/practice.hpp"
#include "app/script.hpp"
#include "app/simulator.hpp"
#include "catalog/collectibles.hpp"
#include "core/game.hpp"
#include "core/global.hpp"
#include "core/screens.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/tree_view.hpp"

namespace ff {

namespace {

// An empty file gives an empty string; nullopt is kept for a file that cannot be opened or fails
// while being read.
std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

}  // namespace

namespace {
bool write_json(const std::string& path, const nlohmann::json& j) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << j.dump(2) << '\n';
    // Closed before the check because buffered output may fail only when it is flushed, on a full
    // disk for instance.
    out.close();
    return !out.fail();
}
}  // namespace

bool write_state_dump(const std::string& path) { return write_json(path, dump_state()); }

nlohmann::json dump_tree(eng::SceneTree& tree) {
    // Scripts name things from the screen down, not through the node that holds it.
    std::string holder;
    // Without global state holder stays empty; every path starts with an empty string, so the
    // paths are then written unchanged.
    if (has_global()) holder = global().screen_holder().name + "/";
    auto nodes = nlohmann::json::array();
    for (auto& v : eng::view_nodes(tree)) {
        if (v.path + "/" == holder) continue;  // a plain holder: its screen stands for it
        nlohmann::json n;
        n["path"] = v.path.starts_with(holder) ? v.path.substr(holder.size()) : v.path;
        n["kind"] = v.kind;
        // Optional properties are left out when the node has none, so a reader must treat a
        // missing key as not applicable and not as false.
        if (v.text) n["text"] = *v.text;
        n["rect"] = {v.rect.pos.x, v.rect.pos.y, v.rect.size.x, v.rect.size.y};
        if (v.enabled) n["enabled"] = *v.enabled;
        if (v.pressed) n["pressed"] = *v.pressed;
        if (v.tip) n["tip"] = *v.tip;
        if (v.focused) n["focused"] = true;
        nodes.push_back(std::move(n));
    }
    nlohmann::json j;
    j["screen"] = has_global() ? screen_name(global().screens().current_id()) : "";
    j["nodes"] = std::move(nodes);
    return j;
}

bool write_tree_dump(eng::SceneTree& tree, const std::string& path) { return write_json(path, dump_tree(tree)); }

// Gives the middle of the matching node's rectangle, or nullopt when nothing matches.
std::optional<eng::Vec2> find_node(eng::SceneTree& tree, const std::string& key) {
    auto nodes = eng::view_nodes(tree);
    // A screen is no place to click: "camp" is the tent on the camp's map.
    if (has_global())
        std::erase_if(nodes, [](const eng::ViewNode& v) { return v.node->parent() == &global().screen_holder(); });
    const eng::ViewNode* v = eng::find_view_node(nodes, key);
    if (!v) return std::nullopt;
    return eng::centre(v->rect);
}

eng::EngineOptions engine_options(const Options& o, const std::string& argv0) {
    eng::EngineOptions eo;
    eo.headless = o.headless;
    eo.font_file = o.font;
    eo.user_dir = o.user_dir;
    eo.argv0 = argv0;
    eo.title = "狐火厨房";
    // Beside the binary in a build folder, else where an install put them.
    eo.asset_dirs = {"assets", FF_ASSETS_FROM_BINDIR, FF_ASSETS_INSTALLED};
    return eo;
}

int run_game(const Options& o, const std::string& argv0) {
    // The script is checked whole before anything starts.
    std::optional<ScriptRunner> runner;
    // -1 means nobody has asked for an exit code; 0 or more replaces the loop's own code at the
    // end.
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
        // These callbacks hold references to the engine and to locals of this function, so the
        // runner must be gone before they are.
        ScriptHost host;
        host.screenshot = [&engine](const std::string& f) { return engine.screenshot(f); };
        host.dump = write_state_dump;
        host.tree = [&engine](const std::string& f) { return write_tree_dump(engine.tree(), f); };
        host.find = [&engine](const std::string& key) { return find_node(engine.tree(), key); };
        host.quit = [&](int code) {
            quit_code = code;
            engine.request_quit();
        };
        runner.emplace(std::move(parsed.steps), std::move(host), o.script);
    }

    if (!engine.start(engine_options(o, argv0))) {
        std::fprintf(stderr, "%s\n", engine.error().c_str());
        return EXIT_STARTUP;
    }
    GameSettings settings = o.game;
    // ---- The autoplayer: its line names the seed, so one is always fixed ----
    if (o.autoplay && !settings.seeded) settings.seeded = true, settings.seed = eng::fresh_seed();
    start_game(engine, settings);
    std::optional<Autoplayer> autoplayer;
    uint64_t autoplay_seed = settings.seed;
    if (o.autoplay) {
        // Built after start_game because its constructor connects to a signal of the global state.
        autoplayer.emplace(engine.tree());
        // A style of a single space stands for none chosen and takes the first in the table; a
        // negative difficulty takes the one the game currently has.
        AutoplayGoal goal{o.game.style == " " ? style_table().front().key : o.game.style,
                          o.difficulty >= 0 ? o.difficulty : global().explore_difficulty};
        // Each expedition sets out on a seed of its own, the first on --seed itself, as the
        // simulator's do: a line's seed replays that expedition.
        autoplayer->next_goal = [goal, &autoplay_seed, seed = settings.seed, k = uint64_t(0)]() mutable {
            // Written through a reference, as the finished callback prints this variable. The next
            // goal is asked for only after the report, so the line still carries the seed of the
            // expedition it describes.
            autoplay_seed = Simulator::expedition_seed(seed, k++);
            global().rng.seed(autoplay_seed);
            return std::optional<AutoplayGoal>(goal);
        };
        autoplayer->finished = [&engine, &o, &autoplay_seed](const ExpeditionResult& r) {
            std::printf("%s\n", autoplay_line(autoplay_seed, r).c_str());
            std::fflush(stdout);
            // Only a headless run without a frame count ends after one expedition; otherwise the
            // autoplayer goes on to the next.
            if (o.headless && o.frames == 0) engine.request_quit();
        };
        autoplayer->stuck = [&engine, &quit_code](const std::string& why) {
            std::fprintf(stderr, "autoplay: %s\n", why.c_str());
            quit_code = EXIT_USAGE;
            engine.request_quit();
        };
    }
    // ---- Practice battle ----
    if (o.practice.active()) start_practice(o.practice, o.headless);
    if (o.new_game) global().new_game();

    // Steps run at the start of a frame, after input has begun it and before its logic.
    double elapsed = 0;
    // Time is added after the updates, so on the first frame the script sees 0 and on the third
    // the sum of two steps.
    eng::Connection script_hook = engine.frame_started.connect([&](double dt) {
        if (runner) runner->update(elapsed);
        if (autoplayer) autoplayer->update();
        elapsed += dt;
    });

    int code = EXIT_OK;
    if (o.headless || o.frames > 0) {
        constexpr double dt = eng::Engine::PHYSICS_STEP;
        // Frames at 60 per second: a cap of 100 s would allow 6000. A frame count from the options
        // replaces it.
        const auto cap = static_cast<uint64_t>((o.autoplay ? AUTOPLAY_CAP_SECONDS : RUN_CAP_SECONDS) * 60);
        const uint64_t limit = o.frames > 0 ? o.frames : cap;
        uint64_t n = 0;
        // No screen seen yet; draw_due updates it on each call.
        int screen = -1;
        while (n < limit && !engine.quitting()) {
            engine.pump_events();
            engine.step(dt);
            ++n;
            // Nobody sees a headless frame (screenshots draw their own) unless asked to draw.
            if (!o.headless || draw_due(n, o.draw_every, screen)) engine.render();
        }
        // Running out of a requested frame count is a normal end; only hitting the cap is reported
        // as an error.
        if (o.frames == 0 && !engine.quitting()) {
            std::fprintf(
                stderr,
                "stopped after %g s of game time: nothing asked to quit (end the script with quit, or pass --frames)\n",
                o.autoplay ? AUTOPLAY_CAP_SECONDS : RUN_CAP_SECONDS);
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
    if (!o.dump_tree.empty() && !write_tree_dump(engine.tree(), o.dump_tree)) {
        std::fprintf(stderr, "%s: could not write the node tree\n", o.dump_tree.c_str());
        wrote = false;
    }
    // Only a successful code is replaced, so one from the script, the autoplayer or the cap is
    // still returned.
    if (!wrote && code == EXIT_OK) code = EXIT_STARTUP;

    // The hook refers to the runner and the autoplayer, so it goes first. The autoplayer releases
    // its input and drops its signal connection while the game still exists, hence before
    // stop_game.
    script_hook.disconnect();
    runner.reset();
    autoplayer.reset();
    stop_game();
    return code;
}

}  // namespace ff
