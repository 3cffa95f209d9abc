#!/usr/bin/env bash
# The game played with the keyboard's or pad's actions alone: no click, no pointer move,
# no touch. One expedition day (walk to the kitchen, fill the pot and take one back, cook,
# the summary's next day, the daily choice, a purchase in the shop, out again) and one home
# visit (the main menu, the door's setup panel, a strategy and difficulty, set out).
source "$(dirname "$0")/lib/common.bash"

mkdir -p "$dir/day" && echo '{}' >"$dir/day/save.save"
cat >"$dir/day.txt" <<SCRIPT
2.0 dump $dir/start.json
# from the tent, past the shop, round to the kitchen's door
2.2 press right
5.9 release right
5.9 press down
6.8 release down
6.8 press left
7.4 release left
7.6 tap use
# a page shows its focus at the first press: the first stock entry. In goes one, then
# the next two; the third is taken back and put in again
9.0 tree $dir/kitchen_open.json
9.05 tap use
9.08 tree $dir/kitchen_first.json
9.1 tap use
9.3 tap right
9.4 tap use
9.6 tap right
9.7 tap use
9.8 tap take
9.9 dump $dir/taken.json
10.0 tap use
# up over the tabs to the pot, right to the cook button
10.1 tap up
10.2 tap up
10.3 tap right
10.5 tree $dir/kitchen.json
10.5 dump $dir/kitchen_state.json
10.6 tap use
# the summary's next day, then the first card of the daily choice
21.0 tap use
21.1 tree $dir/summary.json
21.1 dump $dir/summary_state.json
21.5 tap use
27.0 tap use
27.1 tree $dir/choice.json
27.5 tap use
29.0 dump $dir/day2.json
# from the tent to the shop; the first collectible is asked about, then bought
29.2 press right
30.7 release right
30.9 tap use
31.9 tap use
32.0 tree $dir/shop.json
32.1 tap use
32.4 tap use
32.8 dump $dir/bought.json
33.0 tap exit
34.0 tree $dir/left.json
34.0 dump $dir/left_state.json
34.1 quit
SCRIPT

cat >"$dir/home.txt" <<SCRIPT
# the first press shows the focus on 开始游戏, the second presses it
0.5 tap use
0.6 tap use
2.0 press up
2.6 release up
2.8 tap use
3.7 tap use
3.8 tree $dir/door.json
# 头号顾客 below the first strategy; down the locked ones (their conditions read on the way)
# and its badge to the difficulties, the third; down is 离开 below it, 出发 left of that
3.9 tap down
4.0 tap use
4.1 tap down
4.15 tree $dir/locked.json
4.2 tap down
4.3 tap down
4.5 tree $dir/badge.json
4.6 tap down
4.7 tap right
4.8 tap right
4.9 tap use
5.0 tap down
5.05 tap left
5.1 tree $dir/chosen.json
5.2 tap use
7.5 tree $dir/camp.json
7.5 dump $dir/camp_state.json
7.6 quit
SCRIPT

for s in day home; do
    if grep -Eq '^[0-9.]+ (click|click-on|move|mousedown|mouseup|wheel|touch) ' "$dir/$s.txt"; then
        fail "the $s script uses the pointer"
    fi
done
"$game" --headless --skip-fight --seed 5 --new-game --style 烹饪好手 --user-dir "$dir/day" --script "$dir/day.txt" \
    >"$dir/out" 2>"$dir/err" || fail "day: exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
"$game" --headless --clean-save --seed 3 --user-dir "$dir/home" --script "$dir/home.txt" \
    >"$dir/out" 2>"$dir/err" || fail "home: exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import sys
from checks import expect, loader
load = loader(sys.argv[1])

def focused(name):
    return [n["path"] for n in load(name)["nodes"] if n.get("focused")]

KITCHEN = "camp/ui/pages/kitchen_page/"
start, taken, kitchen = load("start"), load("taken"), load("kitchen_state")
expect("no mark before a press", focused("kitchen_open"), [])
expect("first focus in the kitchen", focused("kitchen_first"), [KITCHEN + "counter/stock_list/content/甜莓果"])
expect("three in, the last taken back", [r["id"] for r in taken["res_cooking"]], ["甜莓果", "魔甘草"])
expect("the pot after putting it in again", [r["id"] for r in kitchen["res_cooking"]], ["甜莓果", "魔甘草", "卷心菜"])
expect("focus on the cook button", focused("kitchen"), [KITCHEN + "pot_row/cook"])

expect("focus on the summary's next day", focused("summary"), ["camp/ui/day_summary/page/next_day"])
expect("focus on the first card", focused("choice"), ["camp/ui/scp_choice/card0"])
summary, day2 = load("summary_state"), load("day2")
expect("day", day2["day"], 2)
expect("dishes cooked", day2["dish_list"], [kitchen["cur_dish"]])
held = lambda dump: sum(1 for n in dump["scp_num"].values() if n > 0)
expect("the card taken", held(day2), held(summary) + 1)

expect("first focus in the shop", focused("shop"), ["camp/ui/pages/shop_page/background/scp_slot0"])
bought, left = load("bought"), load("left_state")
expect("one collectible bought", held(bought), held(day2) + 1)
if bought["money"] >= day2["money"]:
    sys.exit(f"the purchase cost nothing: {day2['money']} -> {bought['money']}")
expect("exit closed the shop", [n for n in focused("left")], [])
expect("walking again", left["player_moveable"], True)

SETUP = "home/ui/pages/setup_page/"
expect("first focus at the door", focused("door"), [SETUP + "最爱蘑菇"])
expect("a locked strategy is read on the way", focused("locked"), [SETUP + "荒野猎手"])
expect("the badge shows its card on focus", focused("badge"), [SETUP + "badge"])
chosen = {n["path"]: n for n in load("chosen")["nodes"]}
expect("strategy", chosen[SETUP + "头号顾客"]["pressed"], True)
expect("difficulty", chosen[SETUP + "难度2"]["pressed"], True)
expect("focus on the start", focused("chosen"), [SETUP + "start"])
camp = load("camp_state")
expect("set out", load("camp")["screen"], "camp")
expect("strategy taken", camp["style"], "头号顾客")
expect("difficulty taken", camp["explore_difficulty"], 2)
PY
