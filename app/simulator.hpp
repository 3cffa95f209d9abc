#pragma once
// The balance simulator: N expeditions per strategy and difficulty, each from a fresh
// profile with its own seed, played by the autoplayer headless in worker processes, with
// the invariants checked every frame. It prints a line per expedition, then a table per
// strategy and difficulty; --csv writes every expedition as a row.
#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplayer.hpp"
#include "app/options.hpp"

namespace ff {

// One expedition to play.
struct SimulationJob {
    size_t index = 0;  // place in the report
    uint64_t seed = 0;
    AutoplayGoal goal;
};

// What came back: the result, or what went wrong.
struct SimulationOutcome {
    SimulationJob job;
    ExpeditionResult result;
    std::string failure;  // "" when the expedition ran to its end with every invariant held
    long rss_kb = 0;      // the worker's resident memory after it
};

class Simulator {
public:
    Simulator(const Options& options, std::string argv0);

    // The seed of the k-th expedition of each strategy and difficulty: the first is S itself,
    // so `--simulate 1 --seed X` replays an expedition whose line says seed=X.
    static uint64_t expedition_seed(uint64_t s, uint64_t k);
    // Every job of the run, strategy by strategy, difficulty by difficulty.
    std::vector<SimulationJob> jobs() const;
    // Plays them and reports; the exit code: 0 when all ran, 1 when an invariant failed.
    int run();

    // "expedition seed=... style=... difficulty=... ending=... days=... score=... crystals=..."
    static std::string line(const SimulationOutcome& o);
    // The table per strategy and difficulty.
    static std::string table(const std::vector<SimulationOutcome>& outcomes);
    static std::string csv(const std::vector<SimulationOutcome>& outcomes);

private:
    // Plays `jobs` one after another in this process; each outcome goes to `out`.
    void work(const std::vector<SimulationJob>& jobs, int out) const;
    std::vector<SimulationOutcome> gather(const std::vector<SimulationJob>& jobs, unsigned workers) const;

    Options options_;
    std::string argv0_;
};

}  // namespace ff
