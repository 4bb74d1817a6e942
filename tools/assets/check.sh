#!/bin/sh
# Regenerates every asset into a temporary folder and compares it byte for
# byte with the committed assets/; also checks that the committed files
# decode. Exits non-zero on any difference or bad file.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

python3 "$here/generate.py" --out "$tmp" --no-review >"$tmp/log" 2>&1 || {
    cat "$tmp/log"
    echo "check: generating failed"
    exit 1
}
rm -f "$tmp/log"

status=0
python3 "$here/verify.py" "$root/assets" || status=1

fresh=$(cd "$tmp" && find . -type f | sed 's|^\./||' | sort)
kept=$(cd "$root/assets" && find . -type f | sed 's|^\./||' | sort)
for f in $fresh; do
    if [ ! -f "$root/assets/$f" ]; then
        echo "check: $f is generated but not committed"
        status=1
    elif ! cmp -s "$tmp/$f" "$root/assets/$f"; then
        echo "check: $f differs from a fresh run"
        case "$f" in
        *.mp3) echo "       (made by $(lame --version | head -n 1))" ;;
        sfx/drel_zantrovel.wav) echo "       (voiced by $(espeak-ng --version | head -n 1))" ;;
        esac
        status=1
    fi
done
for f in $kept; do
    [ -f "$tmp/$f" ] || { echo "check: $f is committed but no generator makes it"; status=1; }
done
[ $status -eq 0 ] && echo "check: all $(echo "$fresh" | wc -l) files are identical to a fresh run"
exit $status
