#pragma once
// One outfit in the wardrobe's grid: its icon from the slot's sheet, greyed and refused
// while it is not available, a mark while it is worn. Pressing it wears it; hovering
// shows its name and flavour text (its tip), greyed or not.
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/button.hpp"

namespace eng {
class Sprite;
}  // namespace eng

namespace ff {

class OutfitButton : public eng::Button {
public:
    static constexpr float CELL = 68;

    OutfitButton();
    OutfitButton(const OutfitButton& o);

    std::string slot, key;

    // Shows the outfit `key` of `slot` as Global has it now; the tip becomes "[key]\ninfo".
    void setup(const std::string& slot, const std::string& key);

    eng::Sprite* icon() const;
    eng::Node* mark() const;

    void _on_pressed();

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<OutfitButton>(*this); }

private:
    void connect_events();
    eng::Connections connections_;
};

}  // namespace ff
