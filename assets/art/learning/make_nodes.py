#!/usr/bin/env python3
"""Writes nodes.svg, the learning tree's node pictures.

One row per chain (money, cookware care, technique, the skill's basics, the skill's
mastery), one column per tier; 96 px cells. Every picture of a chain is the same
drawing, and the pips under it say the tier.
Run from this folder: python3 make_nodes.py
"""
import os

INK = "#3B2F2A"
CREAM = "#FFF7E8"
GOLD = "#E8B44C"
CELL = 96
S = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def coins():
    out = []
    for i, y in enumerate((62, 52, 42)):
        out.append(f'<ellipse cx="40" cy="{y + 6}" rx="20" ry="7" fill="#C8922E" {S}/>')
        out.append(f'<ellipse cx="40" cy="{y}" rx="20" ry="7" fill="{GOLD}" {S}/>')
    out.append(f'<circle cx="64" cy="34" r="16" fill="{GOLD}" {S}/>')
    out.append(f'<circle cx="64" cy="34" r="9" fill="none" stroke="{INK}" stroke-width="2.5"/>')
    out.append('<path d="M54 28 Q56 22 62 20" fill="none" stroke="#FFFFFF" stroke-width="3" '
               'stroke-linecap="round" opacity="0.5"/>')
    return "".join(out)


def pot():
    return (f'<path d="M18 40 L78 40 L72 70 Q70 76 64 76 L32 76 Q26 76 24 70 Z" fill="#C9793F" {S}/>'
            f'<path d="M12 44 L20 44 M76 44 L84 44" {S}/>'
            f'<rect x="14" y="32" width="68" height="10" rx="4" fill="#8C5A3C" {S}/>'
            f'<path d="M30 50 Q32 62 40 68" fill="none" stroke="#FFFFFF" stroke-width="3" '
            'stroke-linecap="round" opacity="0.4"/>'
            # the cloth that keeps it shining
            f'<path d="M54 14 Q66 10 72 20 Q64 24 60 30 Q54 24 54 14 Z" fill="#2F8C8C" {S}/>')


def crystal():
    return (f'<path d="M48 10 L70 34 L48 78 L26 34 Z" fill="#7CCFE0" {S}/>'
            f'<path d="M26 34 L70 34 M38 34 L48 10 L58 34 L48 78 L38 34" fill="none" '
            f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M48 10 L58 34 L48 34 Z" fill="#FFFFFF" opacity="0.5"/>'
            f'<path d="M14 20 L20 24 M80 18 L74 24 M12 50 L20 50 M84 50 L76 50" {S}/>')


def flame(core="#FFFFFF"):
    return (f'<path d="M8 40 L30 40 M12 52 L28 52 M8 64 L30 64" {S} opacity="0.8"/>'
            f'<path d="M56 80 Q34 78 34 58 Q34 40 52 22 Q52 36 62 40 Q64 28 72 22 Q84 42 80 60 '
            f'Q76 80 56 80 Z" fill="#BFE9FF" {S}/>'
            f'<path d="M57 72 Q46 70 46 60 Q46 50 56 42 Q58 52 64 54 Q70 60 68 66 Q64 72 57 72 Z" '
            f'fill="{core}"/>')


def mastered_flame():
    star = "M70 10 L74 20 L84 20 L76 26 L79 36 L70 30 L61 36 L64 26 L56 20 L66 20 Z"
    return flame("#FFF2C2") + f'<path d="{star}" fill="{GOLD}" {S}/>'


def pips(tier):
    out = []
    for i in range(3):
        x = 36 + 12 * i
        fill = GOLD if i <= tier else CREAM
        out.append(f'<circle cx="{x}" cy="88" r="4.5" fill="{fill}" stroke="{INK}" stroke-width="2"/>')
    return "".join(out)


CHAINS = [("money", coins), ("cookware care", pot), ("technique", crystal),
          ("skill basics", flame), ("skill mastery", mastered_flame)]


def main():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{3 * CELL}" height="{len(CHAINS) * CELL}" '
             f'viewBox="0 0 {3 * CELL} {len(CHAINS) * CELL}">',
             '  <!-- learning-tree nodes: one row per chain, one column per tier; written by make_nodes.py -->']
    for row, (label, draw) in enumerate(CHAINS):
        for tier in range(3):
            parts.append(f'  <!-- {label} {tier + 1} -->')
            parts.append(f'  <g transform="translate({tier * CELL} {row * CELL})">{draw()}{pips(tier)}</g>')
    parts.append('</svg>\n')
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "nodes.svg"), "w") as f:
        f.write("\n".join(parts))


if __name__ == "__main__":
    main()
