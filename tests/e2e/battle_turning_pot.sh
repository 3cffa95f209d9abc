#!/usr/bin/env bash
# A player in a turning pot: into a corner, standing there while the pot turns under
# them, then off up and left. The state dump's battle says the foxfire stayed inside.
source "$(dirname "$0")/lib/common.bash"

# "蛋" 2: the pot turns at 0.6 rad/s.
cat >"$dir/play.txt" <<'SCRIPT'
2     press right
2     press down
4     release right
4     release down
10    dump stand.json
20    dump stood.json
20    press left
20    press up
21.5  release left
21.5  release up
21.5  dump moved.json
21.6  quit
SCRIPT
(cd "$dir" && "$game" --headless --seed 3 --user-dir "$dir/user" --battle 填馅蛋包 \
    --pot 翎貘蛋,翎貘蛋,魔甘草,火腿肠 --script "$dir/play.txt") >"$dir/out" 2>&1 \
    || fail "exit $?: $(cat "$dir/out")"
for dump in stand stood moved; do
    python3 - "$dir/$dump.json" <<'PY' || fail "$dump: $(cat "$dir/$dump.json" | python3 -c 'import json,sys; print(json.load(sys.stdin).get("battle"))')"
import json, math, sys
b = json.load(open(sys.argv[1]))["battle"]
x, y = b["foxfire"]
# Inside the wall by the foxfire's body radius (7), give or take rounding.
assert math.hypot(x, y) <= b["wall"] - 7 + 0.1, "outside the pot"
assert b["turn"] > 0 and not b["fight_end"]
assert set(b["pieces"]) == {"pot", "bullet", "ball", "backdrop"}
PY
done
# Standing in the corner while the pot turned a quarter turn or more, it was pushed along.
python3 - "$dir/stand.json" "$dir/stood.json" <<'PY' || fail "the turning wall did not move the foxfire"
import json, sys
a, b = (json.load(open(p))["battle"] for p in sys.argv[1:])
assert b["turn"] - a["turn"] > 1.5 and a["foxfire"] != b["foxfire"]
PY
exit 0
