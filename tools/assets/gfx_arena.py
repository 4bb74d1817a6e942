"""The arena floor (recinto.png, 400 x 300, shown doubled)."""

from pixelart import Canvas, hexcolor, blend
import gfx_blood

W, H = 400, 300
TOP = 22        # depth of the back wall
SIDE = 8        # width of the side walls
BOTTOM = 292    # top of the low front barrier

# Three shades of sandstone slab: (light edge, face, dark edge).
SLAB_SHADES = [
    (hexcolor("cdb994"), hexcolor("b9a47f"), hexcolor("a38e6b")),
    (hexcolor("c8b38c"), hexcolor("b29c77"), hexcolor("9c8765")),
    (hexcolor("d2bf9a"), hexcolor("bfab86"), hexcolor("a89370")),
]
GROUT = hexcolor("8a775c")

# Paving: rows of 16 pixels; each row is a list of slab widths (in pixels)
# followed by shade digits, repeated across the floor. Odd rows start half a
# slab in, so the joints are staggered.
PAVING = [
    ("32 32 16 32 32 32 16 32 48 32 32 32 16 32 32", "012102012021010"),
    ("32 16 32 32 48 32 32 16 32 32 32 16 32 32 32", "201020110201202"),
    ("48 32 32 16 32 32 32 48 16 32 32 32 32 16 32", "120201020121020"),
    ("32 32 32 16 32 48 32 32 32 16 32 32 32 32 16", "021012201020110"),
]

DETAIL = {
    "d": hexcolor("7c6a52"), "s": hexcolor("d6c6a2"), "c": hexcolor("9e8a68"),
    "m": hexcolor("8a9458"), "M": hexcolor("66703e"), "w": hexcolor("e8e0c8"),
}

CRACK = """
....d.....
....d.....
.....d....
.....dd...
......d...
.....d.d..
....d...d.
...d......
"""

CHIP = """
ccc
cc.
c..
"""

GRIT = """
s.....c
.......
...s...
c......
.....s.
"""

MOSS = """
..m.....
.mMm..m.
mMMMmmMm
"""

WALL = {
    "t": hexcolor("6a5c58"), "T": hexcolor("8a7a72"), "u": hexcolor("4a3e3c"),
    "k": hexcolor("8c5a46"), "K": hexcolor("a8705a"), "j": hexcolor("6a4034"),
    "o": hexcolor("3e2c28"), "x": hexcolor("141014"), "i": hexcolor("5a5a64"), "I": hexcolor("9494a0"),
    "f": hexcolor("ffd040"), "F": hexcolor("ff8020"), "e": hexcolor("fff4b0"), "h": hexcolor("3a2a20"),
    "r": hexcolor("8a1e28"), "R": hexcolor("b83a3a"), "y": hexcolor("e6be46"),
}

GATE = """
.....oooooooooooooooo.....
...oooxxxxxxxxxxxxxxooo...
..ooxxxxxxxxxxxxxxxxxxoo..
.ooxxIxxIxxIxxIxxIxxIxxoo.
.oxxxIxxIxxIxxIxxIxxIxxxo.
ooxxxIxxIxxIxxIxxIxxIxxxoo
oxxxxIxxIxxIxxIxxIxxIxxxxo
oxxIIIIIIIIIIIIIIIIIIIIxxo
oxxxxIxxIxxIxxIxxIxxIxxxxo
oxxxxIxxIxxIxxIxxIxxIxxxxo
oxxxxIxxIxxIxxIxxIxxIxxxxo
oxxxxIxxIxxIxxIxxIxxIxxxxo
oxxIIIIIIIIIIIIIIIIIIIIxxo
oxxxxixxixxixxixxixxixxxxo
oxxxxixxixxixxixxixxixxxxo
oxxxxixxixxixxixxixxixxxxo
"""

TORCH = """
.e.
efe
fFf
.F.
hhh
.h.
"""

BANNER = """
rrrrrrr
rRRRRRr
rRyyyRr
rRyRyRr
rRyyyRr
rRRRRRr
rRRRRRr
rRR.RRr
rR...Rr
.r...r.
"""

# A pillar standing in the side wall, a brazier burning on top of it.
PILLAR = """
uuuuuuuuuuuu
uTTTTTTTTTju
uTtttttttTju
uTtooooootju
uTtoFFfFotju
uTtoFfefotju
uTtoFeeFotju
uTtoFfFFotju
uTtoooooTtju
uTttttttttju
uTjjjjjjjjju
uuuuuuuuuuuu
"""

DRAIN = """
.uuuuuuuu.
uxuxuxuxuu
uxuxuxuxuu
uxuxuxuxuu
uxuxuxuxuu
uxuxuxuxuu
.uuuuuuuu.
"""

BONES = """
.ww.......
wwwwwwwww.
.ww....www
........w.
....ww....
...wwwwwwww
....ww...ww
"""

EMBLEM = """
..........XXXXXXXXXXXX..........
.......XXXXXXXXXXXXXXXXXX.......
.....XXXXXXXXXXXXXXXXXXXXXX.....
....XXXXXXXXXXXXXXXXXXXXXXXX....
...XXXXXXXXXXXXXXXXXXXXXXXXXX...
...XXXXXXXXXXXXXXXXXXXXXXXXXX...
..XXXXXXXXXXXXXXXXXXXXXXXXXXXX..
..XXXXX......XXXXXX......XXXXX..
..XXXX........XXXX........XXXX..
..XXXX........XXXX........XXXX..
..XXXX........XXXX........XXXX..
..XXXXX......XXXXXX......XXXXX..
...XXXXX....XXXXXXXX....XXXXX...
...XXXXXXXXXXXX..XXXXXXXXXXXX...
....XXXXXXXXXX....XXXXXXXXXX....
.....XXXXXXXXX....XXXXXXXXX.....
......XXXXXXXXXXXXXXXXXXXX......
.......XXXXXXXXXXXXXXXXXX.......
.......XXX.XXX.XX.XXX.XXX.......
.......XXX.XXX.XX.XXX.XXX.......
........XXXXXXXXXXXXXXXX........
.........XXXXXXXXXXXXXX.........
"""


def _paving(c):
    for ry in range(0, H // 16 + 1):
        widths, shades = PAVING[ry % len(PAVING)]
        widths = [int(w) for w in widths.split()]
        x = -16 * (ry % 2) - 8 * (ry % 3)
        i = 0
        while x < W:
            w = widths[i % len(widths)]
            light, face, dark = SLAB_SHADES[int(shades[i % len(shades)])]
            y0 = ry * 16
            for yy in range(16):
                for xx in range(w):
                    if xx == w - 1 or yy == 15:
                        col = GROUT
                    elif yy == 0 or xx == 0:
                        col = light
                    elif yy == 14 or xx == w - 2:
                        col = dark
                    else:
                        col = face
                    c.put(x + xx, y0 + yy, col)
            x += w
            i += 1


def _shade(col, f):
    return (int(col[0] * f), int(col[1] * f), int(col[2] * f), col[3])


def _back_wall(c):
    # parapet
    for x in range(W):
        c.put(x, 0, WALL["u"])
        c.put(x, 1, WALL["T"])
        c.put(x, 2, WALL["t"])
        c.put(x, 3, WALL["u"])
    # brick face, rows of 6 with staggered joints
    for y in range(4, TOP):
        row = (y - 4) // 6
        in_row = (y - 4) % 6
        for x in range(W):
            joint = (x + (row % 2) * 8) % 16 == 0
            if in_row == 5 or joint:
                col = WALL["o"]
            elif in_row == 0:
                col = WALL["K"]
            elif in_row == 4:
                col = WALL["j"]
            else:
                col = WALL["k"]
            c.put(x, y, col)
    c.hline(0, W - 1, TOP - 1, WALL["o"])
    for gx in (137, 237):
        c.draw(GATE, WALL, gx, TOP - 16)
    for tx in (124, 176, 224, 276, 328, 372):
        c.draw(TORCH, WALL, tx, 7)
    for bx in (186, 210, 302):
        c.draw(BANNER, WALL, bx, 4)


def _side_walls(c):
    for y in range(TOP, BOTTOM):
        block = (y - TOP) % 24
        for x in range(SIDE):
            edge = x == SIDE - 1
            col = WALL["u"] if block == 23 else (WALL["T"] if edge else WALL["t"])
            c.put(x, y, col)
            c.put(W - 1 - x, y, WALL["u"] if block == 23 else (WALL["T"] if x == SIDE - 1 else WALL["t"]))
        c.put(SIDE, y, WALL["u"])
        c.put(W - 1 - SIDE, y, WALL["u"])


def _pillars(c):
    glow = (255, 170, 60)
    for y in (56, 128, 200):
        for left in (True, False):
            x = 0 if left else W - 13
            # warm light on the floor around the fire
            cx, cy = (x + 6, y + 7)
            for yy in range(cy - 26, cy + 27):
                for xx in range(cx - 30, cx + 31):
                    d = ((xx - cx) / 30.0) ** 2 + ((yy - cy) / 26.0) ** 2
                    if d < 1.0 and SIDE < xx < W - SIDE - 1:
                        p = c.get(xx, yy)
                        k = 0.16 * (1.0 - d)
                        c.put(xx, yy, tuple(min(255, int(p[i] + (glow[i] - p[i]) * k)) for i in range(3)) + (255,))
            c.draw(PILLAR, WALL, x, y, mirror=not left)


def _front_barrier(c):
    for y in range(BOTTOM, H):
        for x in range(W):
            k = (x + ((y - BOTTOM) // 4) * 10) % 20
            if y == BOTTOM:
                col = WALL["u"]
            elif y == BOTTOM + 1:
                col = WALL["T"]
            elif k == 0:
                col = WALL["u"]
            else:
                col = WALL["t"]
            c.put(x, y, col)


def _ring(c, cx, cy, r0, r1, color):
    for y in range(int(cy - r1) - 1, int(cy + r1) + 2):
        for x in range(int(cx - r1 * 1.4) - 1, int(cx + r1 * 1.4) + 2):
            dx = (x + 0.5 - cx) / 1.35
            d = (dx * dx + (y + 0.5 - cy) ** 2) ** 0.5
            if r0 <= d < r1:
                c.put(x, y, color)


def recinto():
    c = Canvas(W, H)
    _paving(c)
    for (x, y) in ((52, 100), (150, 212), (290, 60), (340, 180), (230, 268), (20, 262), (118, 38)):
        c.draw(CRACK, DETAIL, x, y)
    for (x, y) in ((80, 52), (180, 117), (270, 230), (366, 134), (40, 196), (310, 276), (130, 276)):
        c.draw(GRIT, DETAIL, x, y)
    for (x, y) in ((66, 141), (212, 61), (359, 253), (98, 237)):
        c.draw(CHIP, DETAIL, x, y)
    for (x, y) in ((9, 286), (380, 286), (9, 22), (160, 286), (380, 22)):
        c.draw(MOSS, DETAIL, x, y - 3)
    # painted arena markings: an outer and an inner ring and the skull emblem
    paint = hexcolor("8a2a22", 150)
    _ring(c, 200, 160, 96, 100, paint)
    _ring(c, 200, 160, 88, 89, paint)
    _ring(c, 200, 160, 40, 43, paint)
    em = Canvas(32, 22)
    em.draw(EMBLEM, {"X": hexcolor("8a2a22", 140)})
    c.blit(em.scaled(2), 200 - 32, 160 - 22)
    # old stains, drains and bones
    old = gfx_blood.blood_cells()
    stain = {}
    for i, (x, y, k) in enumerate(((60, 230, 4), (320, 90, 5), (250, 250, 3), (96, 70, 2))):
        d = old[k]
        for yy in range(d.h):
            for xx in range(d.w):
                p = d.get(xx, yy)
                if p[3]:
                    c.put(x + xx, y + yy, (92, 40, 30, 70))
    for (x, y) in ((40, 150), (350, 210)):
        c.draw(DRAIN, WALL, x, y)
    c.draw(BONES, DETAIL, 330, 262)
    c.draw(BONES, DETAIL, 30, 60, mirror=True)
    # walls
    _back_wall(c)
    _side_walls(c)
    _front_barrier(c)
    # the back wall and the side walls cast a soft shadow on the floor
    for y in range(TOP, BOTTOM):
        for x in range(SIDE + 1, W - SIDE - 1):
            f = 1.0
            if y < TOP + 8:
                f *= 0.62 + 0.38 * (y - TOP) / 8
            dx = min(x - SIDE - 1, W - SIDE - 2 - x)
            if dx < 4:
                f *= 0.78 + 0.22 * dx / 4
            if f < 1.0:
                c.px[y * W + x] = _shade(c.px[y * W + x], f)
    _pillars(c)
    return c
