#include "core/game.hpp"

#include "core/global.hpp"
#include "engine/runtime/engine.hpp"
#include "shell/main_menu.hpp"

namespace ff {

void start_game(eng::Engine& engine, const GameSettings& settings) {
    auto g = std::make_unique<Global>(engine.tree().root());
    g->debug = settings.debug;
    g->clean_save = settings.clean_save;
    g->skip_fight = settings.skip_fight;
    g->mobile = settings.mobile;
    g->sfw = settings.sfw;
    g->super_sfw = settings.super_sfw;
    g->style = settings.style;
    if (settings.seeded) g->rng.seed(settings.seed);
    set_global(std::move(g));
    // Screens not built yet show as placeholders with their names.
    global().screens().set_factory(ScreenId::MainMenu, [] { return std::make_unique<MainMenu>(); });
    global().play_bgm_loop();
    global().screens().change_to(ScreenId::MainMenu);
}

nlohmann::json dump_state() {
    nlohmann::json j;
    if (!has_global()) return j;
    auto& g = global();
    j["sfw"] = g.sfw;
    j["mobile"] = g.mobile;
    j["in_game"] = g.in_game;
    j["cur_story"] = g.cur_story;
    j["cur_ui_page"] = g.cur_ui_page;
    j["settings_available"] = g.settings_available;
    j["screen"] = screen_name(g.screens().current_id());
    j["screen_changes"] = g.screens().changes();
    return j;
}

void stop_game() { set_global(nullptr); }

}  // namespace ff
