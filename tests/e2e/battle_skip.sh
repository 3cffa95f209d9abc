#!/usr/bin/env bash
# --skip-fight ends a practice battle at once: nothing burnt, the full cooking bonus.
source "$(dirname "$0")/lib/common.bash"
set -e

check() {
    local dish="$1" want="$2"
    shift 2
    "$game" --headless --seed 1 --user-dir "$dir/user" --battle "$dish" --skip-fight "$@" >"$dir/out"
    grep -qx "result: dish=$dish $want" "$dir/out" || { echo "$dish:"; cat "$dir/out"; exit 1; }
}
check 家常小炒 "hp_max=80.0 overcook_precent=0.000 cooking_bonus=0.500"
check 四季团圆 "hp_max=405.0 overcook_precent=0.000 cooking_bonus=1.500"
# A pot given by hand, and the cookware level, which the target does not read.
check 家常小炒 "hp_max=110.0 overcook_precent=0.000 cooking_bonus=0.500" --pot 卷心菜,圆肉片 --cook-level 3
