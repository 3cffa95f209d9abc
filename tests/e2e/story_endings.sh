#!/usr/bin/env bash
# Which chapter follows an ending, and what a restart shows: after "圆满收队" the summary's
# button leads to chapter 1 and then home; a second expedition ending "外勤中断" leads
# straight home. Every chapter opens on its first line. A restart after a save point shows
# neither the opening chapter nor the tutorial. FF_KEEP_SHOTS=DIR keeps each chapter's
# first line, on desktop and in touch mode.
source "$(dirname "$0")/lib/common.bash"
run() {  # run NAME FLAGS...: plays $dir/NAME.txt
    local name="$1"
    shift
    "$game" --headless --seed 3 --user-dir "$dir/user" --script "$dir/$name.txt" "$@" >"$dir/$name.out" 2>"$dir/$name.err" \
        || fail "$name: exit $?; stderr: $(grep -v '^Missing picture' "$dir/$name.err")"
}
mkdir -p "$dir/user"
echo '{"diamond": 0}' >"$dir/user/save.save"

cat >"$dir/endings.txt" <<SCRIPT
0.5 console set style 最爱蘑菇
+0 console set in_game true
+0 console set day 10
+0 console call game_over 圆满收队
+3 click-on 继续
+2.2 tree $dir/chapter1.json
+0 dump $dir/chapter1_state.json
+0.5 click-on 跳过
+0.1 click-on 跳过
+1.5 dump $dir/home_after_1.json
# a second expedition, given up
+0 console set in_game true
+0 console set day 3
+0 console call game_over 外勤中断
+3 click-on 继续
+1.5 dump $dir/home_after_give_up.json
+0 quit
SCRIPT
run endings

# Ending in the towel: chapter 999, whose branch follows the ending reached.
presses=$(for i in $(seq 13); do echo "+0.1 tap use"; done)
cat >"$dir/towel.txt" <<SCRIPT
0.5 console set style 最爱蘑菇
+0 console set player_wearing '{"body": "光溜溜"}'
+0 console set in_game true
+0 console set day 3
+0 console call game_over 外勤中断
+3 click-on 继续
+2.2 dump $dir/towel_state.json
$presses
+0.1 tree $dir/towel_branch.json
+0 quit
SCRIPT
run towel

# Each chapter's first line, in both modes.
for mode in desktop mobile; do
    for chapter in 0 1 2 999; do
        # A click, or a tap in touch mode, completes the line being typed.
        if [ "$mode" = mobile ]; then press="touch down 0 576 300
+0.05 touch up 0 576 300"; else press="click 576 300"; fi
        cat >"$dir/c$chapter$mode.txt" <<SCRIPT
0.5 console set cur_story $chapter
+0 console call replay
+2.6 tree $dir/c$chapter${mode}_typing.json
+0 $press
+0.1 tree $dir/c$chapter${mode}_whole.json
+0.8 screenshot $dir/chapter${chapter}_$mode.png
+0 tree $dir/c$chapter$mode.json
+0 quit
SCRIPT
        flags=()
        [ "$mode" = mobile ] && flags+=(--mobile)
        run "c$chapter$mode" "${flags[@]}"
        if [ -n "${FF_KEEP_SHOTS:-}" ]; then cp "$dir/chapter${chapter}_$mode.png" "$FF_KEEP_SHOTS/"; fi
    done
done

# A first start that reaches a save point, then a restart.
rm -rf "$dir/user" && mkdir -p "$dir/user"
cat >"$dir/first.txt" <<SCRIPT
0.5 console call save
+0 quit
SCRIPT
run first
cat >"$dir/restart.txt" <<SCRIPT
0.5 click-on 开始游戏
4.0 dump $dir/restart.json
4.0 tree $dir/restart_tree.json
4.1 quit
SCRIPT
run restart

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
load = lambda name: json.load(open(f"{d}/{name}.json"))
from checks import expect
def text_of(tree, tail):
    return [n.get("text") for n in tree["nodes"] if n["path"].endswith(tail)]

expect("after the clear", load("chapter1_state")["screen"], "story")
expect("chapter 1's first line", text_of(load("chapter1"), "bubble/text")[0].startswith("第十天"), True)
home = load("home_after_1")
expect("home after chapter 1", home["screen"], "home")
expect("no chapter pending", home["cur_story"], -1)
expect("home straight after a give-up", load("home_after_give_up")["screen"], "home")
expect("the towel's chapter", load("towel_state")["screen"], "story")
branch = text_of(load("towel_branch"), "bubble/text")
expect("the give-up's branch of chapter 999", bool(branch) and branch[0].startswith("天灾没扛住"), True)

first_lines = {"0": "荒地边缘", "1": "第十天", "2": "外勤的最后一天", "999": "收队的号角"}
for mode in ("desktop", "mobile"):
    for chapter, start in first_lines.items():
        tree = load(f"c{chapter}{mode}")
        expect(f"chapter {chapter} ({mode}) screen", tree["screen"], "story")
        line = text_of(tree, "bubble/text")
        expect(f"chapter {chapter} ({mode}) first line", bool(line) and line[0].startswith(start), True)
        typing = text_of(load(f"c{chapter}{mode}_typing"), "bubble/text")
        whole = text_of(load(f"c{chapter}{mode}_whole"), "bubble/text")
        expect(f"chapter {chapter} ({mode}) still typing", bool(typing) and len(typing[0]) < len(line[0]), True)
        expect(f"chapter {chapter} ({mode}) a press completes the line", whole, line)

restart = load("restart")
expect("a restart goes home", restart["screen"], "home")
expect("no tutorial after a save", restart["trainning"], False)
expect("no tutorial page", [n for n in load("restart_tree")["nodes"] if "tutorial_page" in n["path"]], [])
PY
