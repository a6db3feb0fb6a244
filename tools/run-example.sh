#!/usr/bin/env bash
# Installs what is missing, builds, and estimates the example data set:
# annual periods, all dates, one dimension, smoothing on, the root "poll",
# and a chart of the Mood. The options answer every question of the dialog,
# and an input named on the command line leaves the remembered-file note of
# the user alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zlevo64
program="$PWD/build/release/zlevo64"
cd examples
"$program" poll.txt --interval a --from earliest --to latest --dimensions 1 \
  --smoothing on --root poll --plot
echo
echo "Estimation report: $PWD/poll.log"
echo "Estimated series:  $PWD/poll.csv"
echo "Chart of the Mood: $PWD/poll.svg"
echo "Known truth:       $PWD/poll-truth.csv"
