#include "core/game.hpp"

#include "camp/camp.hpp"
#include "core/content.hpp"
#include "core/global.hpp"
#include "core/global_console.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/engine.hpp"
#include "home/home.hpp"
#include "shell/main_menu.hpp"
#include "shell/story/story.hpp"

namespace ff {

void start_game(eng::Engine& engine, const GameSettings& settings) {
    register_content();
    auto g = std::make_unique<Global>(engine.tree().root());
    g->debug = settings.debug;
    g->clean_save = settings.clean_save;
    g->skip_fight = settings.skip_fight;
    g->mobile = settings.mobile;
    g->sfw = settings.sfw;
    g->super_sfw = settings.super_sfw;
    g->style = settings.style;
    if (settings.scp_debug) g->scp_debug = *settings.scp_debug;
    // Unseeded, every launch would replay the same loot, customers and waves.
    g->rng.seed(settings.seeded ? settings.seed : eng::fresh_seed());
    set_global(std::move(g));
    global().screens().set_factory(ScreenId::MainMenu, [] { return std::make_unique<MainMenu>(); });
    global().screens().set_factory(ScreenId::Story, [] { return std::make_unique<Story>(); });
    global().screens().set_factory(ScreenId::Home, [] { return std::make_unique<Home>(); });
    global().screens().set_factory(ScreenId::Camp, [] { return std::make_unique<Camp>(); });
    add_global_commands(eng::console());
    // Loading is immediate, so set-up is done before the first screen reads the profile.
    global().tasks.spawn(global().start_up());
    global().screens().change_to(ScreenId::MainMenu);
}

nlohmann::json dump_state() {
    if (!has_global()) return nlohmann::json::object();
    auto& g = global();
    nlohmann::json j = global_state(g);
    j["screen"] = screen_name(g.screens().current_id());
    j["screen_changes"] = g.screens().changes();
    // Bytes from outside (a save file, the command line) must not stop the dump.
    return nlohmann::json::parse(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void stop_game() { set_global(nullptr); }

}  // namespace ff
