#!/usr/bin/env bash
# The real game in a real window on a private X server: it shows the start screen, Enter starts a
# round with enemies walking in, and closing the window ends it with exit status 0.
#   window-smoke.sh BUILD/QelZantrovel
set -uo pipefail
. "$(dirname "$0")/harness.sh" "$1"
assets="$build/assets"

fail() {
    failed smoke "$work/game" "$@"
    exit 1
}

start_xvfb
start_game "$work/game" "$game"
wait_for 60 find_window || fail "no window titled \"Qel Zantrovel!\" appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$WIDTH" == 800 && "$HEIGHT" == 600 ]] || fail "the window is ${WIDTH}x${HEIGHT}, not 800x600"

shot() {
    xwd -root -silent >"$work/$1.xwd" || fail "xwd could not take a screenshot"
    python3 "$here/screenshot.py" "$1" "$work/$1.xwd" "$assets" "$X" "$Y" "$WIDTH" "$HEIGHT"
}

# A loaded machine or the sanitizer build may need a few seconds for the first frames (and as
# long again to check a shot), so this counts tries, not seconds.
tries=0
until shot start; do
    ((++tries < 10)) || fail "the start screen is not shown after $tries tries a second apart"
    sleep 1
done
press_enter || fail "could not press Enter in the window"

# The first wave starts above the playfield and needs a few seconds to walk into view.
deadline=$((SECONDS + 40))
until shot playing; do
    ((SECONDS < deadline)) || fail "no enemies were shown within 40 seconds of Enter"
    exited && fail "the game ended while playing"
    sleep 2
done

close_window || fail "could not ask the window to close"
finish_game 60 || fail "the game did not end within 60 seconds of closing its window"
((status == 0)) || fail "the game ended with exit status $status"
echo "window smoke test passed"
