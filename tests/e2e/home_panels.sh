#!/usr/bin/env bash
# Walking along the home's back wall, each station opens its panel beside 棠絮: she
# stays in view and clear of it, and the panel goes when she walks on to the next one.
source "$(dirname "$0")/lib/common.bash"

cat >"$dir/run.txt" <<SCRIPT
0.5 click-on 开始游戏
2.0 press up
2.6 release up
2.8 tap use
4.2 tree $dir/door.json
4.2 screenshot $dir/door.png
4.4 press right
5.49 release right
5.6 tap use
6.8 tree $dir/clothes.json
6.8 screenshot $dir/clothes.png
7.0 press right
8.21 release right
8.8 tap use
10.2 tree $dir/board.json
10.2 screenshot $dir/board.png
10.4 press right
10.97 release right
11.2 tap use
12.6 tree $dir/upgrade.json
12.6 screenshot $dir/upgrade.png
12.8 press right
13.42 release right
13.7 tap use
15.1 tree $dir/award.json
15.1 screenshot $dir/award.png
15.2 quit
SCRIPT
"$game" --headless --clean-save --user-dir "$dir/user" --script "$dir/run.txt" >"$dir/out" 2>"$dir/err" \
    || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"

python3 - "$dir" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
VIEW = (1152, 648)
PAGES = {"door": "setup_page", "clothes": "clothes_page", "board": "unlock_page",
         "upgrade": "upgrade_page", "award": "award_page"}
def rect(tree, path):
    for n in tree["nodes"]:
        if n["path"] == path:
            return n["rect"]
    return None
def overlap(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(0, w) * max(0, h)
for station, page in PAGES.items():
    tree = json.load(open(f"{d}/{station}.json"))
    shown = [p for p in PAGES.values() if rect(tree, f"home/ui/pages/{p}")]
    if shown != [page]:
        sys.exit(f"at the {station}: panels shown {shown}, expected [{page!r}]")
    panel = rect(tree, f"home/ui/pages/{page}")
    her = rect(tree, "home/map/avatar")
    if her is None or her[2] * her[3] == 0:
        sys.exit(f"at the {station}: the avatar is out of view")
    if overlap(her, panel) > 0:
        sys.exit(f"at the {station}: the avatar {her} is under the panel {panel}")
    if her[0] < 0 or her[1] < 0 or her[0] + her[2] > VIEW[0] or her[1] + her[3] > VIEW[1] + 1:
        sys.exit(f"at the {station}: the avatar {her} is cut by the view")
PY
if [ -n "${FF_KEEP_SHOTS:-}" ]; then
    for s in door clothes board upgrade award; do cp "$dir/$s.png" "$FF_KEEP_SHOTS/home_$s.png"; done
fi
