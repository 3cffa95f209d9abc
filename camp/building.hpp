#pragma once
// A building on a walkable map: walking into its area picks it (outlined, "use" acts on
// it), walking out drops it and closes the page it opened; it can also be clicked. The
// kitchen also shows the cookware level and heaps the pot's ingredients on its stove.
// At home the shower and the bath cloth dress 棠絮 themselves instead of opening a page,
// and keep her in the bathroom, through its blocking wall, until she is covered.
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class Area;
class Button;
class Sprite;
class StaticBody;
}  // namespace eng

namespace ff {

class Building;

// What a building needs of the screen that holds it: its `acting` flag, the avatar's
// body and the page its type opens and closes.
struct BuildingScreen {
    bool* acting = nullptr;  // the shower holds it while she washes
    const eng::Node* avatar = nullptr;
    std::function<void()> open;
    std::function<void()> close;
    // Home only: the wall across the bathroom's way out, and the table the bath cloth
    // is laid on.
    eng::StaticBody* bathroom_wall = nullptr;
    Building* bath_cloth = nullptr;
};

class Building : public eng::Node {
public:
    static constexpr float OUTLINE = 5.0f;
    // The shower: the curtain is up this long before she is washed, then this long more
    // before she may move again.
    static constexpr double SHOWER_WASH = 1.5, SHOWER_DRY = 2.0;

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
    // The bathroom's wall blocks the way out while on; the change waits for the end of
    // the physics step, as the avatar may be touching an area right now.
    void switch_bathroom_wall_state(bool on);
    // The avatar at the bathroom's way out: undressed she is stopped and told why.
    void wall_tips(eng::Node* body);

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
    // Whether a bathroom fixture answers her at all in what she wears.
    bool answers() const;
    eng::Task shower_steps();
    void take_bath_cloth();

    eng::Sprite* sprite_ = nullptr;
    eng::Area* area_ = nullptr;
    eng::Button* button_ = nullptr;
    eng::Node* pot_ = nullptr;
    eng::Connections connections_;
};

}  // namespace ff
