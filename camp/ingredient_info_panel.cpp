/*
 * Builds the card's child nodes once in the constructor and afterwards only refills them.
 * show_ingredient looks the reference up in the catalog, fills the icon, name, numbers and tags,
 * then measures the finished text to line the stars up with it. A reference that resolves to
 * nothing hides the card instead.
 */
#include "camp/ingredient_info_panel.hpp"

#include <string>

#include "catalog/ingredients.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"
#include "shell/star_row.hpp"
#include "shell/tag_row.hpp"

namespace ff {

namespace {

constexpr float PAD = 16;
constexpr float BACKING = 72;
constexpr float BESIDE_ICON = PAD + BACKING + 12;  // where the name and the stars begin
constexpr float VALUES_Y = 104, VALUES_LINE = 27;

}  // namespace

IngredientInfoPanel::IngredientInfoPanel(eng::Vec2 panel_size) {
    name = "info_panel";
    size = panel_size;
    mouse_filter = eng::MouseFilter::Pass;

    auto* backing = make_child<eng::Panel>({
        .name = "icon_backing",
        .position = {PAD, PAD},
        .size = {BACKING, BACKING},
        .fill = palette::INNER_LINE,
        .mouse_filter = eng::MouseFilter::Ignore,
    });
    backing->shadow_color.a = 0;
    icon_ = make_child<eng::Sprite>({
        .name = "icon",
        .hframes = icon_sheet_columns,
        .vframes = icon_sheet_rows,
        .position = {PAD + BACKING / 2, PAD + BACKING / 2},
        .size = {64, 64},
    });

    name_ = make_child<eng::Label>({
        .name = "name",
        .font_size = 24,
        .position = {BESIDE_ICON, PAD + 18},
        .size = {size.x - PAD - BESIDE_ICON, 36},
    });

    values_ = make_child<eng::Label>({
        .name = "values",
        .font_size = 18,
        .position = {PAD, VALUES_Y},
        .size = {96, 3 * VALUES_LINE},
    });
    for (size_t i = 0; i < stars_.size(); ++i) {
        stars_[i] = make_child<StarRow>();
        stars_[i]->name = "stars" + std::to_string(i);
    }
    // No text has been measured yet, so the rows start at the nominal 27 px line.
    place_stars(VALUES_LINE);

    tags_ = make_child<TagRow>();
    tags_->name = "tags";
    tags_->position = {PAD, VALUES_Y + 3 * VALUES_LINE + 8};
    // The tags get the height left below the values: they start at y 104 + 81 + 8 = 193, so a card
    // 296 px high leaves them 296 - 193 - 16 = 87 px.
    tags_->size = {size.x - 2 * PAD, size.y - tags_->position.y - PAD};
    visible = false;
}

void IngredientInfoPanel::show_ingredient(const ResRef& r) {
    const Ingredient* ing = find_ingredient(r);
    if (!ing) {
        hide();
        return;
    }
    icon_->texture = std::string(url_list(ing->category));
    icon_->frame = ing->index;
    name_->text = ing->key;
    stars_[0]->set_num(ing->hunger);
    stars_[1]->set_num(ing->health);
    stars_[2]->set_num(ing->san);
    values_->text = "份量 " + std::to_string(ing->hunger) + "\n营养 " + std::to_string(ing->health) + "\n味道 " +
                    std::to_string(ing->san);
    tags_->show_tags(ing->tag);
    // Each row of stars sits on its line of the values text.
    const float line = values_->text_size().y / 3;
    // A measured height of zero would put the three rows on top of each other, so the previous
    // placement is kept then.
    if (line > 0) place_stars(line);
    show();
}

// Centres row i in line i: with 27 px lines the second line begins at 104 + 27 = 131.
void IngredientInfoPanel::place_stars(float line) {
    for (size_t i = 0; i < stars_.size(); ++i)
        stars_[i]->position = {BESIDE_ICON, VALUES_Y + line * static_cast<float>(i) + (line - StarRow::STAR_SIZE) / 2};
}

}  // namespace ff
