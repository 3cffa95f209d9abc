#!/usr/bin/env bash
# The node tree a script sees: dumped mid-run and at exit, clicked by caption and by name,
# and a click on a node that is not there stops the run as a bad script does.
set -uo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }

mkdir -p "$dir/user" && echo '{}' >"$dir/user/save.save"
cat >"$dir/run.txt" <<SCRIPT
0.5 tree $dir/menu.json
0.5 click-on 开始游戏
2.0 tree $dir/next.json
2.0 quit
SCRIPT
"$game" --headless --user-dir "$dir/user" --script "$dir/run.txt" --dump-tree "$dir/end.json" >"$dir/out" 2>"$dir/err" \
    || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"

python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
load = lambda name: json.load(open(f"{d}/{name}.json"))
menu, after, end = load("menu"), load("next"), load("end")
if menu["screen"] != "main_menu":
    sys.exit(f"screen: {menu['screen']}")
nodes = {n["path"]: n for n in menu["nodes"]}
play = nodes.get("main_menu/play")
if not play:
    sys.exit(f"no play button among {sorted(nodes)}")
want = {"path": "main_menu/play", "kind": "Button", "text": "开始游戏", "enabled": True, "pressed": False}
for k, v in want.items():
    if play.get(k) != v:
        sys.exit(f"play button {k}: got {play.get(k)!r}, expected {v!r}")
x, y, w, h = play["rect"]
if not (w > 0 and h > 0 and 0 <= x and x + w <= 1152 and 0 <= y and y + h <= 648):
    sys.exit(f"play button rect {play['rect']}")
for n in menu["nodes"]:
    if not n["path"] or "kind" not in n or len(n["rect"]) != 4:
        sys.exit(f"malformed node {n}")
if after["screen"] == "main_menu":
    sys.exit("click-on 开始游戏 did not leave the main menu")
if end["screen"] != after["screen"]:
    sys.exit(f"the exit dump shows {end['screen']}, the last tree {after['screen']}")
PY

# The failure is only known when the step runs: it stops the run there with exit 2.
cat >"$dir/missing.txt" <<SCRIPT
0.2 click-on 没有这个
0.5 screenshot $dir/late.png
SCRIPT
"$game" --headless --user-dir "$dir/user" --script "$dir/missing.txt" 2>"$dir/err"
rc=$?
[ "$rc" -eq 2 ] || fail "exit $rc, expected 2"
grep -q "^$dir/missing.txt:1: no node \"没有这个\"$" "$dir/err" || fail "stderr: $(cat "$dir/err")"
[ ! -e "$dir/late.png" ] || fail "a step after the failed click-on ran"
