#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang, address and
# undefined-behaviour sanitizers) and runs each for a bounded time, starting
# from the committed seeds and the test fixtures. Fails on any finding: a
# crash, a sanitizer report, a leak, a hang or a broken invariant.
#
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_TARGETS   names to run (default: every fuzz/*_fuzz.cpp)
#
# The seeds are only read; new corpus entries go to a temporary folder that
# is removed afterwards. A finding is kept under build/fuzz/findings/<name>/
# and replays with: build/fuzz/fuzz/fuzz_<name> <file>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
targets="${FUZZ_TARGETS:-$(for f in fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done)}"

# Longest input per target: a few dozen text or csv records, a date token,
# a few condition lines, a small Stata file.
max_len() {
  case "$1" in
    text_reader) echo 4096 ;;
    string2mdy) echo 64 ;;
    csv) echo 4096 ;;
    condition) echo 1024 ;;
    stata) echo 16384 ;;
    *) echo 4096 ;;
  esac
}

# Read-only seed folders besides fuzz/corpus/<name>.
fixtures() {
  case "$1" in
    stata) echo tests/data/stata tests/data/selection ;;
    csv) echo tests/data/input ;;
  esac
  return 0
}

cmake --preset fuzz >/dev/null
# shellcheck disable=SC2086
cmake --build --preset fuzz --target $(for t in $targets; do echo "fuzz_$t"; done)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=()
for t in $targets; do
  findings="build/fuzz/findings/$t"
  rm -rf "$findings"  # what an earlier run found is not this run's finding
  mkdir -p "$findings" "$work/$t"
  log="build/fuzz/findings/$t.log"
  args=(-max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=2048
        -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "fuzz/dict/$t.dict" ] && args+=(-dict="fuzz/dict/$t.dict")
  seeds=("fuzz/corpus/$t")
  for d in $(fixtures "$t"); do seeds+=("$d"); done
  echo "== fuzz_$t: ${seconds} s"
  # The first folder receives new entries; the seed folders after it are read.
  # A target that needs a file of its own makes it in TMPDIR.
  mkdir -p "$work/tmp"
  if TMPDIR="$work/tmp" build/fuzz/fuzz/"fuzz_$t" "${args[@]}" "$work/$t" "${seeds[@]}" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units)' "$log" | head -1 || true
  else
    echo "FINDING in fuzz_$t (log: $log, input under $findings/):"
    tail -n 40 "$log"
    failed+=("$t")
  fi
done

echo "fuzzing took ${SECONDS} s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "fuzzing found nothing"
