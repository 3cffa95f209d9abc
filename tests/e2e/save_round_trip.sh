#!/usr/bin/env bash
# The file that a save point writes loads back, in the next start, to the same profile.
source "$(dirname "$0")/lib/common.bash"
user="$dir/user"
mkdir -p "$user"

# A hand-written profile in two lines, so a rewrite shows as one line.
cat >"$user/save.save" <<'SAVE'
{"diamond": 321, "clothes_got": ["春之颂", "氤氲"], "player_wearing": {"body": "春之颂", "head": "头巾"}, "explore_difficulty": 1}
{"unlocked_upgrade": ["money1", "skill0_1"], "settings_prefer": {"BGM": 2.5, "SFX": 8}, "desktop_prefer": {"window_scale": 1.5, "damage_numbers": false}, "fight_controller": 2, "recipe_record": {"荒地沙拉": {"cook_times": 3, "perfect_times": 1}}, "pass_record": {"best_score": 880, "best_difficulty": 1, "style_record": {"御守赠礼": {"pass_time": 1, "pass_end": ["圆满收队"]}}, "scp_got": ["超大杯"], "scp_unlocked": ["洋红蒸锅"], "res_unlocked": ["鲜鳞肉"]}}
SAVE

# The first gain of a collectible in the profile is a save point.
cat >"$dir/gain.txt" <<SCRIPT
0.5 console call get_scp 热水壶
1.0 quit
SCRIPT
"$game" --headless --user-dir "$user" --script "$dir/gain.txt" --dump-state "$dir/first.json" >"$dir/first.out" 2>&1 ||
    fail "first run: exit $?; $(tail -5 "$dir/first.out")"
[ "$(wc -l <"$user/save.save")" -eq 1 ] || fail "the save point did not rewrite the file as one line: $(head -c 300 "$user/save.save")"
ls -A "$user" | grep -q '^\.tmp-' && fail "temporary files left behind: $(ls -A "$user")"

"$game" --headless --frames 30 --user-dir "$user" --dump-state "$dir/second.json" >"$dir/second.out" 2>&1 ||
    fail "second run: exit $?"

python3 - "$dir/first.json" "$dir/second.json" "$user/save.save" <<'PY' || exit 1
import json, sys
first, second = (json.load(open(p)) for p in sys.argv[1:3])
saved = json.loads(open(sys.argv[3], encoding="utf-8").read())
keys = ["clothes_got", "player_wearing", "explore_difficulty", "diamond", "unlocked_upgrade",
        "settings_prefer", "desktop_prefer", "recipe_record", "pass_record", "cur_skill", "fight_controller"]
assert sorted(saved) == sorted(keys), f"the file holds {sorted(saved)}"
for k in keys:
    assert k in first and k in second, f"the state dump lacks {k}"
    a, b = first[k], second[k]
    if k == "recipe_record":  # the dump may show more per dish than the file keeps
        a = {dish: {f: r[f] for f in ("cook_times", "perfect_times")} for dish, r in a.items()}
        b = {dish: {f: r[f] for f in ("cook_times", "perfect_times")} for dish, r in b.items()}
    assert a == b, f"{k}: {a!r} before, {b!r} after the restart"
s = second
assert (s["diamond"], s["explore_difficulty"], s["fight_controller"]) == (321, 1, 2), s
assert s["player_wearing"]["body"] == "春之颂" and s["player_wearing"]["head"] == "头巾"
assert "氤氲" in s["clothes_got"], "an owned hidden outfit stays owned"
assert s["settings_prefer"] == {"BGM": 2.5, "SFX": 8}
assert s["desktop_prefer"] == {"fullscreen": False, "window_scale": 1.5, "focus_pause": True, "damage_numbers": False}
assert s["recipe_record"]["荒地沙拉"]["cook_times"] == 3
pr = s["pass_record"]
assert pr["best_score"] == 880 and pr["style_record"]["御守赠礼"] == {"pass_time": 1, "pass_end": ["圆满收队"]}
assert pr["style_record"]["最爱蘑菇"] == {"pass_time": 0, "pass_end": []}
assert pr["scp_got"] == ["超大杯", "热水壶"], pr["scp_got"]
# Run setup adds the unlocks of a finished expedition after the stored ones.
assert pr["res_unlocked"][0] == "鲜鳞肉" and pr["scp_unlocked"][0] == "洋红蒸锅", pr
assert pr["res_got"] == ["方面饼"], "the kettle's noodles were in stock when the profile was saved"
assert s["trainning"] is False and s["cur_story"] == -1
PY

# The developer switch writes the defaults over the stored profile before loading it.
"$game" --headless --frames 30 --clean-save --user-dir "$user" --dump-state "$dir/clean.json" >"$dir/clean.out" 2>&1 ||
    fail "clean run: exit $?"
python3 - "$dir/clean.json" "$user/save.save" <<'PY' || exit 1
import json, sys
d = json.load(open(sys.argv[1]))
saved = json.loads(open(sys.argv[2], encoding="utf-8").read())
for profile in (d, saved):
    assert profile["diamond"] == 0 and profile["pass_record"]["best_score"] == 0, profile
    assert profile["player_wearing"] == {"body": "野趣", "head": "露营帽", "legs": "登山靴", "inner": "棉质内搭"}
assert d["trainning"] is False, "a written file is no first start"
PY
exit 0
