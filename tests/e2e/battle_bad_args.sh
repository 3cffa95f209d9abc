#!/usr/bin/env bash
# A practice battle with an unknown dish, key or value is refused with exit code 2.
source "$(dirname "$0")/lib/common.bash"

expect_refused() {
    local want="$1"
    shift
    "$game" --headless --user-dir "$dir/user" "$@" >"$dir/out" 2>"$dir/err"
    local rc=$?
    [ "$rc" -eq 2 ] || { echo "$*: exit $rc"; cat "$dir/err"; exit 1; }
    grep -q -- "$want" "$dir/err" || { echo "$*: no '$want' in:"; cat "$dir/err"; exit 1; }
}
expect_refused "unknown dish: 没有这道菜" --battle 没有这道菜
expect_refused "unknown ingredient: 石头" --battle 家常小炒 --pot 卷心菜,石头
expect_refused "unknown collectible: 不存在" --battle 家常小炒 --scp 不存在
expect_refused "unknown upgrade: fly" --battle 家常小炒 --upgrade fly
expect_refused "does not make 四季团圆" --battle 四季团圆 --pot 卷心菜,圆肉片
expect_refused "--cook-level needs 1, 2 or 3" --battle 家常小炒 --cook-level 4
expect_refused "need --battle DISH" --bot
exit 0
