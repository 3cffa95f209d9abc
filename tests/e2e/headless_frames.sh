#!/usr/bin/env bash
# A headless run of a few frames exits 0 and leaves a PNG of its last frame.
source "$(dirname "$0")/lib/common.bash"
set -e

"$game" --headless --frames 10 --seed 7 --user-dir "$dir/user" --screenshot "$dir/shot.png" --dump-state "$dir/state.json"
test -s "$dir/shot.png"
[ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }
python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$dir/state.json"

# An output that cannot be written fails the run.
set +e
"$game" --headless --frames 1 --user-dir "$dir/user" --dump-state "$dir/missing/state.json" 2>"$dir/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "unwritable dump: exit $rc"; exit 1; }
grep -q "missing/state.json" "$dir/err"
