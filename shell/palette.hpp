#pragma once
// The game's colours, one name each, so every screen paints from the same pots.
#include "engine/core/math.hpp"

namespace ff::palette {

// Ground and far background.
inline constexpr eng::Color SAND = eng::Color::rgb(0xE9D8B4);
inline constexpr eng::Color DUSK_CLAY = eng::Color::rgb(0xC98F5E);
inline constexpr eng::Color CLAY = eng::Color::rgb(0x8C5A3C);  // the shadow clay
// Panels: a cream face, a charcoal outline and a lighter inner line.
inline constexpr eng::Color PANEL = eng::Color::rgb(0xF6EEDF);
inline constexpr eng::Color CHARCOAL = eng::Color::rgb(0x3B2F2A);  // also text on light
inline constexpr eng::Color INNER_LINE = eng::Color::rgb(0xE2D3BC);
// Text on dark, and the outline that keeps it readable on anything.
inline constexpr eng::Color CREAM = eng::Color::rgb(0xFFF7E8);
inline constexpr eng::Color OUTLINE = eng::Color::rgb(0x2A211D);
// Accents: buttons and focus, warnings and burns, coins and crystals.
inline constexpr eng::Color TEAL = eng::Color::rgb(0x2F8C8C);
inline constexpr eng::Color EMBER = eng::Color::rgb(0xE0643C);
inline constexpr eng::Color GOLD = eng::Color::rgb(0xE8B44C);
// The pot's interior, deep to light, and the foxfire's own light.
inline constexpr eng::Color UMBER_DEEP = eng::Color::rgb(0x3A2A24);
inline constexpr eng::Color UMBER = eng::Color::rgb(0x5A4032);
inline constexpr eng::Color FOXFIRE_LIGHT = eng::Color::rgb(0xBFE9FF);

}  // namespace ff::palette
