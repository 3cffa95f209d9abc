#!/usr/bin/env bash
# The screen gallery: plays the game headless through every screen and writes one
# screenshot per screen plus a contact sheet of them all (sheet.png) into a folder.
#
#   bash scripts/screens.sh [OUT_DIR] [GAME]
#
# OUT_DIR defaults to shots/ (made fresh), GAME to build-rel/foxfire-kitchen. Look at the
# sheet before and after every change to how something looks.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-shots}
game=${2:-$root/build-rel/foxfire-kitchen}
[ -x "$game" ] || { echo "no game binary at $game (build it first)"; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs_max=${SCREENS_JOBS:-6}
failed=0

# shot NAME [FLAGS...] <<SCRIPT : one headless run from a fresh profile (with FIRST=1 no
# profile at all: a first start, with its story and tutorial); in the script "@" stands
# for the gallery folder.
shot() {
    local name=$1; shift
    local d="$work/$name"
    mkdir -p "$d/user"
    [ -n "${FIRST:-}" ] || echo '{}' >"$d/user/save.save"
    sed "s#@#$out/#g" >"$d/run.txt"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || failed=1; done
    ( "$game" --headless --seed 5 --user-dir "$d/user" --script "$d/run.txt" "$@" >"$d/out" 2>"$d/err" \
        || { echo "$name: exit $?: $(grep -v '^Missing picture' "$d/err" | tail -3)"; exit 1; } ) &
}

# The title screen, with the pointer at either edge (the layers follow it).
shot menu_left <<'S'
0.2 move 10 324
2.5 screenshot @menu_left.png
2.6 quit
S
shot menu_right <<'S'
0.2 move 1140 324
2.5 screenshot @menu_right.png
2.6 quit
S

# The home hub and its panels.
shot home --clean-save <<'S'
0.5 click-on 开始游戏
2.5 screenshot @home.png
2.6 press up
3.2 release up
3.4 tap use
4.6 screenshot @home_door.png
4.8 press down
5.3 release down
6.0 console call open_panel learning_tree
7.2 screenshot @home_learning_tree.png
7.3 console call open_panel clue_board
8.5 screenshot @home_clue_board.png
8.6 quit
S
for station in clothes; do
    shot "home_$station" --clean-save <<S
0.5 click-on 开始游戏
2.5 click-on $station
4.0 screenshot @home_$station.png
4.1 quit
S
done
shot home_touch --clean-save --mobile <<'S'
0.5 click-on 开始游戏
2.5 screenshot @home_touch.png
2.6 quit
S

# The camp and each of its pages.
shot camp --new-game --style 烹饪好手 <<'S'
2.0 screenshot @camp.png
2.1 click-on kitchen
3.5 screenshot @kitchen_empty.png
3.6 click-on 甜莓果
3.8 click-on 魔甘草
4.0 click-on 卷心菜
4.2 click-on 卷心菜
5.0 screenshot @kitchen_full.png
5.2 click 374 540
5.25 screenshot @kitchen_refused.png
5.3 console set cook_size 7
5.3 console call emit_choose_res
6.0 screenshot @kitchen_seven_slots.png
6.1 quit
S
shot camp_touch --new-game --style 烹饪好手 --mobile <<'S'
2.0 screenshot @camp_touch.png
2.1 quit
S
shot shop --new-game --style 头号顾客 <<'S'
1.8 console set money 3
1.8 console set res_num '{"带骨肉": 999, "甜莓果": 1200, "卷心菜": 99, "魔甘草": 100}'
2.1 click-on shop
3.5 screenshot @shop.png
3.6 console set money 0
3.7 click-on res_slot0
3.75 screenshot @shop_refused.png
3.8 quit
S
shot tent --new-game --style 烹饪好手 <<'S'
2.1 click-on camp
3.5 screenshot @wardrobe.png
3.6 quit
S
shot customer --new-game --style 烹饪好手 <<'S'
2.0 press right
5.7 release right
5.7 press down
7.3 release down
7.5 tap use
9.0 screenshot @customer.png
9.1 quit
S
# Every collectible held: the bar open under the pointer, six whole icons and "+N".
shot collectibles --new-game --style 烹饪好手 --debug --scp-debug "" <<'S'
2.0 screenshot @camp_collectibles.png
2.1 move 1080 40
3.5 screenshot @camp_collectibles_open.png
3.6 quit
S

# A day: cook (the battle skipped, its closing banner shown), the summary, the day banner, the daily choice.
shot day --new-game --style 烹饪好手 --skip-fight <<'S'
2.1 click-on kitchen
3.6 click-on 甜莓果
3.8 click-on 魔甘草
4.0 click-on 卷心菜
4.5 click-on 烹饪
6.5 screenshot @banner_cooked.png
16.0 screenshot @day_summary.png
16.5 click-on 下一天
17.3 screenshot @day_banner.png
21.0 screenshot @daily_choice.png
21.1 quit
S

# Disaster evenings: one withstood, one that ends the expedition, and the run-end summary.
shot disaster_ok --new-game --style 烹饪好手 <<'S'
2.0 console set day 3
2.0 console set explore_level 9
2.1 console call emit_next_day
2.9 screenshot @banner_disaster_ok.png
3.0 quit
S
shot disaster_fail --new-game --style 烹饪好手 <<'S'
2.0 console set day 3
2.0 console set explore_level 0
2.1 console call emit_next_day
2.9 screenshot @banner_disaster_fail.png
7.0 screenshot @run_summary.png
7.1 quit
S

# The battle: early and late for each pot shape, and each boss.
for pot in 1 2 3; do
    shot "battle_pot$pot" --wave bullet2 --pot "$pot" <<S
1.5 screenshot @battle_pot${pot}_early.png
12.0 screenshot @battle_pot${pot}_late.png
12.1 quit
S
done
# Touch mode: the movement hint until the first move, then gone.
shot battle_touch --wave veg --pot 2 --mobile <<'S'
1.5 screenshot @battle_touch_hint.png
1.6 press left
2.2 release left
2.6 screenshot @battle_touch_moved.png
2.7 quit
S
boss=0
for dish in ■米■■粥 涌动之餐 大群之殇; do
    boss=$((boss + 1))
    shot "boss$boss" --battle "$dish" --bot <<S
3.0 screenshot @battle_boss${boss}_early.png
40.0 screenshot @battle_boss${boss}_late.png
40.1 quit
S
done

# Settings and the recipe book, on the title screen and in the camp.
shot settings_menu <<'S'
0.5 click-on 设置
1.5 screenshot @settings_menu.png
1.6 quit
S
shot settings --new-game --style 烹饪好手 <<'S'
2.0 click-on 设置
3.0 screenshot @settings.png
3.1 click-on 菜谱
4.2 screenshot @recipe_book.png
4.3 quit
S
shot recipe_kitchen --new-game --style 烹饪好手 <<'S'
2.1 click-on kitchen
3.6 click-on 菜谱
4.8 screenshot @recipe_book_kitchen.png
4.9 quit
S

# A first start: the opening story, then every tutorial page on the way to the first
# dish and the first collectible (the battle skipped once its page is closed).
for mode in desktop mobile; do
    flags=(--seed 3 --skip-fight)
    [ "$mode" = mobile ] && flags+=(--mobile)
    FIRST=1 shot "first_$mode" "${flags[@]}" <<S
0.5 click-on 开始游戏
3.6 screenshot @story_$mode.png
3.6 click-on 跳过
3.8 click-on 跳过
6.6 screenshot @tutorial_home1_$mode.png
7.0 click-on 知道了
7.2 press up
7.8 release up
8.0 tap use
9.3 screenshot @tutorial_home2_$mode.png
9.5 click-on 知道了
9.8 click-on 最爱蘑菇
10.0 click-on 出发
13.0 screenshot @tutorial_camp1_$mode.png
13.2 click-on 知道了
13.4 click-on kitchen
15.0 screenshot @tutorial_camp2_$mode.png
15.2 click-on 知道了
16.0 click-on 朝天蘑
16.3 click-on 木屑菌
16.6 click-on 甜莓果
17.0 click-on 烹饪
22.0 screenshot @tutorial_battle1_$mode.png
26.2 click-on 知道了
38.0 click-on 下一天
45.0 click-on card0
48.5 screenshot @tutorial_camp3_$mode.png
48.6 quit
S
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done

# A run that ended early (a battle won sooner) misses its later shots: say which.
for want in $(grep -ho "$out/[^ ]*\.png" "$work"/*/run.txt); do
    [ -s "$want" ] || { echo "missing: $(basename "$want")"; failed=1; }
done

# The contact sheet: every shot at a quarter of its size, named, in rows of five.
py=python3
$py -c 'import PIL' 2>/dev/null || py=/usr/bin/python3
$py - "$out" <<'PY' || failed=1
import pathlib, sys
from PIL import Image, ImageDraw
out = pathlib.Path(sys.argv[1])
shots = sorted(p for p in out.glob("*.png") if p.name != "sheet.png")
cols, w, h, cap = 5, 288, 162, 18
rows = (len(shots) + cols - 1) // cols
sheet = Image.new("RGB", (cols * (w + 8) + 8, rows * (h + cap + 8) + 8), (42, 33, 29))
draw = ImageDraw.Draw(sheet)
for i, p in enumerate(shots):
    x, y = 8 + (i % cols) * (w + 8), 8 + (i // cols) * (h + cap + 8)
    sheet.paste(Image.open(p).convert("RGB").resize((w, h), Image.LANCZOS), (x, y))
    draw.text((x, y + h + 3), p.stem, fill=(255, 247, 232))
sheet.save(out / "sheet.png")
print(f"{len(shots)} screens, sheet at {out / 'sheet.png'}")
PY
exit $failed
