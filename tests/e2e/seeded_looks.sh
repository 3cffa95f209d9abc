#!/usr/bin/env bash
# Clicks that only make a sound and a ripple draw nothing from the game's generator: the
# same seeded day with a few more of them ends with the same stock, customer and offers.
source "$(dirname "$0")/lib/common.bash"

day() {  # $1: run name, $2: the extra clicks, "" for none
    mkdir -p "$dir/$1" && echo '{}' >"$dir/$1/save.save"
    {
        echo "2.2 press right"
        echo "5.9 release right"
        echo "5.9 press down"
        echo "6.8 release down"
        echo "6.8 press left"
        echo "7.4 release left"
        echo "7.6 tap use"
        echo "9.0 click-on 甜莓果"
        echo "9.3 click-on 魔甘草"
        # the kitchen's hint line takes no input: a click there is only heard
        [ -n "$2" ] && for i in 1 2 3 4 5; do echo "+0.1 click-on \"点击放入 · 点锅中取出\""; done
        echo "10.5 click-on 烹饪"
        echo "22.5 click-on 下一天"
        echo "28.0 dump $dir/$1/offers.json"
        echo "28.5 click-on card0"
        echo "30.0 dump $dir/$1/day2.json"
        echo "30.1 quit"
    } >"$dir/$1.txt"
    "$game" --headless --skip-fight --seed 5 --new-game --style 烹饪好手 --user-dir "$dir/$1" --script "$dir/$1.txt" \
        >"$dir/$1.out" 2>"$dir/$1.err" || fail "$1: exit $?; stderr: $(grep -v '^Missing picture' "$dir/$1.err")"
}
day plain ""
day clicked yes

python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
load = lambda run, name: json.load(open(f"{d}/{run}/{name}.json"))
moved = []
for name in ("offers", "day2"):
    plain, clicked = load("plain", name), load("clicked", name)
    moved += [f"{name}.{key}" for key in sorted(set(plain) | set(clicked)) if plain.get(key) != clicked.get(key)]
if moved:
    sys.exit("the clicks moved the run: " + ", ".join(moved))
PY
