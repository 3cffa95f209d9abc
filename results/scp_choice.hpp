#pragma once
// The daily collectible choice: at the start of each new day two cards (three with the
// doctor's badge) each offer a collectible; picking one gives it, fades the others and,
// while offers remain today, deals a new hand. The avatar waits while the panel is open.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/button.hpp"

namespace eng {
class AnimationPlayer;
class Label;
class Panel;
class ScrollContainer;
class Shape;
class Sprite;
}  // namespace eng

namespace ff {

class CollectibleBar;
class ScpChoice;

// Card colours by collectible level 0..4.
inline constexpr std::array<uint32_t, 5> scp_card_colors{0xBFE68AFF, 0x91B2F2FF, 0xC78AE6FF, 0xF2C291FF,
                                                         0xE68A8AFF};
eng::Color scp_card_color(int level);  // clamped to 0..4

// Level chances (level 1, 2, 3) of a collectible draw at an outpost level.
std::array<double, 3> outpost_level_chances(int explore_level);
// Collectible keys for `num` draws at these level chances: nothing held, locked, excluded
// or repeated; the kettle fills in. The daily choice and the shop both draw so.
std::vector<std::string> draw_collectibles(int num, const std::array<double, 3>& chances,
                                           const std::vector<std::string>& exclusions = {});

// One offered collectible. The whole card is its button; the wheel scrolls its description.
class ScpCard : public eng::Button {
public:
    static constexpr eng::Vec2 CARD_SIZE{300, 440};
    static constexpr float HOVER_SCALE = 1.05f;
    static constexpr float WIDTH_SPEED = 100;  // pixels per second
    static constexpr double FADE_HIDE = 1.0;

    ScpCard();

    ScpChoice* owner = nullptr;
    int index = 0;
    std::string scp_id;
    int scp_num = 1;
    bool focusing = false;
    bool choosed = false;

    void init(const std::string& id, int num);
    void fade();
    void _on_pressed();
    void _on_mouse_entered();
    void _on_mouse_exited();
    void process(double dt) override;
    bool pointer(const eng::PointerEvent& e) override;

    eng::Panel* body() const { return body_; }
    eng::Label* name_label() const { return name_; }
    eng::Sprite* icon() const { return icon_; }
    eng::Label* count_label() const { return count_; }
    eng::Node* new_mark() const { return new_mark_; }
    eng::ScrollContainer* info_box() const { return info_box_; }
    eng::Label* info_label() const { return info_; }
    eng::AnimationPlayer* animations() const { return anim_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<ScpCard>(*this); }

private:
    void build();
    void layout();
    eng::Task hide_later();

    eng::Panel* body_ = nullptr;
    eng::Shape* band_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Shape* icon_back_ = nullptr;
    eng::Sprite* icon_ = nullptr;
    eng::Label* count_ = nullptr;
    eng::Node* new_mark_ = nullptr;
    eng::ScrollContainer* info_box_ = nullptr;
    eng::Label* info_ = nullptr;
    eng::AnimationPlayer* anim_ = nullptr;
    eng::Connections connections_;
};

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
