#pragma once
// One clue on the clue board: a pinned note with a collectible's or an ingredient's
// picture on its rarity backing, its name and its price in crystals. The board keeps a
// hidden template card and copies of it, and handles the presses.
#include <string>

#include "engine/scene/button.hpp"

namespace eng {
class Label;
class Shape;
class Sprite;
}  // namespace eng

namespace ff {

// Crystals a clue costs, by the item's level: collectibles 25 / 75 / 150, ingredients
// 20 / 40 / 80 for level 1 or below, 2, and 3 or above.
int clue_price(bool scp, int level);

// Shows the collectible (`type` "scp") or ingredient `key` in `icon`, from its sheet;
// returns its level, or nothing shown and -2 for a key the tables lack.
int set_item_icon(eng::Sprite& icon, const std::string& type, const std::string& key);

class ClueCard : public eng::Button {
public:
    static constexpr eng::Vec2 SIZE{126, 170};
    static constexpr const char* SCP = "scp";
    static constexpr const char* RES = "res";

    ClueCard();
    ClueCard(const ClueCard& o) = default;

    std::string type;  // "scp" or "res"
    std::string id;    // the item's key
    std::string info;  // a collectible's effect text; empty for ingredients
    int cost = 0;

    // Reads the item named by `type` and `id` from Global's tables and shows it.
    void init();

    eng::Shape* backing() const;
    eng::Sprite* icon() const;
    eng::Label* name_label() const;
    eng::Label* price_label() const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<ClueCard>(*this); }
};

}  // namespace ff
