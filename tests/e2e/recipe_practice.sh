#!/usr/bin/env bash
# A practice battle from the recipe book at home: the page of a dish cooked before offers
# 练习; the battle runs and its result card comes up over the book, and afterwards the
# records, the run and the save file are as they were. The same steps without the practice
# give the save file to compare with.
source "$(dirname "$0")/lib/common.bash"

# run NAME PRACTICE: home, settings (a save), the book, the dish's page, then maybe 练习.
run() {
    local name=$1 practice=$2
    mkdir -p "$dir/$name"
    echo '{"recipe_record": {"家常小炒": {"cook_times": 2, "perfect_times": 1}}, "diamond": 5}' >"$dir/$name/save.save"
    {
        echo "0.5 click-on 开始游戏"
        echo "3.0 click-on 设置"
        echo "4.0 click-on 菜谱"
        echo "5.0 click-on 家常小炒"
        echo "5.5 dump $dir/$name/before.json"
        echo "5.5 tree $dir/$name/page.json"
        if [ "$practice" = yes ]; then
            echo "5.6 click-on 练习"
            echo "7.5 dump $dir/$name/during.json"
            echo "14.0 dump $dir/$name/after.json"
            echo "14.0 tree $dir/$name/card.json"
            echo "14.0 screenshot $dir/$name/card.png"
        fi
        echo "14.1 quit"
    } >"$dir/$name/run.txt"
    "$game" --headless --skip-fight --seed 2 --user-dir "$dir/$name" --script "$dir/$name/run.txt" \
        >"$dir/$name/out" 2>"$dir/$name/err" || fail "$name: exit $?; stderr: $(grep -v '^Missing picture' "$dir/$name/err")"
}
run plain no
run practice yes
cmp -s "$dir/plain/save.save" "$dir/practice/save.save" || fail "the practice changed the save file"
if [ -n "${FF_KEEP_SHOTS:-}" ]; then cp "$dir/practice/card.png" "$FF_KEEP_SHOTS/recipe_practice.png"; fi

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir/practice" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
def load(f): return json.load(open(f"{d}/{f}"))
before, during, after = load("before.json"), load("during.json"), load("after.json")
from checks import expect
expect("the battle is the dish", during["cur_dish"], "家常小炒")
expect("no collectibles in practice", [k for k, n in during["scp_num"].items() if n], [])
expect("a battle is running", "battle" in during, True)
for key in ("pass_record", "recipe_record", "diamond", "money", "res_num", "scp_num", "dish_list", "day"):
    expect(f"{key} after the practice", after[key], before[key])
expect("the book is back", after["cur_ui_page"], "recipe")
expect("settings available again", after["settings_available"], True)
card = [n for n in load("card.json")["nodes"] if n["path"].startswith("interface_layer/practice_card")]
texts = " ".join(n.get("text", "") for n in card)
if "练习结果" not in texts or "[家常小炒]" not in texts:
    sys.exit(f"no result card over the book: {texts!r}")
page = load("page.json")["nodes"]
if not any(n.get("text") == "练习" for n in page):
    sys.exit("the page of a dish cooked before offers no 练习")
PY
