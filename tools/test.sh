#!/usr/bin/env bash
# Installs what is missing, builds once (optimised) and runs the whole test
# suite. The sanitizer builds, the fuzzing and the R package run in CI
# (.ci/run), after this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release
ctest --preset release
