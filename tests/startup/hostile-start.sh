#!/usr/bin/env bash
# The real game given hostile assets and windows: an image that would decode to gigabytes, a folder
# in place of a file, pictures far smaller than the game draws, a missing or cut splash image, a
# window of 20000 x 20000. A broken file ends the program at once with one error line naming it and
# exit status 1; a picture too small is reported once on standard error and the game plays on, as it
# does in the huge window, ending with status 0 when closed.
#   hostile-start.sh BUILD/QelZantrovel
set -uo pipefail
. "$(dirname "$0")/harness.sh" "$1"

# Seconds: refused before the window opens and before anything is decoded, so well within this;
# the 20000 x 20000 image below takes tens of seconds a frame to draw once decoded.
at_once=2

# A valid greyscale PNG of one bit a pixel, all black: small on disk whatever its size.
png() {
    python3 - "$@" <<'EOF'
import struct, sys, zlib
width, height, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
pixels = zlib.compressobj(9)
row = bytes(1 + (width + 7) // 8)
data = b"".join(pixels.compress(row) for _ in range(height)) + pixels.flush()
with open(out, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0))
            + chunk(b"IDAT", data) + chunk(b"IEND", b""))
EOF
}

half() { head -c "$(($(stat -c %s "$1") / 2))" "$1" >"$1.half" && mv "$1.half" "$1"; }

start_xvfb

bomb() { png 20000 20000 gfx/killer.png; }
run_refused bomb 'asset "gfx/killer.png"' $at_once bomb
if grep -q '^Error : ' "$work/bomb.out" && ! grep -qF '20000 x 20000 pixels' "$work/bomb.out"; then
    failed bomb "$work/bomb" "the error does not give the image's size"
fi
folder() { rm gfx/blood.png && mkdir gfx/blood.png; }
run_refused folder 'asset "gfx/blood.png"' $at_once folder
run_refused missing-splash 'asset "gfx/intro.png"' $at_once rm gfx/intro.png
# Its header is whole, so only decoding finds it broken, when the start screen is shown.
run_refused cut-splash 'asset "gfx/intro.png"' 20 half gfx/intro.png

# The start screen and the player drawn from 1 x 1 pictures: each reported once, and the game
# plays a round and ends normally when its window is closed.
small() { png 1 1 gfx/intro.png && png 1 1 gfx/killer.png; }
program=$(copy_game small small)
start_game "$work/small" "$program"
reported() { grep -q 'gfx/killer.png' "$work/small.err"; }
if ! wait_for 60 find_window; then
    failed small "$work/small" "no window appeared"
else
    sleep 1
    press_enter
    wait_for 30 reported
    sleep 2
    close_window
    if ! finish_game 60; then
        failed small "$work/small" "still running 60 seconds after its window was closed"
    elif ((status != 0)); then
        failed small "$work/small" "exit status $status instead of 0"
    else
        for needle in '"gfx/intro.png" is 1 x 1 pixels, smaller than the 400 x 300' \
            '"gfx/killer.png" is 1 x 1 pixels, smaller than the 640 x 32'; do
            if (($(grep -cF -- "$needle" "$work/small.err") != 1)); then
                failed small "$work/small" "not reported once on standard error: $needle"
            fi
        done
        grep -q '^Error : ' "$work/small.out" && failed small "$work/small" "an error line"
        echo "ok (small): exit status 0, $(grep -c '^Asset ' "$work/small.err") images reported"
    fi
fi

# A window made larger than any frame SDL can show: the stage is still drawn at its own size, and
# the game plays on until its window is closed.
start_game "$work/huge" "$game"
if ! wait_for 60 find_window; then
    failed huge "$work/huge" "no window appeared"
else
    sleep 1
    xdotool windowsize "$window" 20000 20000
    sleep 3
    if exited; then
        finish_game 1
        failed huge "$work/huge" "it ended when its window was made 20000 x 20000 (exit status $status)"
    elif ! close_window || ! finish_game 60; then
        failed huge "$work/huge" "still running 60 seconds after its window was closed"
    elif ((status != 0)) || grep -q '^Error : ' "$work/huge.out"; then
        failed huge "$work/huge" "exit status $status after its window was made 20000 x 20000"
    else
        echo "ok (huge): exit status 0 after a window of 20000 x 20000"
    fi
fi

finish "hostile cases"
