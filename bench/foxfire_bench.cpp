// One frame of a walking foxfire in a walled pot, holding every collectible it reads
// each step: the avatar's share of a battle frame. In the turning pot the wall encloses
// it and turns at the fastest rate a pot reaches, so the wall pushes it about.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/foxfire.hpp"
#include "core/global.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/runtime/engine.hpp"

namespace {

void BM_FoxfireFrame(benchmark::State& state, bool turning) {
    eng::scheduler().reset();
    eng::input().reset();
    auto engine = std::make_unique<eng::Engine>();
    ff::set_global(std::make_unique<ff::Global>(engine->tree().root()));
    auto& g = ff::global();
    g.fighting = true;
    g.dish_tags = {{"乳制品", 3}, {"油脂", 4}, {"翎貘肉", 2}};
    for (const char* key : {"塔柯瘤奶配方", "弥途徽章", "民用蓄电池", "工业级晶砾电池", "军用动力甲电池", "外置大脑",
                            "生碳酸饮", "烹饪技巧概要Ⅲ", "禾蔓徽章", "审判提灯", "一只篮球"})
        g.find_scp(key)->num = 1;

    auto* wall = engine->tree().root().make_child<eng::StaticBody>();
    wall->collision_layer = 16;
    wall->encloses = turning;
    const eng::Vec2 c{576, 324};
    wall->position = c;
    const eng::Vec2 corners[] = {{-90, -90}, {90, -90}, {90, 90}, {-90, 90}};
    for (int i = 0; i < 4; ++i) wall->shapes.push_back(eng::CollisionShape::segment(corners[i], corners[(i + 1) % 4]));
    auto* fox = engine->tree().root().make_child<ff::Foxfire>();
    fox->position = c;
    fox->visible = fox->move = true;

    int frame = 0;
    for (auto _ : state) {
        // Turn every half second, so it walks into walls and slides along them.
        if (frame % 30 == 0) {
            const char* dirs[] = {"left", "up", "right", "down"};
            for (const char* d : dirs) eng::input().action_release(d);
            eng::input().action_press(dirs[(frame / 30) % 4]);
            eng::input().action_press(dirs[(frame / 30 + 1) % 4]);
        }
        if (turning) wall->rotation += 3.0f / 60;
        engine->step(1.0 / 60);
        ++frame;
    }
    benchmark::DoNotOptimize(fox->position);
    ff::set_global(nullptr);
    engine.reset();
    eng::input().reset();
    eng::scheduler().reset();
}
BENCHMARK_CAPTURE(BM_FoxfireFrame, walled, false);
BENCHMARK_CAPTURE(BM_FoxfireFrame, turning_pot, true);

}  // namespace
