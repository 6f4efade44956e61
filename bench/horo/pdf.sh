#!/usr/bin/env bash
# Speed of horo --pdf: generated people (both sheets, 132 columns, outer bodies) through
# standard input, once without pictures and once with --pdf, on one core (taskset); the
# difference per person is the cost of the PDF. The fastest of REPEAT runs is reported.
#
#   bench/horo/pdf.sh [PEOPLE]        default: 1000
#   BUILD_DIR=...  build directory (default build-bench-horo, configured Release)
#   REPEAT=n       runs of each (default 3)
#   OPTIONS=...    picture options of the second run (default: --pdf FILE)
#
# Target: at most 10 ms a person with --pdf.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build-bench-horo}
repeat=${REPEAT:-3}
n=${1:-1000}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DSUITE_ONLY="common;platform/console;fmtio;tests;horo;bench" >/dev/null
cmake --build "$build" -j 6 --target horo horo_gen_people >/dev/null
horo="$(pwd)/$build/horo/horo"
gen="$build/bench/horo/horo_gen_people"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$n" > "$work/in.txt"
read -r -a options <<< "${OPTIONS:---pdf $work/sheets.pdf}"

# The fastest of the runs, in seconds.
fastest() {
  local best="" t start
  for ((r = 0; r < repeat; r++)); do
    start=$(date +%s%N)
    HORO_PRINTER="$work/printer.prn" taskset -c 0 "$horo" "$@" < "$work/in.txt" > /dev/null
    t=$(( $(date +%s%N) - start ))
    [[ -z $best || $t -lt $best ]] && best=$t
  done
  echo "$best"
}

plain=$(fastest)
pictures=$(fastest "${options[@]}")
awk -v n="$n" -v a="$plain" -v b="$pictures" -v o="${options[*]}" 'BEGIN {
  printf "%d people: without pictures %.3f s (%.3f ms a person); with %s %.3f s (%.2f ms a person, %.2f ms more)\n",
         n, a / 1e9, a / 1e6 / n, o, b / 1e9, b / 1e6 / n, (b - a) / 1e6 / n }'
[[ -f $work/sheets.pdf ]] && pdfinfo "$work/sheets.pdf" | grep -E '^(Pages|File size)' || true
