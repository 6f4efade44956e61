#!/usr/bin/env bash
# Speed of horo's batch input and JSON output: the same generated people (both sheets,
# 132 columns, outer bodies) fed (a) through the console dialogue on standard input,
# (b) as a CSV with --batch, (c) as the CSV with --batch and --json to a file; the printer
# on a file, the screen to /dev/null. The three modes take turns, REPEAT runs each, and
# the medians of wall and CPU time are reported with the ratios (c)/(b) and (c)/(a).
# Not pinned to a core: the JSON writer may work on more than one thread, so the wall time
# is the figure a user sees; the CPU time (user + system) is shown beside it.
#
#   bench/horo/json.sh [PEOPLE]        default: 10000
#   BUILD_DIR=...  build directory (default build-bench-horo, configured Release)
#   REPEAT=n       runs of each mode (default 7)
#
# Targets: (c) no slower than (a); (c) at most 30 % slower than (b).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build-bench-horo}
repeat=${REPEAT:-7}
n=${1:-10000}

if [[ ! -x /usr/bin/time ]]; then
  echo "json.sh: /usr/bin/time is missing (scripts/setup.sh --bench installs it)" >&2
  exit 1
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DSUITE_ONLY="common;platform/console;fmtio;tests;horo;bench" >/dev/null
cmake --build "$build" -j 6 --target horo horo_gen_people >/dev/null
horo="$build/horo/horo"
gen="$build/bench/horo/horo_gen_people"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$n" > "$work/in.txt"
"$gen" "$n" --csv > "$work/in.csv"

modes=(dialogue batch json)
declare -A label=([dialogue]="(a) horo < in.txt" [batch]="(b) --batch in.csv"
                  [json]="(c) --batch --json")
declare -A walls cpus peak

# One run of a mode; appends its wall and CPU seconds and keeps the largest peak memory.
run_mode() {
  local mode=$1 rc=0 start end
  local args=() input=/dev/null
  case $mode in
    dialogue) input="$work/in.txt" ;;
    batch) args=(--batch "$work/in.csv") ;;
    json) args=(--batch "$work/in.csv" --json "$work/out.json") ;;
  esac
  rm -f "$work/out.json"
  start=$(date +%s%N)
  HORO_PRINTER="$work/printer.prn" /usr/bin/time -f '%U %S %M' -o "$work/time.txt" \
    "$horo" "${args[@]}" < "$input" > /dev/null 2> "$work/errors.txt" || rc=$?
  end=$(date +%s%N)
  check_run "$mode" "$rc"
  local user sys rss
  read -r user sys rss < <(tail -n 1 "$work/time.txt")
  walls[$mode]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }') "
  cpus[$mode]+="$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }') "
  (( rss > ${peak[$mode]:-0} )) && peak[$mode]=$rss
  return 0
}

# A run must have printed every person's second sheet, no data errors and, with --json,
# one line per person; the printer file must be the dialogue's, byte for byte.
check_run() {
  local mode=$1 rc=$2 sheets errors lines=$n
  sheets=$(grep -c 'SARVASHTAGA VARGA CHART' "$work/printer.prn" || true)
  errors=$(grep -c 'DATA ERRORS' "$work/printer.prn" || true)
  [[ $mode == json ]] && lines=$(wc -l < "$work/out.json")
  if [[ $rc -ne 0 || -s $work/errors.txt || $sheets -ne $n || $errors -ne 0 || $lines -ne $n ]]
  then
    echo "json.sh: $mode: status $rc, $sheets second sheets, $errors data errors," \
      "$lines JSON lines for $n people" >&2
    head -n 5 "$work/errors.txt" >&2
    exit 1
  fi
  if [[ ! -f $work/reference.prn ]]; then
    cp "$work/printer.prn" "$work/reference.prn"
  elif ! cmp -s "$work/printer.prn" "$work/reference.prn"; then
    echo "json.sh: $mode: the printer file differs from the first run's" >&2
    exit 1
  fi
}

median() {
  tr ' ' '\n' <<< "$1" | grep . | sort -g |
    awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for ((r = 0; r < repeat; r++)); do
  for mode in "${modes[@]}"; do run_mode "$mode"; done
done

# Once: every JSON line is an object of an accepted person.
python3 -c '
import json, sys
people = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
bad = [i for i, p in enumerate(people) if not (isinstance(p, dict) and p.get("accepted") is True)]
sys.exit("json.sh: JSON lines not of an accepted person: %s" % bad[:5] if bad else 0)
' "$work/out.json"

echo "$n people, $repeat runs of each mode (medians), printer on a file, screen to /dev/null"
printf '%-22s %8s %8s %12s %10s\n' mode wall_s cpu_s peak_rss_kB output_MB
declare -A wall cpu
for mode in "${modes[@]}"; do
  wall[$mode]=$(median "${walls[$mode]}")
  cpu[$mode]=$(median "${cpus[$mode]}")
  mb=$(du -m "$work/printer.prn" | cut -f1)
  [[ $mode == json ]] && mb="$mb+$(du -m "$work/out.json" | cut -f1)"
  printf '%-22s %8s %8s %12s %10s\n' "${label[$mode]}" "${wall[$mode]}" "${cpu[$mode]}" \
    "${peak[$mode]}" "$mb"
done

# The ratio of (c) to another mode, wall and CPU, against its target.
ratio() {
  awk -v name="$1" -v w="${wall[json]}" -v wb="${wall[$2]}" -v c="${cpu[json]}" \
    -v cb="${cpu[$2]}" -v t="$3" 'BEGIN {
    rw = w / wb; rc = c / cb
    printf "%-22s wall %.2f, cpu %.2f (target at most %.2f: wall %s, cpu %s)\n", name, rw, rc, t,
           rw <= t ? "met" : "missed", rc <= t ? "met" : "missed" }'
}
ratio "(c)/(b) json/batch" batch 1.30
ratio "(c)/(a) json/dialogue" dialogue 1.00
