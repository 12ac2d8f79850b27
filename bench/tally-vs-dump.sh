#!/usr/bin/env bash
# Times the tally against reading its two workbooks, side by side in one run:
#   quillmere-cli dump ROSTER, quillmere-cli dump RESPONSES,
#   quillmere-cli tally -o OUT.csv ROSTER RESPONSES and the same tally
#   written as a workbook, -o OUT.xlsx
# alternating, ROUNDS rounds (default 5); prints each command's median wall
# time and peak memory (maximum resident set, from /usr/bin/time), the
# tally's time over the sum of the two dumps, and what the workbook costs
# beside the CSV.
#
# The inputs are made once with quillmere_generate_workbook: a roster of
# 100,000 members x 8 columns and a survey export of 96,341 responses x 25
# columns (20 answers), through shared strings.
#
# Usage: bench/tally-vs-dump.sh [BUILD_DIR [ROUNDS]]   (default build, 5)
# QUILLMERE_CLI names another quillmere-cli to time (an older build, say);
# QUILLMERE_BENCH_INPUTS another folder for the inputs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-5}"
cli="${QUILLMERE_CLI:-$build/cli/quillmere-cli}"
inputs="${QUILLMERE_BENCH_INPUTS:-$build/bench-tally}"
gen="$build/bench/quillmere_generate_workbook"

mkdir -p "$inputs"
roster="$inputs/roster-100000x8.xlsx"
responses="$inputs/forms-96341x25.xlsx"
[[ -f $roster ]] || "$gen" roster 100000 "$roster"
[[ -f $responses ]] || "$gen" 96341 "$responses"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run: appends "seconds kilobytes" to the command's log.
run() {
  local name="$1"
  shift
  /usr/bin/time -f '%e %M' -o "$work/one" "$@" >/dev/null 2>"$work/err" || {
    echo "failed: $*" >&2
    cat "$work/err" >&2
    exit 1
  }
  cat "$work/one" >>"$work/$name"
}

for ((i = 0; i < rounds; i++)); do
  run dump-roster "$cli" dump "$roster"
  run dump-responses "$cli" dump "$responses"
  run tally "$cli" tally -o "$work/out.csv" "$roster" "$responses"
  run tally-xlsx "$cli" tally -o "$work/out.xlsx" "$roster" "$responses"
done

# The median of a column of the log (1: seconds, 2: kilobytes).
median() { sort -n -k"$2" "$work/$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }

printf '%-16s %10s %12s\n' command 'wall (s)' 'peak (MB)'
for name in dump-roster dump-responses tally tally-xlsx; do
  printf '%-16s %10s %12.0f\n' "$name" "$(median "$name" 1)" "$(($(median "$name" 2) / 1024))"
done
awk -v t="$(median tally 1)" -v a="$(median dump-roster 1)" -v b="$(median dump-responses 1)" \
  'BEGIN { printf "tally / (dump roster + dump responses) = %.2f\n", t / (a + b) }'
awk -v x="$(median tally-xlsx 1)" -v c="$(median tally 1)" -v xm="$(median tally-xlsx 2)" -v cm="$(median tally 2)" \
  'BEGIN { printf "tally -o .xlsx / tally -o .csv = %.2f, peak %+.0f MB\n", x / c, (xm - cm) / 1024 }'
