#!/usr/bin/env bash
# Bad flags exit 2 with the problem and the usage on stderr; --help and --version exit 0.
source "$(dirname "$0")/lib/common.bash"

for args in "--no-such-flag" "--frames 0" "--frames=12x" "--seed -4" "--script"; do
    # shellcheck disable=SC2086
    "$game" --headless --user-dir "$dir/user" $args >"$dir/out" 2>"$dir/err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "$args: exit $rc, expected 2"
    grep -q "^usage: foxfire-kitchen" "$dir/err" || fail "$args: no usage on stderr"
    [ "$(grep -c . "$dir/err")" -gt 1 ] || fail "$args: no problem line"
    [ ! -s "$dir/out" ] || fail "$args: wrote to stdout"
done
grep -q "unknown option: --no-such-flag" <("$game" --no-such-flag 2>&1) || fail "unknown flag not named"

"$game" --help >"$dir/out" 2>"$dir/err" || fail "--help failed"
grep -q "^usage: foxfire-kitchen" "$dir/out" || fail "--help: no usage on stdout"
"$game" --version >"$dir/out" || fail "--version failed"
grep -Eq "^foxfire-kitchen [0-9]+\.[0-9]+" "$dir/out" || fail "--version: $(cat "$dir/out")"
