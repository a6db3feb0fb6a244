#!/usr/bin/env bash
# Installs what is missing, builds, and estimates the example data set:
# annual periods, all dates, one dimension, smoothing on, the suggested root.
# The answers go in on standard input; a throw-away HOME keeps the run from
# touching the remembered-file note of the user.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zlevo64
program="$PWD/build/release/zlevo64"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cd examples
# The input file name, then: annual, accept both dates, 1 dimension,
# smoothing on, accept the root.
printf 'poll.txt\na\ny\ny\n1\ny\ny\n' | HOME="$home" USER="zlevo-example" "$program"
echo
echo "Estimation report: $PWD/poll.log"
echo "Estimated series:  $PWD/poll.csv"
echo "Known truth:       $PWD/poll-truth.csv"
