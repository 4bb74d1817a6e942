# Shell helpers of the scripts that run the real game; sourced, not run:
#   . "$(dirname "$0")/harness.sh" BUILD/QelZantrovel
# Sets $game, $build (its folder), $here (the scripts' folder) and $work (a private folder removed at
# exit); a game or X server started through these is stopped at exit.
game=$(realpath "$1")
build=$(dirname "$game")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
failures=0

harness_cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap harness_cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

exited() { ! kill -0 "$game_pid" 2>/dev/null; }

# A private X server; Xvfb picks a free display itself and tells its number.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    if ! wait_for 30 test -s "$work/display"; then
        echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
        exit 1
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# Sets $window to the game's window once it is shown.
find_window() {
    window=$(xdotool search --name '^Qel Zantrovel!$' 2>/dev/null | head -n 1)
    [[ -n "$window" ]]
}

# Held long enough for a frame to see it down.
press_enter() {
    xdotool windowfocus --sync "$window" && xdotool keydown Return && sleep 0.3 && xdotool keyup Return
}

close_window() { python3 "$here/close-window.py" "$window"; }

# Starts the command after $1 (the game) in the background from another working directory (the
# game finds its assets beside itself), its standard output and error in $1.out and $1.err;
# $started is when.
start_game() {
    local base=$1
    shift
    mkdir -p "$work/elsewhere"
    started=$EPOCHREALTIME
    (cd "$work/elsewhere" && exec "$@") >"$base.out" 2>"$base.err" &
    game_pid=$!
}

# Waits up to $1 seconds for the game to end; sets $status and $elapsed (seconds, as a decimal).
finish_game() {
    if ! wait_for "$1" exited; then
        kill "$game_pid"
        wait "$game_pid" 2>/dev/null
        game_pid=""
        return 1
    fi
    wait "$game_pid"
    status=$?
    game_pid=""
    elapsed=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
}

# A copy of the game beside a copy of its assets, changed by the command after $1 (run in the copy
# of assets/); prints the copied program's path.
copy_game() {
    local name=$1
    shift
    local copy="$work/$name"
    mkdir -p "$copy"
    cp "$game" "$copy/"
    cp -r "$build/assets" "$copy/assets"
    (cd "$copy/assets" && "$@") || echo "FAIL ($name): could not change the assets" >&2
    echo "$copy/$(basename "$game")"
}

failed() {
    local name=$1 out=$2
    shift 2
    echo "FAIL ($name): $*"
    for stream in out err; do
        if [[ -s "$out.$stream" ]]; then
            echo "--- standard $stream:"
            tail -n 20 "$out.$stream"
        fi
    done
    failures=$((failures + 1))
    return 1
}

# Checks that the run ended with status 1 and exactly one "Error : " line on standard output,
# containing $2.
expect_error() {
    local name=$1 needle=$2 out=$3
    local errors
    errors=$(grep -c '^Error : ' "$out.out")
    if ((status != 1)); then
        failed "$name" "$out" "exit status $status instead of 1"
    elif ((errors != 1)); then
        failed "$name" "$out" "$errors error lines instead of one"
    elif ! grep '^Error : ' "$out.out" | grep -qF -- "$needle"; then
        failed "$name" "$out" "the error does not name $needle"
    else
        echo "ok ($name): exit status $status after ${elapsed}s, $(grep '^Error : ' "$out.out")"
    fi
}

# Runs a copy of the game whose assets were changed by the command after $3 (see copy_game); it
# must end by itself within $3 seconds with one error line naming $2.
run_refused() {
    local name=$1 needle=$2 limit=$3
    shift 3
    local program
    program=$(copy_game "$name" "$@")
    start_game "$work/$name" "$program"
    if ! finish_game $((limit + 60)); then
        failed "$name" "$work/$name" "still running after $((limit + 60)) seconds"
    elif expect_error "$name" "$needle" "$work/$name" &&
        awk -v t="$elapsed" -v l="$limit" 'BEGIN { exit !(t > l) }'; then
        failed "$name" "$work/$name" "refused only after ${elapsed}s, more than ${limit}s"
    fi
}

# The summary line and the script's status.
finish() {
    if ((failures > 0)); then
        echo "$failures $1 failed"
        exit 1
    fi
    echo "$1 passed"
}

garble() { printf 'this is not what the file should hold\n%.0s' {1..40} >"$1"; }
