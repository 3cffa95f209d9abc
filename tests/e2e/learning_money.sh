#!/usr/bin/env bash
# Crystals spent on the first money node at home are saved at once, and the next
# expedition, in a later start of the game, begins with 11 coins instead of 10.
source "$(dirname "$0")/lib/common.bash"

# A profile exists, so no opening story comes first.
mkdir -p "$dir/user" && echo '{"diamond": 45}' >"$dir/user/save.save"

# Play, then at home the learning tree and its first money node.
cat >"$dir/learn.txt" <<SCRIPT
0.5 click 640 258
2.2 console call open_panel learning_tree
3.4 tree $dir/before.tree.json
3.4 click-on money1
3.6 tree $dir/after.tree.json
3.6 dump $dir/learned.json
3.7 quit
SCRIPT
"$game" --headless --seed 3 --user-dir "$dir/user" --script "$dir/learn.txt" >"$dir/learn.out" 2>&1 ||
    fail "learning run: exit $?; $(tail -5 "$dir/learn.out")"
cp "$dir/user/save.save" "$dir/after_learning.save"

# A new start: the next expedition.
cat >"$dir/play.txt" <<SCRIPT
0.5 click 640 258
2.2 console set style 最爱蘑菇
2.3 console call new_game
4.8 dump $dir/camp.json
4.9 quit
SCRIPT
"$game" --headless --seed 3 --user-dir "$dir/user" --script "$dir/play.txt" >"$dir/play.out" 2>&1 ||
    fail "expedition run: exit $?; $(tail -5 "$dir/play.out")"

python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
def nodes(name):
    tree = json.load(open(f"{d}/{name}.tree.json"))
    return {n["path"].rsplit("/", 1)[-1]: n for n in tree["nodes"] if n["kind"] == "UpgradeButton"}
before, after = nodes("before"), nodes("after")
assert len(before) == 15, sorted(before)
assert before["money1"]["enabled"] and not before["money1"]["pressed"]
assert not before["money2"]["enabled"], "the second node waits for the first"
assert before["money1"]["tip"].startswith("[资金管理Ⅰ]"), before["money1"].get("tip")
assert after["money1"]["pressed"] and after["money2"]["enabled"], (after["money1"], after["money2"])
learned = json.load(open(f"{d}/learned.json"))
assert learned["unlocked_upgrade"] == ["money1"], learned["unlocked_upgrade"]
assert learned["diamond"] == 5, learned["diamond"]
saved = json.loads(open(f"{d}/after_learning.save", encoding="utf-8").read())
assert saved["unlocked_upgrade"] == ["money1"] and saved["diamond"] == 5, "the purchase was not saved at once"
camp = json.load(open(f"{d}/camp.json"))
assert camp["in_game"] is True and camp["screen"] == "camp", (camp["in_game"], camp["screen"])
assert camp["unlocked_upgrade"] == ["money1"], camp["unlocked_upgrade"]
assert camp["money"] == 11, f"the expedition starts with {camp['money']} coins"
PY
