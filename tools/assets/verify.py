#!/usr/bin/env python3
"""Checks an assets folder: every listed file is there and decodes, images
have the sizes the game relies on, sounds are 16-bit PCM at 44100 Hz with a
length and no clipping, music is MP3 of a sensible size, fonts are TrueType
with their tables intact and the glyphs the game needs.

    python3 tools/assets/verify.py [ASSETS_DIR]
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dsp  # noqa: E402
import gfx  # noqa: E402
import pngio  # noqa: E402

LISTED = [
    "gfx/blood.png", "gfx/blood01.png", "gfx/gamer.png", "gfx/gamer01.png", "gfx/gamer02.png", "gfx/gamer03.png",
    "gfx/gamer04.png", "gfx/gamer05.png", "gfx/intro.png", "gfx/killer.png", "gfx/panel.png", "gfx/recinto.png",
    "gfx/text.png", "sfx/drel_zantrovel.mp3", "sfx/drel_zantrovel.wav", "sfx/hit1.wav", "sfx/hit2.wav",
    "sfx/hit3.wav", "sfx/jump.wav", "sfx/music1.mp3", "sfx/music3.mp3", "sfx/splat.wav", "fonts/visitor1.ttf",
    "fonts/volter.ttf",
]


class Bad(Exception):
    pass


def check_png(data, rel):
    w, h, rgba = pngio.decode_png(data)
    want = gfx.SIZES.get(rel)
    if want and (w, h) != want:
        raise Bad("is %dx%d, want %dx%d" % (w, h, want[0], want[1]))
    if not any(rgba[i] for i in range(3, len(rgba), 4)):
        raise Bad("is fully transparent")
    return "%dx%d" % (w, h)


def check_wav(data, rel):
    rate, chans = dsp.read_wav(data)
    if rate != 44100:
        raise Bad("rate %d, want 44100" % rate)
    n = len(chans[0])
    if n == 0:
        raise Bad("is empty")
    peak = max(max(abs(x) for x in c) for c in chans)
    if peak >= 0.999:
        raise Bad("clips (peak %.3f)" % peak)
    rms = (sum(x * x for c in chans for x in c) / (n * len(chans))) ** 0.5
    return "%.3f s, %d ch, peak %.2f, rms %.3f" % (n / rate, len(chans), peak, rms)


def check_mp3(data, rel):
    if not (data[:3] == b"ID3" or (data[0] == 0xFF and data[1] & 0xE0 == 0xE0)):
        raise Bad("does not start with an MP3 frame")
    if len(data) > 1500 * 1024:
        raise Bad("is larger than 1.5 MB")
    # first frame header: MPEG-1 layer III, 44100 Hz
    b = data[1:4]
    if (b[0] >> 3) & 3 != 3 or (b[0] >> 1) & 3 != 1 or (b[1] >> 2) & 3 != 0:
        raise Bad("is not MPEG-1 layer III at 44100 Hz")
    return "%d bytes" % len(data)


def check_ttf(data, rel):
    if struct.unpack(">I", data[:4])[0] != 0x00010000:
        raise Bad("is not TrueType")
    (n,) = struct.unpack(">H", data[4:6])
    tables = {}
    for i in range(n):
        tag, csum, off, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        body = data[off:off + length]
        if tag != b"head":
            padded = body + b"\0" * (-len(body) % 4)
            if sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF != csum:
                raise Bad("table %s has a bad checksum" % tag.decode())
        tables[tag] = body
    for t in (b"cmap", b"glyf", b"head", b"hhea", b"hmtx", b"loca", b"maxp", b"name", b"OS/2", b"post"):
        if t not in tables:
            raise Bad("lacks the %s table" % t.decode())
    whole = data + b"\0" * (-len(data) % 4)
    if sum(struct.unpack(">%dI" % (len(whole) // 4), whole)) & 0xFFFFFFFF != 0xB1B0AFBA:
        raise Bad("has a bad font checksum")
    # family name (Windows, English)
    name = tables[b"name"]
    count, soff = struct.unpack(">HH", name[2:6])
    family = None
    for i in range(count):
        pid, eid, lang, nid, ln, off = struct.unpack(">HHHHHH", name[6 + 12 * i:18 + 12 * i])
        if pid == 3 and nid == 1:
            family = name[soff + off:soff + off + ln].decode("utf-16-be")
    # the digits and letters must map to glyphs with ink (format 4 cmap)
    cmap = tables[b"cmap"]
    (sub_off,) = struct.unpack(">I", cmap[8:12])
    sub = cmap[sub_off:]
    segs = struct.unpack(">H", sub[6:8])[0] // 2
    ends = struct.unpack(">%dH" % segs, sub[14:14 + 2 * segs])
    starts = struct.unpack(">%dH" % segs, sub[16 + 2 * segs:16 + 4 * segs])
    deltas = struct.unpack(">%dh" % segs, sub[16 + 4 * segs:16 + 6 * segs])
    loca = tables[b"loca"]

    def gid(c):
        for s, e, d in zip(starts, ends, deltas):
            if s <= c <= e:
                return (c + d) & 0xFFFF
        return 0

    for ch in "0123456789ABCZabcz!.":
        g = gid(ord(ch))
        a, b = struct.unpack(">II", loca[4 * g:4 * g + 8])
        if g == 0 or b <= a:
            raise Bad("has no glyph for %r" % ch)
    return "family %r, %d tables" % (family, n)


CHECKS = {".png": check_png, ".wav": check_wav, ".mp3": check_mp3, ".ttf": check_ttf}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
    bad = 0
    total = 0
    for rel in LISTED:
        path = os.path.join(root, rel)
        if not os.path.isfile(path):
            print("MISSING  %s" % rel)
            bad += 1
            continue
        with open(path, "rb") as f:
            data = f.read()
        total += len(data)
        try:
            msg, ok = CHECKS[os.path.splitext(rel)[1]](data, rel), True
        except Bad as e:
            msg, ok = str(e), False
        except Exception as e:  # a file that does not even parse
            msg, ok = "does not decode: %s" % e, False
        print("%s %-26s %s" % ("ok      " if ok else "BAD     ", rel, msg))
        bad += not ok
    print("%d files, %d bytes in all" % (len(LISTED), total))
    if total > 6 * 1024 * 1024:
        print("BAD      assets exceed 6 MB")
        bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
