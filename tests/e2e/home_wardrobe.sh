#!/usr/bin/env bash
# The wardrobe at home, through its own controls: walk up to it, go through the slot tabs,
# let her hair down (the page marks it, her picture loses its hat), have a greyed hat
# refused, and walk away: only then is the outfit in the save file. Then the listing rules
# on other profiles: a hidden outfit is listed only once owned, and never under the strict
# content filter.
source "$(dirname "$0")/lib/common.bash"

run() {  # profile folder, script, flags...
    local user="$1" script="$2"; shift 2
    "$game" --headless --user-dir "$user" --script "$script" "$@" >"$dir/out" 2>"$dir/err" \
        || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
}
fresh() {  # profile folder, saved profile
    rm -rf "$1" && mkdir -p "$1" && echo "${2:-"{}"}" >"$1/save.save"
}

# Up to the back wall, then right to the wardrobe.
walk_in='0.5 click-on 开始游戏
2.0 press up
2.6 release up
2.6 press right
3.69 release right
3.8 tap use'

# Where the greyed hat sits, from a first look at the page.
cat >"$dir/look.txt" <<SCRIPT
$walk_in
5.0 tree $dir/look.json
5.0 quit
SCRIPT
fresh "$dir/look"
run "$dir/look" "$dir/look.txt"
at=$(python3 - "$dir/look.json" <<'PY'
import json, sys
for n in json.load(open(sys.argv[1]))["nodes"]:
    if n["path"].endswith("/clothes_page/background/grid/晋阶"):
        x, y, w, h = n["rect"]
        print(int(x + w / 2), int(y + h / 2))
PY
)
[ -n "$at" ] || fail "the greyed hat is not on the page"

cat >"$dir/steps.txt" <<SCRIPT
$walk_in
5.0 tree $dir/head.json
5.0 screenshot $dir/head.png
5.1 click-on 散发
5.4 tree $dir/worn.json
5.4 dump $dir/worn_state.json
5.4 screenshot $dir/worn.png
5.5 click $at
5.8 dump $dir/refused.json
5.9 click-on 服装
6.2 tree $dir/body.json
6.2 screenshot $dir/body.png
6.3 click-on 鞋袜
6.6 screenshot $dir/legs.png
6.7 click-on 内搭
7.0 screenshot $dir/inner.png
7.0 console set diamond 7
SCRIPT
{ cat "$dir/steps.txt"; echo "7.1 quit"; } >"$dir/visit.txt"
fresh "$dir/visit"
run "$dir/visit" "$dir/visit.txt"
grep -q '"diamond": *7' "$dir/visit/save.save" && fail "saved before the wardrobe closed"
grep -q '"head": *"散发"' "$dir/visit/save.save" && fail "the new hair was saved before the wardrobe closed"

# The same visit, walking away before quitting.
{ cat "$dir/steps.txt"; printf '7.2 press down\n7.7 release down\n7.9 tree %s\n8.0 quit\n' "$dir/left.json"; } \
    >"$dir/visit.txt"
fresh "$dir/visit"
run "$dir/visit" "$dir/visit.txt"
grep -q '"diamond": *7' "$dir/visit/save.save" || fail "walking away from the wardrobe did not save"
grep -q '"head": *"散发"' "$dir/visit/save.save" || fail "the save does not hold her new hair: $(cat "$dir/visit/save.save")"

# A mist robe owned on one profile, on another not; with and without the strict filter.
cat >"$dir/list.txt" <<SCRIPT
$walk_in
5.0 click-on 服装
5.3 tree $dir/TREE.json
5.3 quit
SCRIPT
list() {  # tree name, saved profile, flags...
    local name="$1" profile="$2"; shift 2
    sed "s/TREE/$name/" "$dir/list.txt" >"$dir/$name.txt"
    fresh "$dir/$name" "$profile"
    run "$dir/$name" "$dir/$name.txt" "$@"
}
owned='{"clothes_got": ["洋装", "散发", "发箍", "绒裤袜", "棉质内搭", "野趣", "露营帽", "登山靴", "光脚", "氤氲"]}'
list owned_open "$owned" --no-super-sfw
list owned_strict "$owned"
list plain_open '{}' --no-super-sfw

python3 - "$dir" "$(dirname "$0")/lib" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from checks import expect, loader, shown, outfits as listed
load = loader(sys.argv[1])
PAGE = "home/ui/pages/clothes_page"
outfits = lambda tree: listed(tree, PAGE)
HAT = PAGE + "/illustration/pose/head"

head, worn = load("head"), load("worn")
hats = outfits(head)
expect("the page opens on the hats", len(hats), 18)
expect("the worn hat is marked", shown(head, PAGE + "/background/grid/露营帽/mark"), True)
expect("an unowned hat is greyed", hats["晋阶"]["enabled"], False)
expect("her picture wears the hat", shown(head, HAT), True)
expect("the mark moves to the loose hair", shown(worn, PAGE + "/background/grid/散发/mark"), True)
expect("and leaves the hat", shown(worn, PAGE + "/background/grid/露营帽/mark"), False)
expect("her picture lets her hair down", shown(worn, HAT), False)
expect("worn", load("worn_state")["player_wearing"]["head"], "散发")
expect("a greyed hat is refused", load("refused")["player_wearing"]["head"], "散发")
bodies = outfits(load("body"))
expect("the body tab lists the ordinary dresses", sorted(bodies), sorted(
    ["洋装", "野趣", "春之颂", "隐狐", "无拘无束", "小锅盖", "盐漠生活", "岑舟制服", "晴萼 FA062"]))
expect("walking away closes the page", shown(load("left"), PAGE), False)
expect("the keyboard hint makes way for the page", shown(head, "home/ui/hint"), False)
expect("and comes back when she walks on", shown(load("left"), "home/ui/hint"), True)

expect("an owned hidden robe without the filter", "氤氲" in outfits(load("owned_open")), True)
expect("never with the filter", "氤氲" in outfits(load("owned_strict")), False)
expect("not before it is owned", "氤氲" in outfits(load("plain_open")), False)
PY
