#!/usr/bin/env bash
# Batch speed of horo: feeds generated people (both sheets, 132 columns, outer bodies)
# through standard input with the printer on a file, and reports people per second and
# peak memory (GNU time). Memory must not grow with the number of people, so the run is
# made for two counts and the peaks compared.
#
#   bench/horo/run.sh [PEOPLE ...]        default: 1000 10000
#   BUILD_DIR=...  build directory (default build-bench-horo, configured Release)
#   REPEAT=n       runs per count, the fastest is reported (default 3)
#
# Target: at least 20000 people per second on one core.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build-bench-horo}
repeat=${REPEAT:-3}
counts=("$@")
[[ ${#counts[@]} -eq 0 ]] && counts=(1000 10000)

if [[ ! -x /usr/bin/time ]]; then
  echo "run.sh: /usr/bin/time is missing (scripts/setup.sh --bench installs it)" >&2
  exit 1
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DSUITE_ONLY="common;platform/console;fmtio;tests;horo;bench" >/dev/null
cmake --build "$build" -j "$(nproc)" --target horo horo_gen_people >/dev/null
horo="$build/horo/horo"
gen="$build/bench/horo/horo_gen_people"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-8s %10s %10s %12s %14s %12s\n' people cpu_s wall_s people/s peak_rss_kB printed_MB
declare -A peak
for n in "${counts[@]}"; do
  "$gen" "$n" > "$work/in.txt"
  best=""
  for ((r = 0; r < repeat; r++)); do
    start=$(date +%s%N)
    HORO_PRINTER="$work/printer.prn" /usr/bin/time -v -o "$work/time.txt" \
      taskset -c 0 "$horo" < "$work/in.txt" > /dev/null
    end=$(date +%s%N)
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
    cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.3f", s }' \
      "$work/time.txt")
    # The CPU time of the one core is what counts; the wall time is shown too, since a
    # busy machine stretches it.
    secs=$cpu
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    if [[ -z "$best" ]] || awk -v a="$secs" -v b="$best" 'BEGIN {exit !(a < b)}'; then
      best=$secs
      best_wall=$wall
    fi
    peak[$n]=$rss
  done
  sheets=$(grep -c 'SARVASHTAGA VARGA CHART' "$work/printer.prn" || true)
  errors=$(grep -c 'DATA ERRORS' "$work/printer.prn" || true)
  if [[ "$sheets" -ne "$n" || "$errors" -ne 0 ]]; then
    echo "run.sh: $n people gave $sheets second sheets and $errors data errors" >&2
    exit 1
  fi
  mb=$(du -m "$work/printer.prn" | cut -f1)
  rate=$(awk -v n="$n" -v s="$best" 'BEGIN { if (s > 0) printf "%.0f", n / s; else print "inf" }')
  printf '%-8s %10s %10s %12s %14s %12s\n' "$n" "$best" "$best_wall" "$rate" "${peak[$n]}" "$mb"
done

# Constant memory: the largest count may not need noticeably more than the smallest.
first=${counts[0]}
last=${counts[${#counts[@]}-1]}
growth=$(( ${peak[$last]} - ${peak[$first]} ))
echo "peak memory growth from $first to $last people: ${growth} kB"
