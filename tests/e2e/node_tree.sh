#!/usr/bin/env bash
# The node tree a script sees: dumped mid-run and at exit, clicked by caption and by name,
# and a click on a node that is not there stops the run as a bad script does. In the shop
# the tree reads the hover texts (tips) of a collectible slot, a tag label, a collectible
# icon and a help button, and names stock items by their ingredient.
source "$(dirname "$0")/lib/common.bash"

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

# Day 2 in the shop: a collectible on offer, the info card's tags from a hovered ingredient
# slot, and the collectible bar opened by the pointer.
camp_user="$dir/camp_user"
mkdir -p "$camp_user" && echo '{}' >"$camp_user/save.save"
cat >"$dir/shop.txt" <<SCRIPT
1.8 console set day 2
1.8 console call emit_choose_scp
2.0 press right
3.5 release right
4.0 tap use
5.5 click-on res_slot0
5.8 move 700 40
6.5 tree $dir/shop.json
6.5 dump $dir/state.json
6.6 quit
SCRIPT
"$game" --headless --seed 7 --new-game --style 头号顾客 --user-dir "$camp_user" --script "$dir/shop.txt" \
    >"$dir/out" 2>"$dir/err" || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"

python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
tree = json.load(open(f"{d}/shop.json"))
state = json.load(open(f"{d}/state.json"))
if tree["screen"] != "camp":
    sys.exit(f"screen: {tree['screen']}")
nodes = tree["nodes"]
def first(kind, path_part=""):
    for n in nodes:
        if n["kind"] == kind and path_part in n["path"]:
            return n
    sys.exit(f"no visible {kind} {path_part!r} among {[n['path'] for n in nodes if n['kind'] == kind]}")
def tip_of(n, starts):
    tip = n.get("tip", "")
    if not tip.startswith(starts) or len(tip) <= len(starts):
        sys.exit(f"{n['path']}: tip {tip!r}, expected one starting {starts!r}")

slot = first("ShopSlot", "scp_slot0")
tip_of(slot, "[")
if "]\n" not in slot["tip"]:
    sys.exit(f"collectible slot tip {slot['tip']!r}")
if "tip" in first("ShopSlot", "res_slot0"):
    sys.exit("an ingredient slot shows the info card, not a hover text")
tag = first("TagLabel", "info_panel/tags")
tip_of(tag, "[来源]\n\n\n[效果]\n")
tip_of(first("CollectibleIcon", "collectible_bar/area/list/岚盏徽章"), "[岚盏徽章]\n")
tip_of(first("Button", "shop_page/background/refresh"), "刷新")

# Stock items go by their ingredient, so a path names one and click-on finds it.
items = [n for n in nodes if n["kind"] == "StockItem"]
if not items:
    sys.exit("no stock items")
for n in items:
    key = n["path"].rsplit("/", 1)[-1]
    if state["res_num"].get(key, 0) < 1:
        sys.exit(f"stock item {n['path']} names no ingredient in stock")
PY
