#!/usr/bin/env python3
"""Writes the avatar's layer sheets and the outfit icon sheets.

Every layer of the walking doll is drawn in one 256 x 384 cell with her feet at
(128, 368) and her neck at (128, 200), so the layers stack however the game parents
them. The icon sheets reuse the same drawings, fitted into 96 px cells.
Run from this folder: python3 make_sheets.py
"""
import os

INK = "#3B2F2A"
SKIN = "#FBE3CF"
HAIR = "#D9733A"
FUR = "#E0843C"
CREAM = "#FFF7E8"
CHEEK = "#F2A08A"
W, H = 256, 384
OUT = dict(stroke=INK, sw=5)

HERE = os.path.dirname(os.path.abspath(__file__))
OUTFITS = os.path.join(HERE, "..", "outfits")


def g(body, stroke=INK, sw=5, extra=""):
    return (f'<g stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" '
            f'stroke-linecap="round" {extra}>{body}</g>')


def path(d, fill, **kw):
    attrs = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in kw.items())
    return f'<path d="{d}" fill="{fill}"{attrs}/>'


def ell(cx, cy, rx, ry, fill, **kw):
    attrs = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in kw.items())
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{attrs}/>'


def circ(cx, cy, r, fill, **kw):
    return ell(cx, cy, r, r, fill, **kw)


# ---------------------------------------------------------------- body base

TORSO = "M94 222 Q128 206 162 222 L168 292 Q128 304 88 292 Z"


def body_base():
    # Neck and a plain torso; it is always covered by an outfit, a layer or the glow.
    return g(path("M118 190 L138 190 L138 216 L118 216 Z", SKIN) + path(TORSO, SKIN))


def tail():
    return g(path("M96 286 C56 300 22 262 30 214 C36 176 72 160 90 178 C70 196 70 236 98 256 "
                  "C108 264 116 270 118 278 Z", FUR) +
             path("M30 214 C36 176 72 160 90 178 C76 190 70 206 70 222 C56 214 42 212 30 214 Z",
                  CREAM))


def shadow():
    return ell(128, 368, 46, 11, "#000000", opacity="0.22")


# ---------------------------------------------------------------- legs

LEG_STYLES = {
    # key: (upper fill, lower fill, foot fill, knee line y or None, stripe)
    "bare": (SKIN, SKIN, SKIN, None, None),
    "tights": ("#F4F1EA", "#F4F1EA", "#8C5A3C", None, None),
    "boots": ("#5A4032", "#8C5A3C", "#8C5A3C", 334, "#5A4032"),
    "socks": (SKIN, "#2F3F5C", "#5A4032", 318, "#E8B44C"),
}


def leg(hip_x, angle, style):
    upper, lower, foot, knee, stripe = LEG_STYLES[style]
    parts = [path(f"M{hip_x-11} 286 L{hip_x+11} 286 L{hip_x+10} 360 L{hip_x-10} 360 Z", upper)]
    if knee is not None:
        parts.append(path(f"M{hip_x-10.5} {knee} L{hip_x+10.5} {knee} L{hip_x+10} 360 L{hip_x-10} 360 Z",
                          lower))
        if stripe:
            parts.append(path(f"M{hip_x-10.5} {knee+6} L{hip_x+10.5} {knee+6}", "none",
                              stroke=stripe, stroke_width="4"))
    # Feet point the way she faces (right).
    if style == "bare":
        parts.append(ell(hip_x + 5, 363, 14, 7, foot))
    elif style == "boots":
        parts.append(path(f"M{hip_x-12} 346 L{hip_x+12} 346 L{hip_x+12} 356 Q{hip_x+26} 358 {hip_x+26} 368 "
                          f"L{hip_x-12} 368 Z", foot))
    else:
        parts.append(path(f"M{hip_x-11} 356 Q{hip_x+22} 352 {hip_x+22} 368 L{hip_x-11} 368 Z", foot))
    return f'<g transform="rotate({angle} {hip_x} 286)">{"".join(parts)}</g>'


def legs_frame(style, stride):
    back = leg(114, -stride, style)
    front = leg(142, stride, style)
    return g(back + front)


def legs_sheet(style):
    # 0 standing, 3 and 5 the two strides; the rest sit between them.
    strides = [0, 0, 8, 18, 0, -18]
    return [legs_frame(style, s) for s in strides]


# ---------------------------------------------------------------- arms

def arm(shoulder_x, hand_x, sleeve, cuff_y, front, hand=True):
    d = f"M{shoulder_x-10} 222 Q{shoulder_x} 214 {shoulder_x+10} 222 L{hand_x+9} 280 L{hand_x-9} 282 Z"
    parts = [path(d, SKIN)]
    if sleeve:
        sx0, sx1 = shoulder_x, hand_x
        t = (cuff_y - 222) / 60.0
        cx = sx0 + (sx1 - sx0) * t
        parts.append(path(f"M{shoulder_x-12} 222 Q{shoulder_x} 210 {shoulder_x+12} 222 "
                          f"L{cx+11} {cuff_y} L{cx-11} {cuff_y+2} Z", sleeve))
    if hand:
        parts.append(circ(hand_x, 284, 9, SKIN))
    return "".join(parts)


def arms_frame(sleeve_of, front):
    sleeve, cuff = sleeve_of
    if front:
        return g(arm(162, 172, sleeve, cuff, True))
    return g(arm(94, 84, sleeve, cuff, False))


def hands():
    # Holding the towel closed at her chest.
    return g(circ(118, 232, 9, SKIN) + circ(138, 236, 9, SKIN))


# ---------------------------------------------------------------- body outfits

def skirt(fill, hem=322, flare=22, top=268):
    return path(f"M{90} {top} L{166} {top} Q{168+flare} {hem-10} {170+flare} {hem} "
                f"Q128 {hem+12} {86-flare} {hem} Q{88-flare} {hem-10} 90 {top} Z", fill)


def bodice(fill, bottom=292):
    return path(f"M92 222 Q128 204 164 222 L168 {bottom} Q128 {bottom+10} 88 {bottom} Z", fill)


def collar(fill="#FFFFFF"):
    return path("M110 214 L128 232 L146 214 Q150 224 140 230 L128 236 L116 230 Q106 224 110 214 Z", fill,
                stroke_width="3.5")


def dots(points, fill, r=3.5):
    return "".join(circ(x, y, r, fill, stroke="none") for x, y in points)


def cloth_frames():
    f = {}
    # 0 光溜溜: a bath towel, armpits to knees.
    f[0] = (path("M90 224 Q128 214 166 224 L174 328 Q128 340 82 328 Z", "#FFFFFF") +
            path("M86 306 Q128 316 170 306", "none", stroke="#7CC3C3", stroke_width="6") +
            path("M88 316 Q128 326 172 316", "none", stroke="#7CC3C3", stroke_width="4") +
            path("M150 226 L156 300", "none", stroke_width="3"))
    # 1 洋装: a visiting dress with a fox-tail flower hem.
    f[1] = (skirt("#E7A0A8", 322, 20) + bodice("#E7A0A8", 276) + collar() +
            dots([(92, 318), (110, 326), (128, 329), (146, 326), (164, 318)], "#FFF7E8") +
            path("M92 276 Q128 286 164 276", "none", stroke="#B8606C", stroke_width="4"))
    # 2 野趣: the field jacket with apron and scarf (her usual look).
    f[2] = (bodice("#2F8C8C", 300) +
            path("M104 240 L152 240 L158 306 Q128 314 98 306 Z", "#F6EEDF") +
            path("M116 266 L140 266 L138 284 L118 284 Z", "#E2D3BC", stroke_width="3.5") +
            path("M104 212 Q128 226 152 212 L156 224 Q128 240 100 224 Z", "#E0643C") +
            path("M142 226 L152 252 L140 250 Z", "#E0643C", stroke_width="3.5"))
    # 3 氤氲: a robe like steam over a pot.
    f[3] = (skirt("#E8E4F4", 330, 26, 250) + bodice("#E8E4F4", 270) +
            path("M96 262 C110 250 120 276 134 262 C146 250 156 272 166 262", "none",
                 stroke="#B9B0DA", stroke_width="4") +
            path("M88 300 C104 290 116 312 132 300 C146 290 158 310 176 300", "none",
                 stroke="#B9B0DA", stroke_width="4"))
    # 4 春之颂: a spring dress dotted with blossoms.
    f[4] = (skirt("#8DC26F", 318, 18) + bodice("#8DC26F", 274) + collar("#FFF7E8") +
            dots([(104, 250), (148, 256), (118, 288), (150, 300), (96, 308), (132, 312)], "#F5B8C8", 5) +
            dots([(104, 250), (148, 256), (118, 288), (150, 300), (96, 308), (132, 312)], "#FFF3A0", 2))
    # 5 隐狐: a grass-coloured hunting cloak with a hood behind.
    f[5] = (path("M96 214 Q128 198 160 214 L150 200 Q128 188 106 200 Z", "#7E7A4A") +
            bodice("#9A8A5A", 304) +
            path("M92 222 L80 310 Q128 322 176 310 L164 222 Q150 236 128 238 Q106 236 92 222 Z", "#7E7A4A") +
            path("M102 260 L114 252 L118 266 Z M146 280 L158 272 L160 288 Z", "#A9B86A", stroke_width="3"))
    # 6 新装: the clothes only clever people can see: a glimmer and a faint outline.
    f[6] = (path("M92 222 Q128 204 164 222 L170 300 Q128 312 86 300 Z", "none", stroke="#8FC7E8",
                 stroke_width="3", stroke_dasharray="6 8", opacity="0.8") +
            path("M150 236 l4 -10 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 Z", "#FFFFFF", stroke="#8FC7E8",
                 stroke_width="2.5") +
            path("M102 280 l3 -7 l3 7 l7 3 l-7 3 l-3 7 l-3 -7 l-7 -3 Z", "#FFFFFF", stroke="#8FC7E8",
                 stroke_width="2.5"))
    # 7 无拘无束: a loose, too-big sweater.
    f[7] = (path("M88 220 Q128 200 168 220 L178 312 Q128 326 78 312 Z", "#F2C14E") +
            path("M108 214 Q128 228 148 214", "none", stroke_width="4") +
            path("M82 300 Q128 312 174 300", "none", stroke="#D9A43A", stroke_width="5") +
            path("M112 250 L144 250 L142 276 L114 276 Z", "#E9B13E", stroke_width="3.5"))
    # 8 小锅盖: a shirt and an apron printed with a pot lid.
    f[8] = (bodice("#FFFFFF", 296) +
            path("M100 232 L156 232 L162 312 Q128 320 94 312 Z", "#4C7FB0") +
            ell(128, 272, 17, 9, "#C9C2B8", stroke_width="3.5") +
            circ(128, 262, 4, "#8C5A3C", stroke_width="3") +
            path("M100 232 L92 214 M156 232 L164 214", "none", stroke_width="4"))
    # 9 盐漠生活: layered desert robes with a sash.
    f[9] = (skirt("#E9D8B4", 334, 16, 250) + bodice("#E9D8B4", 282) +
            path("M96 222 L160 300 L150 304 L90 232 Z", "#D9BC82", stroke_width="3.5") +
            path("M90 276 Q128 288 166 276 L168 290 Q128 302 88 290 Z", "#E0643C"))
    # 10 岑舟制服: a crisp uniform; a pen in the pocket.
    f[10] = (skirt("#8A8F99", 320, 12, 278) +
             path("M88 300 L96 320 M108 300 L110 322 M128 302 L128 324 M148 300 L146 322 M166 300 L160 320",
                  "none", stroke_width="3") +
             bodice("#34496B", 292) +
             path("M114 212 L128 240 L142 212 Z", "#FFFFFF", stroke_width="3.5") +
             path("M125 226 L131 226 L134 256 L128 262 L122 256 Z", "#C0392B", stroke_width="3") +
             path("M146 250 L158 250 L158 262 L146 262 Z", "#2A3A57", stroke_width="3") +
             path("M150 242 L150 254", "none", stroke="#E8B44C", stroke_width="4"))
    # 11 晴萼 FA062: the swimsuit shows through; she carries a swim ring.
    f[11] = (ell(128, 290, 52, 16, "#F5B8C8") +
             path("M90 286 L98 300 M118 276 L118 304 M140 276 L140 304 M166 286 L158 300", "none",
                  stroke="#FFFFFF", stroke_width="7") +
             ell(128, 290, 52, 16, "none"))
    return [g(f[i]) for i in range(12)]


# Sleeve colour and cuff height by body outfit; None is a bare arm.
SLEEVES = [
    (None, 222), ("#E7A0A8", 244), ("#2F8C8C", 270), ("#E8E4F4", 276), ("#8DC26F", 246), ("#7E7A4A", 274),
    (None, 222), ("#F2C14E", 284), ("#FFFFFF", 246), ("#E9D8B4", 276), ("#34496B", 274), (None, 222),
]


# ---------------------------------------------------------------- inner layer

def inner_frames():
    f = [""]
    # 1 棉质内搭: a cotton top and shorts.
    f.append(g(bodice("#FFFFFF", 296) + path("M90 290 Q128 300 166 290 L168 306 L134 308 L128 300 L122 308 L88 306 Z",
                                              "#E2D3BC")))
    # 2 拥抱自然: big leaves, wrapped all round.
    leaves = ""
    for (x, y, r) in [(110, 236, -30), (146, 236, 30), (104, 268, -10), (150, 268, 10), (112, 300, -20),
                      (144, 300, 20), (128, 252, 0), (128, 286, 0)]:
        leaves += (f'<g transform="rotate({r} {x} {y})">' +
                   path(f"M{x} {y-22} Q{x+20} {y} {x} {y+22} Q{x-20} {y} {x} {y-22} Z", "#6FAE4F", stroke_width="3.5") +
                   path(f"M{x} {y-18} L{x} {y+18}", "none", stroke="#4F8A38", stroke_width="2.5") + "</g>")
    f.append(g(bodice("#6FAE4F", 300) + leaves))
    # 3 肥皂泡泡: covered in foam.
    foam = "".join(circ(x, y, r, "#FFFFFF", stroke="#BFE3F2", stroke_width="3")
                   for x, y, r in [(104, 226, 16), (128, 220, 16), (152, 226, 16), (98, 254, 18), (128, 250, 20),
                                   (158, 254, 18), (100, 284, 18), (128, 282, 20), (156, 284, 18), (110, 306, 16),
                                   (146, 306, 16), (128, 310, 14)])
    f.append(g(foam))
    # 4 最终防线: a sporty one-piece with short legs; the swimsuit's own layer too.
    f.append(g(bodice("#2F4F8C", 300) +
               path("M90 290 Q128 300 166 290 L168 310 L134 312 L128 304 L122 312 L88 310 Z", "#2F4F8C") +
               path("M100 218 Q128 236 156 218", "none", stroke="#FFFFFF", stroke_width="5") +
               path("M92 262 L164 262", "none", stroke="#FFFFFF", stroke_width="4")))
    return f


def glow():
    # The warm light that stands in whenever nothing else covers her.
    return (ell(128, 270, 58, 66, "#FFF0C8", opacity="0.96") + ell(128, 262, 44, 50, "#FFF8E4") +
            "".join(path(f"M{x} {y} l4 -10 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 Z", "#FFFFFF",
                         stroke="#E8B44C", stroke_width="2.5") for x, y in [(76, 236), (170, 300), (164, 214)]))


def bubbles():
    return "".join(circ(x, y, r, "#DFF3FB", opacity="0.55", stroke="#8FC7E8", stroke_width="3") +
                   ell(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.2, "#FFFFFF", opacity="0.9")
                   for x, y, r in [(64, 250, 12), (194, 226, 9), (200, 290, 14), (58, 312, 8), (176, 170, 7)])


# ---------------------------------------------------------------- head

HEAD_C = (128, 140)
EYES = ((114, 150), (152, 150))


def ears():
    return (path("M84 104 L74 36 L120 78 Z", HAIR) + path("M88 94 L82 52 L110 78 Z", CREAM, stroke="none") +
            path("M170 104 L182 36 L136 78 Z", HAIR) + path("M168 94 L176 52 L146 78 Z", CREAM, stroke="none"))


def hair_frame(loose):
    back = path("M66 150 C58 96 94 72 128 72 C166 72 200 96 192 150 C194 180 186 204 176 218 "
                "L80 218 C70 204 62 180 66 150 Z", HAIR)
    if loose:  # hair down, over the shoulders
        back += path("M70 170 C62 210 70 240 86 258 C92 236 92 214 96 196 Z", HAIR)
        back += path("M186 170 C194 210 186 240 170 258 C164 236 164 214 160 196 Z", HAIR)
    return g(ears() + back)


def face_frame(blush):
    cheek_fill = "#F28A7A" if blush else CHEEK
    lines = ""
    if blush:
        lines = path("M98 168 l6 -6 M106 170 l6 -6 M150 168 l6 -6 M158 170 l6 -6", "none", stroke="#D9534F",
                     stroke_width="2.5")
    return g(ell(128, 144, 62, 58, SKIN) +
             ell(104, 168, 11, 6, cheek_fill, stroke="none", opacity="0.8") +
             ell(164, 168, 11, 6, cheek_fill, stroke="none", opacity="0.8") + lines +
             # bangs
             path("M68 136 C70 96 100 82 128 82 C160 82 190 98 190 136 C180 120 168 112 156 110 "
                  "C154 122 146 128 136 130 C138 120 138 114 134 108 C114 112 86 122 68 136 Z", HAIR))


def eyes_frame(kind):
    out = ""
    for (x, y) in EYES:
        if kind == 0:    # closed
            out += path(f"M{x-9} {y} Q{x} {y+7} {x+9} {y}", "none", stroke_width="4")
        elif kind == 1:  # smiling shut
            out += path(f"M{x-9} {y+3} Q{x} {y-7} {x+9} {y+3}", "none", stroke_width="4")
        elif kind == 2:  # open
            out += ell(x, y, 7, 10, INK, stroke="none") + circ(x + 2, y - 4, 3, "#FFFFFF", stroke="none")
        else:            # flustered
            out += path(f"M{x-8} {y-7} L{x+6} {y} L{x-8} {y+7}" if x < 128 else
                        f"M{x+8} {y-7} L{x-6} {y} L{x+8} {y+7}", "none", stroke_width="4")
    return g(out)


def mouth_frame(kind):
    if kind == 0:
        return g(path("M128 174 Q136 180 144 174", "none", stroke_width="3.5"))
    return g(ell(136, 178, 6, 7, "#9C4A3C", stroke_width="3"))


def exclaim():
    return g(path("M196 28 L214 28 L208 74 L200 74 Z", "#E0643C") + circ(204, 88, 7, "#E0643C"))


def star(x, y, s, fill, stroke=INK, sw=2.5):
    return path(f"M{x} {y-s} L{x+s*0.3} {y-s*0.3} L{x+s} {y} L{x+s*0.3} {y+s*0.3} L{x} {y+s} "
                f"L{x-s*0.3} {y+s*0.3} L{x-s} {y} L{x-s*0.3} {y-s*0.3} Z", fill, stroke=stroke, stroke_width=sw)


def glasses(lens_fill, lens_extra=""):
    (lx, ly), (rx, ry) = EYES
    return (circ(lx, ly, 15, lens_fill, stroke_width="4") + circ(rx, ry, 15, lens_fill, stroke_width="4") +
            path(f"M{lx+15} {ly-2} Q128 {ly-8} {rx-15} {ry-2}", "none", stroke_width="4") +
            path(f"M{rx+15} {ry-4} L190 {ry-10}", "none", stroke_width="4") + lens_extra)


def hat_frames():
    f = [""] * 18
    # 1 发箍: a headband with a little bow.
    f[1] = (path("M70 118 C80 80 176 80 188 118", "none", stroke="#E0643C", stroke_width="9") +
            path("M70 118 C80 80 176 80 188 118", "none", stroke_width="2") +
            path("M160 88 L176 76 L178 96 Z M160 88 L146 74 L144 94 Z", "#E0643C", stroke_width="3"))
    # 2 露营帽: a wide-brimmed camp hat, holes left for the ears.
    f[2] = (path("M92 104 C94 66 162 66 166 104 Z", "#D9BC82") +
            path("M92 100 L166 100 L166 108 L92 108 Z", "#8C5A3C", stroke_width="3.5") +
            ell(128, 110, 76, 12, "#D9BC82") + ell(128, 110, 40, 5, "#C9A86E", stroke="none"))
    # 3 头巾: a dotted headscarf knotted at the back.
    f[3] = (path("M66 128 C64 78 100 68 128 68 C160 68 192 80 190 128 C170 104 150 96 128 96 C104 96 84 106 66 128 Z",
                 "#C0392B") + dots([(96, 90), (124, 80), (152, 84), (176, 102), (110, 102), (140, 96)], "#FFF7E8", 4) +
            path("M68 120 L46 136 L58 146 Z M68 120 L44 116 L50 128 Z", "#C0392B", stroke_width="3.5"))
    # 4 春之颂(帽): a straw hat with flowers.
    f[4] = (ell(128, 108, 72, 14, "#E8CF86") + path("M96 106 C98 74 158 74 162 106 Z", "#E8CF86") +
            path("M96 100 L162 100", "none", stroke="#8DC26F", stroke_width="7") +
            dots([(108, 98), (124, 100), (140, 100)], "#F5B8C8", 6) + dots([(108, 98), (124, 100), (140, 100)], "#FFF3A0", 2.5))
    # 5 无拘无束(帽): a floppy nightcap with a pompom at the back.
    f[5] = (path("M70 120 C70 70 150 56 184 110 C150 96 100 96 70 120 Z", "#F2C14E") +
            path("M92 84 C70 60 40 70 36 104", "none", stroke="#F2C14E", stroke_width="18") +
            path("M92 84 C70 60 40 70 36 104", "none", stroke_width="2") +
            circ(36, 110, 12, "#FFF7E8") + path("M70 120 C100 98 150 98 184 110", "none", stroke="#FFF7E8", stroke_width="8"))
    # 6 小锅盖(帽): a real pot lid.
    f[6] = (ell(128, 92, 56, 16, "#C9C2B8") + ell(128, 86, 40, 9, "#DCD6CC", stroke="none") +
            path("M116 78 Q128 64 140 78 Z", "#8C5A3C", stroke_width="3.5"))
    # 7 盐漠生活(帽): a sun hat with a veil down the back.
    f[7] = (path("M72 108 L60 200 Q70 214 84 206 L96 116 Z", "#F6EEDF", opacity="0.85", stroke_width="3") +
            ell(128, 108, 74, 13, "#E9D8B4") + path("M94 106 C96 70 160 70 164 106 Z", "#E9D8B4") +
            path("M94 100 L164 100", "none", stroke="#E0643C", stroke_width="6"))
    # 8 枞泡泡: a round pine-green bobble hat.
    f[8] = (path("M70 118 C66 66 190 66 188 118 Z", "#3F7A55") + circ(128, 66, 14, "#CFE8C0") +
            path("M84 108 L96 90 L108 108 M116 104 L128 84 L140 104 M148 108 L160 90 L172 108", "none",
                 stroke="#CFE8C0", stroke_width="3.5"))
    # 9 晋阶: a scholar's cap with a gold tassel.
    f[9] = (path("M90 100 L166 100 L162 84 L94 84 Z", "#245E5E") + path("M62 78 L128 56 L194 78 L128 98 Z", "#2F8C8C") +
            path("M128 78 L182 84 L184 116", "none", stroke="#E8B44C", stroke_width="4") + circ(184, 120, 5, "#E8B44C"))
    # 10 隐形眼镜: you cannot see them; only a glint.
    f[10] = star(EYES[0][0] - 14, EYES[0][1] - 14, 7, "#FFFFFF", "#8FC7E8") + star(EYES[1][0] + 14, EYES[1][1] - 14, 7, "#FFFFFF", "#8FC7E8")
    # 11 剧作家的注目: a hairpin shaped like a watching eye.
    f[11] = (path("M150 86 Q172 70 194 86 Q172 102 150 86 Z", "#FFFFFF", stroke_width="4") +
             circ(172, 86, 7, "#7A4FA0", stroke_width="3") + circ(172, 86, 2.5, INK, stroke="none"))
    # 12 奇怪的墨镜: sunglasses full of someone else's stars.
    f[12] = glasses("#1E2A4A", "".join(circ(x, y, 1.8, "#FFFFFF", stroke="none") for x, y in
                                       [(108, 144), (118, 156), (112, 152), (148, 142), (158, 154), (152, 158)]))
    # 13 便符: a paper charm on her brow.
    f[13] = (path("M120 88 L140 88 L138 146 L122 146 Z", "#F2D65C", stroke_width="3.5") +
             path("M130 96 Q124 104 132 110 Q138 118 128 126 Q122 132 130 138", "none", stroke="#C0392B", stroke_width="3"))
    # 14 狂欢假面: a carnival half mask with a feather.
    f[14] = (path("M92 138 Q128 126 168 138 Q172 162 150 164 Q136 160 128 152 Q120 160 106 164 Q86 160 92 138 Z",
                  "#C2407A") + ell(EYES[0][0], EYES[0][1] - 2, 9, 6, "#F6EEDF", stroke_width="3") +
             ell(EYES[1][0], EYES[1][1] - 2, 9, 6, "#F6EEDF", stroke_width="3") +
             path("M166 136 C182 110 190 96 206 88 C198 108 186 124 170 140 Z", "#E8B44C", stroke_width="3"))
    # 15 奇怪的眼镜: spiral lenses.
    spiral = "".join(circ(x, y, r, "none", stroke_width="2.5") for (x, y) in EYES for r in (10, 5))
    f[15] = glasses("#FFFFFF", spiral)
    # 16 坍缩之眼: a dark circlet with an eye that looks back.
    f[16] = (path("M70 116 C90 92 166 92 186 116", "none", stroke="#2A2140", stroke_width="9") +
             path("M112 100 Q128 84 144 100 Q128 116 112 100 Z", "#2A2140", stroke_width="3.5") +
             circ(128, 100, 6, "#B06CFF", stroke="none") + circ(128, 100, 2.5, "#FFFFFF", stroke="none"))
    # 17 喀秋莎: 小珀's gift, a big ribbon with a star.
    f[17] = (path("M128 84 L92 62 L96 100 Z M128 84 L164 62 L160 100 Z", "#D7263D", stroke_width="4") +
             circ(128, 84, 9, "#D7263D", stroke_width="4") + star(128, 84, 6, "#E8B44C", INK, 2))
    return [g(x) if x else "" for x in f]


# ---------------------------------------------------------------- sheets

def sheet(frames, cols, cw, ch, comment):
    rows = (len(frames) + cols - 1) // cols
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols*cw}" height="{rows*ch}" '
           f'viewBox="0 0 {cols*cw} {rows*ch}">', f"  <!-- {comment} -->"]
    for i, fr in enumerate(frames):
        out.append(f'  <g transform="translate({(i % cols) * cw} {(i // cols) * ch})"><!-- frame {i} -->{fr}</g>')
    out.append("</svg>\n")
    return "\n".join(out)


def write(name, text):
    with open(name, "w", encoding="utf-8") as fh:
        fh.write(text)


def avatar_sheets():
    def one(name, frames, comment):
        cols = min(len(frames), 6)
        write(os.path.join(HERE, name), sheet(frames, cols, W, H, comment))

    one("shadow.svg", [shadow()], "ground shadow under her feet")
    one("tail.svg", [tail()], "fox tail")
    one("body.svg", [body_base()], "neck and torso")
    one("hands.svg", [hands()], "hands holding the towel")
    one("glow.svg", [glow()], "warm light when nothing covers her")
    one("bubbles.svg", [bubbles()], "soap bubbles floating round her")
    one("exclaim.svg", [exclaim()], "surprise mark")
    for style in LEG_STYLES:
        one(f"legs_{style}.svg", legs_sheet(style), f"legs {style}: 0 standing, 3 and 5 strides")
    one("arm_back.svg", [arms_frame(s, False) for s in SLEEVES], "far arm by body outfit index")
    one("arm_front.svg", [arms_frame(s, True) for s in SLEEVES], "near arm by body outfit index")
    one("cloth.svg", cloth_frames(), "body outfits by index")
    one("inner.svg", inner_frames(), "inner outfits by index; 4 also under the swimsuit")
    one("hair.svg", [hair_frame(i == 0) for i in range(18)], "hair and ears by head outfit index")
    one("face.svg", [face_frame(False), face_frame(True)], "head: 0 calm, 1 blushing")
    one("eyes.svg", [eyes_frame(i) for i in range(4)], "0 shut, 1 smiling shut, 2 open, 3 flustered")
    one("mouth.svg", [mouth_frame(0), mouth_frame(1)], "0 smile, 1 open")
    one("hat.svg", hat_frames(), "head outfits by index")


def fit(content, box):
    """Fits a region (x0, y0, x1, y1) of the doll's cell into a 96 px icon cell."""
    x0, y0, x1, y1 = box
    s = 80.0 / max(x1 - x0, y1 - y0)
    dx = 48 - (x0 + x1) / 2 * s
    dy = 48 - (y0 + y1) / 2 * s
    return f'<g transform="translate({dx:.2f} {dy:.2f}) scale({s:.4f})">{content}</g>'


def icon_sheets():
    cloth = cloth_frames()
    inner = inner_frames()
    hats = hat_frames()
    body_icons = []
    for i in range(12):
        arms = arms_frame(SLEEVES[i], False) + arms_frame(SLEEVES[i], True)
        under = inner[4] if i == 11 else inner[1] if i == 6 else ""
        extra = hands() if i == 0 else ""
        if i == 0:
            arms = ""
        body_icons.append(fit(body_base() + under + arms + cloth[i] + extra, (70, 196, 186, 340)))
    head_icons = []
    for i in range(18):
        head = hair_frame(i == 0) + face_frame(False) + eyes_frame(2) + mouth_frame(0) + hats[i]
        head_icons.append(fit(head, (34, 30, 222, 218)))
    leg_icons = [fit(legs_frame(style, 0), (84, 282, 176, 372)) for style in LEG_STYLES]
    inner_icons = []
    for i in range(5):
        pic = inner[i] if inner[i] else g(path(TORSO, "none", stroke_dasharray="8 8", opacity="0.6"))
        inner_icons.append(fit(pic, (76, 204, 180, 320)))
    for slot, icons in (("body", body_icons), ("head", head_icons), ("legs", leg_icons), ("inner", inner_icons)):
        frames = icons + [""] * (36 - len(icons))
        write(os.path.join(OUTFITS, f"{slot}.svg"), sheet(frames, 6, 96, 96, f"{slot} outfit icons by index"))


if __name__ == "__main__":
    avatar_sheets()
    icon_sheets()
