#!/usr/bin/env bash
# An expedition ended "圆满收队" on difficulty 2 after 10 days, with day scores adding up
# to 900: the run-end summary shows 1080, pays 278 crystals, grants the three pioneer
# medals and the strategy's, records the strategy and picks story chapter 1; its button
# leads on through replay to the story.
source "$(dirname "$0")/lib/run_end.bash"

# A profile exists, so no opening story is pending before the run ends.
echo '{"explore_difficulty": 2, "diamond": 0}' >"$dir/user/save.save"
dishes='["荒地沙拉", "蔬菜浓汤", "家常小炒", "素炖兽肉", "荒地肉串", "炙烤肋排", "鲜蔬满贯", "填馅蛋包", "香炸蕈菇", "很好吃的蜜饼"]'
scps='{"珀可徽章": 3, "狐萝卜": 1, "魂灵烤炉": 1, "厄瑟野食谱": 2, "超大杯": 1, "招牌菜单": 1, "热水壶": 1, "璀璨冰": 1, "常燃火种": 1, "洋红蒸锅": 1, "主播Z联名煎锅": 1, "主播Z联名煮锅": 1}'
cat >"$dir/run.txt" <<SCRIPT
0.5 console set style 最爱蘑菇
+0 console set in_game true
+0 console set day 10
+0 console set total_score 900
+0 console set dish_list '$dishes'
+0 console set scp_num '$scps'
+0 console call game_over 圆满收队
+1.5 dump $dir/summary.json
+0 screenshot $dir/summary.png
+0 tree $dir/tree.json
+1 click-on 继续
+1.5 dump $dir/after.json
+0 quit
SCRIPT
play run_end_clear

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
summary, after, tree = (json.load(open(f"{d}/{n}.json")) for n in ("summary", "after", "tree"))
saved = json.loads(open(f"{d}/user/save.save").read().splitlines()[-1])
from checks import expect
expect("final score", summary["total_score"], 1080)
expect("crystals", summary["diamond"], 278)
expect("story chapter", summary["cur_story"], 1)
record = summary["pass_record"]
expect("medals", record["award_unlocked"], ["拓荒奖章Ⅰ", "拓荒奖章Ⅱ", "拓荒奖章Ⅲ", "最爱蘑菇奖章"])
mine = record["style_record"]["最爱蘑菇"]
expect("pass_time", mine["pass_time"], 1)
expect("pass_end", mine["pass_end"], ["圆满收队"])
expect("best score", record["best_score"], 1080)
expect("best difficulty", record["best_difficulty"], 2)
expect("other strategies", record["style_record"]["烹饪好手"], {"pass_time": 0, "pass_end": []})
expect("summary over the run", summary["screen_changes"], after["screen_changes"] - 1)
# What the summary gave is on disk at once.
expect("saved crystals", saved["diamond"], 278)
expect("saved medals", saved["pass_record"]["award_unlocked"], record["award_unlocked"])
expect("screen after the button", after["screen"], "story")

# What the page shows: the numbers, and grids whose entries never overlap.
page = [n for n in tree["nodes"] if n["path"].startswith("interface_layer/end_summary/")]
texts = {n.get("text") for n in page}
for want in ("圆满收队", "最终得分 1080", "获得 [嵌晶石     ] ×278", "烹饪过的菜  10道", "获得的藏品  12个"):
    if want not in texts:
        sys.exit(f"the summary does not show {want!r}")
def entries(grid):
    return [n["rect"] for n in page if n["path"].count("/") == 6 and f"/{grid}/" in n["path"]]
for grid, count in (("dish_list", 10), ("scp_list", 12), ("medal_list", 4)):
    rects = entries(grid)
    expect(f"{grid} entries", len(rects), count)
    for i, a in enumerate(rects):
        if a[0] < 40 or a[1] < 24 or a[0] + a[2] > 1112 or a[1] + a[3] > 624:
            sys.exit(f"{grid}: an entry at {a} leaves the card")
        for b in rects[i + 1:]:
            if a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]:
                sys.exit(f"{grid}: entries at {a} and {b} overlap")
expect("out of the expedition", after["in_game"], False)
PY
