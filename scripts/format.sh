#!/usr/bin/env bash
# Formats every C++ source in the house style (.clang-format); --check only reports
# files that differ and fails, as the test suite runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.hpp')
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${files[@]}"
else
    clang-format -i "${files[@]}"
fi
