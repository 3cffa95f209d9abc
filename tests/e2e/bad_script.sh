#!/usr/bin/env bash
# A malformed script is reported as file:line before anything of it runs.
source "$(dirname "$0")/lib/common.bash"

cat >"$dir/bad.txt" <<SCRIPT
# the screenshot must not happen: line 4 is wrong
0 screenshot $dir/early.png
0.5 tap ui_accept
0.25 tap ui_accept
SCRIPT
"$game" --headless --user-dir "$dir/user" --script "$dir/bad.txt" 2>"$dir/err"
rc=$?
[ "$rc" -eq 2 ] || fail "exit $rc, expected 2"
grep -q "^$dir/bad.txt:4: time goes backwards" "$dir/err" || fail "stderr: $(cat "$dir/err")"
[ ! -e "$dir/early.png" ] || fail "a step ran before the script was checked"

printf '0 click 2000 10\n' >"$dir/off.txt"
"$game" --headless --user-dir "$dir/user" --script "$dir/off.txt" 2>"$dir/err"
[ $? -eq 2 ] || fail "off-view click accepted"
grep -q "off.txt:1: .*outside the 1152x648 view" "$dir/err" || fail "stderr: $(cat "$dir/err")"

"$game" --headless --user-dir "$dir/user" --script "$dir/none.txt" 2>"$dir/err"
[ $? -eq 2 ] || fail "missing script accepted"
grep -q "none.txt" "$dir/err" || fail "missing script not named"
