#!/usr/bin/env bash
# The title screen at rest shows one picture composed of its layers, and the layers
# themselves once the pointer moves them; a second start reads the kept picture and shows
# the very same pixels as the first start, which drew it.
source "$(dirname "$0")/lib/common.bash"

mkdir -p "$dir/user" && echo '{}' >"$dir/user/save.save"
for run in first second; do
    cat >"$dir/run.txt" <<SCRIPT
0.9 screenshot $dir/$run.png
0.9 tree $dir/$run-rest.json
1.0 move 300 324
1.1 tree $dir/$run-moved.json
1.1 quit
SCRIPT
    "$game" --headless --user-dir "$dir/user" --script "$dir/run.txt" >"$dir/out" 2>"$dir/err" \
        || fail "$run run: exit $?; stderr: $(cat "$dir/err")"
    # The composed picture is never looked for as a file.
    ! grep -q "@backdrop" "$dir/err" || fail "$run run: stderr: $(cat "$dir/err")"
done
cmp -s "$dir/first.png" "$dir/second.png" || fail "the kept picture shows other pixels than the drawn one"

python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
def paths(name):
    return {n["path"] for n in json.load(open(f"{d}/{name}.json"))["nodes"]}
for run in ("first", "second"):
    rest, moved = paths(f"{run}-rest"), paths(f"{run}-moved")
    if "main_menu/title/backdrop" not in rest:
        sys.exit(f"{run}: no backdrop at rest")
    if "main_menu/title/backdrop" in moved:
        sys.exit(f"{run}: the backdrop stays when the pointer moves the layers")
    if "main_menu/title/far_background" not in moved:
        sys.exit(f"{run}: no far background among {sorted(moved)}")
PY
