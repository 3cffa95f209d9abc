#!/usr/bin/env python3
"""Writes medals.svg: 24 medal icons in 64 px cells, 6 per row; frame f at column f % 6, row f / 6."""
S = 'stroke="#3B2F2A" stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round"'
CREAM = "#FFF7E8"

# Disc and rim colours by family.
BRONZE, SILVER, GOLD = ("#C98F5E", "#E2B48A"), ("#B8C0C8", "#E4E8EC"), ("#E8B44C", "#F6D68A")
TEAL, PURPLE, EMBER, CLAY = ("#2F8C8C", "#6CC0B8"), ("#8A6CC8", "#BFA8EA"), ("#E0643C", "#F2A07E"), ("#8C5A3C", "#C98F5E")


def medal(disc, ribbon, emblem):
    fill, rim = disc
    return (f'<path d="M22 2 L30 22 L24 26 L14 6 Z" fill="{ribbon}" {S}/>'
            f'<path d="M42 2 L34 22 L40 26 L50 6 Z" fill="{ribbon}" {S}/>'
            f'<circle cx="32" cy="38" r="22" fill="{fill}" {S}/>'
            f'<circle cx="32" cy="38" r="17" fill="none" stroke="{rim}" stroke-width="2"/>' + emblem)


def pips(n):
    xs = {1: [32], 2: [28, 36], 3: [24, 32, 40]}[n]
    return "".join(f'<circle cx="{x}" cy="50" r="2.6" fill="{CREAM}" {S}/>' for x in xs)


# The badge medals' shield, with the badge's sign drawn over it.
SHIELD = f'<path d="M22 28 L42 28 L42 40 Q42 48 32 52 Q22 48 22 40 Z" fill="{CREAM}" {S}/>'
BOWL = f'<path d="M21 38 L43 38 Q43 50 32 50 Q21 50 21 38 Z" fill="{CREAM}" {S}/>'
flag = f'<path d="M27 44 L27 26" fill="none" {S}/><path d="M27 26 L40 30 L27 35 Z" fill="{CREAM}" {S}/>'
E = {
    # pioneers: a flag and one to three pips
    0: (BRONZE, "#8C5A3C", flag + pips(1)),
    1: (SILVER, "#5E6E7E", flag + pips(2)),
    2: (GOLD, "#C9573A", flag + pips(3)),
    # strategies
    3: (TEAL, "#E0643C", f'<path d="M22 38 Q32 22 42 38 Z" fill="#E0643C" {S}/><rect x="28" y="38" width="8" height="10" rx="2" fill="{CREAM}" {S}/>'
        f'<circle cx="28" cy="33" r="1.8" fill="{CREAM}"/><circle cx="35" cy="31" r="1.8" fill="{CREAM}"/>'),
    4: (TEAL, "#E0643C", f'<ellipse cx="30" cy="40" rx="10" ry="6" fill="#3B2F2A" {S}/><path d="M40 38 L48 34" fill="none" {S}/>'
        f'<path d="M26 30 Q24 26 27 22 M32 30 Q30 26 33 22" fill="none" stroke="{CREAM}" stroke-width="2" stroke-linecap="round"/>'),
    5: (TEAL, "#E0643C", f'<path d="M32 50 L22 40 Q18 32 26 30 Q30 30 32 34 Q34 30 38 30 Q46 32 42 40 Z" fill="#E68A8A" {S}/>'),
    6: (TEAL, "#E0643C", f'<path d="M32 50 L32 34" fill="none" {S}/><path d="M32 38 Q22 36 22 28 Q30 28 32 36 Z" fill="#9CD46A" {S}/>'
        f'<path d="M32 34 Q42 32 42 24 Q34 24 32 32 Z" fill="#9CD46A" {S}/>'),
    7: (TEAL, "#E0643C", f'<path d="M24 26 Q40 38 24 50" fill="none" {S}/><path d="M24 26 L24 50" fill="none" stroke="{CREAM}" stroke-width="1.5"/>'
        f'<path d="M20 38 L44 38" fill="none" {S}/><path d="M44 38 L39 34 M44 38 L39 42" fill="none" {S}/>'),
    8: (TEAL, "#E0643C", f'<rect x="21" y="28" width="22" height="20" rx="2" fill="{CREAM}" {S}/><path d="M32 28 L32 48" fill="none" {S}/>'
        f'<path d="M25 34 L29 34 M25 39 L29 39 M35 34 L39 34 M35 39 L39 39" fill="none" stroke="#2F8C8C" stroke-width="2" stroke-linecap="round"/>'),
    12: (TEAL, "#E0643C", f'<circle cx="32" cy="38" r="7" fill="#E8B44C" {S}/>'
         + "".join(f'<path d="M{32 + 10 * dx:.1f} {38 + 10 * dy:.1f} L{32 + 14 * dx:.1f} {38 + 14 * dy:.1f}" fill="none" stroke="{CREAM}" stroke-width="2.5" stroke-linecap="round"/>'
                   for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1), (.7, .7), (-.7, .7), (.7, -.7), (-.7, -.7)])),
    # badge stacks: a shield with the badge's sign
    13: (PURPLE, "#2F8C8C", SHIELD + f'<circle cx="32" cy="42" r="4" fill="#C98F5E"/><circle cx="27" cy="35" r="2" fill="#C98F5E"/><circle cx="32" cy="33" r="2" fill="#C98F5E"/><circle cx="37" cy="35" r="2" fill="#C98F5E"/>'),
    14: (PURPLE, "#2F8C8C", SHIELD + f'<path d="M32 48 L32 32" fill="none" stroke="#C98F5E" stroke-width="2.5"/><ellipse cx="29" cy="36" rx="2.5" ry="4" fill="#E8B44C"/><ellipse cx="35" cy="36" rx="2.5" ry="4" fill="#E8B44C"/><ellipse cx="32" cy="31" rx="2.5" ry="4" fill="#E8B44C"/>'),
    15: (PURPLE, "#2F8C8C", SHIELD + f'<rect x="27" y="33" width="10" height="12" rx="3" fill="#E8B44C" stroke="#3B2F2A" stroke-width="2"/><path d="M29 33 L29 31 L35 31 L35 33" fill="none" stroke="#3B2F2A" stroke-width="2"/>'),
    16: (PURPLE, "#2F8C8C", SHIELD + f'<path d="M32 30 L39 40 L35 40 L40 46 L24 46 L29 40 L25 40 Z" fill="#5E9C5A" stroke="#3B2F2A" stroke-width="2" stroke-linejoin="round"/>'),
    17: (PURPLE, "#2F8C8C", SHIELD + f'<path d="M24 36 Q32 32 40 36 Q40 44 34 42 L32 40 L30 42 Q24 44 24 36 Z" fill="#E68A8A" stroke="#3B2F2A" stroke-width="2"/>'),
    18: (PURPLE, "#2F8C8C", SHIELD + f'<path d="M29 31 L35 31 M30 31 L30 37 L25 46 L39 46 L34 37 L34 31" fill="#8AA8E6" stroke="#3B2F2A" stroke-width="2" stroke-linejoin="round"/>'),
    19: (PURPLE, "#2F8C8C", SHIELD + f'<circle cx="32" cy="39" r="7" fill="none" stroke="#3B2F2A" stroke-width="2"/><path d="M32 33 L34 39 L32 45 L30 39 Z" fill="#E0643C"/>'),
    # wonders: bowls
    20: (EMBER, "#7A5CC2", BOWL + f'<path d="M27 42 Q32 46 37 42" fill="none" stroke="#3B2F2A" stroke-width="2" stroke-linecap="round"/><circle cx="28" cy="31" r="2" fill="{CREAM}"/><circle cx="36" cy="29" r="2" fill="{CREAM}"/>'),
    21: (EMBER, "#7A5CC2", BOWL + f'<rect x="25" y="27" width="5" height="5" fill="#3B2F2A"/><rect x="33" y="30" width="6" height="6" fill="#3B2F2A"/><rect x="29" y="41" width="5" height="5" fill="#3B2F2A"/>'),
    22: (EMBER, "#7A5CC2", BOWL + f'<path d="M22 32 Q26 26 30 32 T38 32 T44 30" fill="none" stroke="#BFE9FF" stroke-width="3" stroke-linecap="round"/>'),
    # the rest
    9: (GOLD, "#2F8C8C", f'<circle cx="32" cy="38" r="10" fill="#F6D68A" {S}/><path d="M32 32 L32 44 M29 35 L35 35" fill="none" {S}/>'),
    10: (CLAY, "#8A6CC8", f'<path d="M20 32 Q26 28 32 32 Q38 28 44 32 L44 48 Q38 44 32 48 Q26 44 20 48 Z" fill="{CREAM}" {S}/><path d="M32 32 L32 48" fill="none" {S}/>'
         f'<path d="M32 19 L33.6 23 L38 23 L34.5 25.6 L35.8 30 L32 27.4 L28.2 30 L29.5 25.6 L26 23 L30.4 23 Z" fill="#E8B44C" stroke="#3B2F2A" stroke-width="1.5" stroke-linejoin="round"/>'),
    11: (("#3A2A24", "#7A5CC2"), "#2A211D", f'<path d="M38 26 A13 13 0 1 0 40 48 A10 10 0 1 1 38 26 Z" fill="#BFE9FF" {S}/>'
         f'<circle cx="26" cy="32" r="1.6" fill="{CREAM}"/><circle cx="44" cy="44" r="1.6" fill="{CREAM}"/>'),
    23: (GOLD, "#E0643C", f'<path d="M32 50 L22 40 Q18 32 26 30 Q30 30 32 34 Q34 30 38 30 Q46 32 42 40 Z" fill="#E0643C" {S}/>'
         f'<path d="M28 40 L31 43 L37 36" fill="none" stroke="{CREAM}" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>'),
}

cells = []
for f in range(24):
    disc, ribbon, emblem = E[f]
    cells.append(f'  <!-- {f} -->\n  <g transform="translate({64 * (f % 6)} {64 * (f // 6)})">{medal(disc, ribbon, emblem)}</g>')
with open("medals.svg", "w") as out:
    out.write('<svg xmlns="http://www.w3.org/2000/svg" width="384" height="256" viewBox="0 0 384 256">\n'
              '  <!-- medals: 64 px cells, 6 per row; frame f at column f % 6, row f / 6 -->\n'
              + "\n".join(cells) + "\n</svg>\n")
