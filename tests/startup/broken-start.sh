#!/usr/bin/env bash
# The real game given a broken installation: a missing or corrupt asset file, or no display. Each
# ends the program with one clear error line on standard output and exit status 1.
#   broken-start.sh BUILD/QelZantrovel
set -uo pipefail
. "$(dirname "$0")/harness.sh" "$1"

# No display at all: one line, and nothing else on standard output or error.
start_game "$work/nodisplay" env -u DISPLAY -u WAYLAND_DISPLAY "$game"
if ! finish_game 60; then
    failed "no display" "$work/nodisplay" "still running after 60 seconds"
elif expect_error "no display" "" "$work/nodisplay"; then
    if (($(wc -l <"$work/nodisplay.out") != 1)) || [[ -s "$work/nodisplay.err" ]]; then
        failed "no display" "$work/nodisplay" "more than the one error line"
    fi
fi

start_xvfb

# Seconds: each is refused before the window opens.
at_once=2

# Files read while the game starts.
run_refused missing-background gfx/recinto.png $at_once rm gfx/recinto.png
run_refused missing-music sfx/music3.mp3 $at_once rm sfx/music3.mp3
run_refused corrupt-start-screen gfx/intro.png $at_once garble gfx/intro.png
run_refused corrupt-font fonts/visitor1.ttf $at_once garble fonts/visitor1.ttf
run_refused corrupt-hit-sound sfx/hit1.wav $at_once garble sfx/hit1.wav
# Read when the first wave comes, but checked before the window opens.
run_refused missing-enemies gfx/gamer01.png $at_once rm gfx/gamer01.png gfx/gamer02.png gfx/gamer03.png \
    gfx/gamer04.png gfx/gamer05.png

finish "broken start-up cases"
