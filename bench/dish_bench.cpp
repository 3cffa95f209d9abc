// The dish panel's recomputation on a pot change: the rules alone, then the whole panel
// (rules, widgets rebuilt, texts measured) over a full pot with many tags.
#include <benchmark/benchmark.h>

#include "camp/dish_panel.hpp"
#include "catalog/dishes.hpp"
#include "core/global.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/render/fonts.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

// Six slots of varied ingredients: 13 tags, several dishes possible.
const std::vector<std::string> full_pot{"卷心菜", "盐漠蛤", "鲜鳞籽", "十八香", "瘤奶苔", "翎貘腿"};

void BM_DishResolution(benchmark::State& state) {
    auto pot = ff::pot_from_keys(full_pot);
    for (auto _ : state) {
        ff::PotSum sum = ff::sum_pot(pot);
        auto dishes = ff::get_dish_list(pot, sum.tags);
        benchmark::DoNotOptimize(dishes.data());
    }
}

void BM_NewDish(benchmark::State& state) {
    eng::vfs().init("", "", "", "");
    bool fonts = eng::fonts().init("");  // measuring text is part of the cost when a font is there
    {
        eng::SceneTree tree;
        eng::set_current_tree(&tree);
        ff::set_global(std::make_unique<ff::Global>(tree.root()));
        ff::global().require = {"素菜", "蛋", "香料"};
        ff::global().res_cooking = ff::pot_from_keys(full_pot);
        auto* panel = tree.root().make_child<ff::DishPanel>();
        for (auto _ : state) {
            panel->new_dish();
            tree.flush_free();
            benchmark::DoNotOptimize(panel->base_score);
        }
        state.SetLabel(fonts ? "with font" : "no font");
        ff::set_global(nullptr);
        eng::set_current_tree(nullptr);
    }
    if (fonts) eng::fonts().shutdown();
}

}  // namespace

BENCHMARK(BM_DishResolution)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewDish)->Unit(benchmark::kMicrosecond);
