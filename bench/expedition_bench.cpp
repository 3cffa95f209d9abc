// One whole expedition played by the autoplayer on the real engine, drawn as a player
// would see it (the software renderer, headless): the process's peak resident memory, the
// render caches at their fullest and the pictures of the heaviest frame. Every 4th frame
// is drawn, and every frame on which the screen changes, so each screen and page is drawn
// many times over.
#include <fstream>
#include <string>

#include "app/autoplayer.hpp"
#include "app/harness.hpp"
#include "app/simulator.hpp"
#include "bench/headless.hpp"
#include "catalog/collectibles.hpp"
#include "core/global.hpp"
#include "engine/render/sdl_canvas.hpp"

namespace {

// VmHWM or VmRSS of /proc/self/status, in kB.
long status_kb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    return 0;
}

// The peak starts again from what is resident now, so earlier benchmarks do not count.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

constexpr double MB = 1024.0 * 1024.0;

void BM_DrawnExpedition(benchmark::State& state) {
    constexpr int draw_every = 4;
    for (auto _ : state) {
        reset_peak();
        eng::Engine engine;
        if (!bench::start_headless(engine, state)) break;
        ff::GameSettings settings = bench::seeded_settings();
        settings.clean_save = true;
        ff::start_game(engine, settings);
        auto& canvas = static_cast<eng::SdlCanvas&>(*engine.canvas());
        bool done = false;
        ff::Autoplayer player(engine.tree());
        player.next_goal = [&, k = uint64_t(0)]() mutable -> std::optional<ff::AutoplayGoal> {
            if (k > 0) return std::nullopt;
            ff::global().rng.seed(ff::Simulator::expedition_seed(settings.seed, k++));
            return ff::AutoplayGoal{ff::style_table().front().key, 0};
        };
        player.finished = [&](const ff::ExpeditionResult&) { done = true; };
        player.stuck = [&](const std::string& why) {
            state.SkipWithError(why.c_str());
            done = true;
        };
        eng::Connection hook = engine.frame_started.connect([&](double) { player.update(); });

        size_t pictures = 0, frame_pictures = 0, texts = 0, shapes = 0, text_bytes = 0, shape_bytes = 0;
        uint64_t frames = 0, drawn = 0;
        int screen = -1;
        const uint64_t cap = static_cast<uint64_t>(ff::AUTOPLAY_CAP_SECONDS * 60);
        while (!done && frames < cap) {
            engine.pump_events();
            engine.step(eng::Engine::PHYSICS_STEP);
            if (ff::draw_due(++frames, draw_every, screen)) {
                engine.render();
                ++drawn;
                pictures = std::max(pictures, canvas.picture_bytes());
                frame_pictures = std::max(frame_pictures, canvas.frame_picture_bytes());
                texts = std::max(texts, canvas.text_cache_size());
                shapes = std::max(shapes, canvas.shape_cache_size());
                text_bytes = std::max(text_bytes, canvas.text_bytes());
                shape_bytes = std::max(shape_bytes, canvas.shape_bytes());
            }
        }
        if (!done) state.SkipWithError("no run-end summary within the cap");
        hook.disconnect();
        ff::stop_game();
        state.counters["peak_rss_MB"] = static_cast<double>(status_kb("VmHWM")) / 1024.0;
        state.counters["pictures_MB"] = static_cast<double>(pictures) / MB;
        state.counters["frame_pictures_MB"] = static_cast<double>(frame_pictures) / MB;
        state.counters["text_MB"] = static_cast<double>(text_bytes) / MB;
        state.counters["shapes_MB"] = static_cast<double>(shape_bytes) / MB;
        state.counters["texts"] = static_cast<double>(texts);
        state.counters["shapes"] = static_cast<double>(shapes);
        state.counters["picture_loads"] = static_cast<double>(canvas.picture_loads());
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["drawn"] = static_cast<double>(drawn);
    }
}

}  // namespace

BENCHMARK(BM_DrawnExpedition)->Unit(benchmark::kSecond)->Iterations(1);
