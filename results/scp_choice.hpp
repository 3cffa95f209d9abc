#pragma once
// The daily collectible choice: at the start of each new day two cards (three with the
// doctor's badge) each offer a collectible; picking one gives it, fades the others and,
// while offers remain today, deals a new hand. The avatar waits while the panel is open.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/control.hpp"
#include "results/scp_card.hpp"

namespace eng {
class Label;
}  // namespace eng

namespace ff {

class CollectibleBar;

// Level chances (level 1, 2, 3) of a collectible draw at an outpost level.
std::array<double, 3> outpost_level_chances(int explore_level);
// Collectible keys for `num` draws at these level chances: nothing held, locked, excluded
// or repeated; the kettle fills in. The daily choice and the shop both draw so.
std::vector<std::string> draw_collectibles(int num, const std::array<double, 3>& chances,
                                           const std::vector<std::string>& exclusions = {});

class ScpChoice : public eng::Control {
public:
    static constexpr eng::Vec2 SHOWN{400, 100};
    static constexpr float HIDDEN_RISE = 700, HIDE_Y = -500, BAR_OPEN_DROP = 20;
    static constexpr float CARD_GAP = 24;
    // The cards sit this far below the panel's origin, clear of the day panel even when grown.
    static constexpr float ROW_TOP = 32;
    static constexpr double OPEN_DELAY = 2.5, NEXT_OFFER_DELAY = 1.0, TUTORIAL_DELAY = 1.0;
    static constexpr const char* WATER_KETTLE = "热水壶";

    // Listens to next_day from here on.
    ScpChoice();

    bool show = false;
    int times = 1;
    // The collectible bar, whose opening pushes the panel down a little (may be null).
    CollectibleBar* scp_bar = nullptr;
    // Starts the tutorial page that follows the first choice (set by the camp).
    std::function<void()> start_tutorial;

    // On next_day: count today's offers, then deal the first after 2.5 s.
    void got_scp_daily();
    // Deals one offer.
    void init();
    // Collectible keys for `num` cards: nothing held, locked or repeated; the kettle fills in.
    std::vector<std::string> get_loot(int num);
    // A card was picked.
    void choose_scp(const std::string& scp_id, int num, int index);
    void process(double dt) override;

    // Level chances (level 1, 2, 3) of a draw for the dish just finished and the outpost.
    static std::array<double, 3> level_chances();

    ScpCard* card(int i) const { return cards_[i]; }
    // What to do, under the cards.
    eng::Label* instruction() const { return instruction_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<ScpChoice>(*this); }

private:
    void layout_cards();
    eng::Task open_later();
    eng::Task after_choice();

    std::array<ScpCard*, 3> cards_{};
    eng::Label* instruction_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
