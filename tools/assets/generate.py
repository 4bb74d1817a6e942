#!/usr/bin/env python3
"""Regenerates every asset file of the game.

    python3 tools/assets/generate.py [--out DIR] [--only KIND,...] [--no-review]

KIND is gfx, sfx, music or fonts. Files go to DIR (default: the repository's
assets/ folder); review sheets go to tools/assets/out/.
"""

import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

KINDS = ("gfx", "sfx", "music", "fonts")


def write(out, rel, data):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("  %-28s %8d bytes" % (rel, len(data)))


def gen_gfx(out, review):
    import gfx
    import contact
    images = []
    for rel, make in gfx.IMAGES.items():
        img = make()
        want = gfx.SIZES.get(rel)
        if want and (img.w, img.h) != want:
            raise SystemExit("%s is %dx%d, want %dx%d" % (rel, img.w, img.h, want[0], want[1]))
        write(out, rel, img.png())
        images.append((rel, img))
    if review:
        rdir = os.path.join(HERE, "out")
        os.makedirs(rdir, exist_ok=True)
        with open(os.path.join(rdir, "contact.png"), "wb") as f:
            f.write(contact.contact_sheet(images).png())
        d = dict(images)
        with open(os.path.join(rdir, "mock_screen.png"), "wb") as f:
            f.write(contact.mock_screen(d["gfx/recinto.png"], d["gfx/panel.png"]).png())
        print("  review sheets in %s" % rdir)


def gen_sfx(out, review):
    import dsp
    import sfx
    for rel, make in sfx.SOUNDS.items():
        write(out, rel, dsp.wav_bytes([make()]))


def gen_music(out, review):
    import music
    import sequencer
    for rel, make in music.songs():
        left, right = sequencer.render(make())
        write(out, rel, music.encode_mp3(left, right))


def gen_fonts(out, review):
    import fonts
    for rel, make in fonts.FONTS.items():
        write(out, rel, make())


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--only", default=",".join(KINDS))
    ap.add_argument("--no-review", action="store_true", help="skip the review sheets")
    args = ap.parse_args()
    kinds = [k for k in args.only.split(",") if k]
    for k in kinds:
        if k not in KINDS:
            ap.error("unknown kind %r" % k)
    gens = {"gfx": gen_gfx, "sfx": gen_sfx, "music": gen_music, "fonts": gen_fonts}
    for k in KINDS:
        if k in kinds and k in gens:
            t = time.time()
            print("%s:" % k)
            gens[k](args.out, not args.no_review)
            print("  (%.1f s)" % (time.time() - t))


if __name__ == "__main__":
    main()
