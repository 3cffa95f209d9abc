#pragma once
// One dish of the recipe book's grid: its number and bowl, the dish drawn on the bowl once
// it is revealed, and its name or "???". A press shows it on the book's page.
#include <string>

#include "engine/scene/button.hpp"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace ff {

class DishButton : public eng::Button {
public:
    static constexpr eng::Vec2 SIZE{128, 116};
    static constexpr float PICTURE = 80;

    DishButton();

    std::string dish_id;
    // Shows the button for `id`: bowl frame, picture only when revealed, number and name.
    void init(const std::string& id);

    eng::Sprite* bowl() const;
    eng::Sprite* picture() const;
    eng::Label* caption() const;

protected:
    std::unique_ptr<eng::Node> clone_self() const override { return std::make_unique<DishButton>(*this); }
};

}  // namespace ff
