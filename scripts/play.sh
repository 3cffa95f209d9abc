#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DFF_TESTS=OFF -DFF_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/foxfire-kitchen "$@"
