#pragma once
// The clue board: the home panel where crystals unlock collectibles and ingredients that
// the profile keeps locked until then. Up to eight clues are pinned at a time: the first
// six locked collectibles of the table, then locked ingredients to fill the rest. Pressing
// a clue shows it in the detail box; the unlock button pays for it, and the next clue in
// the table moves up.
//
// The hub slides it in and out through `show`, calls `refresh` when it opens it, and
// listens to `exit_pressed`.
#include <string>
#include <vector>

#include "catalog/collectibles.hpp"
#include "catalog/ingredients.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/control.hpp"
#include "home/home_panel.hpp"

namespace eng {
class Button;
class Label;
class Sprite;
}  // namespace eng

namespace ff {

class ClueCard;
class TagRow;

// The keys the board pins, in board order: locked clue-board collectibles of `scp` in table
// order while fewer than `max_scp`, then locked clue-board ingredients of `res` while fewer
// than `max_items`.
std::vector<std::string> clue_candidates(const std::vector<Collectible>& scp, const std::vector<Ingredient>& res,
                                         size_t max_scp = 6, size_t max_items = 8);

class ClueBoard : public eng::Control {
public:
    static constexpr eng::Vec2 SIZE = HomePanel::SIZE;
    static constexpr size_t CARDS = 8, MAX_SCP = 6;
    // The unlock button, from the panel, and where its refusal floats: just above it.
    static constexpr eng::Vec2 UNLOCK_POS{492, 454}, UNLOCK_SIZE{120, 40};
    static constexpr eng::Vec2 REFUSAL_AT{UNLOCK_POS.x + UNLOCK_SIZE.x / 2, UNLOCK_POS.y - 5};
    static constexpr uint32_t REFUSAL_COLOR = 0xFF977FFF;
    static constexpr const char* REFUSAL = "嵌晶石不足！";

    ClueBoard();
    ~ClueBoard() override;

    bool show = false;
    std::vector<std::string> item_list;
    // The item in the detail box: "" when none, else "scp" or "res".
    std::string item_showing_type;
    std::string item_showing_id;
    std::string item_showing_info;
    int item_showing_cost = 0;
    std::string type;  // the shown ingredient's category
    eng::Signal<> exit_pressed;

    // The eight cards and a closed detail box; run once, by the constructor.
    void init();
    // Pins the current candidates on the cards.
    void refresh();
    // Shows item_showing_* in the detail box, or closes it when nothing is chosen.
    void item_show();
    void unlock_item();
    void _on_card_pressed(const ClueCard& card);
    void _on_exit_pressed();

    // Template first; the hidden ones pin nothing.
    std::vector<ClueCard*> cards() const;
    ClueCard* card(const std::string& key) const;
    eng::Node* detail_box() const { return detail_; }
    eng::Sprite* detail_icon() const { return detail_icon_; }
    eng::Label* detail_name() const { return detail_name_; }
    eng::Label* detail_info() const { return detail_info_; }
    eng::Label* detail_price() const { return detail_price_; }
    TagRow* detail_tags() const { return detail_tags_; }
    eng::Button* unlock_button() const { return unlock_; }
    eng::Button* exit_button() const { return frame_.exit; }
    eng::Label* crystals_label() const { return frame_.crystals; }
    eng::Label* empty_label() const { return empty_; }

    void process(double dt) override;

private:
    void build();
    void build_detail(eng::Node& bg);
    // The card of the shown item stands out.
    void mark_selected();

    HomePanel frame_;
    eng::Node* card_list_ = nullptr;
    eng::Node* detail_ = nullptr;
    eng::Sprite* detail_icon_ = nullptr;
    eng::Label* detail_name_ = nullptr;
    eng::Label* detail_info_ = nullptr;
    eng::Label* detail_price_ = nullptr;
    TagRow* detail_tags_ = nullptr;
    eng::Label* hint_ = nullptr;
    eng::Label* empty_ = nullptr;
    eng::Button* unlock_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
