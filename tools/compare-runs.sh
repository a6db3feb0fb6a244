#!/usr/bin/env bash
# Runs one set of whole-program scenarios with two builds of zlevo64 and
# compares everything they leave: the screen, standard error, the exit
# status and every file written beside the input. Used to show that a change
# leaves every byte of a run as it was.
#
#   tools/compare-runs.sh OLD_BINARY NEW_BINARY [KEEP_FOLDER]
#
# Exits 0 when every scenario matches, 1 otherwise (the differences are
# listed). KEEP_FOLDER keeps both sets of results for a closer look.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
old="$(realpath "$1")"
new="$(realpath "$2")"
keep="${3:-}"
work="$(mktemp -d)"
trap '[ -z "$keep" ] && rm -rf "$work"' EXIT

bench_inputs="$here/build/bench-inputs"
if [ ! -f "$bench_inputs/bench-a.txt" ]; then
  python3 "$here/tools/make-bench-inputs.py" "$bench_inputs" >/dev/null
fi

# scenario NAME INPUTS STDIN ARGS...: INPUTS is a space-separated list of
# source-tree paths copied into the run's folder (under their base names).
scenarios=()
scenario() { scenarios+=("$(printf '%q ' "$@")"); }

ex=examples/poll.txt
two=tests/data/e2e/two-moods.txt
tiny=tests/data/e2e/tiny.txt
topics=tests/data/selection/topics.dta
opts=(--from earliest --to latest)

scenario annual-plot "$ex" "" poll.txt -a a "${opts[@]}" -n 1 --smoothing on -o out --plot
scenario annual-off "$ex" "" poll.txt -a a "${opts[@]}" -n 1 --smoothing off -o out
scenario annual-2d "$ex" "" poll.txt -a a "${opts[@]}" -n 2 --smoothing on -o out --plot
scenario quarterly "$ex" "" poll.txt -a q "${opts[@]}" -n 1 --smoothing on -o out --plot
scenario monthly-2d "$ex" "" poll.txt -a m "${opts[@]}" -n 2 --smoothing on -o out --plot
scenario daily "$ex" "" poll.txt -a d --from 1995-01-01 --to 1999-12-31 -n 1 --smoothing on -o out --plot
scenario multi3 "$ex" "" poll.txt --multiple 3 "${opts[@]}" -n 1 --smoothing on -o out --plot
scenario window "$ex" "" poll.txt -a a --from 2000 --to 2010 -n 1 --smoothing off -o out
scenario two-moods "$two" "" two-moods.txt -a a "${opts[@]}" -n 2 --smoothing on -o out --plot
scenario two-moods-q "$two" "" two-moods.txt -a q "${opts[@]}" -n 2 --smoothing off -o out
scenario tiny "$tiny" "" tiny.txt -a a "${opts[@]}" -n 1 --smoothing on -o out
scenario tiny-2d "$tiny" "" tiny.txt -a a "${opts[@]}" -n 2 --smoothing off -o out
scenario dialog "$ex" $'poll.txt\na\ny\ny\n1\ny\ny\n'
scenario dialog-dates "$ex" $'poll.txt\nq\nn\n1996\n2\nn\n2012\n3\n2\nn\nmine\n'
scenario dialog-o "$ex" $'poll.txt\no\n4\ny\ny\n1\ny\ny\n'
scenario dialog-bad "$ex" $'poll.txt\nx\na\nn\n2030\ny\nn\n1994\ny\n3\n1\ny\ny\n'
scenario dialog-eof "$ex" $'poll.txt\na\ny\n'
scenario quiet "$ex" "" poll.txt -q -a a "${opts[@]}" -n 1 --smoothing on -o out
scenario stata-select "$topics" "" topics.dta -a a "${opts[@]}" -s 'topic=1' -n 1 --smoothing on -o out
scenario stata-dialog "$topics" $'topics.dta\na\ny\ntopic=1 or topic=2\ny\ny\n1\ny\ny\n'
scenario stata-none "$topics" "" topics.dta -a a "${opts[@]}" -s 'topic=99' -n 1 --smoothing on -o out
scenario pandas "tests/data/input/pandas.csv" "" pandas.csv -a a "${opts[@]}" -s '' -n 1 --smoothing on -o out
scenario rwrite "tests/data/input/r-write.csv" "y\n" r-write.csv -a a "${opts[@]}" -s 'topic<3' -n 1 --smoothing on
for f in records-v114-lsf records-v118-msf textdate-v118-lsf encoded-v117-lsf strllabel-v119-lsf \
         dates-tm-v118-lsf missing-v119-msf wide-v118-lsf readstat; do
  scenario "stata-$f" "tests/data/stata/$f.dta" "" "$f.dta" -a a "${opts[@]}" -s '' -n 1 --smoothing on -o out
done
scenario missing-file "" "" nothere.txt -a a
scenario bad-option "$ex" "" poll.txt --interval w
scenario help "" "" --help
scenario version "" "" --version
scenario bench-a "$bench_inputs/bench-a.txt" "" bench-a.txt -q -a m "${opts[@]}" -n 2 --smoothing on -o out
scenario bench-b "$bench_inputs/bench-b.txt" "" bench-b.txt -q -a d "${opts[@]}" -n 1 --smoothing on -o out
scenario bench-c "$bench_inputs/bench-c.txt" "" bench-c.txt -q -a a "${opts[@]}" -n 2 --smoothing off -o out

run_all() {  # BINARY OUTFOLDER
  local bin="$1" dest="$2"
  mkdir -p "$dest"
  for s in "${scenarios[@]}"; do
    eval "set -- $s"
    local name="$1" inputs="$2" stdin="$3"
    shift 3
    local dir="$dest/$name"
    mkdir -p "$dir/run" "$dir/home"
    for i in $inputs; do
      case "$i" in /*) cp "$i" "$dir/run/" ;; *) cp "$here/$i" "$dir/run/" ;; esac
    done
    local before
    before="$(ls "$dir/run")"
    (cd "$dir/run" && printf '%b' "$stdin" | HOME="$dir/home" USER=zlevo-compare-nobody \
      "$bin" "$@" >"$dir/screen.txt" 2>"$dir/errors.txt"; echo $? >"$dir/status")
    for i in $before; do rm -f "$dir/run/$i"; done
    rm -rf "$dir/home"
  done
}

run_all "$old" "$work/old"
run_all "$new" "$work/new"
if diff -r "$work/old" "$work/new" >"$work/diff.txt"; then
  echo "compare-runs: ${#scenarios[@]} scenarios, every output identical"
  status=0
else
  head -c 20000 "$work/diff.txt"
  echo "compare-runs: outputs differ (above)"
  status=1
fi
[ -n "$keep" ] && mkdir -p "$keep" && cp -r "$work/old" "$work/new" "$keep/" && echo "kept in $keep"
exit $status
