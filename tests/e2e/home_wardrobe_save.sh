#!/usr/bin/env bash
# Leaving the wardrobe at home saves the profile: crystals granted while it was open are
# in the file once she walks away, and not before.
set -uo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }

cat >"$dir/run.txt" <<SCRIPT
0.5 click-on 开始游戏
# up and right to the wardrobe
2.0 press up
2.6 release up
2.6 press right
3.45 release right
3.6 tap use
4.5 console set diamond 7
4.6 quit
SCRIPT
run() {
    "$game" --headless "$@" --user-dir "$dir/user" --script "$dir/run.txt" >"$dir/out" 2>"$dir/err" \
        || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
}
run --clean-save
grep -q '"diamond": *7' "$dir/user/save.save" && fail "saved before the wardrobe closed"

# The same again, walking away before quitting.
sed -i 's/^4.6 quit$/4.7 press down\n5.2 release down\n5.4 quit/' "$dir/run.txt"
run --clean-save
grep -q '"diamond": *7' "$dir/user/save.save" || fail "walking away from the wardrobe did not save: $(cat "$dir/user/save.save")"
