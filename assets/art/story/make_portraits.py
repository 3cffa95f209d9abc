#!/usr/bin/env python3
"""Writes the story's portrait sheets: one bust per character, one frame per expression.

Each sheet is FRAMES frames of W x H side by side; the story screen shows frame n for
`@talk name n`. Run from anywhere: python3 make_portraits.py
"""
import os

W, H = 420, 560
FRAMES = 5  # 0 calm, 1 happy, 2 surprised, 3 worried, 4 flustered
INK = "#3B2F2A"
CREAM = "#F6EEDF"
SKIN = "#FBE3CF"
BLUSH = "#F2A08A"
LINE = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

HERE = os.path.dirname(os.path.abspath(__file__))


def face(expr, cx=210, cy=215, eye_dx=42, iris="#3B2F2A"):
    """Eyes, brows, mouth and blush for one expression, drawn around the face centre."""
    out = []
    lx, rx, ey = cx - eye_dx, cx + eye_dx, cy + 8
    if expr == 1:  # happy: closed arcs
        for x in (lx, rx):
            out.append(f'<path d="M{x-14} {ey+4} Q{x} {ey-12} {x+14} {ey+4}" fill="none" {LINE} stroke-width="4"/>')
    elif expr == 2:  # surprised: round eyes
        for x in (lx, rx):
            out.append(f'<circle cx="{x}" cy="{ey}" r="13" fill="#FFF" {LINE}/>')
            out.append(f'<circle cx="{x}" cy="{ey}" r="6" fill="{iris}"/>')
    else:
        for x in (lx, rx):
            out.append(f'<ellipse cx="{x}" cy="{ey}" rx="10" ry="14" fill="{iris}"/>')
            out.append(f'<circle cx="{x+3}" cy="{ey-5}" r="4" fill="#FFF"/>')
    # brows
    if expr == 3:
        out.append(f'<path d="M{lx-14} {ey-22} L{lx+12} {ey-30}" {LINE} fill="none"/>')
        out.append(f'<path d="M{rx+14} {ey-22} L{rx-12} {ey-30}" {LINE} fill="none"/>')
    elif expr == 2:
        out.append(f'<path d="M{lx-12} {ey-30} Q{lx} {ey-38} {lx+12} {ey-30}" {LINE} fill="none"/>')
        out.append(f'<path d="M{rx-12} {ey-30} Q{rx} {ey-38} {rx+12} {ey-30}" {LINE} fill="none"/>')
    else:
        out.append(f'<path d="M{lx-12} {ey-26} Q{lx} {ey-32} {lx+12} {ey-27}" {LINE} fill="none"/>')
        out.append(f'<path d="M{rx-12} {ey-27} Q{rx} {ey-32} {rx+12} {ey-26}" {LINE} fill="none"/>')
    # mouth
    my = cy + 48
    if expr == 0:
        out.append(f'<path d="M{cx-12} {my} Q{cx} {my+10} {cx+12} {my}" fill="none" {LINE}/>')
    elif expr == 1:
        out.append(f'<path d="M{cx-16} {my-2} Q{cx} {my+22} {cx+16} {my-2} Z" fill="#B5483A" {LINE}/>')
    elif expr == 2:
        out.append(f'<ellipse cx="{cx}" cy="{my+4}" rx="9" ry="11" fill="#B5483A" {LINE}/>')
    elif expr == 3:
        out.append(f'<path d="M{cx-12} {my+6} Q{cx} {my-4} {cx+12} {my+6}" fill="none" {LINE}/>')
    else:
        out.append(f'<path d="M{cx-16} {my+2} q4 -6 8 0 q4 6 8 0 q4 -6 8 0 q4 6 8 0" fill="none" {LINE}/>')
    blush_r = 17 if expr == 4 else 12
    blush_a = 0.85 if expr == 4 else 0.6
    for x in (lx - 10, rx + 10):
        out.append(f'<ellipse cx="{x}" cy="{cy+34}" rx="{blush_r}" ry="{blush_r*0.6:.0f}" fill="{BLUSH}" opacity="{blush_a}"/>')
    if expr == 4:  # a bead of sweat
        out.append(f'<path d="M{rx+46} {ey-40} q8 12 0 18 q-8 -6 0 -18 Z" fill="#BFE9FF" {LINE} stroke-width="2"/>')
    return "".join(out)


def head(hair, cy=215):
    """The face shape with a neck; the caller draws hair over it."""
    return (f'<rect x="186" y="{cy+80}" width="48" height="50" rx="10" fill="{SKIN}" {LINE}/>'
            f'<ellipse cx="210" cy="{cy}" rx="104" ry="100" fill="{SKIN}" {LINE}/>')


def shoulders(fill, y=318):
    return f'<path d="M70 {H+10} Q70 {y+10} 150 {y} L270 {y} Q350 {y+10} 350 {H+10} Z" fill="{fill}" {LINE}/>'


# ---- 棠絮 ----

def tangxu(expr, variant):
    hair = "#E0843C"
    parts = []
    # tail behind her
    parts.append(f'<path d="M330 560 C420 520 430 420 380 370 C350 340 320 360 336 390 C360 430 350 480 300 520 Z" fill="{hair}" {LINE}/>')
    parts.append(f'<path d="M380 370 C350 340 320 360 336 390 C344 380 360 374 376 382 Z" fill="#FFF7E8" {LINE}/>')
    # back hair
    parts.append(f'<path d="M96 230 Q90 110 210 100 Q330 110 324 230 L332 360 Q300 340 290 300 L130 300 Q120 340 88 360 Z" fill="{hair}" {LINE}/>')
    if variant == 3:
        # wrapped in a big bath towel, shoulders hidden under it, steam around
        parts.append(shoulders("#FFF7E8", 330))
        parts.append(f'<path d="M70 400 Q210 360 350 400" fill="none" {LINE} stroke="#E2D3BC" stroke-width="6"/>')
        parts.append(f'<path d="M70 460 Q210 420 350 460" fill="none" {LINE} stroke="#E2D3BC" stroke-width="6"/>')
        parts.append(f'<path d="M260 340 Q300 420 270 560" fill="none" {LINE}/>')
    elif variant == 1:
        # a dusty travelling cloak with a glowing shard pinned to it
        parts.append(shoulders("#8C5A3C"))
        parts.append(f'<path d="M150 318 L210 420 L270 318 Z" fill="#C98F5E" {LINE}/>')
        parts.append(f'<path d="M210 440 l14 22 l-14 22 l-14 -22 Z" fill="#BB99FF" {LINE}/>')
        parts.append(f'<circle cx="210" cy="462" r="30" fill="#BB99FF" opacity="0.25"/>')
    else:
        parts.append(shoulders("#2F8C8C"))
        parts.append(f'<path d="M150 340 L270 340 L290 560 L130 560 Z" fill="{CREAM}" {LINE}/>')
        parts.append(f'<path d="M150 318 Q210 350 270 318 L240 350 Q210 362 180 350 Z" fill="#D9553A" {LINE}/>')
        if variant == 2:  # the clear medal and a sprig of flowers
            parts.append(f'<path d="M196 380 L210 420 L224 380 Z" fill="#D9553A" {LINE}/>')
            parts.append(f'<circle cx="210" cy="430" r="20" fill="#E8B44C" {LINE}/>')
            parts.append(f'<path d="M210 418 l4 8 l9 1 l-7 6 l2 9 l-8 -5 l-8 5 l2 -9 l-7 -6 l9 -1 Z" fill="#FFF7E8"/>')
    parts.append(head(hair))
    # fox ears
    parts.append(f'<path d="M120 150 L104 40 L190 110 Z" fill="{hair}" {LINE}/>')
    parts.append(f'<path d="M300 150 L316 40 L230 110 Z" fill="{hair}" {LINE}/>')
    parts.append(f'<path d="M128 128 L118 66 L168 108 Z" fill="#FFF7E8"/>')
    parts.append(f'<path d="M292 128 L302 66 L252 108 Z" fill="#FFF7E8"/>')
    # bangs
    parts.append(f'<path d="M106 210 Q110 116 210 112 Q310 116 314 210 Q286 160 250 150 Q236 180 206 176 Q214 156 200 146 Q160 160 150 190 Q130 190 106 210 Z" fill="{hair}" {LINE}/>')
    if variant == 0 or variant == 2:  # her straw hat
        parts.append(f'<ellipse cx="210" cy="128" rx="150" ry="30" fill="#C9B36A" {LINE}/>')
        parts.append(f'<path d="M134 126 Q140 52 210 50 Q280 52 286 126 Z" fill="#C9B36A" {LINE}/>')
        parts.append(f'<path d="M138 112 Q210 96 282 112 L284 124 Q210 110 136 124 Z" fill="#8C5A3C"/>')
        if variant == 2:
            for i, x in enumerate((250, 272, 292)):
                parts.append(f'<circle cx="{x}" cy="{104 + (i % 2) * 8}" r="10" fill="{["#E0643C", "#FFF7E8", "#E8B44C"][i]}" {LINE} stroke-width="2"/>')
    elif variant == 1:  # goggles pushed up
        parts.append(f'<path d="M120 160 Q210 120 300 160" fill="none" {LINE} stroke-width="10"/>')
        for x in (172, 248):
            parts.append(f'<circle cx="{x}" cy="142" r="24" fill="#BFE9FF" {LINE}/>')
    else:  # hair let down and damp, a small towel on her head
        parts.append(f'<path d="M120 130 Q210 60 300 130 Q290 150 210 140 Q130 150 120 130 Z" fill="#FFF7E8" {LINE}/>')
    parts.append(face(expr))
    if variant == 3:
        for x, y, r in ((60, 300, 36), (360, 280, 40), (90, 470, 44), (340, 500, 48), (210, 540, 40)):
            parts.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" opacity="0.55"/>')
    return "".join(parts)


# ---- 小珀 ----

def xiaopo(expr):
    hair = "#8C5A3C"
    p = [f'<path d="M100 250 Q96 120 210 112 Q324 120 320 250 L316 320 L104 320 Z" fill="{hair}" {LINE}/>']
    p.append(shoulders("#E8B44C", 326))
    p.append(f'<path d="M210 326 L210 560" {LINE} fill="none"/>')
    for y in (380, 440, 500):
        p.append(f'<circle cx="226" cy="{y}" r="6" fill="{INK}"/>')
    p.append(f'<path d="M140 326 Q210 370 280 326" fill="none" {LINE}/>')
    p.append(head(hair, 225))
    p.append(f'<path d="M110 220 Q120 150 210 148 Q300 150 310 220 Q270 196 240 200 Q220 180 196 196 Q150 190 110 220 Z" fill="{hair}" {LINE}/>')
    # beanie with its pompom
    p.append(f'<path d="M104 170 Q110 50 210 46 Q310 50 316 170 Z" fill="#2F8C8C" {LINE}/>')
    p.append(f'<rect x="96" y="150" width="228" height="36" rx="16" fill="#2A7474" {LINE}/>')
    p.append(f'<circle cx="210" cy="40" r="24" fill="#FFF7E8" {LINE}/>')
    p.append(face(expr, cy=235, eye_dx=40, iris="#5A4032"))
    return "".join(p)


# ---- 禾蔓, the kitchen cook ----

def heman(expr):
    hair = "#C9553A"
    p = [f'<circle cx="210" cy="92" r="46" fill="{hair}" {LINE}/>']  # the bun
    p.append(f'<path d="M104 240 Q100 120 210 112 Q320 120 316 240 L300 300 L120 300 Z" fill="{hair}" {LINE}/>')
    p.append(shoulders("#8C3A2C"))
    p.append(f'<path d="M140 330 L280 330 L300 560 L120 560 Z" fill="{CREAM}" {LINE}/>')
    p.append(f'<path d="M160 330 L160 300 M260 330 L260 300" {LINE} stroke="#E2D3BC" stroke-width="8"/>')
    p.append(f'<path d="M176 420 L244 420 L240 470 L180 470 Z" fill="#E2D3BC" {LINE}/>')
    p.append(head(hair))
    p.append(f'<path d="M106 200 Q108 122 210 118 Q312 122 314 200 Q300 150 210 150 Q130 150 106 200 Z" fill="{hair}" {LINE}/>')
    # a headscarf tied over the bun's base
    p.append(f'<path d="M110 160 Q210 110 310 160 L306 178 Q210 134 114 178 Z" fill="#F6EEDF" {LINE}/>')
    p.append(f'<path d="M300 162 l34 -20 l-6 30 Z" fill="#F6EEDF" {LINE}/>')
    p.append(face(expr, iris="#8C3A2C"))
    return "".join(p)


# ---- 岚盏, the shop keeper ----

def lanzhan(expr):
    hair = "#6B4A3A"
    p = [f'<path d="M100 250 Q96 120 210 112 Q324 120 320 250 L322 330 L98 330 Z" fill="{hair}" {LINE}/>']
    p.append(shoulders("#2F8C8C"))
    p.append(f'<path d="M150 338 L270 338 L286 560 L134 560 Z" fill="#E8B44C" {LINE}/>')
    p.append(f'<circle cx="210" cy="410" r="16" fill="#F6EEDF" {LINE}/>')  # a coin badge
    p.append(f'<circle cx="210" cy="410" r="7" fill="#E8B44C" {LINE} stroke-width="2"/>')
    p.append(head(hair))
    p.append(f'<path d="M106 210 Q108 126 210 120 Q312 126 314 210 Q270 170 236 176 Q210 150 150 178 Q124 186 106 210 Z" fill="{hair}" {LINE}/>')
    # a cap with a peak
    p.append(f'<path d="M112 150 Q116 70 210 66 Q304 70 308 150 Z" fill="#2F8C8C" {LINE}/>')
    p.append(f'<path d="M108 150 Q210 130 330 156 Q344 170 320 172 Q210 152 108 166 Z" fill="#2A7474" {LINE}/>')
    p.append(face(expr, iris="#3B2F2A"))
    # a pencil behind the ear
    p.append(f'<path d="M312 180 L352 120" {LINE} stroke="#E8B44C" stroke-width="8"/>')
    return "".join(p)


def sheet(name, draw):
    frames = "".join(f'<g transform="translate({i * W} 0)">{draw(i)}</g>' for i in range(FRAMES))
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W * FRAMES}" height="{H}" '
           f'viewBox="0 0 {W * FRAMES} {H}">{frames}</svg>\n')
    with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg)


def backgrounds():
    # First: the camp on a festive evening, lanterns up. Second: the outpost at dusk.
    # Both are a little wider than the view, for the parallax.
    bw, bh = 1200, 680
    first = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{bw}" height="{bh}" viewBox="0 0 {bw} {bh}">'
             f'<defs><linearGradient id="s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="420"><stop offset="0" stop-color="#3A3A6A"/>'
             f'<stop offset="0.7" stop-color="#C98F5E"/><stop offset="1" stop-color="#E9D8B4"/></linearGradient></defs>'
             f'<rect width="{bw}" height="{bh}" fill="url(#s)"/>'
             f'<path d="M0 380 L180 300 L360 360 L560 280 L760 350 L980 290 L1200 360 L1200 {bh} L0 {bh} Z" fill="#8C5A3C"/>'
             f'<rect y="420" width="{bw}" height="{bh - 420}" fill="#E9D8B4"/>'
             f'<path d="M80 470 L200 300 L320 470 Z" fill="#F6EEDF" {LINE}/><path d="M200 300 L180 470 L220 470 Z" fill="#8C5A3C" {LINE}/>'
             f'<path d="M880 470 L1010 290 L1140 470 Z" fill="#F6EEDF" {LINE}/><path d="M1010 290 L990 470 L1030 470 Z" fill="#8C5A3C" {LINE}/>'
             f'<path d="M0 200 Q300 260 600 210 Q900 160 1200 220" fill="none" {LINE}/>'
             + "".join(f'<ellipse cx="{x}" cy="{int(206 + 22 * ((x % 300) / 300))}" rx="16" ry="20" fill="{c}" {LINE}/>'
                       f'<circle cx="{x}" cy="{int(206 + 22 * ((x % 300) / 300))}" r="40" fill="#E8B44C" opacity="0.18"/>'
                       for x, c in ((110, "#E0643C"), (330, "#E8B44C"), (560, "#E0643C"), (790, "#E8B44C"), (1030, "#E0643C")))
             + f'<ellipse cx="600" cy="560" rx="140" ry="30" fill="#8C5A3C" opacity="0.35"/>'
             f'<path d="M540 560 L600 470 L660 560 Z" fill="#E0643C" {LINE}/><path d="M570 560 L600 510 L630 560 Z" fill="#E8B44C"/>'
             + "".join(f'<circle cx="{x}" cy="{y}" r="2" fill="#FFF7E8"/>' for x, y in ((90, 60), (240, 110), (410, 40), (700, 80), (880, 30), (1100, 100)))
             + '</svg>\n')
    second = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{bw}" height="{bh}" viewBox="0 0 {bw} {bh}">'
              f'<defs><linearGradient id="s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="400"><stop offset="0" stop-color="#B0705A"/>'
              f'<stop offset="0.6" stop-color="#E0A070"/><stop offset="1" stop-color="#F3D9A8"/></linearGradient></defs>'
              f'<rect width="{bw}" height="{bh}" fill="url(#s)"/>'
              f'<circle cx="880" cy="300" r="90" fill="#FFF1C9" opacity="0.9"/>'
              f'<path d="M0 340 L240 250 L470 320 L700 230 L940 300 L1200 250 L1200 {bh} L0 {bh} Z" fill="#C98F5E"/>'
              f'<path d="M0 400 Q300 360 600 390 Q900 420 1200 380 L1200 {bh} L0 {bh} Z" fill="#E9D8B4"/>'
              f'<rect x="120" y="300" width="40" height="160" fill="#8C5A3C" {LINE}/>'
              f'<rect x="60" y="330" width="260" height="130" fill="#F6EEDF" {LINE}/>'
              f'<path d="M40 340 L190 260 L340 340 Z" fill="#C9553A" {LINE}/>'
              f'<rect x="170" y="380" width="50" height="80" fill="#8C5A3C" {LINE}/>'
              f'<path d="M960 460 L960 250" {LINE}/><path d="M960 250 L1030 270 L960 290 Z" fill="#2F8C8C" {LINE}/>'
              f'<path d="M420 440 L520 300 L620 440 Z" fill="#F6EEDF" {LINE}/><path d="M520 300 L500 440 L540 440 Z" fill="#8C5A3C" {LINE}/>'
              f'<path d="M700 430 L780 330 L860 430 Z" fill="#E9D8B4" {LINE}/><path d="M780 330 L766 430 L794 430 Z" fill="#8C5A3C" {LINE}/>'
              f'<path d="M520 300 L520 270 L548 280 L520 290" fill="#2F8C8C" {LINE}/>'
              + "".join(f'<rect x="{x}" y="420" width="12" height="60" fill="#8C5A3C" {LINE}/>' for x in (1000, 1080, 1160))
              + f'<path d="M990 440 L1200 440 M990 462 L1200 462" {LINE}/>'
              f'<path d="M0 520 Q400 480 600 560 Q800 640 1200 560" fill="none" stroke="#F6EEDF" stroke-width="40" opacity="0.7"/>'
              f'<path d="M760 140 q40 -20 80 0 q40 -20 80 0" fill="none" stroke="#FFF7E8" stroke-width="6" opacity="0.8"/>'
              '</svg>\n')
    for name, svg in (("background_1", first), ("background_2", second)):
        with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)


if __name__ == "__main__":
    for v in range(4):
        sheet(f"tangxu_{v}", lambda e, v=v: tangxu(e, v))
    sheet("xiaopo", xiaopo)
    sheet("heman", heman)
    sheet("lanzhan", lanzhan)
    backgrounds()
