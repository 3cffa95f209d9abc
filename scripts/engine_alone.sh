#!/usr/bin/env bash
# Builds the engine and runs its tests in a copy of the tree that holds no game folder.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/tests"
cp -r CMakeLists.txt engine "$dir/"
cp -r tests/engine "$dir/tests/"
cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DFF_GAME=OFF -DFF_BENCH=OFF >/dev/null
cmake --build "$dir/build" -j"$(nproc)"
ctest --test-dir "$dir/build" --output-on-failure -j"$(nproc)"
