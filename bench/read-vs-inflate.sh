#!/usr/bin/env bash
# Times reading and the tally against what merely inflating the files costs,
# side by side in one run, on two workloads:
#   own    the project's generated pair (quillmere_generate_workbook: a roster
#          of 100,000 x 8 and a survey export of 96,341 x 25), as
#          bench/tally-vs-dump.sh makes it;
#   excel  the pair as Excel saves it (a roster of 100,000 x 8, an export of
#          96,341 x 25 with 268,803 distinct shared strings, in Excel's part
#          order), made by ../shared/bench/gen_workbooks.py (python3-openpyxl)
#          when it is not there yet.
# For each workload, ROUNDS rounds (default 7) of, alternating:
#   inflate   quillmere_inflate_parts: every part inflated and thrown away,
#             through libzip as the reader does (the floor);
#   unzip     unzip -p of both files to /dev/null (a second, slower floor);
#   read      quillmere_read_workbook: opened, active sheet loaded, no text;
#   dump      quillmere-cli dump of each file;
#   tally     quillmere-cli tally -o OUT.csv ROSTER RESPONSES.
# Prints each command's median wall time, CPU time (user and system, all
# threads: steadier than the wall time on a machine others share) and peak
# memory (maximum resident set), and the ratios the reader and the tally are
# held to, of wall times; with a baseline, also the median of the rounds'
# differences between the two builds' tally and read.
#
# Usage: bench/read-vs-inflate.sh [BUILD_DIR [ROUNDS]]   (default build, 7)
# QUILLMERE_CLI and QUILLMERE_READ name other builds of quillmere-cli and
# quillmere_read_workbook; QUILLMERE_BASELINE_CLI and QUILLMERE_BASELINE_READ
# add an older build's dump, read and tally to every round, each next to its
# counterpart and in turns first and second, so that before and after are
# timed under the same load. QUILLMERE_BENCH_INPUTS is the folder of the
# inputs (default BUILD_DIR/bench-read); QUILLMERE_WORKLOADS
# chooses ("own excel" by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-7}"
cli="${QUILLMERE_CLI:-$build/cli/quillmere-cli}"
read="${QUILLMERE_READ:-$build/bench/quillmere_read_workbook}"
inflate="$build/bench/quillmere_inflate_parts"
inputs="${QUILLMERE_BENCH_INPUTS:-$build/bench-read}"
workloads="${QUILLMERE_WORKLOADS:-own excel}"
baseCli="${QUILLMERE_BASELINE_CLI:-}"
baseRead="${QUILLMERE_BASELINE_READ:-}"

mkdir -p "$inputs/own" "$inputs/excel"
make_inputs() {
  case "$1" in
    own)
      roster="$inputs/own/roster-100000x8.xlsx"
      responses="$inputs/own/forms-96341x25.xlsx"
      [[ -f $roster ]] || "$build/bench/quillmere_generate_workbook" roster 100000 "$roster"
      [[ -f $responses ]] || "$build/bench/quillmere_generate_workbook" 96341 "$responses"
      ;;
    excel)
      roster="$inputs/excel/roster_100k.xlsx"
      responses="$inputs/excel/responses_100k.xlsx"
      if [[ ! -f $roster || ! -f $responses ]]; then
        /usr/bin/python3 "${QUILLMERE_GEN_WORKBOOKS:-$root/../shared/bench/gen_workbooks.py}" \
          --sizes 100k --no-xls --out "$inputs/excel" >&2
      fi
      ;;
    *)
      echo "unknown workload $1" >&2
      exit 2
      ;;
  esac
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run: appends "seconds kilobytes cpu-seconds" to the log named. The wall
# time comes from the shell's clock (to the microsecond), the rest from
# /usr/bin/time.
run() {
  local name="$1"
  shift
  local start="$EPOCHREALTIME"
  /usr/bin/time -f '%M %U %S' -o "$work/peak" "$@" >/dev/null 2>"$work/err" || {
    echo "failed: $*" >&2
    cat "$work/err" >&2
    exit 1
  }
  local end="$EPOCHREALTIME"
  awk -v a="$start" -v b="$end" '{ printf "%.4f %d %.2f\n", b - a, $1, $2 + $3 }' \
    <(tail -n 1 "$work/peak") >>"$work/$name"
}

# One command of this build and, with a baseline, the same of the baseline
# next to it, the baseline first in every other round: on a machine where a
# process gains from the memory the one before it freed, neither build
# always runs second. Usage: pair NAME BASELINE PROGRAM ARGS...; uses the
# round number i.
pair() {
  local name="$1" baseline="$2" program="$3"
  shift 3
  if [[ -z $baseline ]]; then
    run "$workload.$name" "$program" "$@"
  elif ((i % 2 == 0)); then
    run "$workload.$name" "$program" "$@"
    run "$workload.$name-baseline" "$baseline" "$@"
  else
    run "$workload.$name-baseline" "$baseline" "$@"
    run "$workload.$name" "$program" "$@"
  fi
}

unzip_both() { unzip -p "$1" >/dev/null && unzip -p "$2" >/dev/null; }
export -f unzip_both

# The median, over the rounds, of the difference of two logs' wall times:
# steadier than the difference of their medians when the machine's speed
# drifts between rounds.
paired() {
  paste -d' ' "$work/$1" "$work/$2" | awk '{ print $1 - $4 }' | sort -g |
    awk '{ v[NR] = $1 } END { printf "%+.4f", v[int((NR + 1) / 2)] }'
}

# The median of a column of a log (1: seconds, 2: kilobytes, 3: CPU seconds).
median() { sort -g -k"$2" "$work/$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

for workload in $workloads; do
  make_inputs "$workload"
  names=(inflate-roster inflate-responses inflate-both unzip-both read-roster read-responses
    dump-roster dump-responses tally)
  for ((i = 0; i < rounds; i++)); do
    run "$workload.inflate-roster" "$inflate" "$roster"
    run "$workload.inflate-responses" "$inflate" "$responses"
    run "$workload.inflate-both" "$inflate" "$roster" "$responses"
    run "$workload.unzip-both" bash -c 'unzip_both "$0" "$1"' "$roster" "$responses"
    pair read-roster "$baseRead" "$read" "$roster"
    pair read-responses "$baseRead" "$read" "$responses"
    pair dump-roster "$baseCli" "$cli" dump "$roster"
    pair dump-responses "$baseCli" "$cli" dump "$responses"
    pair tally "$baseCli" "$cli" tally -o "$work/out.csv" "$roster" "$responses"
  done
  [[ -n $baseRead ]] && names+=(read-roster-baseline read-responses-baseline)
  [[ -n $baseCli ]] && names+=(dump-roster-baseline dump-responses-baseline tally-baseline)

  echo "== $workload: $(basename "$roster") and $(basename "$responses"), medians of $rounds rounds"
  printf '%-26s %10s %10s %10s\n' command 'wall (s)' 'CPU (s)' 'peak (MB)'
  for name in "${names[@]}"; do
    printf '%-26s %10s %10s %10.0f\n' "$name" "$(median "$workload.$name" 1)" \
      "$(median "$workload.$name" 3)" "$(($(median "$workload.$name" 2) / 1024))"
  done
  m() { median "$workload.$1" 1; }
  both_dumps="$(awk -v a="$(m dump-roster)" -v b="$(m dump-responses)" 'BEGIN { print a + b }')"
  echo "read responses / inflate responses  = $(ratio "$(m read-responses)" "$(m inflate-responses)")"
  echo "read roster / inflate roster        = $(ratio "$(m read-roster)" "$(m inflate-roster)")"
  echo "dump responses / inflate responses  = $(ratio "$(m dump-responses)" "$(m inflate-responses)")"
  echo "tally / (dump roster + dump resp.)  = $(ratio "$(m tally)" "$both_dumps")"
  echo "tally / inflate both                = $(ratio "$(m tally)" "$(m inflate-both)")"
  echo "tally / unzip -p both               = $(ratio "$(m tally)" "$(m unzip-both)")"
  if [[ -n $baseCli ]]; then
    base_dumps="$(awk -v a="$(m dump-roster-baseline)" -v b="$(m dump-responses-baseline)" 'BEGIN { print a + b }')"
    echo "baseline: tally / (dumps)           = $(ratio "$(m tally-baseline)" "$base_dumps")"
    echo "baseline: tally / inflate both      = $(ratio "$(m tally-baseline)" "$(m inflate-both)")"
    echo "tally - baseline, paired by round   = $(paired "$workload.tally" "$workload.tally-baseline") s"
  fi
  if [[ -n $baseRead ]]; then
    echo "baseline: read responses / inflate  = $(ratio "$(m read-responses-baseline)" "$(m inflate-responses)")"
    echo "read responses - baseline, paired   = $(paired "$workload.read-responses" "$workload.read-responses-baseline") s"
  fi
done
