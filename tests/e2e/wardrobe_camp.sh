#!/usr/bin/env bash
# The wardrobe in the camp's tent, through its own controls: open it from the tent, go
# through the four slot tabs, wear an owned dress, have a greyed one refused, leave.
# Then the listing rules on other profiles: a hidden outfit appears only once owned and
# only without the strict filter, and an expedition begun in a towel locks the body tab.
source "$(dirname "$0")/lib/common.bash"

run() {
    local user="$1"; shift
    "$game" --headless --seed 3 --new-game --style 头号顾客 --user-dir "$user" "$@" >"$dir/out" 2>"$dir/err" \
        || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
}

mkdir -p "$dir/fresh" && echo '{}' >"$dir/fresh/save.save"
# The third body outfit's cell: page (737, 20), grid at (16, 128), cells 68 px, 5.75 apart.
cat >"$dir/visit.txt" <<SCRIPT
2.0 click-on camp
3.2 tree $dir/head.json
3.2 screenshot $dir/head.png
3.3 click-on 服装
3.6 tree $dir/body.json
3.6 screenshot $dir/body.png
3.7 click-on 洋装
4.0 dump $dir/worn.json
4.0 tree $dir/worn_tree.json
4.1 click 934 182
4.4 dump $dir/refused.json
4.5 click-on 鞋袜
4.8 screenshot $dir/legs.png
4.9 click-on 内搭
5.2 screenshot $dir/inner.png
5.3 click-on 离开
6.5 tree $dir/left.json
6.5 quit
SCRIPT
run "$dir/fresh" --script "$dir/visit.txt"
for shot in head body legs inner; do test -s "$dir/$shot.png" || fail "no $shot screenshot"; done

# Owned: the defaults and the mist robe, shown only without the strict filter.
mkdir -p "$dir/owned"
echo '{"clothes_got": ["洋装", "散发", "发箍", "绒裤袜", "棉质内搭", "野趣", "露营帽", "登山靴", "光脚", "氤氲"]}' \
    >"$dir/owned/save.save"
cat >"$dir/list.txt" <<SCRIPT
2.0 click-on camp
3.2 click-on 服装
3.6 tree $dir/TREE.json
3.6 quit
SCRIPT
list() {  # profile, tree name, flags...
    local user="$1" name="$2"; shift 2
    sed "s/TREE/$name/" "$dir/list.txt" >"$dir/$name.txt"
    run "$user" --script "$dir/$name.txt" "$@"
}
list "$dir/owned" owned_open --no-super-sfw
list "$dir/owned" owned_strict
mkdir -p "$dir/plain" && echo '{}' >"$dir/plain/save.save"
list "$dir/plain" plain_open --no-super-sfw

# Straight out of the shower into an expedition: the towel stays on. In a towel she
# cannot call on the tent from afar: once her surprise is over she walks in.
mkdir -p "$dir/towel" && echo '{}' >"$dir/towel/save.save"
cat >"$dir/towel.txt" <<SCRIPT
0 console set player_wearing '{"body": "光溜溜"}'
2.5 press left
2.85 release left
2.85 press up
3.0 release up
3.1 tap use
4.2 click-on 服装
4.6 tree $dir/towel_body.json
4.6 screenshot $dir/towel.png
4.7 click-on 头饰
5.0 tree $dir/towel_head.json
5.0 quit
SCRIPT
run "$dir/towel" --script "$dir/towel.txt"

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
load = lambda name: json.load(open(f"{d}/{name}.json"))
from checks import expect
PAGE = "camp/ui/pages/clothes_page"
def outfits(tree):
    """The outfit buttons listed, by key: (enabled, tip)."""
    grid = PAGE + "/background/grid/"
    return {n["path"][len(grid):]: n for n in tree["nodes"]
            if n["path"].startswith(grid) and n["kind"] == "OutfitButton"}
def shown(tree, path):
    return any(n["path"] == path for n in tree["nodes"])

head, body, worn, left = load("head"), load("body"), load("worn_tree"), load("left")
expect("a new page shows the head outfits", len(outfits(head)), 18)
expect("the worn hat is there", outfits(head)["露营帽"]["enabled"], True)
expect("an unowned hat is greyed", outfits(head)["晋阶"]["enabled"], False)
b = outfits(body)
expect("bodies under the strict filter", sorted(b), sorted(
    ["洋装", "野趣", "春之颂", "隐狐", "无拘无束", "小锅盖", "盐漠生活", "岑舟制服", "晴萼 FA062"]))
expect("greyed", [k for k, n in b.items() if not n["enabled"]],
       ["春之颂", "隐狐", "无拘无束", "小锅盖", "盐漠生活", "岑舟制服", "晴萼 FA062"])
if not b["春之颂"].get("tip", "").startswith("[春之颂]\n") or "来源: [拓荒奖章Ⅲ]" not in b["春之颂"]["tip"]:
    sys.exit(f"tip of 春之颂: {b['春之颂'].get('tip')!r}")
expect("the mark moved to the new dress", shown(worn, PAGE + "/background/grid/洋装/mark"), True)
expect("the old one lost it", shown(worn, PAGE + "/background/grid/野趣/mark"), False)
expect("worn", load("worn")["player_wearing"]["body"], "洋装")
expect("a greyed dress is refused", load("refused")["player_wearing"]["body"], "洋装")
expect("the exit closes the page", shown(left, PAGE), False)
expect("the illustration left with it", any(n["path"].startswith(PAGE + "/illustration") for n in left["nodes"]), False)

expect("an owned hidden robe without the filter", "氤氲" in outfits(load("owned_open")), True)
expect("never with the filter", "氤氲" in outfits(load("owned_strict")), False)
expect("not before it is owned", "氤氲" in outfits(load("plain_open")), False)

cover = PAGE + "/background/disabled_cover"
expect("the towel locks the body tab", shown(load("towel_body"), cover), True)
expect("the other tabs stay free", shown(load("towel_head"), cover), False)
PY
