"""Start screen (intro.png), score panel (panel.png), the text banner
(text.png) and the lone gamer (gamer.png)."""

from pixelart import Canvas, hexcolor
import glyphs
import gfx_arena
import gfx_killer
import gfx_gamers
import gfx_blood

INK = hexcolor("1c1014")
WHITE = hexcolor("ffffff")

# Title lettering, 2-pixel strokes: capitals 11 rows, lower case 8 rows
# (top 3), the tail of the Q one row below the baseline.
TITLE = {
    "Q": (0, ".######../########./##....##./##....##./##....##./##....##./##....##./##.##.##./##..####./########./.########/.......##"),
    "T": (0, "########/########/...##.../...##.../...##.../...##.../...##.../...##.../...##.../...##.../...##..."),
    "Z": (0, "########/########/.....###/....###./...###../..###.../.###..../###...../##....../########/########"),
    "G": (0, ".######./########/##....##/##....../##....../##.#####/##.#####/##....##/##....##/########/.######."),
    "O": (0, ".######./########/##....##/##....##/##....##/##....##/##....##/##....##/##....##/########/.######."),
    "R": (0, "#######./########/##....##/##....##/########/#######./##..##../##...##./##....##/##....##/##....##"),
    "D": (0, "#######./########/##....##/##....##/##....##/##....##/##....##/##....##/##....##/########/#######."),
    "Y": (0, "##....##/##....##/##....##/###..###/.######./..####../...##.../...##.../...##.../...##.../...##..."),
    "M": (0, "##.....##/###...###/####.####/##.###.##/##..#..##/##.....##/##.....##/##.....##/##.....##/##.....##/##.....##"),
    "E": (0, "########/########/##....../##....../######../######../##....../##....../##....../########/########"),
    "V": (0, "##....##/##....##/##....##/##....##/##....##/###..###/.##..##./.######./..####../..####../...##..."),
    "A": (0, ".######./########/##....##/##....##/##....##/########/########/##....##/##....##/##....##/##....##"),
    "e": (3, ".#####./#######/##...##/#######/#######/##...../#######/.######"),
    "a": (3, ".#####./.######/.....##/.######/#######/##...##/#######/.######"),
    "l": (0, "##./##./##./##./##./##./##./##./##./###/.##"),
    "n": (3, "######./#######/##...##/##...##/##...##/##...##/##...##/##...##"),
    "t": (1, ".##.../.##.../######/######/.##.../.##.../.##.../.##.../.#####/..####"),
    "r": (3, "##.###/######/###.../##..../##..../##..../##..../##...."),
    "o": (3, ".#####./#######/##...##/##...##/##...##/##...##/#######/.#####."),
    "v": (3, "##....##/##....##/##....##/###..###/.##..##./.######./..####../...##..."),
    "!": (0, "##/##/##/##/##/##/##/##/../##/##"),
}


def title_mask(text, scale):
    chars = [TITLE[ch] if ch != " " else None for ch in text]
    width = sum((len(c[1].split("/")[0]) if c else 4) + 2 for c in chars) - 2
    m = Canvas(width * scale, 12 * scale)
    x = 0
    for c in chars:
        if c is None:
            x += 6
            continue
        top, rows = c
        rows = rows.split("/")
        for ry, row in enumerate(rows):
            for rx, ch in enumerate(row):
                if ch == "#":
                    m.rect((x + rx) * scale, (top + ry) * scale, scale, scale, WHITE)
        x += len(rows[0]) + 2
    return m


def title_art(text, scale, ramp):
    """Title lettering with a colour ramp from top to bottom, a light top edge,
    a two-pixel dark outline and a drop shadow."""
    m = title_mask(text, scale)
    cap = 11 * scale
    art = Canvas(m.w, m.h)
    for y in range(m.h):
        t = min(1.0, y / float(cap - 1))
        k = t * (len(ramp) - 1)
        i = min(int(k), len(ramp) - 2)
        f = k - i
        col = tuple(int(round(ramp[i][j] * (1 - f) + ramp[i + 1][j] * f)) for j in range(3)) + (255,)
        for x in range(m.w):
            if m.get(x, y)[3]:
                above = m.get(x, y - 1)[3]
                art.put(x, y, hexcolor("fff8d8") if not above else col)
    drop = 2 * scale if scale > 1 else 1
    out = Canvas(m.w + 4 + drop, m.h + 4 + drop)
    shadow = art.outlined(INK, diagonal=True).outlined(INK, diagonal=True)
    for y in range(shadow.h):
        for x in range(shadow.w):
            if shadow.get(x, y)[3]:
                out.put(x + drop, y + drop, (0, 0, 0, 140))
    out.blit(shadow, 0, 0)
    return out


def text_art(font, text, color, scale=1, outline=INK):
    w = glyphs.text_width(font, text) * scale
    h = (font["ascent"] + font["descent"]) * scale
    c = Canvas(w + 2, h + 2)
    glyphs.draw_text(c, font, text, 1, 1, color, scale)
    if outline:
        c = c.outlined(outline, diagonal=True)
    return c


KEYCAP = {"k": hexcolor("2a2830"), "c": hexcolor("e8e4dc"), "C": hexcolor("b8b2a8"), "d": hexcolor("8a8478"),
          "a": hexcolor("2a2830")}


def keycap(w, h, symbol=None):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, KEYCAP["k"])
    c.rect(1, 1, w - 2, h - 2, KEYCAP["C"])
    c.rect(1, 1, w - 2, h - 4, KEYCAP["c"])
    c.hline(1, w - 2, h - 2, KEYCAP["d"])
    if symbol:
        lines = [l for l in symbol.strip().split("\n")]
        sw = len(lines[0])
        c.draw(lines, {"#": KEYCAP["a"]}, (w - sw) // 2, (h - 2 - len(lines)) // 2)
    return c


ARROW_UP = "..#..\n.###.\n#####"
ARROW_DOWN = "#####\n.###.\n..#.."
ARROW_LEFT = "..#\n.##\n###\n.##\n..#"
ARROW_RIGHT = "#..\n##.\n###\n##.\n#.."


def _darken(c, f):
    out = c.copy()
    out.px = [(int(p[0] * f), int(p[1] * f), int(p[2] * f), p[3]) for p in c.px]
    return out


def intro():
    w, h = 400, 300
    c = _darken(gfx_arena.recinto(), 0.42)
    # vignette and a warm spotlight on the middle of the arena
    for y in range(h):
        for x in range(w):
            dx = (x - 200) / 200.0
            dy = (y - 170) / 150.0
            d = dx * dx + dy * dy
            p = c.px[y * w + x]
            if d < 0.35:
                g = 1.0 + 0.5 * (0.35 - d) / 0.35
                c.px[y * w + x] = (min(255, int(p[0] * g * 1.06)), min(255, int(p[1] * g)), min(255, int(p[2] * g * 0.9)), 255)
            elif d > 0.8:
                g = max(0.35, 1.0 - (d - 0.8) * 0.9)
                c.px[y * w + x] = (int(p[0] * g), int(p[1] * g), int(p[2] * g), 255)
    # the cast: the player with his cleaver raised, gamers coming in
    blood = gfx_blood.blood_cells()
    c.blit(blood[2].scaled(2), 168, 154)
    c.blit(blood[5].scaled(2), 96, 196)
    c.blit(blood[4].scaled(2), 296, 200)
    killer = gfx_killer.killer_cells()
    c.blit(killer[5].scaled(3), 200 - 60, 88)
    for i, (x, y, frame) in enumerate(((30, 96, 0), (318, 92, 2), (74, 150, 1), (286, 156, 3), (8, 170, 2))):
        g = gfx_gamers.gamer_cells(gfx_gamers.GAMERS[i])[frame]
        c.blit(g.scaled(2), x, y)
    # title
    title = title_art("Qel Zantrovel!", 3, [hexcolor("ffe860"), hexcolor("ff9a2a"), hexcolor("e0302a"), hexcolor("9a1420")])
    c.blit(title, (w - title.w) // 2, 12)
    # press enter
    pe = text_art(glyphs.VOLTER, "Press Enter", hexcolor("fff0a0"), 2)
    c.blit(pe, (w - pe.w) // 2, 204)
    # keys
    kx, ky = 62, 244
    c.blit(keycap(15, 14, ARROW_UP), kx + 16, ky)
    c.blit(keycap(15, 14, ARROW_LEFT), kx, ky + 15)
    c.blit(keycap(15, 14, ARROW_DOWN), kx + 16, ky + 15)
    c.blit(keycap(15, 14, ARROW_RIGHT), kx + 32, ky + 15)
    mv = text_art(glyphs.VOLTER, "move", WHITE, 2)
    c.blit(mv, kx + 52, ky + 6)
    sx = 222
    c.blit(keycap(58, 14), sx, ky + 15)
    sp = text_art(glyphs.VOLTER, "Space", hexcolor("2a2830"), 1, outline=None)
    c.blit(sp, sx + (58 - sp.w) // 2, ky + 15)
    st = text_art(glyphs.VOLTER, "strike", WHITE, 2)
    c.blit(st, sx + 64, ky + 6)
    return c


PANEL = {
    "k": hexcolor("0e0c12"), "b": hexcolor("2a2632"), "B": hexcolor("4a4456"), "l": hexcolor("6a6478"),
    "w": hexcolor("f4f0e4"), "g": hexcolor("a8a498"), "x": hexcolor("0e0c12"),
    "r": hexcolor("e83a3a"), "R": hexcolor("a01c24"), "h": hexcolor("ffa0a0"),
}

SKULL = """
..wwwwww..
.wwwwwwww.
wwwwwwwwww
wwxxwwxxww
wwxxwwxxww
gwwwwwwwwg
.gwwxxwwg.
..wwwwww..
..wgwgwg..
...gggg...
"""

HEART = """
.RR...RR..
RrrR.RrrR.
RrhrRrrrrR
RrhrrrrrrR
RrrrrrrrrR
.RrrrrrrR.
..RrrrrR..
...RrrR...
....RR....
"""


def panel():
    w, h = 88, 14
    c = Canvas(w, h)
    c.rect(1, 0, w - 2, h, PANEL["k"])
    c.rect(0, 1, w, h - 2, PANEL["k"])
    c.rect(1, 1, w - 2, h - 2, PANEL["B"])
    c.rect(2, 2, w - 4, h - 4, PANEL["b"])
    c.hline(2, w - 3, 1, PANEL["l"])
    c.draw(SKULL, PANEL, 2, 2)
    c.draw(HEART, PANEL, 44, 3)
    return c


def text_banner():
    """Two banners in the title lettering: "Get Ready" and "Game Over"."""
    ramp = [hexcolor("ffffff"), hexcolor("a8d8ff"), hexcolor("3a6ad8")]
    a = title_art("GET READY", 2, ramp)
    b = title_art("GAME OVER", 2, [hexcolor("ffe860"), hexcolor("e0302a"), hexcolor("6a0a14")])
    c = Canvas(max(a.w, b.w), a.h + b.h + 2)
    c.blit(a, (c.w - a.w) // 2, 0)
    c.blit(b, (c.w - b.w) // 2, a.h + 2)
    return c


LONE = gfx_gamers._pal(H="3a2a1e", S="e8b890", s="b88860", T="5a6a7a", t="3e4a58", u="8a9aaa",
                       P="2e2e36", p="44444e", O="c8c8c0", o="8a8a84", C="3a3a44", c="9a9aa8", r="40d040")


def lone_gamer():
    """A plain gamer with a gamepad, one 32 x 32 frame."""
    g = dict(pal=LONE, upper="""
................
.....HHHHHH.....
....HHHHHHHH....
...HHHHHHHHHH...
...HSSSSSSSSH...
...SSSSSSSSSS...
...SESSSSSSES...
...SESSSSSSES...
...SSSSssSSSS...
....SSSSSSSS....
...TTTSSSSTTT...
..TTTTTTTTTTTT..
..TTTTuuuuTTTT..
.TTTTTTTTTTTTTT.
.TTTTTTTTTTTTTT.
.TtTTTTTTTTTTtT.
.TtTTTTTTTTTTtT.
..SSCCCCCCCCSS..
...CcCCCCCrCC...
...CCCCCCCCCC...
""", arms=None, legs_y=22)
    return gfx_gamers.gamer_cells(g)[1]
