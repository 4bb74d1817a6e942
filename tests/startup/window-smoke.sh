#!/usr/bin/env bash
# The real game in a real window on a private X server: it shows the start screen, Enter starts a
# round with enemies walking in, and closing the window ends it with exit status 0.
#   window-smoke.sh BUILD/QelZantrovel
set -uo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
assets="$(dirname "$game")/assets"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""

cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [[ -s "$work/game.out" ]]; then
        echo "--- game output:"
        tail -n 40 "$work/game.out"
    fi
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# Xvfb picks a free display itself and tells its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# From another working directory: the game finds its assets beside itself.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "$game") >"$work/game.out" 2>&1 &
game_pid=$!

find_window() {
    window=$(xdotool search --name '^Qel Zantrovel!$' 2>/dev/null | head -n 1)
    [[ -n "$window" ]]
}
wait_for 60 find_window || fail "no window titled \"Qel Zantrovel!\" appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$WIDTH" == 800 && "$HEIGHT" == 600 ]] || fail "the window is ${WIDTH}x${HEIGHT}, not 800x600"

shot() {
    xwd -root -silent >"$work/$1.xwd" || fail "xwd could not take a screenshot"
    python3 "$here/screenshot.py" "$1" "$work/$1.xwd" "$assets" "$X" "$Y" "$WIDTH" "$HEIGHT"
}

sleep 1
shot start || fail "the start screen is not shown after one second"

# Held long enough for a frame to see it down.
xdotool windowfocus --sync "$window" || fail "could not focus the window"
xdotool keydown Return
sleep 0.3
xdotool keyup Return

# The first wave starts above the playfield and needs a few seconds to walk into view.
deadline=$((SECONDS + 40))
until shot playing; do
    ((SECONDS < deadline)) || fail "no enemies were shown within 40 seconds of Enter"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while playing"
    sleep 2
done

python3 "$here/close-window.py" "$window" || fail "could not ask the window to close"
exited() { ! kill -0 "$game_pid" 2>/dev/null; }
wait_for 60 exited || fail "the game did not end within 60 seconds of closing its window"
wait "$game_pid"
status=$?
game_pid=""
((status == 0)) || fail "the game ended with exit status $status"
echo "window smoke test passed"
