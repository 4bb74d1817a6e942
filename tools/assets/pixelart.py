"""A small RGBA canvas for pixel art drawn from character maps."""

from pngio import encode_png

CLEAR = (0, 0, 0, 0)


def hexcolor(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def parse_map(text):
    """Character map from a triple-quoted block: strips the common indent and
    empty first/last lines; keeps spaces inside as transparent."""
    lines = text.split("\n")
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    indent = min(len(l) - len(l.lstrip()) for l in lines if l.strip())
    return [l[indent:] for l in lines]


class Canvas:
    def __init__(self, width, height, fill=CLEAR):
        self.w = width
        self.h = height
        self.px = [fill] * (width * height)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return CLEAR

    def put(self, x, y, color):
        if 0 <= x < self.w and 0 <= y < self.h:
            if len(color) == 4 and color[3] < 255:
                if color[3] == 0:
                    return
                self.px[y * self.w + x] = blend(self.px[y * self.w + x], color)
            else:
                self.px[y * self.w + x] = color if len(color) == 4 else color + (255,)

    def rect(self, x, y, w, h, color):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, color)

    def hline(self, x0, x1, y, color):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.put(x, y, color)

    def vline(self, x, y0, y1, color):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.put(x, y, color)

    def line(self, x0, y0, x1, y1, color):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.put(x0, y0, color)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, color):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, color)

    def draw(self, lines, palette, ox=0, oy=0, mirror=False):
        """Paint a character map; characters missing from the palette, ' '
        and '.' are transparent."""
        if isinstance(lines, str):
            lines = parse_map(lines)
        width = max(len(l) for l in lines)
        for y, line in enumerate(lines):
            for x, ch in enumerate(line):
                col = palette.get(ch)
                if col is None:
                    continue
                xx = ox + (width - 1 - x if mirror else x)
                self.put(xx, oy + y, col)

    def blit(self, other, ox=0, oy=0):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y * other.w + x]
                if c[3]:
                    self.put(ox + x, oy + y, c)

    def crop(self, x, y, w, h):
        c = Canvas(w, h)
        for yy in range(h):
            for xx in range(w):
                c.px[yy * w + xx] = self.get(x + xx, y + yy)
        return c

    def mirrored(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                c.px[y * self.w + x] = self.px[y * self.w + self.w - 1 - x]
        return c

    def scaled(self, n):
        c = Canvas(self.w * n, self.h * n)
        for y in range(c.h):
            for x in range(c.w):
                c.px[y * c.w + x] = self.px[(y // n) * self.w + x // n]
        return c

    def outlined(self, color, diagonal=False):
        """Adds a one-pixel outline on the transparent pixels next to opaque
        ones (alpha above 128)."""
        c = self.copy()
        n4 = ((1, 0), (-1, 0), (0, 1), (0, -1))
        n8 = n4 + ((1, 1), (1, -1), (-1, 1), (-1, -1))
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y * self.w + x][3] > 128:
                    continue
                for dx, dy in (n8 if diagonal else n4):
                    if self.get(x + dx, y + dy)[3] > 128:
                        c.px[y * self.w + x] = color
                        break
        return c

    def recolor(self, mapping):
        c = self.copy()
        c.px = [mapping.get(p, p) for p in self.px]
        return c

    def rgba(self):
        out = bytearray()
        for p in self.px:
            out += bytes(p)
        return bytes(out)

    def png(self):
        return encode_png(self.w, self.h, self.rgba())


def blend(dst, src):
    a = src[3] / 255.0
    da = dst[3] / 255.0
    oa = a + da * (1 - a)
    if oa <= 0:
        return CLEAR
    return tuple(int(round((src[i] * a + dst[i] * da * (1 - a)) / oa)) for i in range(3)) + (int(round(oa * 255)),)


def sheet(cells, cw, ch):
    """Lay out equally sized cells on one row."""
    s = Canvas(cw * len(cells), ch)
    for i, c in enumerate(cells):
        s.blit(c, i * cw, 0)
    return s
