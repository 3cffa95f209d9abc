#!/usr/bin/env bash
# The built-in player fights each of the three bosses to the end, headless; every
# battle must finish with a result line that adds up. The rune pot fills a fiftieth of
# the bar a second, so a boss dish (a target of a thousand and more) ends in under a
# minute of game time instead of four: every boss variant and the finale still play,
# and a sanitizer build gets through the three in a test's time.
source "$(dirname "$0")/lib/common.bash"
set -e

for dish in ■米■■粥 大群之殇 涌动之餐; do
    "$game" --headless --seed 5 --user-dir "$dir/user" --battle "$dish" --scp 符文圆底 --bot >"$dir/out"
    line=$(grep '^result: ' "$dir/out")
    python3 - "$dish" "$line" <<'PY'
import re, sys
dish, line = sys.argv[1], sys.argv[2]
m = re.fullmatch(r"result: dish=(\S+) hp_max=(\d+\.\d) overcook_precent=(\d\.\d{3}) cooking_bonus=(-?\d\.\d{3})", line)
assert m and m.group(1) == dish, line
over, bonus = float(m.group(3)), float(m.group(4))
assert 0 <= over <= 1, over
# Boss dishes are level 3: +1.5 unburnt down to 0 at half burnt, then down to -1.
want = 1.5 * (1 - 2 * over) if over <= 0.5 else -2 * (over - 0.5)
assert abs(bonus - want) < 0.002, (dish, over, bonus, want)
PY
done
