#!/usr/bin/env bash
# One whole expedition day, played through the camp's own controls: walk to the kitchen,
# fill the pot from the stock list, cook (the battle skipped), watch the meal and the
# summary, go on to the next day and take a collectible from the daily choice.
source "$(dirname "$0")/lib/common.bash"

mkdir -p "$dir/user" && echo '{}' >"$dir/user/save.save"
cat >"$dir/run.txt" <<SCRIPT
2.0 screenshot $dir/camp.png
2.0 dump $dir/start.json
# from the tent, past the shop, round to the kitchen's door
2.2 press right
5.9 release right
5.9 press down
6.8 release down
6.8 press left
7.4 release left
7.6 tap use
# the first three stock buttons go into the pot
9.0 click-on 甜莓果
9.3 click-on 魔甘草
9.6 click-on 卷心菜
10.5 screenshot $dir/kitchen.png
10.5 dump $dir/kitchen.json
# cook
11.0 click-on 烹饪
22.0 screenshot $dir/summary.png
22.0 dump $dir/summary.json
23.0 click-on 下一天
28.0 screenshot $dir/choice.png
28.5 click-on card0
30.0 dump $dir/day2.json
30.1 quit
SCRIPT
"$game" --headless --skip-fight --seed 5 --new-game --style 烹饪好手 --user-dir "$dir/user" --script "$dir/run.txt" \
    >"$dir/out" 2>"$dir/err" || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"

for shot in camp kitchen summary choice; do
    test -s "$dir/$shot.png" || fail "no $shot screenshot"
done

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, math, sys
d = sys.argv[1]
load = lambda name: json.load(open(f"{d}/{name}.json"))
start, kitchen, summary, day2 = load("start"), load("kitchen"), load("summary"), load("day2")
from checks import expect

expect("screen at the start", start["screen"], "camp")
expect("day at the start", start["day"], 1)
expect("pot filled by the kitchen's buttons", len(kitchen["res_cooking"]), 3)
expect("a dish chosen", kitchen["cur_dish"] != "", True)

expect("day", day2["day"], 2)
expect("dishes cooked", day2["dish_list"], [kitchen["cur_dish"]])

# The summary's sums, from the values it scored.
b = min(summary["hunger"] + summary["health"] + summary["san"], 50 * summary["difficulty"])
m = 1.0 + summary["require_bonus"] + summary["cooking_bonus"]
s = math.floor(b * m)
expect("day score", summary["total_score"], s)
f = 0.9 + 0.1 * summary["cook_level"] + (0.5 if summary["explore_difficulty"] == 0 else 0)
if abs(summary["explore_score"] - s * f) > 1e-6:
    sys.exit(f"construction points: got {summary['explore_score']}, expected {s * f}")
level, cost = 0, 10
while summary["explore_score"] >= cost:
    level += 1
    cost += 10 + 5 * level * (level + 1)
expect("outpost level", summary["explore_level"], level)

# Loot: as many items as the portion buys, each one coin and one stock.
loot = math.floor(3 + 12 * min(100, max(0, summary["hunger"] * 5)) / 100)
expect("coins", summary["money"], start["money"] + loot)
pot = {}
for r in kitchen["res_cooking"]:
    pot[r["id"]] = pot.get(r["id"], 0) + 1
expect("stock", sum(summary["res_num"].values()), sum(start["res_num"].values()) - len(kitchen["res_cooking"]) + loot)
for key, n in pot.items():
    if summary["res_num"][key] < start["res_num"][key] - n:
        sys.exit(f"stock of {key} fell by more than the pot took")

# The card taken is held now; nothing else changed hands on the way.
held = lambda dump: sum(1 for n in dump["scp_num"].values() if n > 0)
expect("collectibles held", held(day2), held(summary) + 1)
expect("stock after the choice", day2["res_num"], summary["res_num"])
expect("walking again", day2["player_moveable"], True)
PY
