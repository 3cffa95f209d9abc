#!/usr/bin/env bash
# An ingredient unlocked on the clue board leaves the locked rows of the game's tables at
# once, is saved in the profile's res_unlocked, and stays unlocked in a later start.
source "$(dirname "$0")/lib/common.bash"

mkdir -p "$dir/user" && echo '{"diamond": 30}' >"$dir/user/save.save"

# Play, then at home the clue board: 土司薯's card, then the unlock button under the
# detail box.
cat >"$dir/unlock.txt" <<SCRIPT
0.5 click 640 258
2.2 console call open_panel clue_board
2.2 dump $dir/before.json
3.4 click-on 土司薯
3.6 click-on 解锁
3.8 tree $dir/unlocked.tree.json
3.8 dump $dir/unlocked.json
3.9 quit
SCRIPT
"$game" --headless --seed 3 --user-dir "$dir/user" --script "$dir/unlock.txt" >"$dir/unlock.out" 2>&1 ||
    fail "unlock run: exit $?; $(tail -5 "$dir/unlock.out")"
cp "$dir/user/save.save" "$dir/after_unlock.save"

"$game" --headless --frames 30 --user-dir "$dir/user" --dump-state "$dir/restart.json" >"$dir/restart.out" 2>&1 ||
    fail "restart: exit $?"

python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
before = json.load(open(f"{d}/before.json"))
assert "土司薯" in before["res_locked"], before["res_locked"]
after = json.load(open(f"{d}/unlocked.json"))
assert "土司薯" not in after["res_locked"], after["res_locked"]
assert set(before["res_locked"]) - set(after["res_locked"]) == {"土司薯"}, "only the bought clue is unlocked"
assert after["diamond"] == 10, after["diamond"]
assert after["pass_record"]["res_unlocked"] == ["土司薯"], after["pass_record"]["res_unlocked"]
assert after["scp_locked"] == before["scp_locked"]
tree = json.load(open(f"{d}/unlocked.tree.json"))
cards = [n["path"].rsplit("/", 1)[-1] for n in tree["nodes"] if n["kind"] == "ClueCard"]
assert "土司薯" not in cards and "果奶椰" in cards, f"the board now pins {cards}"
shown = [n.get("text") for n in tree["nodes"] if n["path"].endswith("detail_box/name")]
assert shown == ["[土司薯]"], f"the detail box shows {shown}"
saved = json.loads(open(f"{d}/after_unlock.save", encoding="utf-8").read())
assert saved["pass_record"]["res_unlocked"] == ["土司薯"] and saved["diamond"] == 10, "the unlock was not saved at once"
restart = json.load(open(f"{d}/restart.json"))
assert "土司薯" not in restart["res_locked"], "the run setup locked it again"
assert restart["res_locked"] == after["res_locked"]
PY
