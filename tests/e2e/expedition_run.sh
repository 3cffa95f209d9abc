#!/usr/bin/env bash
# From the main menu through home into the camp, three days of cooking two vegetables a
# day, and the change to day 4: a small outpost does not hold the first disaster, and the
# run-end summary leads back home.
source "$(dirname "$0")/lib/common.bash"

# A profile exists, so no opening story comes first; on difficulty 1 the outpost grows
# without the easy bonus, so three small dishes keep it below level 3.
mkdir -p "$dir/user" && echo '{"explore_difficulty": 1}' >"$dir/user/save.save"
{
    echo "# play, then up to the door at home: the second strategy, and set out"
    echo "0.5 click-on 开始游戏"
    echo "2.2 press up"
    echo "2.8 release up"
    echo "2.9 tap use"
    echo "3.6 click-on 烹饪好手"
    echo "3.8 click-on 出发"
    echo "5.8 dump $dir/camp.json"
    # Each day: walk to the kitchen, the first two vegetables into the pot, cook, next
    # day, a card. The stock buttons are named by their ingredient; two different ones a
    # day, as the kitchen's info card names the last one under the pointer.
    vegetables=("甜莓果 魔甘草" "甜莓果 魔甘草" "卷心菜 魔甘草")
    for day in 0 1 2; do
        read -r first second <<<"${vegetables[$day]}"
        t=$((6 + day * 25))
        echo "# day $((day + 1))"
        echo "$t.1 press right"
        echo "+3.7 release right"
        echo "+0 press down"
        echo "+0.9 release down"
        echo "+0 press left"
        echo "+0.6 release left"
        echo "+0.2 tap use"
        echo "+1.1 click-on 素菜"
        echo "+0.4 click-on $first"
        echo "+0.3 click-on $second"
        echo "+0.5 click-on 烹饪"
        echo "+12 click-on 下一天"
        [ $day -lt 2 ] && echo "+4.5 click-on card0"
    done
    echo "87 dump $dir/summary.json"
    echo "87 screenshot $dir/summary.png"
    echo "89 click-on 继续"
    echo "90.5 dump $dir/home.json"
    echo "91 quit"
} >"$dir/run.txt"
"$game" --headless --skip-fight --seed 9 --user-dir "$dir/user" --script "$dir/run.txt" >"$dir/out" 2>"$dir/err" \
    || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
test -s "$dir/summary.png" || fail "no screenshot"

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
load = lambda name: json.load(open(f"{d}/{name}.json"))
camp, summary, home = load("camp"), load("summary"), load("home")
from checks import expect
expect("screen after start", camp["screen"], "camp")
expect("in an expedition", camp["in_game"], True)
expect("strategy", camp["style"], "烹饪好手")
# Three dishes cooked, the outpost still below level 3 when day 4 came.
expect("dishes", len(summary["dish_list"]), 3)
if summary["explore_level"] >= 3:
    sys.exit(f"outpost level {summary['explore_level']} held the disaster; the run needs a smaller one")
expect("days held out", summary["day"], 3)
expect("screen under the run-end summary", summary["screen"], "camp")
expect("settings locked", summary["settings_available"], False)
expect("screen after the summary", home["screen"], "home")
expect("out of the expedition", home["in_game"], False)
expect("settings back", home["settings_available"], True)
PY
