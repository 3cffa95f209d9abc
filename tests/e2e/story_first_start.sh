#!/usr/bin/env bash
# A first start as a newcomer plays it, on desktop and in touch mode: the main menu, play,
# chapter 0 (skipped with two presses), the home hub with home page 1 after 1.5 s, the
# setup panel with home page 2 after 1.0 s, the camp with camp page 1, the kitchen with
# camp page 2, the battle with battle page 1 (no wave until it is closed), and after the
# first collectible choice camp page 3 with the tutorial over. FF_KEEP_SHOTS=DIR keeps the
# screenshots of the chapter's first line and of every page.
source "$(dirname "$0")/lib/common.bash"

for mode in desktop mobile; do
    mkdir -p "$dir/$mode/user"
    d="$dir/$mode"
    cat >"$d/run.txt" <<SCRIPT
0.5 click-on 开始游戏
3.0 tree $d/chapter.json
3.6 screenshot $d/chapter0.png
3.6 click-on 跳过
3.7 tree $d/skip_once.json
3.8 click-on 跳过
# home: page 1 comes 1.5 s after the hub
5.0 dump $d/home_early.json
5.0 tree $d/home_early.json.tree
6.6 tree $d/home1.json
6.6 screenshot $d/home_1.png
7.0 click-on 知道了
# up to the door: page 2 a second after the setup opens
7.2 press up
7.8 release up
8.0 tap use
9.3 tree $d/home2.json
9.3 screenshot $d/home_2.png
9.5 click-on 知道了
9.8 click-on 最爱蘑菇
10.0 click-on 出发
# the camp: page 1 after 1.5 s
13.0 tree $d/camp1.json
13.0 screenshot $d/camp_1.png
13.2 click-on 知道了
13.4 click-on kitchen
15.0 tree $d/camp2.json
15.0 screenshot $d/camp_2.png
15.2 click-on 知道了
16.0 click-on 朝天蘑
16.3 click-on 木屑菌
16.6 click-on 甜莓果
17.0 click-on 烹饪
# the battle's page; the battle waits
22.0 dump $d/battle_page.json
22.0 tree $d/battle1.json
22.0 screenshot $d/battle_1.png
26.0 dump $d/battle_waiting.json
26.2 click-on 知道了
# skipped once it begins: the meal, the summary, the next day and its choice
38.0 click-on 下一天
45.0 dump $d/choice.json
45.0 click-on card0
48.5 dump $d/after_choice.json
48.5 tree $d/camp3.json
48.5 screenshot $d/camp_3.png
48.6 quit
SCRIPT
    flags=(--headless --seed 3 --skip-fight --user-dir "$d/user" --script "$d/run.txt")
    [ "$mode" = mobile ] && flags+=(--mobile)
    "$game" "${flags[@]}" >"$d/out" 2>"$d/err" || fail "$mode: exit $?; stderr: $(grep -v '^Missing picture' "$d/err")"
    if [ -n "${FF_KEEP_SHOTS:-}" ]; then
        for shot in chapter0 home_1 home_2 camp_1 camp_2 battle_1 camp_3; do
            cp "$d/$shot.png" "$FF_KEEP_SHOTS/${shot}_$mode.png"
        done
    fi
done

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, sys
root = sys.argv[1]
from checks import expect
for mode in ("desktop", "mobile"):
    d = f"{root}/{mode}"
    load = lambda name: json.load(open(f"{d}/{name}"))
    def texts(tree):
        return [n.get("text") for n in tree["nodes"]]
    def page(tree):
        titles = [n["text"] for n in tree["nodes"] if n["path"].endswith("tutorial_page/card/title")]
        return titles[0] if titles else None
    def pictures(tree):
        return [n["path"] for n in tree["nodes"] if "tutorial_page/card/cell" in n["path"] and n["path"].endswith("picture")]

    chapter = load("chapter.json")
    expect(f"{mode}: screen after play", chapter["screen"], "story")
    expect(f"{mode}: skip button", "跳过" in texts(chapter), True)
    expect(f"{mode}: one skip press asks again", "再按一次跳过剧情" in texts(load("skip_once.json")), True)

    early = load("home_early.json")
    expect(f"{mode}: home after the chapter", early["screen"], "home")
    expect(f"{mode}: the chapter played once", early["cur_story"], -1)
    expect(f"{mode}: tutorial mode", early["trainning"], True)
    expect(f"{mode}: no page before 1.5 s", page(load("home_early.json.tree")), None)
    expect(f"{mode}: home page 1", page(load("home1.json")), "欢迎回家")
    expect(f"{mode}: home page 2", page(load("home2.json")), "出发准备")
    expect(f"{mode}: camp page 1", page(load("camp1.json")), "营地的一天")
    expect(f"{mode}: camp page 2", page(load("camp2.json")), "下锅")
    battle = load("battle1.json")
    expect(f"{mode}: battle page 1", page(battle), "掌控狐火")
    # The device's controls: key caps on desktop, the joystick on touch.
    keys = [n for n in battle["nodes"] if n["path"].endswith("key_name")]
    expect(f"{mode}: key caps", bool(keys), mode == "desktop")
    waiting = load("battle_waiting.json")
    expect(f"{mode}: no fight while the page is up", waiting["fighting"], False)
    expect(f"{mode}: no pieces while the page is up", sum(waiting["battle"]["pieces"].values()), 0)

    choice = load("choice.json")
    expect(f"{mode}: day 2", choice["day"], 2)
    expect(f"{mode}: still training at the choice", choice["trainning"], True)
    after = load("after_choice.json")
    expect(f"{mode}: tutorial over", after["trainning"], False)
    expect(f"{mode}: camp page 3", page(load("camp3.json")), "藏品与天灾")
PY
