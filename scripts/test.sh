#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs the
# whole suite: unit tests and the end-to-end scripts that drive the game binary.
# JOBS=N limits the build and the test run to N parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Warnings fail the build, and assertions stay on (no NDEBUG) so the suite runs them.
cmake -S . -B build-check -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DFF_SANITIZE=ON >/dev/null
cmake --build build-check -j"${JOBS:-$(nproc)}"
cd build-check
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 1800
