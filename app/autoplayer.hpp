#pragma once
// A player made of code: it plays whole expeditions through the screens' own buttons and
// the input actions, as a person at the keyboard would. It reads what the screens show
// (the node tree, the state the pages display) and decides like a careful player: it
// talks to the customer, feeds her when her wishes do not fit the stock, shops, fills
// the pot for the dish worth most, lets the battle bot cook, takes the best collectible
// and goes on from day to day and from expedition to expedition.
//
// Its own choices draw nothing at random, so a seeded expedition plays the same each time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"

namespace eng {
class SceneTree;
struct ViewNode;
}  // namespace eng

namespace ff {

class Camp;

// What to set out on next.
struct AutoplayGoal {
    std::string style;
    int difficulty = 1;
};

struct CookedDish {
    std::string dish;
    int level = 1;
    double burn = 0;  // overcook_precent
    bool boss = false;
};

// What one expedition came to, read off its run-end summary.
struct ExpeditionResult {
    std::string style;
    int difficulty = 0;
    std::string ending;
    int days = 0;
    int score = 0;
    int crystals = 0;
    std::vector<CookedDish> dishes;
};

// "expedition seed=... style=... difficulty=... ending=... days=... score=... crystals=..."
std::string autoplay_line(uint64_t seed, const ExpeditionResult& r);

// Whether a headless run drawing every `every`th frame draws frame `frame` (counted from
// 1, after its logic): also each frame on which the screen changed, so no screen goes
// undrawn however briefly it shows. `screen` carries the last frame's screen.
bool draw_due(uint64_t frame, uint64_t every, int& screen);

class Autoplayer {
public:
    explicit Autoplayer(eng::SceneTree& tree);
    ~Autoplayer();

    // Asked at the home hub before each expedition; nothing stops the autoplayer there.
    std::function<std::optional<AutoplayGoal>()> next_goal;
    // Told once the run-end summary of an expedition shows.
    std::function<void(const ExpeditionResult&)> finished;
    // Told when the goal cannot be played (a strategy still locked on the profile).
    std::function<void(const std::string& why)> stuck;

    // Call at the start of every frame, before its logic.
    void update();

    // The current expedition's dishes so far.
    const std::vector<CookedDish>& dishes() const { return dishes_; }

private:
    enum class Errand { Customer, Shop, Kitchen, Cooking };

    void act();
    void on_home(const std::vector<eng::ViewNode>& view);
    void on_camp(Camp& camp, const std::vector<eng::ViewNode>& view);
    void at_customer(Camp& camp, const std::vector<eng::ViewNode>& view);
    void at_shop(Camp& camp, const std::vector<eng::ViewNode>& view);
    void at_kitchen(Camp& camp, const std::vector<eng::ViewNode>& view);
    void plan_pot();

    // Walks the avatar towards `to` (map units) by the road below the buildings; true once there.
    bool walk_to(eng::Vec2 from, eng::Vec2 to);
    void stop_walking();
    void click(eng::Vec2 at);
    bool click_node(const std::vector<eng::ViewNode>& view, std::string_view path_end);
    void tap(const char* action);

    eng::SceneTree& tree_;
    eng::Connection cooked_;
    std::vector<std::function<void()>> later_;  // next frame's half of a click or tap
    uint64_t frame_ = 0;
    int wait_ = 0;  // frames before the next look

    // ---- The expedition under way ----
    std::optional<AutoplayGoal> goal_;
    bool reported_ = false;
    bool picked_ = false;  // its strategy pressed at the door
    std::vector<CookedDish> dishes_;
    int diamonds_before_ = 0;

    // ---- The day under way ----
    int day_ = 0;
    Errand errand_ = Errand::Customer;
    int tries_ = 0;  // looks spent on the current errand
    int feeds_ = 0;
    std::vector<std::string> pot_;  // the pot it means to cook
    std::string dish_;
    std::vector<std::string> walking_;  // the actions held
    int waypoint_ = 0;
};

}  // namespace ff
