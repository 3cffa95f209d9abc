/*
 * Builds one cell of the recipe grid, which can be refilled for another dish. The constructor
 * makes two sprites and a caption, and init finds them again by node name, so the names given here
 * must match the lookups below.
 */
#include "shell/dish_button.hpp"

#include "catalog/dishes.hpp"
#include "core/global.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"
#include "shell/recipe_book.hpp"

namespace ff {

DishButton::DishButton() {
    name = "dish_button";
    size = SIZE;
    fill = palette::PANEL;
    outline_width = 2;
    for (const char* part : {"bowl", "picture"}) {
        // Both sprites share the centre (64, 48) and the 80 px size, so the dish lands on its
        // bowl.
        make_child<eng::Sprite>({.name = part, .position = {SIZE.x / 2, 8 + PICTURE / 2}, .size = {PICTURE, PICTURE}});
    }
    bowl()->texture = "art/dishes/cookware.svg";
    bowl()->hframes = bowl()->vframes = 3;
    picture()->hframes = picture()->vframes = 6;
    auto* l = eng::add_label(*this, "caption", 14, {2, SIZE.y - 26}, {SIZE.x - 4, 22});
    l->align = eng::HAlign::Center;
}

eng::Sprite* DishButton::bowl() const { return find_as<eng::Sprite>("bowl"); }
eng::Sprite* DishButton::picture() const { return find_as<eng::Sprite>("picture"); }
eng::Label* DishButton::caption() const { return find_as<eng::Label>("caption"); }

void DishButton::init(const std::string& id) {
    visible = true;
    dish_id = id;
    // Named by its dish, so scripts find it as they find every list item.
    name = id;
    const Dish* d = global().find_recipe(id);
    // With an unknown id the button is already visible and renamed, while its sprites and caption
    // keep what they had.
    if (!d) return;
    const bool shown = RecipeBook::revealed(*d);
    bowl()->frame = RecipeBook::bowl_frame(d->type);
    picture()->visible = shown;
    picture()->texture = std::string(dish_img_url(d->type));
    picture()->frame = d->index;
    caption()->text = std::to_string(recipe_number(*d)) + " " + (shown ? id : "???");
}

}  // namespace ff
