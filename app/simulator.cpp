/*
 * Plays many automatic expeditions and sums up how each strategy does. run builds one job per
 * style, difficulty and seed, gather deals them out to forked worker processes, and work plays a
 * share in an engine of its own. Each outcome a worker sends is one line of JSON over a pipe,
 * tagged with its job's index, so results may arrive in any order and still print in job order. A
 * failed expedition becomes an outcome with a failure text instead of ending the run.
 */
#include "app/simulator.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/harness.hpp"
#include "app/invariants.hpp"
#include "catalog/collectibles.hpp"
#include "catalog/outfits.hpp"
#include "core/game.hpp"
#include "core/global.hpp"
#include "engine/runtime/engine.hpp"

namespace ff {

namespace {

// Simulator::table prints the shares in this order, which must match its heading. An ending not
// listed here still counts in a group's n but gets no column.
constexpr const char* endings[] = {"外勤中断", "圆满收队", "荒地奇遇"};
// An expedition that has not ended in this much game time is stuck.
constexpr uint64_t frame_cap = 60ull * 60 * 90;

// What a fresh profile holds, to start each expedition of a worker from it.
struct FreshProfile {
    std::vector<std::string> clothes_got;
    std::map<std::string, std::string> player_wearing;
    int cur_skill = 0, diamond = 0, fight_controller = 1;
    std::vector<std::string> unlocked_upgrade;
    PassRecord pass_record;
    std::vector<Ingredient> res_list;
    std::vector<Dish> recipe;
    std::vector<Collectible> scp_list;
    std::vector<Outfit> cloth_list;
    std::vector<Skill> skill_list;

    // Each of Global's fields beside its copy here: the profile and the tables init unlocks into.
    template <class F>
    void pairs(Global& g, F&& each) {
        // take and restore both go through this list and differ only in which way they assign. A
        // field added to the struct must be added here too, or it is neither saved nor restored.
        each(g.clothes_got, clothes_got), each(g.player_wearing, player_wearing), each(g.cur_skill, cur_skill);
        each(g.diamond, diamond), each(g.fight_controller, fight_controller),
            each(g.unlocked_upgrade, unlocked_upgrade);
        each(g.pass_record, pass_record), each(g.res_list, res_list), each(g.recipe, recipe);
        each(g.scp_list, scp_list), each(g.cloth_list, cloth_list), each(g.skill_list, skill_list);
    }
    static FreshProfile take(Global& g) {
        FreshProfile p;
        p.pairs(g, [](auto& field, auto& copy) { copy = field; });
        return p;
    }
    // Back to it before an expedition, with the strategy open as its badge would open it.
    void restore(Global& g, const AutoplayGoal& goal) {
        // Has to come before the badge is added below: it replaces pass_record, and with it a
        // badge opened for the previous expedition's style.
        pairs(g, [](auto& field, auto& copy) { field = copy; });
        g.explore_difficulty = goal.difficulty;
        const auto& styles = style_table();
        const Strategy* s = find_style(goal.style);
        // The index comes from subtracting pointers, so find_style has to return an element of
        // style_table itself. Indexes 0 to 2 count as open and need no badge.
        const bool open_from_start = s && s - styles.data() < 3;
        if (s && !open_from_start && !s->badge.empty()) {
            auto& open = g.pass_record.scp_unlocked;
            if (std::find(open.begin(), open.end(), s->badge) == open.end()) open.push_back(s->badge);
        }
    }
};

// The second number in statm is the resident size in pages. With 4096-byte pages, 25600 of them
// give 102400 kB, or 100 MB. An unreadable file gives 0.
long resident_kb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The job travels as its index alone; gather fills in style and difficulty from its own list. Each
// dish is a bare array that from_json reads back by position, so the order of its four values must
// change in both.
nlohmann::json to_json(const SimulationOutcome& o) {
    nlohmann::json dishes = nlohmann::json::array();
    for (auto& d : o.result.dishes) dishes.push_back({d.dish, d.level, d.burn, d.boss});
    return {{"index", o.job.index},          {"ending", o.result.ending},
            {"days", o.result.days},         {"score", o.result.score},
            {"crystals", o.result.crystals}, {"dishes", dishes},
            {"failure", o.failure},          {"rss_kb", o.rss_kb}};
}

void from_json(const nlohmann::json& j, SimulationOutcome& o) {
    o.result.ending = j.value("ending", "");
    o.result.days = j.value("days", 0);
    o.result.score = j.value("score", 0);
    o.result.crystals = j.value("crystals", 0);
    o.failure = j.value("failure", "");
    o.rss_kb = j.value("rss_kb", 0L);
    for (auto& d : j.value("dishes", nlohmann::json::array()))
        o.result.dishes.push_back({d[0].get<std::string>(), d[1].get<int>(), d[2].get<double>(), d[3].get<bool>()});
}

bool write_all(int fd, const std::string& s) {
    // A pipe may take only part of the buffer, so each round goes on where the last write stopped.
    // A write cut short by a signal is tried again.
    for (size_t done = 0; done < s.size();) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

Simulator::Simulator(const Options& options, std::string argv0) : options_(options), argv0_(std::move(argv0)) {}

uint64_t Simulator::expedition_seed(uint64_t s, uint64_t k) {
    // The first expedition keeps the given seed itself, so a run with --simulate 1 --seed N plays
    // the very seed that a failure report names.
    if (k == 0) return s;
    // A splitmix64 step: neighbouring k give unrelated seeds.
    uint64_t z = s + k * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<SimulationJob> Simulator::jobs() const {
    std::vector<std::string> styles;
    if (options_.all_styles || options_.game.style == " ")
        for (const Strategy& s : style_table()) styles.push_back(s.key);
    else styles.push_back(options_.game.style);
    std::vector<int> difficulties;
    if (options_.difficulty < 0) difficulties = {0, 1, 2};
    else difficulties = {options_.difficulty};
    const uint64_t seed = options_.game.seeded ? options_.game.seed : 1;
    // Two styles, three difficulties and --simulate 5 give 30 jobs. Seeds depend only on k, so the
    // styles and difficulties are compared on the same five. The index is read before the push and
    // so equals the job's place in the list, which gather relies on.
    std::vector<SimulationJob> out;
    for (const std::string& style : styles)
        for (int d : difficulties)
            for (uint64_t k = 0; k < options_.simulate; ++k)
                out.push_back({out.size(), expedition_seed(seed, k), {style, d}});
    return out;
}

// Runs in a forked child. next marks the job under way and only send moves it on; next_goal,
// finished and the failure branch all read it, so an outcome must be sent before the next goal is
// asked for.
void Simulator::work(const std::vector<SimulationJob>& jobs, int out) const {
    char dir_template[] = "/tmp/foxfire-simulate-XXXXXX";
    const char* dir = ::mkdtemp(dir_template);
    size_t next = 0;
    // The outcome of the job under way; the worker goes on to the next.
    auto send = [&](const ExpeditionResult& r, const std::string& failure) {
        SimulationOutcome o;
        o.job = jobs[next];
        o.result = r;
        o.failure = failure;
        o.rss_kb = resident_kb();
        // dump without an indent stays on one line and escapes newlines inside strings, so the
        // '\n' added here marks the end of a record for gather.
        write_all(out, to_json(o).dump() + "\n");
        ++next;
    };
    // Without a folder, or an engine further down, each job left still gets an outcome that gives
    // the reason.
    if (!dir) {
        while (next < jobs.size()) send({}, "no folder for the profile");
        return;
    }
    while (next < jobs.size()) {
        // A fresh engine for the first expedition and after a failed one; the others go on
        // in it through the run-end summary and the home hub.
        auto engine = std::make_unique<eng::Engine>();
        Options o = options_;
        o.headless = true;
        o.user_dir = dir;
        if (!engine->start(engine_options(o, argv0_))) {
            while (next < jobs.size()) send({}, "the engine did not start: " + engine->error());
            break;
        }
        GameSettings settings = options_.game;
        settings.clean_save = true;
        settings.style = " ";
        settings.seeded = true;
        settings.seed = jobs[next].seed;
        start_game(*engine, settings);
        auto& g = global();
        FreshProfile fresh = FreshProfile::take(g);
        Autoplayer player(engine->tree());
        Invariants invariants(std::string(dir) + "/save.save");
        uint64_t frames = 0;
        // Puts back the fresh profile and reseeds the generator, so that an expedition does not
        // depend on what the one before it unlocked or drew. frames restarts because frame_cap
        // holds for one expedition. nullopt means no job is left.
        player.next_goal = [&]() -> std::optional<AutoplayGoal> {
            if (next >= jobs.size()) return std::nullopt;
            fresh.restore(g, jobs[next].goal);
            g.rng.seed(jobs[next].seed);
            frames = 0;
            return jobs[next].goal;
        };
        player.finished = [&](const ExpeditionResult& r) { send(r, ""); };
        eng::Connection hook = engine->frame_started.connect([&](double) { player.update(); });
        std::string failure;
        // Ends when send has moved next past the last job or when a check fails. After a failure
        // the outer loop starts a new engine for the jobs that remain.
        while (next < jobs.size() && failure.empty()) {
            engine->step(eng::Engine::PHYSICS_STEP);
            ++frames;
            if (auto bad = invariants.check()) failure = *bad;
            else if (frames > frame_cap)
                failure = "no run-end summary within " + std::to_string(frame_cap / 3600) + " minutes of game time";
        }
        if (!failure.empty()) {
            const SimulationJob& job = jobs[next];
            const std::string dump = "simulate-failure-" + std::to_string(job.seed) + ".json";
            const bool dumped = write_state_dump(dump);
            std::fprintf(stderr,
                         "invariant failed: seed=%llu style=%s difficulty=%d day=%d frame=%llu: %s%s\n"
                         "  replay: foxfire-kitchen --simulate 1 --style %s --difficulty %d --seed %llu --jobs 1%s\n",
                         (unsigned long long)job.seed, job.goal.style.c_str(), job.goal.difficulty, g.day,
                         (unsigned long long)frames, failure.c_str(), dumped ? (" (state: " + dump + ")").c_str() : "",
                         job.goal.style.c_str(), job.goal.difficulty, (unsigned long long)job.seed,
                         options_.game.skip_fight ? " --skip-fight" : "");
            // No summary came for this expedition, so the outcome takes the day reached and the
            // dishes so far; ending, score and crystals keep their defaults.
            ExpeditionResult r;
            r.days = g.day;
            r.dishes = player.dishes();
            send(r, failure);
        }
        // The hook's callback refers to player, so it is cut before player goes out of scope; the
        // game stops while its engine still exists.
        hook.disconnect();
        stop_game();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::vector<SimulationOutcome> Simulator::gather(const std::vector<SimulationJob>& jobs, unsigned workers) const {
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Worker> crew(workers);
    std::vector<std::vector<SimulationJob>> shares(workers);
    // Deals the jobs out in turn: with 3 workers, worker 0 gets jobs 0, 3 and 6. With no jobs
    // workers is 0, but then the body is not entered and nothing is divided by it.
    for (size_t i = 0; i < jobs.size(); ++i) shares[i % workers].push_back(jobs[i]);
    // Text still buffered at the fork would be copied into each child and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    for (unsigned w = 0; w < workers; ++w) {
        int p[2];
        // A worker without a pipe or a process keeps fd -1, and its share is reported as failed
        // below.
        if (::pipe(p) != 0) continue;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(p[0]);
            for (unsigned v = 0; v < w; ++v)
                if (crew[v].fd >= 0) ::close(crew[v].fd);
            work(shares[w], p[1]);
            ::close(p[1]);
            // _exit skips the flush and the static destructors of a normal exit, which would act
            // on state copied from the parent, so stderr is flushed by hand.
            std::fflush(stderr);
            ::_exit(0);
        }
        ::close(p[1]);
        // The parent's write end is closed by now. Left open, it would keep the pipe from
        // reporting its end when the worker exits, and the loop below would wait forever.
        if (pid < 0) {
            ::close(p[0]);
            continue;
        }
        crew[w] = {pid, p[0], {}};
    }

    std::vector<std::optional<SimulationOutcome>> got(jobs.size());
    size_t received = 0;
    const bool terminal = ::isatty(STDERR_FILENO);
    auto progress = [&] {
        if (terminal) std::fprintf(stderr, "\rsimulate: %zu/%zu expeditions", received, jobs.size());
    };
    progress();
    for (;;) {
        std::vector<pollfd> fds;
        for (auto& w : crew)
            if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
        if (fds.empty()) break;
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (auto& f : fds) {
            // A hang-up is read like data: bytes may still be in the pipe, and a read of 0 shows
            // that it is drained.
            if (!(f.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *std::find_if(crew.begin(), crew.end(), [&](const Worker& x) { return x.fd == f.fd; });
            char buf[4096];
            ssize_t n = ::read(w.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            // A read can stop in the middle of a line; the part after the last newline waits in
            // pending for the next read.
            w.pending.append(buf, size_t(n));
            for (size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                const std::string line = w.pending.substr(0, nl);
                w.pending.erase(0, nl + 1);
                // With exceptions off, a broken line parses to a discarded value, which is not an
                // object. It is skipped and its job's slot stays empty.
                auto j = nlohmann::json::parse(line, nullptr, false);
                if (!j.is_object()) continue;
                const size_t index = j.value("index", size_t(0));
                if (index >= jobs.size()) continue;
                SimulationOutcome o;
                from_json(j, o);
                o.job = jobs[index];
                o.result.style = o.job.goal.style;
                o.result.difficulty = o.job.goal.difficulty;
                if (!got[index]) ++received;
                got[index] = std::move(o);
                progress();
            }
        }
    }
    for (auto& w : crew)
        if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
    if (terminal) std::fprintf(stderr, "\n");
    std::vector<SimulationOutcome> out;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (got[i]) {
            out.push_back(std::move(*got[i]));
            continue;
        }
        // Stands in for a job whose outcome never came, because its worker died or its pipe or
        // fork failed.
        SimulationOutcome o;
        o.job = jobs[i];
        o.result.style = o.job.goal.style;
        o.result.difficulty = o.job.goal.difficulty;
        o.failure = "its worker stopped before it";
        out.push_back(std::move(o));
    }
    return out;
}

int Simulator::run() {
    const auto all = jobs();
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1. The cap on the
    // next line leaves no worker without a job.
    unsigned workers = options_.jobs ? options_.jobs : std::max(1u, std::thread::hardware_concurrency());
    workers = unsigned(std::min<size_t>(workers, all.size()));
    const auto outcomes = gather(all, workers);
    bool failed = false;
    for (const auto& o : outcomes) {
        std::printf("%s\n", line(o).c_str());
        failed = failed || !o.failure.empty();
    }
    std::printf("\n%s", table(outcomes).c_str());
    // One worker carries every expedition of the run: how its memory grew.
    if (workers == 1 && outcomes.size() >= 5) {
        // Index 4 is the fifth expedition. Growth from 200 MB to 210 MB prints x1.050; an early
        // value of 0 prints x0.000 instead of dividing by it.
        const long early = outcomes[4].rss_kb, late = outcomes.back().rss_kb;
        std::printf("memory: resident %.1f MB after expedition 5, %.1f MB after expedition %zu (x%.3f)\n",
                    double(early) / 1024, double(late) / 1024, outcomes.size(),
                    early > 0 ? double(late) / double(early) : 0.0);
    }
    std::fflush(stdout);
    if (!options_.csv.empty()) {
        std::ofstream f(options_.csv, std::ios::binary | std::ios::trunc);
        f << csv(outcomes);
        // Closing flushes the buffer, so the test below also catches an error that shows only at
        // the last write, such as a full disk.
        f.close();
        if (!f) {
            std::fprintf(stderr, "%s: could not write the table\n", options_.csv.c_str());
            return EXIT_STARTUP;
        }
    }
    return failed ? EXIT_STARTUP : EXIT_OK;
}

std::string Simulator::line(const SimulationOutcome& o) {
    if (o.failure.empty()) return autoplay_line(o.job.seed, o.result);
    return "expedition seed=" + std::to_string(o.job.seed) + " style=" + o.job.goal.style +
           " difficulty=" + std::to_string(o.job.goal.difficulty) + " failed: " + o.failure;
}

std::string Simulator::table(const std::vector<SimulationOutcome>& outcomes) {
    struct Group {
        int n = 0, failed = 0;
        std::map<std::string, int> ends;
        double days = 0, score = 0, crystals = 0;
        // Indexed by level, with slot 0 unused: burn sums the burnt shares and burns counts the
        // dishes.
        double burn[4] = {}, burns[4] = {};
        int bosses = 0, bosses_under = 0;  // boss dishes, and those under 60 % burnt
        std::map<std::string, int> dishes;
    };
    std::vector<std::pair<std::string, Group>> groups;
    for (const auto& o : outcomes) {
        const std::string key = o.job.goal.style + " 难度" + std::to_string(o.job.goal.difficulty);
        auto it = std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.first == key; });
        if (it == groups.end()) it = groups.insert(groups.end(), {key, {}});
        Group& g = it->second;
        // A failed expedition adds to failed alone, so the averages cover only those that
        // finished.
        if (!o.failure.empty()) {
            ++g.failed;
            continue;
        }
        ++g.n;
        ++g.ends[o.result.ending];
        g.days += o.result.days;
        g.score += o.result.score;
        g.crystals += o.result.crystals;
        for (const auto& d : o.result.dishes) {
            // Keeps the index inside the arrays: level 0 counts as 1 and level 5 as 3.
            const int l = std::clamp(d.level, 1, 3);
            g.burn[l] += d.burn;
            g.burns[l] += 1;
            ++g.dishes[d.dish];
            if (d.boss) ++g.bosses, g.bosses_under += d.burn < 0.6;
        }
    }
    std::string s =
        "strategy difficulty | n | 外勤中断 圆满收队 荒地奇遇 | days | score | crystals | burn L1 L2 L3 | bosses <60% "
        "| most cooked\n";
    for (auto& [key, g] : groups) {
        // A group whose expeditions all failed has n = 0; dividing by 1 then prints zeros.
        const double n = std::max(g.n, 1);
        s += key + " | " + std::to_string(g.n);
        if (g.failed) s += " (+" + std::to_string(g.failed) + " failed)";
        s += " |";
        for (const char* e : endings) s += " " + fixed(100.0 * (g.ends.count(e) ? g.ends[e] : 0) / n, 0) + "%";
        s += " | " + fixed(g.days / n, 1) + " | " + fixed(g.score / n, 0) + " | " + fixed(g.crystals / n, 1) + " |";
        // Burns of 0.5 and 0.7 at one level average to 60%; a level without dishes prints "-".
        for (int l = 1; l <= 3; ++l)
            s += " " + (g.burns[l] > 0 ? fixed(100 * g.burn[l] / g.burns[l], 0) + "%" : std::string("-"));
        s += " | " + std::to_string(g.bosses_under) + "/" + std::to_string(g.bosses);
        // The pairs leave the map in name order, and the stable sort keeps that order among equal
        // counts, so the same outcomes give the same text.
        std::vector<std::pair<std::string, int>> most(g.dishes.begin(), g.dishes.end());
        std::stable_sort(most.begin(), most.end(), [](auto& a, auto& b) { return a.second > b.second; });
        s += " |";
        for (size_t i = 0; i < std::min<size_t>(3, most.size()); ++i)
            s += " " + most[i].first + "×" + std::to_string(most[i].second);
        s += "\n";
    }
    return s;
}

std::string Simulator::csv(const std::vector<SimulationOutcome>& outcomes) {
    std::string s = "seed,style,difficulty,ending,days,score,crystals,dishes,burns,failure\n";
    for (const auto& o : outcomes) {
        std::string dishes, burns;
        for (const auto& d : o.result.dishes) {
            // Both lists get their separator together, so the nth burn belongs to the nth dish, as
            // in "a;b" beside "0.500;0.700".
            if (!dishes.empty()) dishes += ';', burns += ';';
            dishes += d.dish;
            burns += fixed(d.burn, 3);
        }
        std::string failure = o.failure;
        // The failure text may hold commas, so its column is quoted. A double quote inside would
        // end the column early and becomes a single one.
        std::replace(failure.begin(), failure.end(), '"', '\'');
        s += std::to_string(o.job.seed) + "," + o.job.goal.style + "," + std::to_string(o.job.goal.difficulty) + "," +
             o.result.ending + "," + std::to_string(o.result.days) + "," + std::to_string(o.result.score) + "," +
             std::to_string(o.result.crystals) + "," + dishes + "," + burns + ",\"" + failure + "\"\n";
    }
    return s;
}

}  // namespace ff
