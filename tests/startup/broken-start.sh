#!/usr/bin/env bash
# The real game given a broken installation: a missing or corrupt asset file, or no display. Each
# ends the program with one clear error line on standard output and exit status 1.
#   broken-start.sh BUILD/QelZantrovel
set -uo pipefail
. "$(dirname "$0")/harness.sh" "$1"

# Runs a copy of the game whose assets were changed by the command after $2.
run_broken() {
    local name=$1 needle=$2
    shift 2
    local program
    program=$(copy_game "$name" "$@")
    start_game "$work/$name" "$program"
    if ! finish_game 90; then
        failed "$name" "$work/$name" "still running after 90 seconds"
        return
    fi
    expect_error "$name" "$needle" "$work/$name"
}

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

# Files read while the game starts.
run_broken missing-background gfx/recinto.png rm gfx/recinto.png
run_broken missing-music sfx/music3.mp3 rm sfx/music3.mp3
run_broken corrupt-start-screen gfx/intro.png garble gfx/intro.png
run_broken corrupt-font fonts/visitor1.ttf garble fonts/visitor1.ttf
run_broken corrupt-hit-sound sfx/hit1.wav garble sfx/hit1.wav
# Read when the first wave comes, but checked before the window opens.
run_broken missing-enemies gfx/gamer01.png rm gfx/gamer01.png gfx/gamer02.png gfx/gamer03.png \
    gfx/gamer04.png gfx/gamer05.png

finish "broken start-up cases"
