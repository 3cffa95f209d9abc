#pragma once
// One item for sale on the shop page: a collectible or an ingredient on a backing in its
// rarity colour, with its price. Buying takes two presses: the first shows the buy mark,
// the second pays; moving the focus to any other control takes the mark away again.
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/button.hpp"

namespace eng {
class Label;
class Shape;
class Sprite;
}  // namespace eng

namespace ff {

class ShopPage;

// Prices before the bounty order's halving; levels outside the tables are clamped.
int scp_price(int level);
int res_price(int level);
// The bounty order halves a price, rounding down, never below 1 coin.
int halved_price(int price);

class ShopSlot : public eng::Button {
public:
    enum class State { NORMAL, FIRST_CLICK };
    static constexpr eng::Vec2 SIZE{84, 96};
    static constexpr const char* SCP = "scp";

    explicit ShopSlot(ShopPage* page = nullptr);

    std::string type;  // "" empty, "scp" a collectible, else an ingredient category
    std::string id;
    int level = 0;
    int price = 0;
    State state = State::NORMAL;

    // ("", "") empties the slot.
    void init(const std::string& slot_type, const std::string& key);
    bool empty() const { return type.empty(); }
    bool is_scp() const { return type == SCP; }

    void _on_pressed();
    void _on_mouse_entered();
    void _on_mouse_exited();
    void _on_focus_exited();

    eng::Shape* backing() const { return backing_; }
    eng::Sprite* icon() const { return icon_; }
    eng::Label* price_label() const { return price_label_; }
    eng::Node* buy_mark() const { return buy_mark_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<ShopSlot>(page_); }

private:
    void buy();

    ShopPage* page_ = nullptr;
    eng::Shape* backing_ = nullptr;
    eng::Sprite* icon_ = nullptr;
    eng::Label* price_label_ = nullptr;
    eng::Node* buy_mark_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
