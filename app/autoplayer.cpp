/*
 * Each frame, update first sends the releases left over from the last press, then waits out any
 * pause, and only then lets act look at the screen. Act takes a snapshot of the node tree and
 * passes it to the handler of the current screen, which makes at most one press and returns, so
 * the next look decides from what that press changed. In camp the day is a chain of errands, from
 * customer to shop to kitchen to cooking, and a change of day restarts it. Shop, customer and
 * kitchen all consult one pot search, which scores combinations of the stock by their expected
 * dish value. Held actions and the walking leg are kept between frames, so each change of errand
 * has to reset the leg.
 */
#include "app/autoplayer.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "battle/battle.hpp"
#include "battle/bot.hpp"
#include "camp/avatar.hpp"
#include "camp/camp.hpp"
#include "camp/kitchen_page.hpp"
#include "camp/requirements_page.hpp"
#include "camp/shop_page.hpp"
#include "camp/shop_slot.hpp"
#include "catalog/collectibles.hpp"
#include "catalog/dishes.hpp"
#include "catalog/ingredients.hpp"
#include "catalog/tags.hpp"
#include "core/global.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/tree_view.hpp"
#include "results/day_summary.hpp"
#include "results/run_summary.hpp"
#include "results/scp_choice.hpp"

namespace ff {

namespace {

using eng::Vec2;

// A player looks about ten times a second, and gives a page a moment after a press.
constexpr int look_every = 6;
constexpr int settle = 18;
// An errand that has not come off within this many looks is given up for the day.
constexpr int errand_patience = 300;
// The camp's road below the buildings: walking along it meets no wall.
constexpr float road_y = 900;
// Hits it expects the battle bot to take in a dish of each level, from its record.
constexpr double expected_hits[4] = {0, 0.3, 0.5, 1.2};

// The burn share a dish may end with: each hit burns by the dish's level and umami, and
// a worn pot burns at least up to its wear.
double expected_burn(const Dish& d, const TagList& tags) {
    const auto& g = global();
    const int level = std::clamp(d.level, 1, 3);
    // A level 2 dish without the tag burns 15 per hit, so its expected 0.5 hits come to 7.5 before
    // the division by target; at difficulty 0 that falls to 2.25.
    double per_hit = 5.0 + 5.0 * level + 5.0 * tag_level(tags, "鲜味");
    if (g.explore_difficulty == 0) per_hit *= 0.3;
    const double target = cook_target(level, 0) + 30 * tag_level(tags, "素菜");
    const double hits = expected_hits[level];
    // The pot's wear counts only as far as a hit is expected: with deep_dmg 40, a level 1 dish
    // gets at least 0.4 * 0.3 = 0.12, a level 3 dish the full 0.4 because its 1.2 hits are capped
    // at 1. The larger of the two shares wins, up to 1.
    return std::min(1.0, std::max(hits * per_hit / target, g.deep_dmg / 100.0 * std::min(1.0, hits)));
}

bool ends_with(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The node whose path ends so; only an enabled one unless `any`.
const eng::ViewNode* node_at(const std::vector<eng::ViewNode>& view, std::string_view path_end, bool any = false) {
    // The first match in view order wins. A node that carries no enabled flag counts as enabled.
    for (auto& v : view)
        if (ends_with(v.path, path_end) && (any || v.enabled.value_or(true))) return &v;
    return nullptr;
}

// The text must match exactly. Labels are passed over, so a caption with the same words as a
// button is not pressed in its place.
const eng::ViewNode* node_with_text(const std::vector<eng::ViewNode>& view, std::string_view text) {
    for (auto& v : view)
        if (v.text && *v.text == text && v.enabled.value_or(true) && v.kind != "Label") return &v;
    return nullptr;
}

// The day score a pot and dish promise, as the dish card and the summary reckon it.
struct Estimate {
    // Below what a worthless dish scores, so a dish worth 0 still beats having no dish at all.
    double value = -1;
    std::string dish;
    double met = 0;  // share of the wishes met
};

// Tries each dish the pot can become and keeps the best; on a tie the earlier one in the list
// stays. A pot that makes no dish comes back with value -1, an empty dish and met 0, which callers
// read as no plan.
Estimate estimate(const std::vector<std::string>& keys) {
    const auto& g = global();
    Estimate best;
    const auto pot = pot_from_keys(keys);
    const PotSum sum = sum_pot(pot);
    for (const std::string& key : get_dish_list(pot, sum.tags)) {
        const Dish* d = find_dish(key);
        if (!d) continue;
        const DishValues v = dish_values(*d, sum, pot, g.scp_list);
        const RequireMatch m = match_requires(sum.tags, g.require);
        const double met = g.require.empty() ? 0 : m.percent();
        const double burn = expected_burn(*d, sum.tags);
        // Both halves meet at 0 for a burn of 0.5. A level 2 dish at burn 0.25 gains 0.5 * 2 * 0.5
        // = 0.5, while at burn 0.75 a dish of any level loses 0.5.
        const double cooking = burn <= 0.5 ? 0.5 * d->level * (1 - 2 * burn) : -2 * (burn - 0.5);
        const double bonus =
            0.01 * (sum.san + v.san_bonus) + (met >= 1 ? 0.2 : 0) + 0.1 * double(g.require.size()) * met;
        const double value = v.base_score * (1 + bonus + cooking);
        if (value > best.value) best = {value, key, met};
    }
    return best;
}

std::pair<std::vector<std::string>, Estimate> search_pot();

// The pot worth most from the stock: a beam over pots grown one ingredient at a time.
// A page asks again at every look, so the last answer is kept while what it rests on holds.
std::pair<std::vector<std::string>, Estimate> best_pot() {
    const auto& g = global();
    static std::string last_key;
    static std::pair<std::vector<std::string>, Estimate> last;
    // Whatever the search reads that can change during play has to be part of this key, or an
    // outdated pot would be returned. The separators keep it from being empty, so the first call
    // does not match the empty last_key.
    std::string key = std::to_string(g.cook_size) + "|" + std::to_string(g.deep_dmg) + "|" +
                      std::to_string(g.explore_difficulty) + "|";
    for (auto& [k, n] : g.res_num)
        if (n > 0) key += k + std::to_string(n) + ",";
    for (const std::string& t : g.require) key += t + ",";
    for (const Collectible& c : g.scp_list)
        if (c.num > 0) key += c.key + std::to_string(c.num) + ",";
    if (key == last_key) return last;
    last_key = key;
    last = search_pot();
    return last;
}

std::pair<std::vector<std::string>, Estimate> search_pot() {
    const auto& g = global();
    std::vector<std::pair<std::string, int>> stock;
    for (const Ingredient& r : ingredient_table()) {
        auto it = g.res_num.find(r.key);
        if (it != g.res_num.end() && it->second > 0) stock.push_back({r.key, it->second});
    }
    struct Pot {
        std::vector<std::string> keys;
        Estimate e;
        double rank = 0;
    };
    std::vector<Pot> beam{Pot{}}, next;
    Pot best;
    // A cook_size below 1 is searched as 1.
    const size_t size = size_t(std::max(g.cook_size, 1));
    for (size_t n = 0; n < size; ++n) {
        next.clear();
        // Keys join a pot only in non-descending string order, so a pot of a then b is grown while
        // b then a is skipped.
        for (const Pot& p : beam)
            for (auto& [key, count] : stock) {
                // Pots are kept in stock order, so each multiset is grown once.
                if (!p.keys.empty() && key < p.keys.back()) continue;
                // With two units in stock, a third copy of the same key is refused here.
                if (int(std::count(p.keys.begin(), p.keys.end(), key)) >= count) continue;
                Pot q = p;
                q.keys.push_back(key);
                q.e = estimate(q.keys);
                const PotSum s = sum_pot(pot_from_keys(q.keys));
                // A pot that makes no dish yet ranks on its sums alone, so it can survive until a
                // later ingredient completes it: value -1 with sums of 10 ranks 0 + 2.
                q.rank = std::max(q.e.value, 0.0) + 0.2 * (s.hunger + s.health + s.san);
                // Noted at each size, not just at the last, so a small pot can beat every full
                // one. If nothing makes a dish, best keeps its empty keys.
                if (q.e.value > best.e.value) best = q;
                next.push_back(std::move(q));
            }
        // The stable sort leaves equal ranks in the order they were grown, so the cut to 48 below
        // gives the same beam for the same stock.
        std::stable_sort(next.begin(), next.end(), [](const Pot& a, const Pot& b) { return a.rank > b.rank; });
        if (next.size() > 48) next.resize(48);
        beam.swap(next);
        // Happens with no stock, or once the surviving pots have used up what they may still take.
        if (beam.empty()) break;
    }
    return {best.keys, best.e};
}

// An ingredient the shop buys back (level 2; rarer ones are kept for dishes) held four
// or more times over what the planned pot takes.
std::string surplus(const std::vector<std::string>& pot) {
    const auto& g = global();
    std::string pick;
    // Starting from 3 makes 4 the smallest spare count that is picked: 6 held with 2 in the pot
    // passes, 5 held does not. Among equal counts the first in the table is kept.
    int most = 3;
    for (const Ingredient& r : ingredient_table()) {
        auto it = g.res_num.find(r.key);
        if (it == g.res_num.end() || selling_value_of(r.level) != 1) continue;
        const int spare = it->second - int(std::count(pot.begin(), pot.end(), r.key));
        if (spare > most) most = spare, pick = r.key;
    }
    return pick;
}

// What a collectible is worth to it: rarer ones first.
int worth(const std::string& key) {
    const Collectible* c = find_collectible(key);
    // A key without a table entry gives -1 instead of failing.
    return c ? c->level : -1;
}

}  // namespace

bool draw_due(uint64_t frame, uint64_t every, int& screen) {
    const int now = static_cast<int>(global().screens().current_id());
    const bool changed = now != screen;
    // Stored even when nothing is to be drawn, so the next call compares with the frame just
    // before it.
    screen = now;
    // The test of `every` comes first because a remainder by 0 is undefined; with 0 no frame is
    // drawn, not even on a change of screen.
    return every > 0 && (changed || frame % every == 0);
}

std::string autoplay_line(uint64_t seed, const ExpeditionResult& r) {
    return "expedition seed=" + std::to_string(seed) + " style=" + r.style +
           " difficulty=" + std::to_string(r.difficulty) + " ending=" + r.ending + " days=" + std::to_string(r.days) +
           " score=" + std::to_string(r.score) + " crystals=" + std::to_string(r.crystals);
}

Autoplayer::Autoplayer(eng::SceneTree& tree) : tree_(tree) {
    // The handler reads the last entry of dish_list and the current overcook_precent, so both must
    // be up to date when finish_cook fires. A dish counts as a boss dish when one of its atk keys
    // starts with "boss".
    cooked_ = global().finish_cook.connect([this] {
        const auto& g = global();
        if (g.dish_list.empty()) return;
        const Dish* d = find_dish(g.dish_list.back());
        if (!d) return;
        const bool boss = std::any_of(d->atk.begin(), d->atk.end(), [](auto& k) { return k.starts_with("boss"); });
        dishes_.push_back({d->key, d->level, g.overcook_precent, boss});
    });
}

// Releases the actions still held and sends the second half of a pending click or tap, so that no
// button stays down in the input after the player is gone. The input and the global state must
// therefore still exist.
Autoplayer::~Autoplayer() {
    stop_walking();
    for (auto& f : later_) f();
}

void Autoplayer::update() {
    ++frame_;
    // The list is taken out before it runs, so anything a callback queues waits for the next
    // frame. This comes before the pause check because a release is due one frame after its press,
    // while the pause lasts 18.
    auto later = std::exchange(later_, {});
    for (auto& f : later) f();
    if (wait_ > 0) {
        --wait_;
        return;
    }
    act();
}

// Spreads a click over two frames: move and press now, release at the start of the next update.
// The move comes first so that the pointer is already on the spot when the button goes down.
void Autoplayer::click(Vec2 at) {
    auto pointer = [](eng::PointerEvent::Type type, Vec2 p) {
        eng::PointerEvent e;
        e.type = type;
        e.button = eng::PointerEvent::Button::Left;
        e.pos = p;
        eng::input().push_pointer_event(e);
    };
    pointer(eng::PointerEvent::Type::Move, at);
    pointer(eng::PointerEvent::Type::Down, at);
    // Captured by value, since it runs after this call has returned.
    later_.push_back([at, pointer] { pointer(eng::PointerEvent::Type::Up, at); });
    wait_ = settle;
}

// False means no enabled node matched and nothing was pressed; callers rely on that to fall
// through to their next choice.
bool Autoplayer::click_node(const std::vector<eng::ViewNode>& view, std::string_view path_end) {
    const eng::ViewNode* v = node_at(view, path_end);
    if (!v) return false;
    click(eng::centre(v->rect));
    return true;
}

void Autoplayer::tap(const char* action) {
    eng::input().action_press(action, 1.0f, this);
    // The action pointer is kept until the next frame, so pass a string literal or something that
    // lives as long. The release names the same source, `this`, as the press.
    later_.push_back([this, action] { eng::input().action_release(action, this); });
    wait_ = settle;
}

// An empty walking_ also tells act to slow down from every frame to every sixth.
void Autoplayer::stop_walking() {
    for (const std::string& a : walking_) eng::input().action_release(a, this);
    walking_.clear();
}

// Call it every frame while under way: it drops the held actions and presses those the current leg
// needs. waypoint_ is the leg, 0 to the road, 1 along it and 2 to the spot, and must be back at 0
// before a new destination.
bool Autoplayer::walk_to(Vec2 from, Vec2 to) {
    // By the road: down (or up) to it, along it, then straight to the spot.
    const Vec2 route[] = {{from.x, road_y}, {to.x, road_y}, to};
    const bool direct = std::abs(from.y - road_y) > 500;  // not a camp: no road to keep to
    if (direct) waypoint_ = 2;
    Vec2 at = route[std::min(waypoint_, 2)];
    // Two separate checks, so a walker already on the road and level with the target goes from leg
    // 0 to leg 2 in one call.
    if (waypoint_ == 0 && std::abs(from.y - road_y) < 12) waypoint_ = 1;
    if (waypoint_ == 1 && std::abs(from.x - to.x) < 12) waypoint_ = 2;
    at = route[std::min(waypoint_, 2)];
    const Vec2 d = at - from;
    stop_walking();
    // The limit of 14 has to stay above what the dead zones below leave over: 8 off on both axes
    // is a distance of about 11.3, which counts as arrived. With a smaller limit she could stand
    // still, holding nothing, and not arrive.
    if (waypoint_ >= 2 && d.length() < 14) return true;
    auto hold = [this](const char* a) {
        eng::input().action_press(a, 1.0f, this);
        walking_.push_back(a);
    };
    if (d.x > 8) hold("right");
    if (d.x < -8) hold("left");
    if (d.y > 8) hold("down");
    if (d.y < -8) hold("up");
    if (d.length() > 200) hold("shift");
    return false;
}

void Autoplayer::act() {
    auto& g = global();
    eng::Node* screen = g.screens().current();
    if (!screen) return;
    Camp* camp = dynamic_cast<Camp*>(screen);
    // In a battle the bot has the controls, once a first battle's lesson is read.
    if (camp && camp->battle) {
        auto* b = dynamic_cast<Battle*>(camp->battle);
        // Checked by name on every look, so that one battle does not collect several bots.
        if (b && !b->find("bot")) {
            auto* bot = b->add_child(std::make_unique<Bot>(*b));
            b->move_child(bot, 0);
        }
        // Set before the lesson is looked for, because a click there replaces it with the longer
        // settle pause.
        wait_ = look_every;
        if (b && !b->tutorial_layer->children().empty() && frame_ % look_every == 0) {
            const auto view = eng::view_nodes(tree_);
            if (const eng::ViewNode* v = node_with_text(view, "知道了")) click(eng::centre(v->rect));
        }
        return;
    }
    // While walking it steers every frame; it looks at the pages ten times a second.
    if (walking_.empty() && frame_ % look_every != 0) return;
    const auto view = eng::view_nodes(tree_);
    // Comes before the switch, so on whatever screen this button shows, it is pressed before any
    // page is handled.
    if (const eng::ViewNode* v = node_with_text(view, "知道了")) return click(eng::centre(v->rect));
    switch (g.screens().current_id()) {
        case ScreenId::MainMenu:
            if (const eng::ViewNode* v = node_with_text(view, "开始游戏")) click(eng::centre(v->rect));
            return;
        case ScreenId::Story:
            if (const eng::ViewNode* v = node_with_text(view, "跳过")) return click(eng::centre(v->rect));
            return click({576, 324});
        case ScreenId::Home: return on_home(view);
        case ScreenId::Camp:
            if (camp) on_camp(*camp, view);
            return;
    }
}

// Runs in two stages: walk to the door and use it, then set style, difficulty and start on the
// setup page, one press per look. The goal is kept across looks until the expedition is reported
// or turns out to be locked.
void Autoplayer::on_home(const std::vector<eng::ViewNode>& view) {
    auto& g = global();
    if (g.day_changing || !g.screens().current()) return;
    if (!goal_) {
        if (!next_goal) return;
        // Asked once per expedition and not once per look, since the callback may have side
        // effects such as seeding the random numbers.
        goal_ = next_goal();
        if (!goal_) return;
        picked_ = false;
    }
    // Looked up even when disabled: the button's presence is what shows that the setup page is
    // open.
    if (const eng::ViewNode* start = node_at(view, "setup_page/start", true)) {
        stop_walking();
        // The strategy is picked anew on every visit; the difficulty stays as last chosen.
        if (!picked_) {
            const eng::ViewNode* button = node_at(view, "setup_page/" + goal_->style, true);
            if (button && !button->enabled.value_or(true)) {
                if (stuck) stuck(goal_->style + " is not open on this profile: " + button->tip.value_or(""));
                // Dropping the goal makes the next look ask for a new one, unless the listener
                // ends the run.
                goal_.reset();
                return;
            }
            // Stays false when the press found no enabled button, so the next look tries again.
            picked_ = click_node(view, "setup_page/" + goal_->style);
            return;
        }
        const std::string difficulty_button = "setup_page/难度" + std::to_string(goal_->difficulty);
        if (g.explore_difficulty != goal_->difficulty && click_node(view, difficulty_button)) return;
        // Start is pressed only after the game's own state agrees with the goal, not merely
        // because the buttons were pressed. Unlike elsewhere, a missing enabled flag counts as
        // disabled here.
        if (g.style == goal_->style && g.explore_difficulty == goal_->difficulty && start->enabled.value_or(false)) {
            diamonds_before_ = g.diamond;
            dishes_.clear();
            reported_ = false;
            // Makes on_camp take any day other than 0 as new, which resets the errands for this
            // expedition.
            day_ = 0;
            click(eng::centre(start->rect));
            // Has to follow the click, which sets the shorter pause itself.
            wait_ = 60;
        }
        return;
    }
    eng::Node* screen = g.screens().current();
    eng::Node* avatar = screen->find("map/avatar");
    eng::Node* door = screen->find("map/door/area");
    if (!avatar || !door) return;
    if (g.va_available) {
        stop_walking();
        return tap("use");
    }
    // The result is ignored: arriving presses nothing, only va_available above leads to the use
    // action.
    walk_to(avatar->position, door->global_position());
}

// The checks run from what blocks the most to what blocks the least: run end, day change, day
// summary, collectible choice, then the errands. Each of them lets go of the walking actions, so
// she does not keep moving behind a page.
void Autoplayer::on_camp(Camp& camp, const std::vector<eng::ViewNode>& view) {
    auto& g = global();
    if (g.end_summary && g.end_summary->shown()) {
        stop_walking();
        // The summary stays up over several looks; the flag lets it be reported once. It is
        // cleared only when the next expedition starts.
        if (!reported_) {
            reported_ = true;
            ExpeditionResult r;
            r.style = g.style;
            r.difficulty = g.explore_difficulty;
            r.ending = g.end_summary->ending();
            r.days = g.day;
            r.score = RunSummary::final_score(g.total_score, g.explore_difficulty);
            r.crystals = g.end_summary->crystals;
            r.dishes = dishes_;
            // Cleared before the callback, so the next visit home asks for a new goal.
            goal_.reset();
            if (finished) finished(r);
        }
        if (const eng::ViewNode* v = node_with_text(view, "继续")) click(eng::centre(v->rect));
        return;
    }
    if (g.day_changing) return stop_walking();
    if (camp.summary_page && camp.summary_page->visible) {
        stop_walking();
        if (const eng::ViewNode* v = node_with_text(view, "下一天")) click(eng::centre(v->rect));
        return;
    }
    if (camp.scp_choice && camp.scp_choice->show) {
        stop_walking();
        int pick = -1;
        for (int i = 0; i < 3; ++i) {
            ScpCard* c = camp.scp_choice->card(i);
            if (!c || !c->visible || c->choosed) continue;
            // Strictly greater, so equal cards go to the lower index: levels 2, 3, 3 pick card 1.
            if (pick < 0 || worth(c->scp_id) > worth(camp.scp_choice->card(pick)->scp_id)) pick = i;
        }
        if (pick >= 0) click_node(view, "scp_choice/card" + std::to_string(pick));
        return;
    }
    // Returns before tries_ is counted, so time spent locked does not use up the patience for an
    // errand.
    if (!g.player_moveable && !camp.acting) return stop_walking();
    if (g.day != day_) {
        day_ = g.day;
        errand_ = Errand::Customer;
        tries_ = feeds_ = 0;
        waypoint_ = 0;
        // Forces a new plan in the kitchen, as yesterday's pot may no longer fit the stock.
        pot_.clear();
    }
    // Counted per call, and act calls every frame while she walks: 300 is used up by 300 frames of
    // walking, but takes at least 1800 frames of standing looks. Cooking is exempt, since it lasts
    // until the day changes.
    if (++tries_ > errand_patience && errand_ != Errand::Cooking) {
        // Something keeps it from this errand: on to the next one.
        stop_walking();
        // A stalled kitchen errand becomes a kitchen errand again with a fresh count and route,
        // because nothing else could take its place.
        errand_ = errand_ == Errand::Customer ? Errand::Shop : Errand::Kitchen;
        tries_ = 0;
        waypoint_ = 0;
    }
    switch (errand_) {
        case Errand::Customer: return at_customer(camp, view);
        case Errand::Shop: return at_shop(camp, view);
        case Errand::Kitchen: return at_kitchen(camp, view);
        case Errand::Cooking: return;
    }
}

namespace {
// The next errand starts from where she stands.
void next_errand(auto& errand, auto to, int& tries, int& waypoint) {
    errand = to;
    tries = 0;
    waypoint = 0;
}
}  // namespace

void Autoplayer::at_customer(Camp& camp, const std::vector<eng::ViewNode>& view) {
    auto& g = global();
    if (camp.require_page->show) {
        stop_walking();
        // Her wishes decide the pot: when the stock cannot meet half of them, a spare
        // ingredient buys a fresh draw.
        const auto [keys, e] = best_pot();
        std::string spare;
        if (e.met < 0.5 && feeds_ < 2) {
            for (const Ingredient& r : ingredient_table()) {
                auto it = g.res_num.find(r.key);
                // Only ingredients below level 2 are given away, and below only units beyond the
                // planned pot: 3 held with 2 planned leaves one to feed.
                if (it == g.res_num.end() || it->second <= 0 || r.level >= 2) continue;
                const int used = int(std::count(keys.begin(), keys.end(), r.key));
                if (it->second > used) {
                    spare = r.key;
                    break;
                }
            }
        }
        if (!spare.empty()) {
            // Feeding takes two looks: the first selects the ingredient, the second presses feed
            // once shop_res_selling confirms the selection. If neither press lands, control drops
            // to the exit below.
            if (g.shop_res_selling != spare) {
                if (click_node(view, "require_page/background/stock_list/grid/" + spare)) return;
            } else if (click_node(view, "require_page/background/feed")) {
                ++feeds_;
                return;
            }
        }
        if (click_node(view, "require_page/background/exit")) next_errand(errand_, Errand::Shop, tries_, waypoint_);
        return;
    }
    eng::Node* avatar = camp.player;
    eng::Node* area = camp.find("map/customer/area");
    if (!avatar || !area) return next_errand(errand_, Errand::Shop, tries_, waypoint_);
    const Vec2 spot = area->global_position() + Vec2{-70, 0};
    // walk_to runs first, so it steers on every call. va_available counts only on the last leg;
    // otherwise she could use something else she passes on the road.
    if (walk_to(avatar->position, spot) || (g.va_available && waypoint_ >= 2)) {
        stop_walking();
        tap("use");
    }
}

void Autoplayer::at_shop(Camp& camp, const std::vector<eng::ViewNode>& view) {
    auto& g = global();
    ShopPage& shop = *camp.shop_page;
    if (!shop.show) {
        if (g.money <= 0) return next_errand(errand_, Errand::Kitchen, tries_, waypoint_);
        eng::Node* area = camp.find("map/shop/area");
        if (!area) return next_errand(errand_, Errand::Kitchen, tries_, waypoint_);
        if (walk_to(camp.player->position, area->global_position()) || (g.va_available && waypoint_ >= 2)) {
            stop_walking();
            tap("use");
        }
        return;
    }
    // From here on the order of the blocks is the order of priority. A press that lands returns at
    // once, so prices and money are read afresh before the next one.
    stop_walking();
    // A second press on a marked slot pays for it.
    for (int i = 0; i < ShopPage::SCP_SLOTS; ++i)
        if (shop.scp_slot(i)->state == ShopSlot::State::FIRST_CLICK && shop.scp_slot(i)->price <= g.money &&
            click_node(view, "shop_page/background/scp_slot" + std::to_string(i)))
            return;
    for (int i = 0; i < ShopPage::RES_SLOTS; ++i)
        if (shop.res_slot(i)->state == ShopSlot::State::FIRST_CLICK && shop.res_slot(i)->price <= g.money &&
            click_node(view, "shop_page/background/res_slot" + std::to_string(i)))
            return;
    // A worn pot burns a dish at its first hit up to its wear: mending comes first; then
    // bigger cookware (more slots, more points), then the rarest collectible it can pay for
    // while keeping the next level-up in sight.
    if (g.deep_dmg >= 20 && g.money >= shop.recover_price && click_node(view, "cookware/recover")) return;
    if (g.cook_level < ShopPage::MAX_COOK_LEVEL && g.money >= shop.levelup_price &&
        click_node(view, "cookware/levelup"))
        return;
    // Half the level-up price is held back while cookware can still grow: at a price of 9 with 12
    // coins, integer division reserves 4 and leaves 8 to spend. At the top level nothing is
    // reserved.
    const int reserve = g.cook_level < ShopPage::MAX_COOK_LEVEL ? shop.levelup_price / 2 : 0;
    int pick = -1;
    for (int i = 0; i < ShopPage::SCP_SLOTS; ++i) {
        const ShopSlot& s = *shop.scp_slot(i);
        if (s.empty() || s.price > g.money - reserve) continue;
        // Equal levels go to the lower slot. This press only marks the slot; the loop at the top
        // pays for it on a later look.
        if (pick < 0 || s.level > shop.scp_slot(pick)->level) pick = i;
    }
    if (pick >= 0 && click_node(view, "shop_page/background/scp_slot" + std::to_string(pick))) return;
    // An ingredient that carries a wish the stock lacks.
    const auto [keys, e] = best_pot();
    if (e.met < 1) {
        // These are the tags of the planned pot, not of the whole stock, so a wish counts as
        // lacking even if an unused ingredient carries it.
        const TagList have = sum_pot(pot_from_keys(keys)).tags;
        for (int i = 0; i < ShopPage::RES_SLOTS; ++i) {
            const ShopSlot& s = *shop.res_slot(i);
            const Ingredient* r = s.empty() ? nullptr : find_ingredient(s.id);
            if (!r || s.price > g.money - reserve) continue;
            bool wanted = false;
            // One required tag that the pot lacks is enough.
            for (const std::string& t : g.require) wanted = wanted || (has_tag(r->tag, t) && !has_tag(have, t));
            if (wanted && click_node(view, "shop_page/background/res_slot" + std::to_string(i))) return;
        }
    }
    // Surplus the pot will not want soon goes for coins, one a look.
    if (const std::string junk = surplus(keys); !junk.empty() && g.money < shop.levelup_price) {
        // Selling also takes two looks, selecting and then pressing sell once the page shows a
        // positive value. It stops when the coins reach the level-up price.
        if (g.shop_res_selling == junk && shop.selling_value > 0) {
            if (click_node(view, "shop_page/background/sell")) return;
        } else if (g.shop_res_selling != junk && click_node(view, "shop_page/background/stock_list/grid/" + junk)) {
            return;
        }
    }
    // Reached only when none of the steps above pressed anything, which is what ends the shopping.
    if (click_node(view, "shop_page/background/exit")) next_errand(errand_, Errand::Kitchen, tries_, waypoint_);
}

void Autoplayer::at_kitchen(Camp& camp, const std::vector<eng::ViewNode>& view) {
    auto& g = global();
    KitchenPage& kitchen = *camp.kitchen_page;
    if (!kitchen.show) {
        eng::Node* area = camp.find("map/kitchen/area");
        if (!area) return;
        if (walk_to(camp.player->position, area->global_position()) || (g.va_available && waypoint_ >= 2)) {
            stop_walking();
            tap("use");
        }
        return;
    }
    stop_walking();
    // Planned once and kept until the day changes, so the presses of later looks all fill the same
    // pot.
    if (pot_.empty()) {
        auto [keys, e] = best_pot();
        pot_ = keys;
        dish_ = e.dish;
        if (pot_.empty()) {
            // Nothing in the stock makes a dish: the expedition cannot go on.
            if (g.cur_ui_page == "settings") click_node(view, "give_up");
            else click_node(view, "ui/settings");
            return;
        }
    }
    // Into the pot, one press per unit.
    std::map<std::string, int> in_pot;
    for (const ResRef& r : g.res_cooking) ++in_pot[r.id];
    for (const std::string& key : pot_) {
        // Each unit already in the pot cancels one planned unit: with a, a, b planned and one a
        // in, the first a is skipped and the second is pressed.
        if (in_pot[key]-- > 0) continue;
        if (click_node(view, "stock_list/content/" + key)) return;
        // No enabled button for the key was found, so the tab of its category is tried first; the
        // list is scrolled only when that tab is already open or cannot be pressed.
        const Ingredient* r = find_ingredient(key);
        if (r && kitchen.type != r->category && click_node(view, "counter/tab_" + r->category)) return;
        // Further down the list.
        eng::PointerEvent e;
        e.type = eng::PointerEvent::Type::Wheel;
        e.pos = {240, 590};
        e.wheel = {0, -1};
        eng::input().push_pointer_event(e);
        // A wheel event does not go through click, so the pause is set by hand.
        wait_ = settle;
        return;
    }
    if (g.cur_dish != dish_) {
        // One pot can make several dishes. The card is stepped one place per look towards the
        // planned dish: from index 0 to index 2 takes next twice. If either dish is not in the
        // list, control goes on to the cook button.
        const auto candidates = get_dish_list(g.res_cooking);
        auto at = std::find(candidates.begin(), candidates.end(), g.cur_dish);
        auto want = std::find(candidates.begin(), candidates.end(), dish_);
        if (want != candidates.end() && at != candidates.end() &&
            click_node(view, want > at ? "dish_panel/card/next" : "dish_panel/card/previous"))
            return;
    }
    if (click_node(view, "pot_row/cook")) next_errand(errand_, Errand::Cooking, tries_, waypoint_);
}

}  // namespace ff
