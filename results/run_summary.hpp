#pragma once
// The run-end summary on the interface layer: names the ending, shows the final score,
// every dish cooked and every collectible held, pays out crystals, grants medals, updates
// the strategy records and picks the story chapter. Its button leads on through replay.
//
// Global's fields are final as soon as end_summary() returns; the animation only shows them.
#include <array>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class AnimationPlayer;
class Button;
class Label;
class Panel;
class ScrollContainer;
class Sprite;
}  // namespace eng

namespace ff {

class Global;

class RunSummary : public eng::Control {
public:
    static constexpr double BUTTON_DELAY = 2.0;
    static constexpr int DISH_COLUMNS = 6, SCP_COLUMNS = 11;
    static constexpr float DISH_CELL = 100, SCP_CELL = 50, GRID_PAD = 10;
    static constexpr int OUTFIT_STORY = 999;

    RunSummary();

    // Opens with the ending key and applies everything the ending gives.
    void end_summary(const std::string& end);
    // The button: disabled, then replay.
    void retry();
    // Hidden again by the screen changes.
    void close();
    bool shown() const { return visible; }
    const std::string& ending() const { return end_; }

    // What the last summary gave.
    int crystals = 0;
    std::vector<std::string> medals_won;  // new to the record, in the order granted

    // ---- Rules ----
    // Sum of the day scores times 1.0, 1.1 or 1.2, whole part.
    static int final_score(int total, int explore_difficulty);
    // The ending's bonus crystals: none for a give-up.
    static int clear_bonus(const std::string& end, int explore_difficulty);
    // Grid heights for n entries (n > 0); the padding alone when empty.
    static float dish_list_height(int n);
    static float scp_list_height(int k);
    // The medals an ending earns, in the order they are granted (owned ones included).
    static std::vector<std::string> earned_medals(const Global& g, const std::string& end, int cheap_dishes);

    // ---- What a player sees ----
    eng::Panel* card() const { return card_; }
    eng::Sprite* title_picture(int i) const { return titles_[i]; }  // 0 give-up, 1 clear, 2 wonder
    eng::Label* title() const { return title_; }
    eng::Label* text() const { return text_; }
    eng::Label* score_label() const { return score_; }
    eng::Label* dish_heading() const { return dish_heading_; }
    eng::Control* dish_grid() const { return dish_grid_; }
    eng::Label* scp_heading() const { return scp_heading_; }
    eng::Control* scp_grid() const { return scp_grid_; }
    eng::Control* medal_row() const { return medal_row_; }  // the medals new to the profile
    eng::Label* crystal_label() const { return crystal_; }
    eng::Label* crystal_detail() const { return detail_; }
    eng::Button* button() const { return button_; }
    eng::AnimationPlayer* animation() const { return anim_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<RunSummary>(*this); }

private:
    void build();
    void outfit_case(Global& g);
    int show_dishes(const Global& g);
    void show_collectibles(const Global& g);
    void layout_grids();
    int pay_crystals(Global& g);
    void grant_medals(Global& g, int cheap_dishes);
    void show_medals();

    std::string end_;
    eng::Panel* card_ = nullptr;
    std::array<eng::Sprite*, 3> titles_{};
    eng::Label* title_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Label* score_ = nullptr;
    eng::ScrollContainer* lists_ = nullptr;
    eng::Control* lists_content_ = nullptr;
    eng::Label* dish_heading_ = nullptr;
    eng::Control* dish_grid_ = nullptr;
    eng::Label* scp_heading_ = nullptr;
    eng::Control* scp_grid_ = nullptr;
    eng::Label* medal_heading_ = nullptr;
    eng::Control* medal_row_ = nullptr;
    eng::Label* crystal_ = nullptr;
    eng::Sprite* crystal_icon_ = nullptr;
    eng::Label* detail_ = nullptr;
    eng::Button* button_ = nullptr;
    eng::AnimationPlayer* anim_ = nullptr;
    eng::Connections connections_;
    eng::Connections dish_connections_;
    eng::Connections medal_connections_;
};

}  // namespace ff
