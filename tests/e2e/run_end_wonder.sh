#!/usr/bin/env bash
# The last disaster held with a boss beaten: "荒地奇遇" after 10 days pays the wonder's
# clear bonus (20 + 50 per difficulty step), grants the medal of a mystery dish cooked on
# the way, and picks story chapter 2.
source "$(dirname "$0")/lib/run_end.bash"

echo '{"explore_difficulty": 1, "diamond": 0}' >"$dir/user/save.save"
cat >"$dir/run.txt" <<SCRIPT
0.5 console set style 烹饪好手
+0 console set in_game true
+0 console set day 9
+0 console set explore_level 9
+0 console set explore_level_target 9
+0 console set beat_boss true
+0 console set total_score 700
+0 console set dish_list '["荒地沙拉", "蔬菜浓汤", "■米■■粥", "四季团圆", "焦香金腿", "深海果冻", "酸笋卷粉", "炸羽薯条", "涌动之餐"]'
+0 console set scp_num '{"岚盏徽章": 30, "狐萝卜": 1, "超大杯": 2, "热水壶": 1}'
+0 console call emit_next_day
+3.5 dump $dir/summary.json
+0 screenshot $dir/summary.png
+0 quit
SCRIPT
play run_end_wonder

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
s = json.load(open(f"{d}/summary.json"))
from checks import expect
expect("days held out", s["day"], 10)
expect("final score", s["total_score"], 770)
expect("crystals", s["diamond"], 100 + 77 + 70)
expect("story chapter", s["cur_story"], 2)
r = s["pass_record"]
expect("medals", r["award_unlocked"], ["拓荒奖章Ⅰ", "拓荒奖章Ⅱ", "拓荒奖章Ⅲ", "烹饪好手奖章", "深处一瞥奖章", "再起新篇奖章"])
expect("strategy record", r["style_record"]["烹饪好手"], {"pass_time": 1, "pass_end": ["荒地奇遇"]})
PY
