#!/usr/bin/env bash
# 棠絮's illustration in a battle stands in the free space left of the pot: clear of the
# collectible row (every shown badge held), the corner hint (which comes once she moves,
# here by the bot), the start hint, the skill button and the pot's lantern glow.
source "$(dirname "$0")/lib/common.bash"

badges=珀可徽章,禾蔓徽章,岚盏徽章,枞徽章,洛维塔徽章,博士徽章,弥途徽章,机械电饭煲,烹饪技巧概要Ⅲ
"$game" --headless --seed 5 --user-dir "$dir/user" --battle 四季团圆 --bot --scp "$badges" --frames 240 \
    --dump-tree "$dir/tree.json" --screenshot "$dir/battle.png" >"$dir/out" 2>"$dir/err" \
    || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
test -s "$dir/battle.png" || fail "no screenshot"

python3 - "$dir/tree.json" <<'PY' || exit 1
import json, sys
listed = json.load(open(sys.argv[1]))["nodes"]
nodes = {n["path"]: n for n in listed}
def rect(path):
    if path not in nodes:
        sys.exit(f"{path} is not shown; shown: {sorted(p for p in nodes if p.count('/') < 2)}")
    return nodes[path]["rect"]
def meets(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]

her = rect("battle/illustration")
x, y, w, h = her
if w <= 0 or h <= 0 or x < 0 or y < 0 or y + h > 648:
    sys.exit(f"illustration at {her}")
if x + w > 576 - 200:
    sys.exit(f"illustration at {her} reaches the pot's glow at x 376")
for other in ("battle/scp_row", "battle/corner_hint", "battle/skill_button"):
    if meets(her, rect(other)):
        sys.exit(f"illustration {her} overlaps {other} {rect(other)}")
if "battle/start_hint" in nodes and meets(her, rect("battle/start_hint")):
    sys.exit("illustration overlaps the start hint")
if sum(n["path"] == "battle/scp_row/scp_icon" for n in listed) != 9:
    sys.exit("not every badge is in the row")
PY
