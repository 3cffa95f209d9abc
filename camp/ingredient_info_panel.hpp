#pragma once
// The card of one ingredient: its icon on a backing, its name, its portion, nutrition and
// taste as numbers and as rows of stars, and its tags. The kitchen and the shop each keep
// one beside their page and show in it the ingredient under the pointer.
//
// It starts hidden. It takes the pointer like any panel, so what lies under it is not
// clicked through it; a page whose panel floats over the world sets mouse_filter to Ignore.
#include <array>

#include "engine/scene/panel.hpp"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace ff {

struct ResRef;
class StarRow;
class TagRow;

class IngredientInfoPanel : public eng::Panel {
public:
    explicit IngredientInfoPanel(eng::Vec2 panel_size);

    // Shows the ingredient `r` names; hides the panel where it names none.
    void show_ingredient(const ResRef& r);

    eng::Sprite* icon() const { return icon_; }
    eng::Label* name_label() const { return name_; }
    eng::Label* values_label() const { return values_; }
    // Portion, nutrition, taste.
    StarRow* stars(int i) const { return stars_[static_cast<size_t>(i)]; }
    TagRow* tags() const { return tags_; }

private:
    void place_stars(float line);

    eng::Sprite* icon_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* values_ = nullptr;
    std::array<StarRow*, 3> stars_{};
    TagRow* tags_ = nullptr;
};

}  // namespace ff
