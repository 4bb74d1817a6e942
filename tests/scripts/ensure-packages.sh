#!/usr/bin/env bash
# scripts/ensure-packages for a user without root and without sudo, with packages missing: one
# line naming them and the command that installs them, exit status 1, nothing installed.
#   ensure-packages.sh REPO
set -uo pipefail
repo=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A copy of the script whose list adds packages no machine has, run with a PATH of only the
# commands it needs and an id that is not root's.
mkdir -p "$work/scripts" "$work/bin"
cp "$repo/scripts/ensure-packages" "$work/scripts/"
{
    cat "$repo/scripts/packages.txt"
    printf '[play]\nzantrovel-no-such-game-package\n[test]\nzantrovel-no-such-test-package\n'
} >"$work/scripts/packages.txt"
for tool in bash dirname dpkg-query grep; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
chmod +x "$work/bin/id"

check() {
    local what=$1 expected=$2
    local out status
    out=$(env -i PATH="$work/bin" HOME="$work" "$work/scripts/ensure-packages" "$what" 2>&1)
    status=$?
    if ((status != 1)) || [[ "$out" != "$expected" ]]; then
        echo "FAIL ($what): exit status $status, output:"
        echo "$out"
        echo "--- instead of:"
        echo "$expected"
        failures=$((failures + 1))
    else
        echo "ok ($what): $out"
    fi
}

command="apt-get install -y --no-install-recommends"
check play "Missing Debian packages: zantrovel-no-such-game-package; install them as root with: apt-get update && \
$command zantrovel-no-such-game-package"
check test "Missing Debian packages: zantrovel-no-such-game-package zantrovel-no-such-test-package; install them as \
root with: apt-get update && $command zantrovel-no-such-game-package zantrovel-no-such-test-package"
[[ ! -e "$work/build" ]] || { echo "FAIL: it wrote a log without installing"; failures=$((failures + 1)); }

((failures == 0)) || exit 1
echo "ensure-packages without root or sudo passed"
