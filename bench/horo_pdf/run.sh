#!/usr/bin/env bash
# Typesetting speed of the PDF sheets: N generated people (both sheets, 132 columns, the
# outer bodies: three charts and two or three pages a person, the most a person prints)
# printed by horo, then typeset by bench_horo_pdf on one core.
#
#   bench/horo_pdf/run.sh [PEOPLE]         default 1000
#   BUILD_DIR=...  build directory (default build-bench-horo-pdf, configured Release)
#   ROUNDS=n       rounds, the median and the fastest reported (default 5)
#
# Target: at most 10 ms a person for the PDF.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build-bench-horo-pdf}
people=${1:-1000}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF \
  -DSUITE_ONLY="common;platform/console;fmtio;horo;bench" >/dev/null
cmake --build "$build" -j 6 --target horo horo_gen_people bench_horo_pdf >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/horo/horo_gen_people" "$people" > "$work/in.txt"
HORO_PRINTER="$work/printer.prn" "$build/horo/core/horo" < "$work/in.txt" > /dev/null
taskset -c "${CORE:-0}" "$build/bench/horo_pdf/bench_horo_pdf" "$work/printer.prn" "$work" "${ROUNDS:-5}"
