#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: an
# optimised build, then the same tests under address and undefined-behaviour
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release
ctest --preset release
cmake --preset sanitize
cmake --build --preset sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize
# The benchmarks are not run here, only kept building.
cmake --preset bench
cmake --build --preset bench
