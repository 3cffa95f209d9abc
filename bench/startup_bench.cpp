// From nothing to the first presented frame, headless: the engine alone, then with the
// game's start-up (Global, its overlays, the main menu) on top. Beside them the same
// first frame of a bare SDL program that opens the game's CJK font, draws one text and
// presents, the mark the game's start is held to; and the game's exit on its own.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/headless.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// A run of a few frames, so that the next start finds the pictures it keeps.
void keep_pictures(benchmark::State& state) {
    eng::Engine engine;
    if (!bench::start_headless(engine, state)) return;
    ff::start_game(engine, ff::GameSettings{});
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    ff::stop_game();
}

void start_to_first_frame(benchmark::State& state, bool with_game) {
    if (with_game) keep_pictures(state);
    for (auto _ : state) {
        eng::Engine engine;
        if (!bench::start_headless(engine, state)) break;
        if (with_game) ff::start_game(engine, ff::GameSettings{});
        engine.frame(1.0 / 60);
        benchmark::DoNotOptimize(engine.frame_count());
        if (with_game) ff::stop_game();
    }
}

void BM_EngineStartToFirstFrame(benchmark::State& state) { start_to_first_frame(state, false); }
void BM_GameStartToFirstFrame(benchmark::State& state) { start_to_first_frame(state, true); }

// The game from nothing to its first presented frame, and its exit after it, each timed
// alone (the other part runs untimed). Cold, no picture is kept from the run before.
void game_start_or_exit(benchmark::State& state, bool exit, bool cold = false) {
    if (!cold) keep_pictures(state);
    for (auto _ : state) {
        if (cold) {
            std::error_code ec;
            std::filesystem::remove_all(bench::user_dir() + "/cache", ec);
        }
        const auto t0 = Clock::now();
        auto engine = std::make_unique<eng::Engine>();
        if (!bench::start_headless(*engine, state)) break;
        ff::start_game(*engine, ff::GameSettings{});
        engine->frame(1.0 / 60);
        const double start = seconds_since(t0);
        const auto t1 = Clock::now();
        ff::stop_game();
        engine.reset();
        state.SetIterationTime(exit ? seconds_since(t1) : start);
    }
}
void BM_GameFirstPresentedFrame(benchmark::State& state) { game_start_or_exit(state, false); }
void BM_GameFirstPresentedFrameCold(benchmark::State& state) { game_start_or_exit(state, false, true); }
void BM_GameExit(benchmark::State& state) { game_start_or_exit(state, true); }

// The bare program: SDL as the headless engine sets it up, the font found through
// fontconfig as the engine finds it, one line of text drawn and presented.
void BM_BareSdlFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        TTF_Init();
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        FcChar8* file = nullptr;
        int index = 0;
        std::string path;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            path = reinterpret_cast<const char*>(file);
        }
        SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1152, 648, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 32, index);
        if (!font) {
            state.SkipWithError("no CJK font");
            break;
        }
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "狐火厨房", SDL_Color{255, 255, 255, 255});
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r, text);
        SDL_Rect at{100, 100, text->w, text->h};
        SDL_RenderClear(r);
        SDL_RenderCopy(r, tex, nullptr, &at);
        SDL_RenderPresent(r);
        state.SetIterationTime(seconds_since(t0));
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(window);
        FcPatternDestroy(match);
        FcPatternDestroy(pat);
        FcFini();
        TTF_Quit();
        SDL_Quit();
    }
}

}  // namespace

BENCHMARK(BM_EngineStartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFirstPresentedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFirstPresentedFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameExit)->UseManualTime()->Unit(benchmark::kMillisecond);
