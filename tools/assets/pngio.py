"""Minimal PNG writer and reader (8-bit RGBA), standard library only.

The writer is deterministic: fixed filter choice per row, fixed zlib level,
no time or text chunks.
"""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    if pb <= pc:
        return b
    return c


def _filter_rows(raw, width, height, bpp):
    """Pick, per row, the filter with the smallest sum of absolute residuals."""
    stride = width * bpp
    out = bytearray()
    prev = bytes(stride)
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        cands = []
        # 0: none
        cands.append(bytes(row))
        # 1: sub
        cands.append(bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 0xFF for i in range(stride)))
        # 2: up
        cands.append(bytes((row[i] - prev[i]) & 0xFF for i in range(stride)))
        # 3: average
        cands.append(bytes((row[i] - (((row[i - bpp] if i >= bpp else 0) + prev[i]) >> 1)) & 0xFF
                           for i in range(stride)))
        # 4: paeth
        cands.append(bytes((row[i] - _paeth(row[i - bpp] if i >= bpp else 0, prev[i],
                                            prev[i - bpp] if i >= bpp else 0)) & 0xFF
                           for i in range(stride)))
        best = min(range(5), key=lambda f: (sum(v if v < 128 else 256 - v for v in cands[f]), f))
        out.append(best)
        out += cands[best]
        prev = row
    return bytes(out)


def encode_png(width, height, rgba):
    """rgba: bytes of width*height*4. Returns PNG file bytes."""
    assert len(rgba) == width * height * 4
    # always RGBA, also for opaque images, so every image loads in one format
    raw, bpp, ctype = rgba, 4, 6
    ihdr = struct.pack(">IIBBBBB", width, height, 8, ctype, 0, 0, 0)
    idat = zlib.compress(_filter_rows(bytes(raw), width, height, bpp), 9)
    return b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", idat) + _chunk(b"IEND", b"")


def decode_png(data):
    """Decode an 8-bit RGB or RGBA non-interlaced PNG. Returns (w, h, rgba bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    idat = bytearray()
    width = height = ctype = None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in chunk %r" % kind)
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("unsupported PNG format")
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    stride = width * bpp
    raw = zlib.decompress(bytes(idat))
    out = bytearray()
    prev = bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                row[i] = (row[i] + a) & 0xFF
            elif f == 2:
                row[i] = (row[i] + b) & 0xFF
            elif f == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 0xFF
            elif f == 4:
                row[i] = (row[i] + _paeth(a, b, c)) & 0xFF
        prev = row
        if bpp == 4:
            out += row
        else:
            for i in range(0, stride, 3):
                out += row[i:i + 3] + b"\xff"
    return width, height, bytes(out)
