// Saving and loading a profile that has seen everything: every outfit, dish, medal,
// collectible and ingredient, every strategy through every ending.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "catalog/medals.hpp"
#include "catalog/outfits.hpp"
#include "core/save_file.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

namespace fs = std::filesystem;

// A Global with a full profile over a user folder of its own, for the length of a benchmark.
struct FullProfile {
    fs::path root;
    eng::SceneTree tree;

    FullProfile() {
        std::string tmpl = (fs::temp_directory_path() / "ffsavebench-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        fs::create_directories(root / "assets");  // nothing is read from the game's files
        eng::vfs().init_with_base((root / "assets").string(), (root / "user").string());
        eng::set_current_tree(&tree);
        ff::set_global(std::make_unique<ff::Global>(tree.root()));
        ff::Global& g = ff::global();
        for (const ff::Outfit& o : ff::outfit_table())
            if (std::find(g.clothes_got.begin(), g.clothes_got.end(), o.key) == g.clothes_got.end())
                g.clothes_got.push_back(o.key);
        g.diamond = 123456;
        for (int i = 0; i < 30; ++i) g.unlocked_upgrade.push_back("node" + std::to_string(i));
        for (ff::Dish& d : g.recipe) d.cook_times = d.perfect_times = 12;
        auto& pr = g.pass_record;
        pr.best_score = 98765;
        pr.best_difficulty = 2;
        for (auto& [key, rec] : pr.style_record) rec = {7, {"外勤中断", "圆满收队", "荒地奇遇"}};
        for (const ff::Medal& m : ff::award_table()) pr.award_unlocked.push_back(m.key);
        for (const ff::Collectible& c : g.scp_list) pr.scp_got.push_back(c.key), pr.scp_unlocked.push_back(c.key);
        for (const ff::Ingredient& r : g.res_list) pr.res_got.push_back(r.key), pr.res_unlocked.push_back(r.key);
    }
    ~FullProfile() {
        ff::set_global(nullptr);
        eng::vfs().shutdown();
        fs::remove_all(root);
    }
};

// The profile built and turned into its line: the work of a save without the disk.
void BM_SaveLine(benchmark::State& state) {
    FullProfile p;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string line = ff::build_save(ff::global()).dump() + "\n";
        bytes = line.size();
        benchmark::DoNotOptimize(line);
    }
    state.counters["line_bytes"] = double(bytes);
}

// A whole save point: the line, then the atomic replace with its flushes to the disk.
void BM_Save(benchmark::State& state) {
    FullProfile p;
    for (auto _ : state) benchmark::DoNotOptimize(ff::global().save());
}

// Start-up's load: read the file, parse it, merge every key.
void BM_LoadSave(benchmark::State& state) {
    FullProfile p;
    ff::global().save();
    for (auto _ : state) {
        ff::global().load_save();
        benchmark::DoNotOptimize(ff::global().diamond);
    }
}

}  // namespace

BENCHMARK(BM_SaveLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSave)->Unit(benchmark::kMicrosecond);
