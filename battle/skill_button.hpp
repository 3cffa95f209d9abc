#pragma once
// The foxfire's skill on screen: a charge ring, the points text or "MAX", the charge
// count, and the skill's icon. Holding it holds the "use" action.
#include "engine/scene/control.hpp"

namespace eng {
class Label;
class Shape;
}  // namespace eng

namespace ff {

class SkillButton : public eng::Control {
public:
    SkillButton();

    void set_skill(int skill);
    // Shows the skill state: charges ready, points toward the next and the skill's values.
    void refresh(int charges, double sp, double cost, int max_charge);

    bool pointer(const eng::PointerEvent& e) override;

    // 0..1000 of the ring drawn, like a progress value.
    double ring_value = 0;
    eng::Shape* base = nullptr;
    eng::Shape* ring = nullptr;
    eng::Shape* icon = nullptr;
    eng::Label* text = nullptr;
    eng::Label* charge_count = nullptr;

private:
    struct Shown {
        int charges = -1;
        double sp = 0, cost = 0;
        int max_charge = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;        // what the button shows now
    int press_id_ = -2;  // the pointer holding the button; -2 for none
};

}  // namespace ff
