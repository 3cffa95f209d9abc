#!/usr/bin/env bash
# From a fresh profile (no tutorial): the main menu, home, up to the door. The setup
# panel opens with the three first strategies, the rest locked; walking away closes it
# and brings the joystick back; at the door again "头号顾客" on difficulty 2 sets out
# into the camp of day 1 with that strategy's stock and badge.
set -uo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }

cat >"$dir/run.txt" <<SCRIPT
0.5 click 640 258
1.9 dump $dir/home.json
# up to the door
2.0 press up
2.6 release up
2.8 tap use
3.8 dump $dir/door.json
3.8 screenshot $dir/door.png
# away from it, and back
4.0 press down
4.5 release down
5.2 dump $dir/away.json
5.4 press up
5.9 release up
6.0 tap use
# the strategy, the difficulty, and set out
7.0 click 839 180
7.2 click 1048 468
7.4 dump $dir/chosen.json
7.4 screenshot $dir/chosen.png
7.6 click 838 586
9.5 dump $dir/camp.json
9.6 quit
SCRIPT
"$game" --headless --mobile --clean-save --seed 3 --user-dir "$dir/user" --script "$dir/run.txt" \
    >"$dir/out" 2>"$dir/err" || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
for shot in door chosen; do
    test -s "$dir/$shot.png" || fail "no $shot screenshot"
done

python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
load = lambda name: json.load(open(f"{d}/{name}.json"))
home, door, away, chosen, camp = (load(n) for n in ("home", "door", "away", "chosen", "camp"))
def expect(what, got, want):
    if got != want:
        sys.exit(f"{what}: got {got!r}, expected {want!r}")

expect("screen after play", home["screen"], "home")
expect("no tutorial on a saved profile", home["trainning"], False)
expect("joystick at home", home["vc_available"], True)
expect("at the door", door["screen"], "home")
expect("joystick makes way for the panel", door["vc_available"], False)
expect("joystick back after walking away", away["vc_available"], True)
expect("strategy chosen", chosen["style"], "头号顾客")
expect("difficulty chosen", chosen["explore_difficulty"], 2)

expect("screen after setting out", camp["screen"], "camp")
expect("day", camp["day"], 1)
expect("strategy", camp["style"], "头号顾客")
expect("difficulty", camp["explore_difficulty"], 2)
expect("badge", camp["scp_num"]["岚盏徽章"], 1)
stock = {k: n for k, n in camp["res_num"].items() if n > 0}
expect("starting stock", stock, {"魔甘草": 1, "盐漠蛤": 2, "翎貘蛋": 1, "木屑菌": 1})
PY
