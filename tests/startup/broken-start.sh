#!/usr/bin/env bash
# The real game given a broken installation: a missing or corrupt asset file, or no display. Each
# ends the program with one clear error line on standard output and a non-zero exit status.
#   broken-start.sh BUILD/QelZantrovel
set -uo pipefail
game=$(realpath "$1")
build=$(dirname "$game")
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
failures=0

cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

exited() { ! kill -0 "$game_pid" 2>/dev/null; }

# Checks that the run ended non-zero with exactly one "Error : " line, containing $2.
expect_error() {
    local name=$1 needle=$2 status=$3 out=$4
    local errors
    errors=$(grep -c '^Error : ' "$out")
    if ((status == 0)); then
        echo "FAIL ($name): exit status 0"
    elif ((errors != 1)); then
        echo "FAIL ($name): $errors error lines instead of one"
    elif ! grep '^Error : ' "$out" | grep -qF -- "$needle"; then
        echo "FAIL ($name): the error does not name $needle"
    else
        echo "ok ($name): exit status $status, $(grep '^Error : ' "$out")"
        return 0
    fi
    echo "--- standard output:"
    tail -n 20 "$out"
    failures=$((failures + 1))
    return 1
}

# Runs a copy of the game whose assets were changed by the command after $1 and $2.
run_broken() {
    local name=$1 needle=$2 press_enter=$3
    shift 3
    local copy="$work/$name"
    mkdir -p "$copy/elsewhere"
    cp "$game" "$copy/"
    cp -r "$build/assets" "$copy/assets"
    (cd "$copy/assets" && "$@")
    (cd "$copy/elsewhere" && exec "$copy/$(basename "$game")") >"$copy/out" 2>"$copy/err" &
    game_pid=$!
    if [[ "$press_enter" == yes ]]; then
        local window=""
        find_window() {
            window=$(xdotool search --name '^Qel Zantrovel!$' 2>/dev/null | head -n 1)
            [[ -n "$window" ]]
        }
        if wait_for 60 find_window; then
            sleep 1
            xdotool windowfocus --sync "$window" && xdotool keydown Return && sleep 0.3 && xdotool keyup Return
        fi
    fi
    if ! wait_for 90 exited; then
        echo "FAIL ($name): still running after 90 seconds"
        failures=$((failures + 1))
        kill "$game_pid"
        wait "$game_pid" 2>/dev/null
        game_pid=""
        return
    fi
    wait "$game_pid"
    local status=$?
    game_pid=""
    expect_error "$name" "$needle" "$status" "$copy/out"
}

garble() { printf 'this is not what the file should hold\n%.0s' {1..40} >"$1"; }

# No display at all.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" >"$work/nodisplay.out" 2>"$work/nodisplay.err" &
game_pid=$!
if wait_for 60 exited; then
    wait "$game_pid"
    status=$?
    game_pid=""
    if expect_error "no display" "" "$status" "$work/nodisplay.out"; then
        lines=$(wc -l <"$work/nodisplay.out")
        if ((lines != 1)); then
            echo "FAIL (no display): $lines lines on standard output instead of one"
            failures=$((failures + 1))
        fi
    fi
else
    echo "FAIL (no display): still running after 60 seconds"
    failures=$((failures + 1))
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null
    game_pid=""
fi

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 30 test -s "$work/display" || {
    echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
    exit 1
}
export DISPLAY=":$(head -n 1 "$work/display")"

# Files read while the game starts.
run_broken missing-background gfx/recinto.png no rm gfx/recinto.png
run_broken missing-music sfx/music3.mp3 no rm sfx/music3.mp3
run_broken corrupt-start-screen gfx/intro.png no garble gfx/intro.png
run_broken corrupt-font fonts/visitor1.ttf no garble fonts/visitor1.ttf
run_broken corrupt-hit-sound sfx/hit1.wav no garble sfx/hit1.wav
# Read only when the first wave comes.
run_broken missing-enemies gfx/gamer0 yes rm gfx/gamer01.png gfx/gamer02.png gfx/gamer03.png gfx/gamer04.png \
    gfx/gamer05.png

if ((failures > 0)); then
    echo "$failures broken start-up cases failed"
    exit 1
fi
echo "broken start-up cases passed"
