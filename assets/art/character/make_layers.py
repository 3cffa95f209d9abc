#!/usr/bin/env python3
"""Writes the layers of 棠絮's large illustration (art/character/tangxu/).

She is the walking doll's drawings (../avatar/make_sheets.py) at portrait size, so the
two always wear the same clothes; what only the portrait has (the arm poses, the
expressions, the overlays) is drawn here in the doll's coordinates. The portrait is
400 x 600 with her hips at (200, 460); each layer's pictures cover only its box of it.

The undressed looks stay plain: her body is a flat silhouette without detail, always
under a towel, steam, leaves, foam or a suit.
Run from this folder: python3 make_layers.py
"""
import importlib.util
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "tangxu")
_spec = importlib.util.spec_from_file_location("doll", os.path.join(HERE, "..", "avatar", "make_sheets.py"))
doll = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(doll)
g, path, ell, circ, star = doll.g, doll.path, doll.ell, doll.circ, doll.star
INK, SKIN, CREAM = doll.INK, doll.SKIN, doll.CREAM

W, H = 400, 600
# The doll's cell (feet at 128, 368) drawn 1.72 times as large, feet at (200, 580): from
# the ears' tips to the shadow's edge she fills the picture's height.
S = 1.72
TX, TY = 200 - 128 * S, 580 - 368 * S
# The doll's outlines are drawn for half size; here they come out near 3 px. Wider
# strokes are bands of colour and keep their width.
THIN = 0.42


def thin(svg):
    def one(m):
        w = float(m.group(1))
        return f'stroke-width="{w * THIN if w <= 5 else w:g}"'
    return re.sub(r'stroke-width="([0-9.]+)"', one, svg)


# The box of the portrait each layer's pictures cover (x, y, w, h); the game draws them
# there (CharacterIllustration's LAYERS, checked against these files by its tests).
BOXES = {
    "light": (0, 0, 400, 600), "body": (0, 200, 300, 400), "legs": (125, 425, 175, 175),
    "inner": (100, 275, 200, 250), "cloth": (75, 250, 250, 300), "arml": (25, 150, 275, 400),
    "armr": (125, 300, 200, 175), "arm": (100, 300, 200, 125), "hair": (75, 0, 250, 400),
    "face": (75, 75, 250, 250), "eyes": (125, 150, 175, 100), "mouth": (150, 225, 100, 50),
    "ew": (75, 75, 250, 250), "head": (0, 0, 350, 325), "bug": (75, 275, 250, 275),
    "bubble": (25, 200, 350, 375), "glow": (75, 175, 275, 400),
}


def picture(layer, body, comment, raw=""):
    """One layer's picture: `body` in the doll's coordinates, `raw` in the portrait's."""
    x, y, w, h = BOXES[layer]
    inner = f'<g transform="translate({TX:.2f} {TY:.2f}) scale({S})">{thin(body)}</g>' if body else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">\n'
            f"  <!-- {comment} -->\n  {raw}{inner}\n</svg>\n")


def write(name, body, comment, raw=""):
    layer = name.removesuffix(".svg").rstrip("0123456789")
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as fh:
        fh.write(picture(layer, body, comment, raw))


# ---------------------------------------------------------------- arms

SHOULDERS = ((94, 222), (162, 222))
OUTLINE = 2.0  # the limbs' outline each side, doll units: about 3.4 px on the picture
LINE = "5"     # an outline in the doll's own measure (thinned like its strokes)
ARM_W = 15


def limb(points, fill=SKIN, w=ARM_W):
    d = "M" + " L".join(f"{x} {y}" for x, y in points)
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{w + 2 * OUTLINE}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def hand(x, y):
    return circ(x, y, 9, SKIN, stroke=INK, stroke_width=LINE)


def ladle(x, y):
    # Held up by the handle, the bowl at the top.
    return (limb([(x, y + 4), (x - 10, y - 70)], "#C98F5E", 6) +
            ell(x - 11, y - 78, 13, 8, "#B8693F", stroke=INK, stroke_width=LINE) +
            ell(x - 11, y - 80, 9, 4, "#E0A070", stroke="none"))


def towel():
    # The doll's bath towel, armpits to knees.
    return doll.cloth_frames()[0]


def arm_pose(side, pose):
    """side 0 her right (the viewer's left, "arml"), 1 the other ("armr")."""
    sx, sy = SHOULDERS[side]
    out_dir = -1 if side == 0 else 1
    elbow = (sx + 8 * out_dir, 254)
    if pose == 2:  # hanging at her side
        hand_at = (sx + 12 * out_dir, 286)
        return limb([(sx, sy), elbow, hand_at]) + hand(*hand_at)
    if pose == 3:  # the ladle raised
        elbow = (sx + 14 * out_dir, 252)
        hand_at = (sx + 26 * out_dir, 222)
        return limb([(sx, sy), elbow, hand_at]) + ladle(*hand_at) + hand(*hand_at)
    if pose == 1:  # holding the towel closed at her chest
        hand_at = (118, 232) if side == 0 else (138, 236)
        return (towel() if side == 0 else "") + limb([(sx, sy), elbow, hand_at]) + hand(*hand_at)
    # 0: arms folded over her chest
    hand_at = (150, 252) if side == 0 else (106, 258)
    return limb([(sx, sy), (sx + 4 * out_dir, 262), hand_at]) + hand(*hand_at)


def sleeves(index):
    fill, cuff = doll.SLEEVES[index]
    if not fill:
        return ""
    # The upper arm only: below the elbow the poses differ.
    end = min(cuff, 252)
    out = ""
    for side, (sx, sy) in enumerate(SHOULDERS):
        out_dir = -1 if side == 0 else 1
        t = (end - sy) / (254 - sy)
        ex = sx + 8 * out_dir * t
        out += limb([(sx, sy + 2), (ex, end)], fill, ARM_W + 5)
    return out


# ---------------------------------------------------------------- face

EYES = doll.EYES


def face(blush):
    # The doll's head with bangs; blushing adds a bead of sweat.
    extra = ""
    if blush:
        extra = path("M178 118 Q186 132 178 138 Q170 132 178 118 Z", "#BFE9FF", stroke=INK, stroke_width=LINE)
    return doll.face_frame(blush) + g(extra)


def eyes(kind):
    out = ""
    for (x, y) in EYES:
        if kind == 0:    # beaming, with a sparkle
            out += path(f"M{x-9} {y+3} Q{x} {y-8} {x+9} {y+3}", "none", stroke_width="4")
        elif kind == 1:  # squeezed shut with a tear
            out += path(f"M{x-9} {y-2} Q{x} {y+6} {x+9} {y-2}", "none", stroke_width="4")
            out += path(f"M{x+4} {y+6} Q{x+9} {y+15} {x+4} {y+18} Q{x-1} {y+15} {x+4} {y+6} Z", "#8FC7E8",
                        stroke_width="2.5")
        elif kind == 2:  # open and bright
            out += ell(x, y, 7, 10, INK, stroke="none") + ell(x, y + 3, 5, 5, "#8C5A3C", stroke="none")
            out += circ(x + 2, y - 4, 3, "#FFFFFF", stroke="none")
        else:            # worried, glancing aside
            out += ell(x, y + 1, 6, 8, INK, stroke="none") + circ(x + 1, y - 2, 2.5, "#FFFFFF", stroke="none")
            brow = (f"M{x-9} {y-15} L{x+7} {y-19}" if x < 128 else f"M{x-7} {y-19} L{x+9} {y-15}")
            out += path(brow, "none", stroke_width="3.5")
    if kind == 0:
        out += doll.star(172, 132, 6, "#FFF3A0", INK, 2.5)
    return g(out)


def mouth(kind):
    if kind == 0:    # a small smile
        return g(path("M120 174 Q128 181 136 174", "none", stroke_width="3.5"))
    if kind == 1:    # laughing
        return g(path("M118 172 L138 172 Q136 186 128 186 Q120 186 118 172 Z", "#9C4A3C", stroke_width="3"))
    if kind == 2:    # a shy wobble
        return g(path("M118 177 Q122 173 126 177 Q130 181 134 177 Q137 174 139 176", "none", stroke_width="3"))
    # 3: a dismayed little "o", turned down
    return g(path("M120 182 Q128 170 136 182 Q128 186 120 182 Z", "#9C4A3C", stroke_width="3"))


def ew():
    # Plotting: half-shut eyes, a sly grin, a glint on the cheek.
    out = doll.face_frame(False)
    lids = ""
    for (x, y) in EYES:
        lids += path(f"M{x-9} {y-2} L{x+9} {y-2}", "none", stroke_width="4")
        lids += path(f"M{x-6} {y-2} Q{x} {y+7} {x+6} {y-2} Z", INK, stroke="none")
    grin = path("M116 176 Q130 184 142 170", "none", stroke_width="3.5") + path("M140 168 L145 172", "none",
                                                                                 stroke_width="3")
    return out + g(lids + grin + doll.star(96, 132, 6, "#FFFFFF", "#8FC7E8", 2.5))


# ---------------------------------------------------------------- overlays

def bug():
    # Boss 1 scrambles her: offset blocks and scan lines, cyan and magenta, torso to thighs.
    blocks = ""
    rows = [(80, 200, 96, "#2FD3D3"), (72, 218, 112, "#D33FA8"), (84, 236, 88, "#5A4A8C"), (76, 254, 104, "#2FD3D3"),
            (88, 272, 90, "#D33FA8"), (78, 290, 100, "#5A4A8C"), (84, 308, 92, "#2FD3D3"), (92, 326, 74, "#D33FA8")]
    for i, (x, y, w, c) in enumerate(rows):
        blocks += f'<rect x="{x}" y="{y}" width="{w}" height="19" fill="{c}" stroke="{INK}" stroke-width="{LINE}"/>'
        blocks += f'<rect x="{x + (i * 17) % 40}" y="{y + 6}" width="{22 + (i * 7) % 20}" height="6" fill="#FFFFFF"/>'
    noise = "".join(f'<rect x="{x}" y="{y}" width="8" height="8" fill="{c}"/>' for x, y, c in
                    [(60, 230, "#D33FA8"), (186, 262, "#2FD3D3"), (64, 300, "#2FD3D3"), (184, 318, "#D33FA8"),
                     (172, 206, "#5A4A8C")])
    return blocks + noise


def bubble():
    foam = "".join(circ(x, y, r, "#DFF3FB", opacity="0.6", stroke="#8FC7E8", stroke_width="4") +
                   ell(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.2, "#FFFFFF", opacity="0.9")
                   for x, y, r in [(58, 250, 13), (200, 226, 10), (204, 290, 15), (54, 316, 9), (184, 168, 8),
                                   (66, 188, 7), (196, 342, 8), (48, 278, 6)])
    return foam


def glow():
    # Steam rising round her whenever nothing else covers her: thick enough to hide
    # all but her outline.
    puffs = "".join(circ(x, y, r, "#FFFFFF", opacity=str(o))
                    for x, y, r, o in [(100, 236, 26, 1), (132, 226, 28, 1), (160, 240, 24, 1),
                                       (92, 270, 28, 1), (128, 264, 32, 1), (166, 272, 26, 1),
                                       (98, 304, 26, 1), (132, 302, 30, 1), (164, 306, 24, 1),
                                       (116, 332, 20, 0.9), (148, 334, 20, 0.9), (70, 220, 10, 0.7),
                                       (190, 214, 12, 0.7), (200, 300, 10, 0.6)])
    wisps = "".join(path(d, "none", stroke="#FFFFFF", stroke_width="6", opacity="0.8")
                    for d in ["M74 196 C64 176 84 166 76 146", "M184 190 C194 170 174 160 184 138"])
    return puffs + wisps


def light():
    # The foxfire's glow on her; the game sets its opacity.
    return ('<defs><radialGradient id="foxlight" gradientUnits="userSpaceOnUse" cx="200" cy="290" r="200">'
            '<stop offset="0" stop-color="#BFE9FF" stop-opacity="0.75"/>'
            '<stop offset="0.6" stop-color="#BFE9FF" stop-opacity="0.3"/>'
            '<stop offset="1" stop-color="#BFE9FF" stop-opacity="0"/></radialGradient></defs>'
            '<ellipse cx="200" cy="290" rx="200" ry="280" fill="url(#foxlight)"/>')


def base():
    # The tail behind bare legs, neck and a plain torso: always covered by an outfit, a
    # layer or the steam. One picture: every layer drawn costs the whole picture's area.
    legs = doll.legs_frame("bare", 0)
    return doll.shadow() + g(doll.tail()) + legs + doll.body_base()


def main():
    os.makedirs(OUT, exist_ok=True)
    write("body.svg", base(), "tail, bare legs, neck and torso: a plain silhouette")
    hats = doll.hat_frames()
    for i, hat in enumerate(hats):
        write(f"head{i}.svg", hat, f"head outfit {i}")
    for i in (0, 1):
        write(f"hair{i}.svg", doll.hair_frame(i == 0), "hair and ears: " + ("loose" if i == 0 else "tucked up"))
    for i, inner in enumerate(doll.inner_frames()):
        write(f"inner{i}.svg", inner, f"inner outfit {i}")
    for i, style in enumerate(doll.LEG_STYLES):
        write(f"legs{i}.svg", doll.legs_frame(style, 0) if style != "bare" else "", f"legs outfit {i} ({style})")
    for i, cloth in enumerate(doll.cloth_frames()):
        write(f"cloth{i}.svg", cloth, f"body outfit {i}")
        write(f"arm{i}.svg", sleeves(i), f"sleeves of body outfit {i}")
    # Only her right hand (the viewer's left) ever holds the ladle.
    for pose in range(4):
        write(f"arml{pose}.svg", arm_pose(0, pose), f"arm pose {pose}, her right")
    for pose in range(3):
        write(f"armr{pose}.svg", arm_pose(1, pose), f"arm pose {pose}, her left")
    for i in (0, 1):
        write(f"face{i}.svg", face(i == 1), "head and bangs: " + ("calm" if i == 0 else "blushing"))
    for i in range(4):
        write(f"eyes{i}.svg", eyes(i), ["beaming", "hurt", "open", "worried"][i] + " eyes")
        write(f"mouth{i}.svg", mouth(i), ["smile", "laugh", "shy", "dismay"][i] + " mouth")
    write("ew.svg", ew(), "plotting face: replaces face, eyes and mouth")
    write("bug.svg", bug(), "boss 1's scrambling")
    write("bubble.svg", bubble(), "soap bubbles")
    write("glow.svg", glow(), "steam that covers her")
    write("light.svg", "", "foxfire light", light())


if __name__ == "__main__":
    main()
