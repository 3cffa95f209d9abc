#!/usr/bin/env bash
# A screenshot in the middle of a practice battle shows the bar, the pot, the foxfire
# and the pieces that the first wave brought.
source "$(dirname "$0")/lib/common.bash"
set -e

shot() { "$game" --headless --seed 5 --user-dir "$dir/user" --battle 四季团圆 --frames "$1" --screenshot "$2"; }
shot 60 "$dir/early.png"   # before the first wave
shot 200 "$dir/mid.png"    # the first wave's pieces are in
python3 - "$dir/early.png" "$dir/mid.png" <<'PY'
import struct, sys, zlib

def load(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), (depth, ctype)
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, rows, prev = zlib.decompress(idat), [], bytearray(w * bpp)
    stride = w * bpp
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])

w, h, early = load(sys.argv[1])
_, _, mid = load(sys.argv[2])
assert (w, h) == (1152, 648), (w, h)
# The bar's cream frame, on its top edge: burn may already cover its left end.
r, g, b = mid(580, 21)
assert r > 220 and g > 210 and b > 190, ("bar frame", (r, g, b))
# The foxfire's blue-white light over the pot centre.
r, g, b = mid(576, 300)
assert b > r, ("foxfire light", (r, g, b))
# The pot is drawn: its area is not the plain backdrop.
backdrop = mid(400, 324)  # the lantern glow around the pot
pot = sum(1 for x in range(490, 662, 4) for y in range(238, 410, 4) if mid(x, y) != backdrop)
assert pot > 1500, ("pot", pot)
# Pieces (or their warnings) changed the pot since the early frame.
changed = sum(1 for x in range(456, 696, 2) for y in range(204, 444, 2)
              if sum(abs(p - q) for p, q in zip(mid(x, y), early(x, y))) > 60)
assert changed > 150, ("pieces", changed)
PY
