#pragma once
// Laying out UTF-8 text in lines: '\n' breaks, wrapping at a width with CJK line breaking.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextLayout {
    struct Line {
        uint32_t begin = 0, len = 0;  // bytes of the source text, trailing spaces dropped
        float width = 0;              // pixels, outline included
    };
    std::vector<Line> lines;
    float line_height = 0;  // baseline to baseline
    Vec2 size;              // the whole block, outline included
};

// False (and an empty layout) when no font is open. wrap_width <= 0 breaks only at '\n'.
bool layout_text(std::string_view text, int px, int outline, float wrap_width, TextLayout& out);
Vec2 measure_text(std::string_view text, int px, int outline = 0, float wrap_width = 0);
// Where a line starts inside its block.
float line_x(const TextLayout& layout, const TextLayout::Line& line, HAlign align);

}  // namespace eng
