#!/usr/bin/env bash
# The real game loads a prepared save file at start-up; the state dump shows what it took.
source "$(dirname "$0")/lib/common.bash"

# load NAME CONTENT: starts the game on a user folder holding CONTENT as its save file.
load() {
    mkdir -p "$dir/$1"
    printf '%s' "$2" >"$dir/$1/save.save"
    "$game" --headless --frames 30 --user-dir "$dir/$1" --dump-state "$dir/$1.json" >"$dir/$1.out" 2>"$dir/$1.err" ||
        fail "$1: exit $?; stderr: $(cat "$dir/$1.err")"
}
# check NAME PYTHON: PYTHON is an assertion over the dump `d` and the console lines `out`.
check() {
    python3 - "$dir/$1.json" "$dir/$1.out" "$1" "$2" <<'PY' || exit 1
import json, sys
d = json.load(open(sys.argv[1]))
out = open(sys.argv[2], encoding="utf-8", errors="replace").read().splitlines()
default_wearing = {"body": "野趣", "head": "露营帽", "legs": "登山靴", "inner": "棉质内搭"}
default_clothes = ["洋装", "散发", "发箍", "绒裤袜", "棉质内搭", "野趣", "露营帽", "登山靴", "光脚"]
errors = [l for l in out if l.startswith("JSON Parse Error: ")]
try:
    assert eval(sys.argv[4]), sys.argv[4]
except (AssertionError, KeyError) as e:
    sys.exit(f"{sys.argv[3]}: failed {e!r}\ndump: {json.dumps(d, ensure_ascii=False)[:2000]}\nconsole: {out[:20]}")
PY
}

# A hidden outfit voids the whole stored set, the good slot with it.
load hidden '{"player_wearing": {"body": "氤氲", "head": "发箍"}, "diamond": 3}
'
check hidden 'd["player_wearing"] == default_wearing and d["diamond"] == 3 and not errors'

# Two lines both apply; the second wins; the outfit lists merge.
load two '{"diamond": 5, "clothes_got": ["春之颂"], "fight_controller": 2}
{"diamond": 9, "clothes_got": ["头巾"], "pass_record": {"scp_got": ["热水壶"]}}
'
check two 'd["diamond"] == 9 and d["fight_controller"] == 2 and d["clothes_got"] == default_clothes + ["春之颂", "头巾"] and d["pass_record"]["scp_got"] == ["热水壶"]'

# Only a broken line: one console line, every default, no tutorial, no story.
load broken '{"diamond": 5,,}
'
check broken 'len(errors) == 1 and errors[0].endswith(" in {\"diamond\": 5,,} at line 1") and d["diamond"] == 0 and d["clothes_got"] == default_clothes and d["player_wearing"] == default_wearing and d["trainning"] is False and d["cur_story"] == -1'

# A stored 2.0 is the whole number 2.
load whole '{"fight_controller": 2.0, "diamond": 7.9}
'
check whole 'd["fight_controller"] == 2 and isinstance(d["fight_controller"], int) and d["diamond"] == 7'

# An empty file is like a file with no usable line: defaults, no tutorial, no story, no message.
load empty ''
check empty 'd["diamond"] == 0 and d["trainning"] is False and d["cur_story"] == -1 and not errors'

# No file at all: the first start, with the tutorial and the opening story.
mkdir -p "$dir/fresh"
"$game" --headless --frames 30 --user-dir "$dir/fresh" --dump-state "$dir/fresh.json" >"$dir/fresh.out" 2>&1 || fail "fresh: exit $?"
check fresh 'd["trainning"] is True and d["cur_story"] == 0'
exit 0
