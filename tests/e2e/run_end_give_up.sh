#!/usr/bin/env bash
# An outpost too small for the second disaster: "外勤中断" at the change to day 7 reports
# 6 days, grants only the first pioneer medal, pays no clear bonus, picks no story chapter
# and leaves every strategy record as it was. The summary's button leads straight home,
# where the medal board shows the medal just won and the wardrobe offers its prize hat.
source "$(dirname "$0")/lib/run_end.bash"

echo '{"explore_difficulty": 1, "diamond": 7, "pass_record": {"best_score": 50, "best_difficulty": 1, "style_record": {"头号顾客": {"pass_time": 1, "pass_end": ["圆满收队"]}}}}' \
    >"$dir/user/save.save"
cat >"$dir/run.txt" <<SCRIPT
0.5 console set style 头号顾客
+0 console set in_game true
+0 console set day 6
+0 console set explore_level 5
+0 console set explore_level_target 6
+0 console set total_score 400
+0 console set dish_list '["荒地沙拉", "家常小炒", "荒地肉串", "蔬菜浓汤", "素炖兽肉", "炙烤肋排"]'
+0 console set scp_num '{"禾蔓徽章": 120, "狐萝卜": 1}'
+0 console call emit_next_day
+3.5 dump $dir/summary.json
+0 screenshot $dir/summary.png
+2 click-on 继续
# Home: up to the back wall, along it to the medal board, then back to the wardrobe.
+2 press up
+0.6 release up
+0 press right
+3.8 release right
+0.2 tap use
+1.4 tree $dir/medals.json
+0 screenshot $dir/medals.png
+0.1 press left
+2.6 release left
+0.2 tap use
+1.4 tree $dir/wardrobe.json
+0 screenshot $dir/wardrobe.png
+0 quit
SCRIPT
play run_end_give_up

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
s = json.load(open(f"{d}/summary.json"))
from checks import expect
expect("days held out", s["day"], 6)
expect("final score", s["total_score"], 440)
expect("crystals: days and score only", s["diamond"], 7 + 60 + 44)
expect("story chapter", s["cur_story"], -1)
r = s["pass_record"]
expect("medals", r["award_unlocked"], ["拓荒奖章Ⅰ"])
expect("strategy record", r["style_record"]["头号顾客"], {"pass_time": 1, "pass_end": ["圆满收队"]})
expect("best score", r["best_score"], 50)
expect("best difficulty", r["best_difficulty"], 1)
expect("settings locked under the summary", s["settings_available"], False)
PY

python3 - "$dir" "$(dirname "$0")/lib" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from checks import expect, loader, node, outfits, shown
load = loader(sys.argv[1])
medals, wardrobe = load("medals"), load("wardrobe")
expect("home after the summary", medals["screen"], "home")
MEDALS = "home/ui/pages/award_page/background/medals/"
won = node(medals, MEDALS + "拓荒奖章Ⅰ")
expect("the medal board shows the medal just won", won and won["enabled"], True)
expect("and the next one still locked", node(medals, MEDALS + "拓荒奖章Ⅱ")["enabled"], False)
expect("the medal board alone is open", shown(medals, "home/ui/pages/clothes_page"), False)
hats = outfits(wardrobe, "home/ui/pages/clothes_page")
expect("the wardrobe lists the hats", len(hats), 18)
expect("the medal's hat is wearable", hats["春之颂(帽)"]["enabled"], True)
expect("a hat not won is greyed", hats["晋阶"]["enabled"], False)
expect("the medal board has gone", shown(wardrobe, "home/ui/pages/award_page"), False)
PY
if [ -n "${FF_KEEP_SHOTS:-}" ]; then
    for s in medals wardrobe; do cp "$dir/$s.png" "$FF_KEEP_SHOTS/run_end_give_up_$s.png"; done
fi
