#!/usr/bin/env bash
# A short soak of the game playing itself: six expeditions of two strategies on two
# difficulties (one of them locked on a fresh profile), every frame of each checked by the
# invariants, three of them in one process one after another through the run-end summary
# and the home hub. The same seeds played again by three worker processes give the same
# lines byte for byte.
source "$(dirname "$0")/lib/common.bash"
game=$(realpath "$1")
lib=$(realpath "$(dirname "$0")/lib")
cd "$dir" || exit 1

simulate() {  # NAME ARGS...
    local name=$1
    shift
    "$game" --skip-fight --seed 11 "$@" >"$name.out" 2>"$name.err" \
        || fail "$name: exit $?; stderr: $(grep -v '^Missing picture' "$name.err")"
    grep '^expedition ' "$name.out" >"$name.lines"
}
simulate one_process --simulate 3 --style 最爱蘑菇 --difficulty 0 --jobs 1 --csv one.csv
simulate locked --simulate 3 --style 荒野猎手 --difficulty 2 --jobs 3
simulate three_processes --simulate 3 --style 最爱蘑菇 --difficulty 0 --jobs 3
cmp -s one_process.lines three_processes.lines \
    || fail "the same seeds played differently: $(diff one_process.lines three_processes.lines)"

PYTHONPATH="$lib" python3 - "$dir" <<'PY' || exit 1
import csv, re, sys
d = sys.argv[1]
from checks import expect
line = re.compile(r"expedition seed=(\d+) style=(\S+) difficulty=(\d) ending=(外勤中断|圆满收队|荒地奇遇) days=(\d+) score=(\d+) crystals=(\d+)")
for name, style, difficulty in (("one_process", "最爱蘑菇", "0"), ("locked", "荒野猎手", "2")):
    lines = open(f"{d}/{name}.lines").read().splitlines()
    expect(f"{name}: expeditions", len(lines), 3)
    seeds = []
    for l in lines:
        m = line.fullmatch(l)
        if not m:
            sys.exit(f"{name}: not a finished expedition: {l}")
        expect(f"{name}: strategy", m.group(2), style)
        expect(f"{name}: difficulty", m.group(3), difficulty)
        seeds.append(m.group(1))
    expect(f"{name}: the first seed is the one given", seeds[0], "11")
    expect(f"{name}: a seed each", len(set(seeds)), 3)
    out = open(f"{d}/{name}.out").read()
    expect(f"{name}: its table", f"{style} 难度{difficulty} | 3 |" in out, True)
rows = list(csv.DictReader(open(f"{d}/one.csv", encoding="utf-8")))
expect("csv rows", len(rows), 3)
expect("csv seeds", [r["seed"] for r in rows], [line.fullmatch(l).group(1) for l in open(f"{d}/one_process.lines").read().splitlines()])
expect("csv failures", [r["failure"] for r in rows], ["", "", ""])
PY
