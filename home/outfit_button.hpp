#pragma once
// One outfit in the wardrobe's grid: its icon from the slot's sheet, greyed and refused
// while it is not available, a mark while it is worn. Pressing it wears it; hovering
// shows its name and flavour text.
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

    // Shows the outfit `key` of `slot` as Global has it now.
    void setup(const std::string& slot, const std::string& key);
    // "[key]\ninfo".
    std::string tip_text() const;

    eng::Sprite* icon() const;
    eng::Node* mark() const;

    void _on_pressed();
    void _on_mouse_entered();
    void _on_mouse_exited();

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<OutfitButton>(*this); }

private:
    void connect_events();
    eng::Connections connections_;
};

}  // namespace ff
