#pragma once
// The hidden sprite a row of icons copies: one cell of the icon sheets, `size` wide
// (0: the cell's own pixels).
#include <string>
#include <utility>

#include "catalog/ingredients.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

inline eng::Sprite::Desc icon_template(std::string name, float size = 0, bool centered = false) {
    return {
        .name = std::move(name),
        .hframes = icon_sheet_columns,
        .vframes = icon_sheet_rows,
        .size = {size, size},
        .centered = centered,
        .visible = false,
    };
}

}  // namespace ff
