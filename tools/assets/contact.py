"""Review sheets: every image at scale 2, and a mock game screen."""

from pixelart import Canvas, hexcolor
import glyphs
import gfx_blood
import gfx_gamers
import gfx_killer

LABEL = hexcolor("ffffff")


def _checker(w, h):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            c.px[y * w + x] = (74, 78, 86, 255) if ((x // 8) + (y // 8)) % 2 else (92, 96, 104, 255)
    return c


def contact_sheet(images):
    """images: list of (name, Canvas), each shown at scale 2 under its name
    and size, on a checkerboard so transparency shows."""
    pad = 12
    blocks = []
    for name, img in images:
        big = img.scaled(2)
        blocks.append((name, big, "%d x %d" % (img.w, img.h)))
    width = max(1600, max(b[1].w for b in blocks) + 2 * pad)
    # greedy rows
    rows, row, rw = [], [], pad
    for b in blocks:
        bw = max(b[1].w, 120) + pad
        if row and rw + bw > width:
            rows.append(row)
            row, rw = [], pad
        row.append(b)
        rw += bw
    rows.append(row)
    height = pad + sum(max(b[1].h for b in r) + 16 + pad for r in rows)
    sheet = Canvas(width, height, (36, 38, 44, 255))
    y = pad
    for r in rows:
        x = pad
        rh = max(b[1].h for b in r)
        for name, big, size in r:
            glyphs.draw_text(sheet, glyphs.VOLTER, name + "  " + size, x, y, LABEL)
            sheet.blit(_checker(big.w, big.h), x, y + 14)
            sheet.blit(big, x, y + 14)
            x += max(big.w, 120) + pad
        y += rh + 16 + pad
    return sheet


def mock_screen(recinto, panel):
    """How a running round looks: background, blood, enemies, the player
    striking, and the panel with its two numbers in Visitor1 at 32 px."""
    s = recinto.scaled(2)
    blood = gfx_blood.blood_cells()
    killer = gfx_killer.killer_cells()

    def put(cell, x, y):  # centred like the animated views
        big = cell.scaled(2)
        s.blit(big, x - big.w // 2, y - big.h // 2)

    for (x, y, k) in ((300, 420, 5), (520, 300, 3), (180, 520, 4), (640, 540, 2)):
        put(blood[k], x, y)
    put(blood[0], 420, 455)
    for i, (x, y, f) in enumerate(((200, 120, 0), (470, 220, 1), (650, 80, 2), (380, 455, 3), (720, 560, 0))):
        put(gfx_gamers.gamer_cells(gfx_gamers.GAMERS[i])[f], x, y)
    put(killer[7], 410, 460)
    put(killer[15], 600, 400)
    # where those two strikes land: a hit circle of radius 16, 32 pixels
    # beside the player and 12 below
    for (hx, hy) in ((410 - 32, 460 + 12), (600 + 32, 400 + 12)):
        for y in range(hy - 16, hy + 17):
            for x in range(hx - 16, hx + 17):
                d = (x - hx) ** 2 + (y - hy) ** 2
                if 15 * 15 <= d <= 16 * 16:
                    s.put(x, y, (255, 0, 255, 200))
    s.blit(panel.scaled(2), 2, 2)
    font = glyphs.VISITOR1
    px = 32 // font["em"]
    glyphs.draw_text(s, font, "12", 2 + 26, 2 - 2, LABEL, px)
    glyphs.draw_text(s, font, "97", 2 + 110, 2 - 1, LABEL, px)
    return s
