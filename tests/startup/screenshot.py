#!/usr/bin/env python3
"""Checks a screenshot of the game window (an XWD dump of the root window) against the game's images.

  screenshot.py start   SHOT.xwd ASSETS X Y W H   the start screen is shown
  screenshot.py playing SHOT.xwd ASSETS X Y W H   the start screen is gone and enemies walk in

X Y W H is the window's area on the root window. Exits 0 when the check holds, 1 with the reason otherwise.
Only the standard library: XWD and PNG are read here.
"""
import struct
import sys
import zlib

SCALE = 2  # every image of the game is shown doubled
TOLERANCE = 12  # per channel, for colour conversions on the way to the screen


class Picture:
    """Pixels as (r, g, b, a) tuples, row-major."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        return self.pixels[y * self.width + x]


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack_from(">25I", data, 0)
    header_size, version, pixmap_format = fields[0], fields[1], fields[2]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit("%s: unsupported XWD (version %d, format %d, %d bpp)" % (path, version, pixmap_format,
                                                                                   bits_per_pixel))
    offset = header_size + ncolors * 12
    step = bits_per_pixel // 8
    endian = "little" if byte_order == 0 else "big"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    pixels = []
    for y in range(height):
        row = offset + y * bytes_per_line
        for x in range(width):
            v = int.from_bytes(data[row + x * step:row + x * step + step], endian)
            pixels.append(tuple((v & m) >> s for m, s in zip(masks, shifts)) + (255,))
    return Picture(width, height, pixels)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("%s: not a PNG file" % path)
    pos, idat, palette, trns = 8, b"", [], b""
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if interlace or (depth != 8 and colour != 3) or (depth == 16):
        raise SystemExit("%s: unsupported PNG (depth %d, colour type %d, interlace %d)" % (path, depth, colour,
                                                                                         interlace))
    raw = zlib.decompress(idat)
    stride = (width * channels * depth + 7) // 8
    bpp = max(1, channels * depth // 8)
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    pixels = []
    for line in rows:
        if colour == 3:
            per_byte = 8 // depth
            for x in range(width):
                index = (line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                alpha = trns[index] if index < len(trns) else 255
                pixels.append(palette[index] + (alpha,))
        else:
            for x in range(width):
                v = line[x * channels:(x + 1) * channels]
                if colour == 0:
                    pixels.append((v[0], v[0], v[0], 255))
                elif colour == 4:
                    pixels.append((v[0], v[0], v[0], v[1]))
                elif colour == 2:
                    pixels.append((v[0], v[1], v[2], 255))
                else:
                    pixels.append(tuple(v))
    return Picture(width, height, pixels)


def close(p, q):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(p[:3], q[:3]))


def window(shot, x, y, w, h):
    if x < 0 or y < 0 or x + w > shot.width or y + h > shot.height:
        raise SystemExit("window %dx%d at (%d, %d) is not inside the %dx%d screen" % (w, h, x, y, shot.width,
                                                                                        shot.height))
    return Picture(w, h, [shot.at(x + i, y + j) for j in range(h) for i in range(w)])


def image_match(win, image, skip):
    """Fraction of the window's pixels under an opaque pixel of the doubled image (at 0, 0) that show it."""
    covered = same = 0
    for y in range(min(win.height, image.height * SCALE)):
        for x in range(min(win.width, image.width * SCALE)):
            if skip(x, y):
                continue
            expected = image.at(x // SCALE, y // SCALE)
            if expected[3] < 255:
                continue
            covered += 1
            same += close(win.at(x, y), expected)
    return same / covered if covered else 0.0, covered


def panel_area(assets):
    # The score panel at (2, 2) and its two texts, 32 pixels high, beside and over it.
    panel = read_png(assets + "/gfx/panel.png")
    right = max(2 + panel.width * SCALE, 110 + 160)
    bottom = max(2 + panel.height * SCALE, 48)
    return lambda x, y: x < right and y < bottom


def check_start(win, assets):
    if all(close(p, (255, 255, 255)) for p in win.pixels):
        return "the window is all white"
    intro = read_png(assets + "/gfx/intro.png")
    match, covered = image_match(win, intro, panel_area(assets))
    if covered < 1000:
        return "the start screen image covers only %d pixels" % covered
    if match < 0.9:
        return "only %.1f%% of the start screen's pixels show gfx/intro.png" % (match * 100)
    print("start screen: %.1f%% of %d pixels show gfx/intro.png" % (match * 100, covered))
    return None


def check_playing(win, assets):
    intro = read_png(assets + "/gfx/intro.png")
    background = read_png(assets + "/gfx/recinto.png")
    panel = panel_area(assets)
    intro_match, _ = image_match(win, intro, panel)
    background_match, _ = image_match(win, background, panel)
    if intro_match > 0.5:
        return "the start screen is still shown (%.1f%% of gfx/intro.png)" % (intro_match * 100)
    if background_match < 0.6:
        return "the background is not shown (%.1f%% of gfx/recinto.png)" % (background_match * 100)
    # Enemies come from above: look above the player's row for pixels that are not background and carry
    # the enemy sheets' colours.
    palette = set()
    for n in range(1, 6):
        sheet = read_png("%s/gfx/gamer%02d.png" % (assets, n))
        palette.update(p[:3] for p in sheet.pixels if p[3] == 255)
    foreign = enemy_coloured = 0
    for y in range(min(win.height, 440, background.height * SCALE)):
        for x in range(min(win.width, background.width * SCALE)):
            if panel(x, y):
                continue
            p = win.at(x, y)
            if close(p, background.at(x // SCALE, y // SCALE)):
                continue
            foreign += 1
            enemy_coloured += any(close(p, q) for q in palette) if len(palette) < 64 else p[:3] in palette
    if foreign < 200:
        return "no enemy is shown yet (%d pixels above the player differ from the background)" % foreign
    if enemy_coloured < foreign * 0.5:
        return "what is shown above the player does not have the enemies' colours (%d of %d pixels)" % (
            enemy_coloured, foreign)
    print("playing: background %.1f%%, %d enemy pixels" % (background_match * 100, enemy_coloured))
    return None


def main():
    if len(sys.argv) != 8 or sys.argv[1] not in ("start", "playing"):
        raise SystemExit(__doc__)
    what, shot, assets = sys.argv[1:4]
    x, y, w, h = (int(v) for v in sys.argv[4:8])
    win = window(read_xwd(shot), x, y, w, h)
    problem = (check_start if what == "start" else check_playing)(win, assets)
    if problem:
        print("%s: %s" % (shot, problem))
        sys.exit(1)


main()
