"""A small TrueType writer for pixel fonts: every glyph's ink is traced into
square-cornered outlines. Fully deterministic (the dates are fixed).

Tables: cmap, glyf, head, hhea, hmtx, loca, maxp, name, OS/2, post and a
one-instruction prep (a font with no hinting program at all would be sent
through FreeType's auto-hinter, which has no business moving pixel edges).
"""

import struct

# 2024-01-01 00:00:00 UTC in seconds since 1904-01-01, for head's dates
FIXED_DATE = 3786825600


def _checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def trace(cells):
    """cells: set of (x, y) unit squares, y upwards. Returns contours (lists
    of corner points), outer ones clockwise and holes counter-clockwise, as
    TrueType wants them. Squares that touch only at a corner stay apart."""
    edges = {}
    for (x, y) in sorted(cells):
        for a, b in (((x, y + 1), (x + 1, y + 1)), ((x + 1, y + 1), (x + 1, y)),
                     ((x + 1, y), (x, y)), ((x, y), (x, y + 1))):
            if (b, a) in edges:
                del edges[(b, a)]
            else:
                edges[(a, b)] = True
    out_of = {}
    for a, b in edges:
        out_of.setdefault(a, []).append(b)
    contours = []
    remaining = set(edges)
    while remaining:
        start = min(remaining)
        a, b = start
        path = [a]
        remaining.discard(start)
        while True:
            d = (b[0] - a[0], b[1] - a[1])
            # prefer a right turn, then straight on, then a left turn
            prefs = ((d[1], -d[0]), d, (-d[1], d[0]))
            nxt = None
            for p in prefs:
                c = (b[0] + p[0], b[1] + p[1])
                if (b, c) in remaining:
                    nxt = c
                    break
            path.append(b)
            if nxt is None:
                break
            remaining.discard((b, nxt))
            a, b = b, nxt
        if path[-1] == path[0]:
            path.pop()
        # drop points in the middle of straight runs
        pts = []
        n = len(path)
        for i in range(n):
            p0, p1, p2 = path[i - 1], path[i], path[(i + 1) % n]
            if (p1[0] - p0[0]) * (p2[1] - p1[1]) - (p1[1] - p0[1]) * (p2[0] - p1[0]) != 0:
                pts.append(p1)
        # start each contour at its lowest-leftmost point, so output is stable
        k = pts.index(min(pts, key=lambda p: (p[1], p[0])))
        contours.append(pts[k:] + pts[:k])
    return contours


def _glyf_entry(contours):
    if not contours:
        return b"", (0, 0, 0, 0), 0, 0
    xs = [p[0] for c in contours for p in c]
    ys = [p[1] for c in contours for p in c]
    bbox = (min(xs), min(ys), max(xs), max(ys))
    out = struct.pack(">hhhhh", len(contours), *bbox)
    ends = []
    total = 0
    for c in contours:
        total += len(c)
        ends.append(total - 1)
    out += struct.pack(">%dH" % len(ends), *ends)
    out += struct.pack(">H", 0)  # no instructions
    flags = bytearray()
    xb = bytearray()
    yb = bytearray()
    px = py = 0
    for c in contours:
        for (x, y) in c:
            dx, dy = x - px, y - py
            f = 0x01  # on curve
            if dx == 0:
                f |= 0x10
            elif -255 <= dx <= 255:
                f |= 0x02 | (0x10 if dx > 0 else 0)
                xb.append(abs(dx))
            else:
                xb += struct.pack(">h", dx)
            if dy == 0:
                f |= 0x20
            elif -255 <= dy <= 255:
                f |= 0x04 | (0x20 if dy > 0 else 0)
                yb.append(abs(dy))
            else:
                yb += struct.pack(">h", dy)
            flags.append(f)
            px, py = x, y
    out += bytes(flags) + bytes(xb) + bytes(yb)
    out += b"\0" * (-len(out) % 4)
    return out, bbox, total, len(contours)


def _cmap(codes_to_gid):
    codes = sorted(codes_to_gid)
    segs = []
    for c in codes:
        if segs and c == segs[-1][1] + 1 and codes_to_gid[c] - c == codes_to_gid[segs[-1][0]] - segs[-1][0]:
            segs[-1][1] = c
        else:
            segs.append([c, c])
    segs.append([0xFFFF, 0xFFFF])
    n = len(segs)
    ends = [s[1] for s in segs]
    starts = [s[0] for s in segs]
    deltas = [((codes_to_gid[s[0]] - s[0]) if s[0] != 0xFFFF else 1) & 0xFFFF for s in segs]
    search = 2 * (1 << (n.bit_length() - 1))
    sel = n.bit_length() - 1
    sub = struct.pack(">HHHHHHH", 4, 0, 0, 2 * n, search, sel, 2 * n - search)
    sub += struct.pack(">%dH" % n, *ends) + struct.pack(">H", 0)
    sub += struct.pack(">%dH" % n, *starts) + struct.pack(">%dH" % n, *deltas)
    sub += struct.pack(">%dH" % n, *([0] * n))
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    head = struct.pack(">HH", 0, 2) + struct.pack(">HHI", 0, 3, 20) + struct.pack(">HHI", 3, 1, 20)
    return head + sub


def _name(names):
    recs = []
    for pid, eid, lang, enc in ((1, 0, 0, "mac_roman"), (3, 1, 0x409, "utf-16-be")):
        for nid in sorted(names):
            recs.append((pid, eid, lang, nid, names[nid].encode(enc)))
    strings = b""
    table = b""
    for pid, eid, lang, nid, s in recs:
        table += struct.pack(">HHHHHH", pid, eid, lang, nid, len(s), len(strings))
        strings += s
    return struct.pack(">HHH", 0, len(recs), 6 + 12 * len(recs)) + table + strings


def build(font, family, version="1.000", copyright_="", vendor=b"DRVK", weight=400):
    """font: a glyph set of glyphs.py. Returns the .ttf bytes."""
    em = font["em"]
    unit = 128 if em == 8 else 100
    upm = em * unit
    asc, desc = font["ascent"], font["descent"]
    chars = sorted(font["glyphs"], key=ord)
    # glyph 0 .notdef (a hollow box), 1 space, then the ink glyphs
    cap = font["cap"]
    box = set()
    for y in range(cap):
        for x in range(4):
            if x in (0, 3) or y in (0, cap - 1):
                box.add((x, y))
    glyphs = [(".notdef", box, 5), ("space", set(), font["space"] + 1)]
    for ch in chars:
        top, rows = font["glyphs"][ch]
        cells = set()
        for ry, row in enumerate(rows):
            for rx, c in enumerate(row):
                if c == "#":
                    cells.add((rx, asc - (top + ry) - 1))
        glyphs.append((ch, cells, len(rows[0]) + 1))
    cmap = {0x20: 1, 0xA0: 1}
    for i, ch in enumerate(chars):
        cmap[ord(ch)] = i + 2

    glyf = b""
    loca = [0]
    hmtx = b""
    bb = [0, 0, 0, 0]
    maxpts = maxcont = 0
    adv_max = 0
    min_lsb = min_rsb = 1 << 15
    max_ext = 0
    widths = []
    for i, (name, cells, adv) in enumerate(glyphs):
        contours = [[(x * unit, y * unit) for (x, y) in c] for c in trace(cells)]
        data, gbox, npts, ncont = _glyf_entry(contours)
        glyf += data
        loca.append(len(glyf))
        aw = adv * unit
        widths.append(aw)
        hmtx += struct.pack(">Hh", aw, gbox[0])
        adv_max = max(adv_max, aw)
        if data:
            bb = [min(bb[0], gbox[0]), min(bb[1], gbox[1]), max(bb[2], gbox[2]), max(bb[3], gbox[3])]
            min_lsb = min(min_lsb, gbox[0])
            min_rsb = min(min_rsb, aw - gbox[2])
            max_ext = max(max_ext, gbox[2])
        maxpts = max(maxpts, npts)
        maxcont = max(maxcont, ncont)
    n = len(glyphs)

    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, upm,
                       FIXED_DATE, FIXED_DATE, bb[0], bb[1], bb[2], bb[3], 0, em, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, asc * unit, -desc * unit, 0, adv_max, min_lsb, min_rsb,
                       max_ext, 1, 0, 0, 0, 0, 0, 0, 0, n)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, n, maxpts, maxcont, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0)
    avg = sum(widths[1:]) // (n - 1)
    os2 = struct.pack(">HhHHHhhhhhhhhhhh", 4, avg, weight, 5, 0,
                      em * unit // 2, em * unit // 2, 0, unit,          # subscript size and offset
                      em * unit // 2, em * unit // 2, 0, 3 * unit,      # superscript
                      unit, (font["xheight"] * unit) // 2 + unit // 2,  # strikeout
                      0)
    os2 += bytes(10)  # panose
    os2 += struct.pack(">IIII", 1, 0, 0, 0)  # Basic Latin
    os2 += vendor
    os2 += struct.pack(">HHHhhhHHII", 0x00C0, 0x20, 0x7E, asc * unit, -desc * unit, 0, asc * unit, desc * unit,
                       1, 0)
    os2 += struct.pack(">hhHHH", font["xheight"] * unit, cap * unit, 0, 0x20, 1)
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -unit, unit, 0, 0, 0, 0, 0)
    prep = bytes((0xB0, 0x01, 0x21))  # PUSHB[1] 1, POP: a program that does nothing
    names = {
        0: copyright_,
        1: family,
        2: "Regular",
        3: "%s Regular %s" % (family, version),
        4: "%s Regular" % family,
        5: "Version %s" % version,
        6: "%s-Regular" % family.replace(" ", ""),
    }
    tables = {
        b"OS/2": os2, b"cmap": _cmap(cmap), b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
        b"loca": struct.pack(">%dI" % len(loca), *loca), b"maxp": maxp, b"name": _name(names), b"post": post,
        b"prep": prep,
    }
    tags = sorted(tables)
    nt = len(tags)
    search = 16 * (1 << (nt.bit_length() - 1))
    out = struct.pack(">IHHHH", 0x00010000, nt, search, nt.bit_length() - 1, nt * 16 - search)
    offset = 12 + 16 * nt
    body = b""
    head_off = None
    for tag in tags:
        data = tables[tag]
        out += struct.pack(">4sIII", tag, _checksum(data), offset + len(body), len(data))
        if tag == b"head":
            head_off = offset + len(body)
        body += data + b"\0" * (-len(data) % 4)
    font_bytes = bytearray(out + body)
    adj = (0xB1B0AFBA - _checksum(bytes(font_bytes))) & 0xFFFFFFFF
    font_bytes[head_off + 8:head_off + 12] = struct.pack(">I", adj)
    return bytes(font_bytes)
