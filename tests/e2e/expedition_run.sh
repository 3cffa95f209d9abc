#!/usr/bin/env bash
# From the main menu through home and three camp days to the first disaster, which a
# level-0 outpost cannot hold, and through the run-end summary back home.
set -uo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }

# A profile exists, so no opening story comes first.
mkdir -p "$dir/user" && echo '{}' >"$dir/user/save.save"
cat >"$dir/run.txt" <<SCRIPT
# play, then start from home
0.5 click 640 258
2.2 click 576 406
3.6 dump $dir/camp.json
# three next-day presses; the third day's change fails the check
4 click 576 406
8 click 576 406
12 click 576 406
14.2 dump $dir/banner.json
15 screenshot $dir/summary.png
15 dump $dir/summary.json
17 click 576 436
18.5 dump $dir/home.json
19 quit
SCRIPT
"$game" --headless --user-dir "$dir/user" --script "$dir/run.txt" >"$dir/out" 2>"$dir/err" \
    || fail "exit $?; stderr: $(cat "$dir/err")"
check() {
    python3 - "$@" <<'PY' || exit 1
import json, sys
path, key, want = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
got = json.load(open(path)).get(key)
if got != want:
    sys.exit(f"{path.rsplit('/', 1)[-1]}: {key} is {got!r}, expected {want!r}")
PY
}
check "$dir/camp.json" screen '"camp"'
check "$dir/camp.json" in_game true
check "$dir/summary.json" screen '"camp"'
check "$dir/summary.json" settings_available false
check "$dir/home.json" screen '"home"'
check "$dir/home.json" in_game false
check "$dir/home.json" settings_available true
test -s "$dir/summary.png" || fail "no screenshot"
