#!/usr/bin/env bash
# Every basic wave kind, across the three pot shapes, each battle played to its end by the bot. Each run must
# finish with its result line and leave nothing on stderr (sanitizer builds report there).
source "$(dirname "$0")/lib/common.bash"

runs=(
    "博识泡面|--battle 博识泡面"                        # veg, round pot
    "香炸蕈菇|--battle 香炸蕈菇"                        # bullet, platter
    "金汤鲜菌|--battle 金汤鲜菌 --cook-level 2"         # bullet2, round pot
    "香辣烤鳞|--battle 香辣烤鳞"                        # line and veg, platter
    # The kinds' own dishes have long cook targets; a quick dish plays them instead.
    "博识泡面|--battle 博识泡面 --wave veg2 --pot 1 --cook-level 3"
    "博识泡面|--battle 博识泡面 --wave ball --pot 3"
    "博识泡面|--battle 博识泡面 --wave ball0 --pot 2"   # no basic dish lists it
    "博识泡面|--battle 博识泡面 --wave line --pot 1 --variant 0"
)
for run in "${runs[@]}"; do
    dish="${run%%|*}"
    read -ra args <<<"${run#*|}"
    # A cap far past any battle's length, so a battle that never ends fails instead of hanging.
    "$game" --headless --user-dir "$dir/user" --seed 11 --bot --frames 36000 "${args[@]}" \
        >"$dir/out" 2>"$dir/err" || fail "${args[*]}: exit $?; stderr: $(head -c 2000 "$dir/err")"
    [ -s "$dir/err" ] && fail "${args[*]}: stderr: $(head -c 2000 "$dir/err")"
    grep -q "^result: dish=$dish " "$dir/out" || fail "${args[*]}: no result line, the battle did not end: $(cat "$dir/out")"
done
echo ok
