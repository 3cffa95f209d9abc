#!/usr/bin/env bash
# The game plays one expedition by itself through its own screens: home, the door, ten days
# of camp, the run-end summary. It prints one line for it, and the profile it leaves holds
# what that line says, and the simulator plays the same seed to the same line. A strategy
# still locked on the profile is refused, not swapped. A first start, with its story and its
# lessons in the camp and the first battle, is played through as well.
source "$(dirname "$0")/lib/common.bash"
game=$(realpath "$1")

"$game" --headless --autoplay --skip-fight --clean-save --seed 5 --style 烹饪好手 --difficulty 1 \
    --user-dir "$dir/user" --dump-state "$dir/end.json" >"$dir/out" 2>"$dir/err" \
    || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"

(cd "$dir" && "$game" --simulate 1 --skip-fight --seed 5 --style 烹饪好手 --difficulty 1 --jobs 1) >"$dir/sim.out" 2>"$dir/sim.err" \
    || fail "simulate: exit $?; stderr: $(cat "$dir/sim.err")"
[ "$(head -1 "$dir/sim.out")" = "$(cat "$dir/out")" ] || fail "the simulator played seed 5 otherwise: $(head -1 "$dir/sim.out")"

"$game" --headless --autoplay --clean-save --seed 5 --style 御守赠礼 --user-dir "$dir/locked" >"$dir/locked.out" 2>"$dir/locked.err"
code=$?
[ $code -eq 2 ] || fail "a locked strategy: exit $code, not 2"
grep -q '^autoplay: 御守赠礼 is not open on this profile' "$dir/locked.err" || fail "a locked strategy: $(cat "$dir/locked.err")"

# A fresh profile: the lessons' cards are read and closed, or the run would wait on them.
timeout 120 "$game" --headless --autoplay --seed 4 --user-dir "$dir/fresh" >"$dir/fresh.out" 2>"$dir/fresh.err" \
    || fail "a first start: exit $?; stderr: $(grep -v '^Missing picture' "$dir/fresh.err")"
grep -q '^expedition seed=4 .* days=' "$dir/fresh.out" || fail "a first start printed no expedition: $(cat "$dir/fresh.out")"

PYTHONPATH="$(dirname "$0")/lib" python3 - "$dir" <<'PY' || exit 1
import json, re, sys
d = sys.argv[1]
from checks import expect
lines = open(f"{d}/out").read().splitlines()
expect("lines printed", len(lines), 1)
m = re.fullmatch(r"expedition seed=5 style=烹饪好手 difficulty=1 ending=(\S+) days=(\d+) score=(\d+) crystals=(\d+)", lines[0])
if not m:
    sys.exit(f"not an expedition line: {lines[0]}")
ending, days, score, crystals = m.group(1), int(m.group(2)), int(m.group(3)), int(m.group(4))
end = json.load(open(f"{d}/end.json"))
expect("ending is one of the game's", ending in ("外勤中断", "圆满收队", "荒地奇遇"), True)
expect("days", end["day"], days)
# A dish a day, cooked through the kitchen's own buttons; the last check comes on the
# change to day 10, with nine dishes cooked.
expect("dishes cooked", len(end["dish_list"]), days if ending == "外勤中断" else 9)
expect("crystals paid out", end["diamond"], crystals)
expect("still on the run-end summary's screen", end["screen"], "camp")
if ending != "外勤中断":
    rec = dict(end["pass_record"]["style_record"])["烹饪好手"]
    expect("the ending recorded", rec["pass_end"], [ending])
PY
