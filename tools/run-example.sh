#!/usr/bin/env bash
# Installs what is missing, builds, and estimates the example data set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
./build/release/zlevo64
