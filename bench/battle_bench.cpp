// The cooking battle under load, on the real engine (headless): a whole bot-played battle
// as simulated time over wall time, one physics step against the number of live pieces,
// and a rendered frame of a dense battle against bare SDL blits of as many sprites, and
// of its own pictures at their drawn sizes.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "app/practice.hpp"
#include "battle/battle.hpp"
#include "battle/falling_piece.hpp"
#include "battle/foxfire.hpp"
#include "battle/wave_director.hpp"
#include "bench/bot_battle.hpp"
#include "bench/headless.hpp"
#include "core/game.hpp"
#include "core/global.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/render/sdl_canvas.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/sprite.hpp"

namespace {

constexpr double dt = eng::Engine::PHYSICS_STEP;

// The heaviest ordinary dish: level 3, several wave kinds each tick.
constexpr const char* heavy_dish = "四季团圆";

struct Game {
    eng::Engine engine;
    bool ok = false;
    Game() {
        ok = engine.start(bench::headless_options());
        if (ok) ff::start_game(engine, bench::seeded_settings());
    }
    ~Game() {
        if (ok) ff::stop_game();
    }
};

ff::Battle* practice(bool bot, bool mystery) {
    ff::PracticeOptions p;
    p.dish = heavy_dish;
    p.bot = bot;
    ff::finish_practice(p);
    ff::prepare_practice(p);
    if (mystery) ff::add_tag(ff::global().dish_tags, "■■", 1);
    return ff::make_practice_battle(bot);
}

// Peak resident memory of the process so far.
double peak_mb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            in >> kb;
            return kb / 1024;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

void BM_WholeBotBattle(benchmark::State& state, bool mystery) {
    bench::run_bot_battles(state, heavy_dish, [mystery] {
        if (mystery) ff::add_tag(ff::global().dish_tags, "■■", 1);
    });
    state.counters["peak_MB"] = peak_mb();
}

// A field of ready falling pieces, apart so that only the foxfire's light meets some.
void fill_field(ff::Battle& b, int n) {
    b.atk_debug = "none";  // no waves: the field stays as built
    b.fever_p_max = 1e12;
    b.hp_max = 1e12;
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int i = 0; i < n; ++i)
        b.director->add_veg(
            {static_cast<float>((i % side) * 40 - side * 20), static_cast<float>((i / side) * 40 - side * 20)});
}

void BM_BattlePhysicsStep(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError(game.engine.error().c_str());
        return;
    }
    ff::Battle* b = practice(false, false);
    fill_field(*b, static_cast<int>(state.range(0)));
    for (int i = 0; i < 180; ++i) game.engine.step(dt);  // past the warnings
    for (auto _ : state) game.engine.step(dt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pieces"] = static_cast<double>(b->director->pieces().size());
}

int draw_nodes(const eng::Node& n) {
    if (!n.visible) return 0;
    int c = n.draws() ? 1 : 0;
    for (auto& ch : n.children()) c += draw_nodes(*ch);
    return c;
}

// The densest battle: a level-3 dish with a full pot of pieces under the bot.
void dense_battle(Game& game, int pieces) {
    ff::Battle* b = practice(true, false);
    fill_field(*b, 0);
    for (int i = 0; i < pieces; ++i)
        b->director->add_veg({static_cast<float>((i % 8) * 22 - 77), static_cast<float>((i / 8) * 22 - 77)});
    for (int i = 0; i < 150; ++i) game.engine.step(dt);
}

void BM_DenseBattleFrame(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError(game.engine.error().c_str());
        return;
    }
    dense_battle(game, 64);
    for (auto _ : state) game.engine.render();
    state.counters["draw_nodes"] = draw_nodes(game.engine.tree().root());
    state.counters["peak_MB"] = peak_mb();
}

// A bare SDL software renderer of the view's size, as the headless engine has.
struct BareRenderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> made;
    BareRenderer() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 1152, 648, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        SDL_RenderSetLogicalSize(renderer, 1152, 648);
    }
    ~BareRenderer() {
        for (SDL_Texture* t : made) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // A 48 px translucent gold square.
    SDL_Texture* square() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0xE8, 0xB4, 0x4C, 0xC0));
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        made.push_back(t);
        return t;
    }
};

// The same number of 48 px pictures blitted with bare SDL on the engine's renderer kind.
void BM_DenseBattleBareBlits(benchmark::State& state) {
    int n = 0;
    {
        Game game;
        if (!game.ok) {
            state.SkipWithError(game.engine.error().c_str());
            return;
        }
        dense_battle(game, 64);
        n = draw_nodes(game.engine.tree().root());
    }
    BareRenderer bare;
    SDL_Renderer* r = bare.renderer;
    SDL_Texture* tex = bare.square();
    for (auto _ : state) {
        SDL_RenderClear(r);
        for (int i = 0; i < n; ++i) {
            SDL_Rect d{(i * 37) % 1100, (i * 53) % 600, 48, 48};
            SDL_RenderCopyEx(r, tex, nullptr, &d, i * 5.0, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
    }
    state.counters["sprites"] = n;
}

// The same frame's own pictures blitted with bare SDL: every sprite from its picture at
// its drawn size and turn, and each other drawing node (shapes, text) as one 48 px blit.
void BM_DenseBattleSameSprites(benchmark::State& state) {
    struct Blit {
        std::string path;
        int frame = 0, hframes = 1, vframes = 1;
        eng::Vec2 centre, size;
        double degrees = 0;
        eng::Color tint;
    };
    std::vector<Blit> blits;
    std::map<std::string, std::string> bytes;
    int others = 0;
    {
        Game game;
        if (!game.ok) {
            state.SkipWithError(game.engine.error().c_str());
            return;
        }
        dense_battle(game, 64);
        for (auto& it : game.engine.tree().visible_nodes()) {
            if (!it.node->draws()) continue;
            auto* sp = dynamic_cast<const eng::Sprite*>(it.node);
            if (!sp) {
                ++others;
                continue;
            }
            if (!bytes.count(sp->texture))
                if (auto b = eng::vfs().read(sp->texture, eng::FileKind::picture)) bytes[sp->texture] = *b;
            eng::Vec2 half = sp->centered ? eng::Vec2{} : sp->size / 2;
            blits.push_back({sp->texture,
                             sp->frame,
                             sp->hframes,
                             sp->vframes,
                             it.xf.apply(sp->offset + half),
                             {sp->size.x * it.xf.x.length(), sp->size.y * it.xf.y.length()},
                             std::atan2(it.xf.x.y, it.xf.x.x) * 180 / eng::PI,
                             sp->tint});
        }
    }
    BareRenderer bare;
    SDL_Renderer* r = bare.renderer;
    std::map<std::string, std::pair<SDL_Texture*, eng::Vec2>> textures;
    for (auto& [path, b] : bytes) {
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(b.data(), int(b.size())), 1);
        if (!s) continue;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures[path] = {t, {float(s->w), float(s->h)}};
        SDL_FreeSurface(s);
    }
    SDL_Texture* square = bare.square();
    for (auto _ : state) {
        SDL_RenderClear(r);
        for (const Blit& b : blits) {
            auto it = textures.find(b.path);
            if (it == textures.end()) continue;
            auto [tex, px] = it->second;
            int fw = int(px.x) / std::max(1, b.hframes), fh = int(px.y) / std::max(1, b.vframes);
            SDL_Rect src{(b.frame % b.hframes) * fw, (b.frame / b.hframes) * fh, fw, fh};
            SDL_FRect dst{b.centre.x - b.size.x / 2, b.centre.y - b.size.y / 2, b.size.x, b.size.y};
            SDL_SetTextureColorMod(tex, b.tint.r8(), b.tint.g8(), b.tint.b8());
            SDL_SetTextureAlphaMod(tex, b.tint.a8());
            if (b.degrees == 0) SDL_RenderCopyF(r, tex, &src, &dst);
            else SDL_RenderCopyExF(r, tex, &src, &dst, b.degrees, nullptr, SDL_FLIP_NONE);
        }
        for (int i = 0; i < others; ++i) {
            SDL_Rect d{(i * 37) % 1100, (i * 53) % 600, 48, 48};
            SDL_RenderCopy(r, square, nullptr, &d);
        }
        SDL_RenderPresent(r);
    }
    for (auto& [path, t] : textures) SDL_DestroyTexture(t.first);
    state.counters["sprites"] = double(blits.size());
    state.counters["others"] = others;
}

}  // namespace

BENCHMARK_CAPTURE(BM_WholeBotBattle, heavy, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WholeBotBattle, heavy_mystery, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BattlePhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseBattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseBattleBareBlits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseBattleSameSprites)->Unit(benchmark::kMillisecond);
