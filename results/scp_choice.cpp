/*
 * Runs the daily offer from the next_day signal to the closing of the panel. The signal sets how
 * many offers the day has, a delayed task deals the first, and choose_scp hands over the pick and
 * starts after_choice, which either deals again or closes. The member times is the shared counter
 * and show the shared state: init raises show and stops the player, and after_choice undoes both.
 * process turns show into movement and visibility, and draw_collectibles does the random draw
 * without touching the panel.
 */
#include "results/scp_choice.hpp"

#include <algorithm>

#include "catalog/collectibles.hpp"
#include "core/global.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "results/day_summary.hpp"
#include "shell/collectible_bar.hpp"
#include "shell/palette.hpp"
#include "shell/slide.hpp"

namespace ff {

namespace {
// The row of cards is centred on the view, whatever the panel's own position.
constexpr float ROW_CENTRE_X = eng::SceneTree::VIEW_SIZE.x / 2 - ScpChoice::SHOWN.x;
constexpr float ROW_CENTRE_Y = ScpChoice::ROW_TOP + ScpCard::CARD_SIZE.y / 2;
}  // namespace

ScpChoice::ScpChoice() {
    // The lambdas read show and cards_[0] when they are called, so the page can be registered
    // before the cards exist.
    eng::focus_navigator().add_page(
        *this, [this] { return show; }, [this]() -> eng::Control* { return cards_[0]; });
    name = "scp_choice";
    mouse_filter = eng::MouseFilter::Ignore;
    position = {SHOWN.x, SHOWN.y - HIDDEN_RISE};
    visible = false;
    for (int i = 0; i < 3; ++i) {
        cards_[i] = make_child<ScpCard>();
        cards_[i]->name = "card" + std::to_string(i);
        cards_[i]->owner = this;
        cards_[i]->index = i;
    }
    instruction_ = make_child<eng::Label>({
        .name = "instruction",
        .font_size = 24,
        .color = palette::CREAM,
        .outline = 2,
        .outline_color = palette::OUTLINE,
        // Above the cards as their heading, clear of a card grown under the pointer.
        .position = {ROW_CENTRE_X - 300, ROW_TOP - 44},
        .size = {600, 30},
        .align = eng::HAlign::Center,
    });
    layout_cards();
    connections_ += global().next_day.connect([this] { got_scp_daily(); });
}

void ScpChoice::got_scp_daily() {
    const Global& g = global();
    times = 1;
    if (last_dish_has_kind(g, "full")) ++times;
    // Whole division: with 85 of this badge and a "full" dish, times is 1 + 1 + 2 = 4.
    times += g.scp_count("棠絮徽章") / 40;
    tasks.spawn(open_later());
}

eng::Task ScpChoice::open_later() {
    co_await eng::wait(OPEN_DELAY);
    init();
}

void ScpChoice::init() {
    Global& g = global();
    // draw_collectibles pushes one key per draw on each of its paths, so both indexes below are
    // valid even when nothing is left to find.
    const std::vector<std::string> keys = get_loot(2);
    cards_[0]->init(keys[0], 1);
    cards_[1]->init(keys[1], 1);
    // The count grows by one per five badges: 1 to 4 badges give 1, and 12 give 3.
    if (int doctor = g.scp_count("博士徽章"); doctor > 0) cards_[2]->init(WATER_KETTLE, 1 + doctor / 5);
    else cards_[2]->hide();
    instruction_->text = times > 1 ? "点击一张卡片, 带走这件藏品 (今天还能再选 " + std::to_string(times - 1) + " 次)"
                                   : "点击一张卡片, 带走这件藏品";
    show = true;
    g.player_moveable = false;
}

// Moves linearly between the two end rows, so the three values keep a sum of 1. Level 4 gives p =
// 0.5 and {0.65, 0.295, 0.055}.
std::array<double, 3> outpost_level_chances(int explore_level) {
    if (explore_level <= 0) return {0.9, 0.09, 0.01};
    if (explore_level >= 8) return {0.4, 0.5, 0.1};
    const double p = explore_level / 8.0;
    return {0.9 - 0.5 * p, 0.09 + 0.41 * p, 0.01 + 0.09 * p};
}

std::array<double, 3> ScpChoice::level_chances() {
    const Global& g = global();
    if (last_dish_has_kind(g, "fancy")) return {0.05, 0.8, 0.15};
    return outpost_level_chances(g.explore_level);
}

std::vector<std::string> ScpChoice::get_loot(int num) { return draw_collectibles(num, level_chances()); }

std::vector<std::string> draw_collectibles(int num, const std::array<double, 3>& chances,
                                           const std::vector<std::string>& exclusions) {
    Global& g = global();
    const std::string kettle = ScpChoice::WATER_KETTLE;
    // Counts eligible keys of any level, while by_level takes levels 1 to 3 only. The count can
    // therefore be above zero when the three lists are empty, which the null check on list
    // handles.
    size_t candidates = 0;
    std::array<std::vector<std::string>, 3> by_level;  // levels 1, 2, 3
    for (const Collectible& c : g.scp_list) {
        if (c.key == kettle || c.locked || c.num != 0) continue;
        if (std::find(exclusions.begin(), exclusions.end(), c.key) != exclusions.end()) continue;
        ++candidates;
        if (c.level >= 1 && c.level <= 3) by_level[c.level - 1].push_back(c.key);
    }
    const auto [l1, l2, l3] = chances;
    (void)l3;  // the rest of the unit interval
    // Where a level with nothing left looks instead.
    constexpr std::array<std::array<int, 3>, 3> fallback{{{0, 1, 2}, {1, 2, 0}, {2, 1, 0}}};

    std::vector<std::string> out;
    for (int card = 0; card < num; ++card) {
        if (candidates == 0) {
            out.push_back(kettle);
            continue;
        }
        const double x = g.randf();
        // Cuts the unit interval at l1 and l1 + l2. With {0.4, 0.5, 0.1}, x = 0.45 gives index 1,
        // which is level 2; if that list is empty, level 3 is tried and then level 1.
        const int level = x < l1 ? 0 : x < l1 + l2 ? 1 : 2;
        std::vector<std::string>* list = nullptr;
        for (int l : fallback[level])
            if (!by_level[l].empty()) {
                list = &by_level[l];
                break;
            }
        if (!list) {
            out.push_back(kettle);
            continue;
        }
        const auto pick = static_cast<size_t>(g.rng.randi_range(0, int64_t(list->size()) - 1));
        out.push_back((*list)[pick]);
        // Removing the key keeps it from being drawn twice in one call.
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(pick));
        --candidates;
    }
    return out;
}

// Gives the item num times before the choice is announced. The picked card is left out of the fade
// by its index.
void ScpChoice::choose_scp(const std::string& scp_id, int num, int index) {
    Global& g = global();
    for (int i = 0; i < 3; ++i)
        if (i != index && cards_[i]->visible) cards_[i]->fade();
    for (int i = 0; i < num; ++i) g.get_scp(scp_id);
    g.play_sound("pop");
    g.emit_choose_scp();
    tasks.spawn(after_choice());
}

eng::Task ScpChoice::after_choice() {
    co_await eng::wait(NEXT_OFFER_DELAY);
    // times still counts the offer just taken. From 3 it drops to 2, and init then tells the
    // player that 1 more choice follows this one.
    if (--times > 0) {
        init();
        co_return;
    }
    Global& g = global();
    show = false;
    g.player_moveable = true;
    if (!g.trainning) co_return;
    co_await eng::wait(TUTORIAL_DELAY);
    if (start_tutorial) start_tutorial();
    global().trainning = false;
}

void ScpChoice::layout_cards() {
    float total = 0;
    int shown = 0;
    for (ScpCard* c : cards_)
        if (c->visible) {
            total += c->size.x;
            ++shown;
        }
    total += CARD_GAP * static_cast<float>(std::max(0, shown - 1));
    float x = ROW_CENTRE_X - total / 2;
    for (ScpCard* c : cards_) {
        if (!c->visible) continue;
        // Each card grows about its own centre.
        const eng::Vec2 drawn = c->size * c->scale;
        // The slot uses the unscaled width, so a grown card does not push its neighbours. At scale
        // 1.05 its corner moves 7.5 left and 11 up.
        c->position = {x + c->size.x / 2 - drawn.x / 2, ROW_CENTRE_Y - drawn.y / 2};
        x += c->size.x + CARD_GAP;
    }
}

void ScpChoice::process(double dt) {
    const float drop = scp_bar && scp_bar->open ? BAR_OPEN_DROP : 0;
    const eng::Vec2 target{SHOWN.x, SHOWN.y + drop - (show ? 0 : HIDDEN_RISE)};
    position = slide_toward(position, target, dt);
    // The hidden target is y = -600, beyond HIDE_Y, so the panel stays drawn while it slides out
    // and vanishes shortly before it stops.
    visible = position.y >= HIDE_Y;
    layout_cards();
}

}  // namespace ff
