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
+1 click 988 574
+1.5 dump $dir/after.json
+0 quit
SCRIPT
play run_end_clear

python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
summary, after = (json.load(open(f"{d}/{n}.json")) for n in ("summary", "after"))
saved = json.loads(open(f"{d}/user/save.save").read().splitlines()[-1])
def expect(what, got, want):
    if got != want:
        sys.exit(f"{what}: got {got!r}, expected {want!r}")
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
expect("out of the expedition", after["in_game"], False)
PY
