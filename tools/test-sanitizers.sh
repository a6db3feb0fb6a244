#!/usr/bin/env bash
# The whole suite under address and undefined-behaviour sanitizers, then the
# tests that run estimations on several threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset sanitize
cmake --build --preset sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize
# Estimations on several threads at once, under ThreadSanitizer: only the
# estimation, panel and bootstrap tests are built, and only the thread tests run.
cmake --preset tsan
cmake --build --preset tsan --target test_estimate test_panel test_bootstrap
ctest --preset tsan -R '^(Reproducible|ForEachInOrder|EstimateUnit|UnitBands|Bootstrap|FastDyadRatios)\.'
