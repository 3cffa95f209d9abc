#pragma once
// A building on a walkable map: walking into its area picks it (outlined, "use" acts on
// it), walking out drops it and closes the page it opened; it can also be clicked. The
// kitchen also shows the cookware level and heaps the pot's ingredients on its stove.
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class Area;
class Button;
class Sprite;
}  // namespace eng

namespace ff {

// What a building needs of the screen that holds it: its `acting` flag, the avatar's
// body and the page its type opens and closes.
struct BuildingScreen {
    const bool* acting = nullptr;
    const eng::Node* avatar = nullptr;
    std::function<void()> open;
    std::function<void()> close;
};

class Building : public eng::Node {
public:
    static constexpr float OUTLINE = 5.0f;

    // `art` is the building's picture, `area_size` the walk-in zone around its door
    // (centred on `area_at`, relative to the building).
    Building(std::string type, BuildingScreen screen, std::string art, eng::Vec2 art_size, eng::Vec2 area_at,
             eng::Vec2 area_size);

    std::string type;
    bool chosen = false;
    BuildingScreen screen;

    void physics_process(double dt) override;

    void _on_area_body_entered(eng::Node* body);
    void _on_area_body_exited(eng::Node* body);
    void _on_button_mouse_entered();
    void _on_button_mouse_exited();
    void _on_button_pressed();
    // Kitchen only: heap one icon per ingredient of the pot.
    void renew();

    eng::Sprite* sprite() const { return sprite_; }
    eng::Area* area() const { return area_; }
    eng::Button* button() const { return button_; }
    // Kitchen only: the pot's icons (child 0 is the hidden template).
    eng::Node* pot() const { return pot_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    void set_outline(float size);
    bool undressed() const;

    eng::Sprite* sprite_ = nullptr;
    eng::Area* area_ = nullptr;
    eng::Button* button_ = nullptr;
    eng::Node* pot_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
