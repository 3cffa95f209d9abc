#!/usr/bin/env bash
# The built-in player plays a whole practice battle headless; the result line adds up.
source "$(dirname "$0")/lib/common.bash"
set -e

"$game" --headless --seed 3 --user-dir "$dir/user" --battle 家常小炒 --bot >"$dir/out"
line=$(grep '^result: ' "$dir/out")
python3 - "$line" <<'PY'
import re, sys
m = re.fullmatch(r"result: dish=家常小炒 hp_max=80\.0 overcook_precent=(\d\.\d{3}) cooking_bonus=(-?\d\.\d{3})", sys.argv[1])
assert m, sys.argv[1]
over, bonus = float(m.group(1)), float(m.group(2))
assert 0 <= over <= 1, over
# Level 1: +0.5 unburnt down to 0 at half burnt, then down to -1.
want = 0.5 * (1 - 2 * over) if over <= 0.5 else -2 * (over - 0.5)
assert abs(bonus - want) < 0.002, (over, bonus, want)
PY
