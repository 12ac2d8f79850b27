#!/usr/bin/env bash
# Makes the .xls inputs of quillmere_xls_bench: generated .xlsx workbooks of
# 1,000 and 10,000 rows x 25 columns, saved as .xls by LibreOffice
# (libreoffice-calc-nogui). Usage: bench/make-xls-inputs.sh [OUTDIR]
# (default build/bench-xls, where the benchmark looks).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/bench-xls}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
c++ -std=c++20 -O1 -o "$work/gen" "$root/bench/XlsBenchWorkbook.cpp" $(pkg-config --cflags --libs xlsxwriter)
for rows in 1000 10000; do
  "$work/gen" "$rows" "$work/rows_$rows.xlsx"
done
soffice --headless -env:UserInstallation="file://$work/profile" \
  --convert-to xls:"MS Excel 97" --outdir "$out" "$work"/rows_*.xlsx
