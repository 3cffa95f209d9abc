#!/usr/bin/env bash
# From a fresh profile (no tutorial, touch mode): the main menu, home, up to the door. The
# setup panel opens with the three first strategies, the five others locked with their
# conditions, and no way to start yet; walking away closes it and brings the joystick back;
# at the door again "头号顾客" on difficulty 2 shows its badge and stock and sets out into
# the camp of day 1 with them.
source "$(dirname "$0")/lib/common.bash"

cat >"$dir/run.txt" <<SCRIPT
0.5 click-on 开始游戏
1.9 tree $dir/home.json
1.9 dump $dir/home_state.json
# up to the door
2.0 press up
2.6 release up
2.8 tap use
3.8 tree $dir/door.json
3.8 screenshot $dir/door.png
# away from it, and back
4.0 press down
4.5 release down
5.5 tree $dir/away.json
5.6 press up
6.1 release up
6.2 tap use
# the strategy, the difficulty, and set out
7.0 click-on 头号顾客
7.2 click-on 难度2
7.4 tree $dir/chosen.json
7.4 screenshot $dir/chosen.png
7.6 click-on 出发
9.5 tree $dir/camp.json
9.5 dump $dir/camp_state.json
9.6 quit
SCRIPT
"$game" --headless --mobile --clean-save --seed 3 --user-dir "$dir/user" --script "$dir/run.txt" \
    >"$dir/out" 2>"$dir/err" || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
for shot in door chosen; do
    test -s "$dir/$shot.png" || fail "no $shot screenshot"
done

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
load = lambda name: json.load(open(f"{d}/{name}.json"))
from checks import expect
def nodes(tree, under):
    return {n["path"][len(under):]: n for n in tree["nodes"] if n["path"].startswith(under)}
SETUP = "home/ui/pages/setup_page/"
JOYSTICK = "background_layer/virtual_joystick/stick"

home, state = load("home"), load("home_state")
expect("screen after play", home["screen"], "home")
expect("no tutorial on a saved profile", state["trainning"], False)
expect("joystick at home", bool(nodes(home, JOYSTICK)), True)
expect("setup panel before the door", nodes(home, SETUP), {})

door = load("door")
panel = nodes(door, SETUP)
tips = {
    "春种秋收": "解锁条件:\n在菜谱中解锁任意10道菜品",
    "荒野猎手": "解锁条件:\n达成任意结局",
    "博士甄选": "解锁条件:\n外勤时把食材全部耗尽后,烹饪一道泡面",
    "神之恩惠": "解锁条件:\n在学习界面点亮任意9个节点",
    "御守赠礼": "解锁条件:\n解锁任意10个收藏品",
}
for style in ("最爱蘑菇", "烹饪好手", "头号顾客"):
    expect(f"{style} open", panel[style]["enabled"], True)
    expect(f"{style} says nothing on hover", panel[style].get("tip"), None)
for style, tip in tips.items():
    expect(f"{style} locked", panel[style]["enabled"], False)
    expect(f"{style}'s condition", panel[style].get("tip"), tip)
expect("start before a strategy", panel["start"]["enabled"], False)
expect("no badge yet", "badge" in panel, False)
expect("no stock yet", [p for p in panel if p.startswith("res_icons/")], [])
expect("joystick makes way for the panel", bool(nodes(door, JOYSTICK)), False)

away = load("away")
expect("panel gone after walking away", nodes(away, SETUP), {})
expect("joystick back after walking away", bool(nodes(away, JOYSTICK)), True)

chosen_tree = load("chosen")
chosen = nodes(chosen_tree, SETUP)
expect("strategy pressed", chosen["头号顾客"]["pressed"], True)
expect("difficulty pressed", [n for n in ("难度0", "难度1", "难度2") if chosen[n]["pressed"]], ["难度2"])
expect("badge slot", chosen["badge"]["kind"], "CollectibleIcon")
if "岚盏徽章" not in chosen["badge"].get("tip", ""):
    sys.exit(f"badge slot shows {chosen['badge'].get('tip')!r}")
expect("stock icons", [n["path"][len(SETUP):] for n in chosen_tree["nodes"] if n["path"].startswith(SETUP + "res_icons/")],
       ["res_icons/魔甘草", "res_icons/盐漠蛤", "res_icons/盐漠蛤", "res_icons/翎貘蛋", "res_icons/木屑菌"])
expect("start once chosen", chosen["start"]["enabled"], True)

camp, cs = load("camp"), load("camp_state")
expect("screen after setting out", camp["screen"], "camp")
expect("day", cs["day"], 1)
expect("strategy", cs["style"], "头号顾客")
expect("difficulty", cs["explore_difficulty"], 2)
expect("badge", cs["scp_num"]["岚盏徽章"], 1)
stock = {k: n for k, n in cs["res_num"].items() if n > 0}
expect("starting stock", stock, {"魔甘草": 1, "盐漠蛤": 2, "翎貘蛋": 1, "木屑菌": 1})
PY
