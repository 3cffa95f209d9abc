// The kitchen's stock list: a rebuild with nothing changed (every button kept), switching
// filters back and forth (buttons go to the pool and come back), and, for comparison,
// the cost the pool saves: a list rebuilt from fresh copies of the template each time.
// The widgets made in total are reported, so a pool that stopped working shows at once.
#include <benchmark/benchmark.h>

#include "camp/ingredient_button.hpp"
#include "camp/kitchen_page.hpp"
#include "core/global.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

// Every ingredient in stock, so "ALL" lists all 36.
struct Kitchen {
    eng::SceneTree tree;
    ff::KitchenPage* page = nullptr;
    Kitchen() {
        eng::vfs().init("", "", "", "");
        eng::set_current_tree(&tree);
        ff::set_global(std::make_unique<ff::Global>(tree.root()));
        for (auto& [key, n] : ff::global().res_num) n = 3;
        page = tree.root().make_child<ff::KitchenPage>();
        page->update_display("ALL");
    }
    ~Kitchen() {
        ff::set_global(nullptr);
        eng::set_current_tree(nullptr);
    }
    size_t widgets() const { return page->active_buttons.size() + page->button_pool.size(); }
};

void BM_StockListRebuildUnchanged(benchmark::State& state) {
    Kitchen k;
    for (auto _ : state) {
        k.page->update_display("ALL");
        benchmark::DoNotOptimize(k.page->active_buttons.data());
    }
    state.counters["buttons"] = static_cast<double>(k.widgets());
}

void BM_StockListSwitchFilters(benchmark::State& state) {
    Kitchen k;
    for (auto _ : state) {
        for (const char* t : {"素菜", "ALL", "肉类", "ALL", "其他", "ALL"}) k.page->update_display(t);
        benchmark::DoNotOptimize(k.page->active_buttons.data());
    }
    state.counters["buttons"] = static_cast<double>(k.widgets());
}

// What every rebuild would cost without the pool: 36 fresh copies, the old ones freed.
void BM_StockListFreshCopies(benchmark::State& state) {
    Kitchen k;
    auto* content = k.page->active_buttons.front()->parent();
    const auto* tmpl = static_cast<ff::IngredientButton*>(content->child(0));
    for (auto _ : state) {
        eng::Node holder;
        for (const auto& e : ff::kitchen_entries("ALL")) {
            auto* b = holder.add_child(tmpl->clone_as<ff::IngredientButton>());
            b->set_ingredient(e.type, e.id);
            b->init();
        }
        benchmark::DoNotOptimize(holder.child_count());
    }
}

}  // namespace

BENCHMARK(BM_StockListRebuildUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockListSwitchFilters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockListFreshCopies)->Unit(benchmark::kMicrosecond);
