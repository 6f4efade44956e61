#!/usr/bin/env bash
# Runs the fuzz targets for longer than the tests do, all at once, one process each.
#   scripts/fuzz.sh                     every target for 30 minutes
#   scripts/fuzz.sh -t 600 horo_dialogue fmtio_read
#   scripts/fuzz.sh -r 1000000          every target for one million executions
# New inputs are kept in build-fuzz/fuzz/corpus/<target>/, a crash's input as
# build-fuzz/fuzz/artifacts/<target>-crash-*; logs in build-fuzz/fuzz/logs/. A finding is
# fixed, then its input is copied into fuzz/<target>/corpus/ as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=1800
runs=""
while getopts "t:r:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    r) runs=$OPTARG ;;
    *) echo "usage: scripts/fuzz.sh [-t seconds | -r executions] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

bash scripts/setup.sh
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSUITE_FUZZ=ON -DSUITE_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for d in fuzz/*/; do
    [[ -f $d/CMakeLists.txt ]] && targets+=("$(basename "$d")")
  done
fi

limit=(-max_total_time="$seconds")
[[ -n $runs ]] && limit=(-runs="$runs")
out=build-fuzz/fuzz
mkdir -p "$out/logs" "$out/artifacts"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
  bin=$(find build-fuzz/fuzz -name "fuzz_$t" -type f -perm -u+x | head -1)
  [[ -n $bin ]] || { echo "fuzz: no target $t" >&2; exit 2; }
  mkdir -p "$out/corpus/$t"
  flags=()
  [[ -f $out/$t.flags ]] && read -r -a flags <"$out/$t.flags"
  "$bin" "${limit[@]}" "${flags[@]}" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$t-" "$out/corpus/$t" "fuzz/$t/corpus" \
    >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result="FINDING (see $out/logs/$t.log)"; status=1; fi
  execs=$(grep -m1 'stat::number_of_executed_units' "$out/logs/$t.log" | awk '{print $2}')
  printf '%-20s %12s executions  %s\n' "$t" "${execs:-?}" "$result"
done
exit $status
