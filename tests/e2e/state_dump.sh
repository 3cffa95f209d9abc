#!/usr/bin/env bash
# The state dump of the real game: a first start, the developer switches, and the console.
source "$(dirname "$0")/lib/common.bash"
# check FILE PYTHON-EXPRESSION: the expression over the dump `s` must hold.
check() {
    python3 - "$1" "$2" <<'PY' || fail "$1: $2 does not hold"
import json, sys
s = json.load(open(sys.argv[1]))
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
}

# No save file: tutorial mode and the opening story, a fresh run with no strategy.
"$game" --headless --frames 30 --user-dir "$dir/fresh" --dump-state "$dir/fresh.json" >"$dir/out" 2>&1 \
    || fail "fresh start: exit $?: $(cat "$dir/out")"
check "$dir/fresh.json" 's["trainning"] is True and s["cur_story"] == 0 and s["save_loaded"] is True'
check "$dir/fresh.json" 's["day"] == 1 and s["money"] == 10 and s["style"] == " " and s["screen"] == "main_menu"'
check "$dir/fresh.json" 'all(n == 0 for n in s["res_num"].values()) and all(n == 0 for n in s["scp_num"].values())'
check "$dir/fresh.json" 's["pass_record"]["scp_unlocked"] == [] and len(s["pass_record"]["style_record"]) == 8'
check "$dir/fresh.json" 'all(k in s for k in ["explore_level", "diamond", "clothes_got", "player_wearing", "fight_controller", "recipe_record"])'

# A stored profile loads before set-up; --clean-save writes the defaults over it first.
mkdir -p "$dir/kept"
echo '{"diamond": 50, "unlocked_upgrade": ["money2"]}' >"$dir/kept/save.save"
"$game" --headless --frames 5 --user-dir "$dir/kept" --dump-state "$dir/kept.json" >"$dir/out" 2>&1 \
    || fail "start with a save: exit $?: $(cat "$dir/out")"
check "$dir/kept.json" 's["diamond"] == 50 and s["money"] == 12 and s["trainning"] is False and s["cur_story"] == -1'
"$game" --headless --frames 5 --user-dir "$dir/kept" --clean-save --dump-state "$dir/clean.json" >"$dir/out" 2>&1 \
    || fail "clean start: exit $?: $(cat "$dir/out")"
check "$dir/clean.json" 's["diamond"] == 0 and s["money"] == 10 and s["trainning"] is False'
grep -q '"diamond":0' "$dir/kept/save.save" || fail "clean save did not replace the file: $(cat "$dir/kept/save.save")"

# Debug mode with a strategy and a chosen debug list.
"$game" --headless --frames 5 --user-dir "$dir/debug" --debug --style 御守赠礼 --scp-debug 热水壶,超大杯 \
    --dump-state "$dir/debug.json" >"$dir/out" 2>&1 || fail "debug start: exit $?: $(cat "$dir/out")"
check "$dir/debug.json" 's["money"] == 999 and s["res_num"]["圆肉片"] == 999 and s["res_num"]["木屑菌"] == 1001'
check "$dir/debug.json" 's["res_num"]["方面饼"] == 1000 and s["cook_size"] == 4'
check "$dir/debug.json" 's["scp_num"]["热水壶"] == 1 and s["scp_num"]["棠絮徽章"] == 1 and s["scp_num"]["澄亮厨刀"] == 0'

# The console from a script: a finished expedition recorded, then the run set up again.
cat >"$dir/play.txt" <<'SCRIPT'
0 console set pass_record '{"style_record": {"最爱蘑菇": {"pass_time": 1, "pass_end": ["圆满收队"]}}}'
0 console set day 99
0 console call init
0 console get money
0.1 quit
SCRIPT
"$game" --headless --user-dir "$dir/console" --script "$dir/play.txt" --dump-state "$dir/console.json" >"$dir/out" 2>&1 \
    || fail "console run: exit $?: $(cat "$dir/out")"
grep -q "set: day: must be from 1 to 10, not 99" "$dir/out" || fail "no error for a bad value: $(cat "$dir/out")"
check "$dir/console.json" 's["day"] == 1 and "洋红蒸锅" in s["pass_record"]["scp_unlocked"]'
check "$dir/console.json" 's["pass_record"]["res_unlocked"] == ["鲜鳞肉", "软肉块"]'

# A strategy the game does not know is refused before anything starts.
"$game" --headless --frames 1 --user-dir "$dir/bad" --style 均衡饮食 >"$dir/out" 2>&1 && fail "unknown strategy accepted"
grep -q "unknown strategy" "$dir/out" || fail "no reason given: $(cat "$dir/out")"
exit 0
