#!/usr/bin/env bash
# A visit to the shop on day 5, through the shop's own controls: walk in, buy a
# collectible and an ingredient with two presses each (a press on another slot withdraws
# the first question), sell a level-3 ingredient, repair and raise the cookware twice.
#
# Every collectible but the cup and the kettle is held, so the offer is known: the cup,
# then kettles. Holding the bounty order halves the prices, the repair kit keeps repairs at
# 10 and the strategy's lantern badge pays a coin at its threshold; no required tags leave
# the ingredient row to the fallback vegetables, which then all cost 1.
source "$(dirname "$0")/lib/common.bash"

mkdir -p "$dir/user" && echo '{}' >"$dir/user/save.save"
run() {
    "$game" --headless --seed 7 --new-game --style 头号顾客 --user-dir "$dir/user" "$@" >"$dir/out" 2>"$dir/err" \
        || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
}

# The table keys, from the state of a fresh camp.
run --frames 5 --dump-state "$dir/keys.json"
python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
s = json.load(open(f"{d}/keys.json"))
held = {k: 1 for k in s["scp_num"] if k not in ("超大杯", "热水壶")}
stock = {k: 0 for k in s["res_num"]}
stock["带骨肉"] = 2
q = lambda o: "'" + json.dumps(o, ensure_ascii=False) + "'"
script = f"""
1.8 console set day 5
1.8 console set money 100
1.8 console set deep_dmg 60
1.8 console set require '[]'
1.8 console set res_num {q(stock)}
1.8 console set scp_num {q(held)}
1.8 console call emit_choose_scp
# the camp is there once the new expedition's fade is over; then from the tent to the shop
2.0 press right
3.5 release right
4.0 tap use
# the first collectible: a question, then the purchase
5.5 click-on scp_slot0
5.7 screenshot {d}/asked.png
5.7 dump {d}/asked.json
5.9 click-on scp_slot0
# the first ingredient is asked about, then the second is bought instead
6.3 click-on res_slot0
6.5 click-on res_slot1
6.7 dump {d}/withdrawn.json
6.9 click-on res_slot1
# sell the best of the stock, repair, level up twice
7.3 click-on 带骨肉
7.7 click-on sell
8.1 click-on recover
8.5 click-on levelup
8.9 click-on levelup
9.7 screenshot {d}/shop.png
9.7 dump {d}/shop.json
9.9 click-on 离开
11.0 quit
"""
open(f"{d}/run.txt", "w").write(script)
PY
run --script "$dir/run.txt"
for shot in asked shop; do test -s "$dir/$shot.png" || fail "no $shot screenshot"; done

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
load = lambda name: json.load(open(f"{d}/{name}.json"))
asked, withdrawn, shop = load("asked"), load("withdrawn"), load("shop")
from checks import expect

expect("a first press only asks", asked["money"], 100)
expect("the cup bought at half price", withdrawn["money"], 98)
expect("the cup grows the pot", withdrawn["cook_size"], 4)
fallback = ["甜莓果", "卷心菜", "魔甘草", "土司薯"]
expect("nothing bought on the withdrawn question", sum(withdrawn["res_num"][k] for k in fallback), 0)

# 100 - 2 (cup) - 1 (vegetable) + 1 (badge at 4 stacks) + 2 (sold) - 10 (repair) - 20 - 25
expect("coins", shop["money"], 45)
expect("one vegetable bought", sum(shop["res_num"][k] for k in fallback), 1)
expect("one level-3 ingredient sold", shop["res_num"]["带骨肉"], 1)
expect("the cup", shop["scp_num"]["超大杯"], 1)
expect("badge stacks after two purchases", shop["scp_num"]["岚盏徽章"], 7)
expect("cookware level", shop["cook_level"], 3)
expect("pot slots: 3 + 1 (cup) + 2 + 2", shop["cook_size"], 8)
expect("wear: 60 - 35 - 10 - 10", shop["deep_dmg"], 5)
expect("the selection cleared by the sale", shop["shop_res_selling"], "")
PY
