#!/usr/bin/env bash
# vscrub benchmark: `vscrub --report-only` on a generated tree of 50,000 files (a quarter named
# .COM/.EXE, 20 infected), warm page cache, against
#   (a) vscrub_min_walker, the least work that finds DH2 (readdir trusting d_type, only
#       candidates opened, fstat and one pread of the last 4000 bytes, memcmp), and
#   (b) ClamAV's clamscan with a one-signature database for the same 32 bytes at EOF-4000,
#       restricted to .COM/.EXE names, its cache and its other scanners off.
# Targets: vscrub within 1.3 x the minimal walker, and at least 50 x faster than clamscan.
#
#   bash scripts/setup.sh --bench          # clamav and time
#   bash bench/vscrub/run.sh [BUILD_DIR]   # BUILD_DIR configured with vscrub, tests and bench
# Environment: VSCRUB_BENCH_DIR (default /tmp/vscrub-bench), RUNS (default 11), CLAM_RUNS (5).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
vscrub=$build/vscrub/vscrub
walker=$build/bench/vscrub/vscrub_min_walker
make_tree=$build/bench/vscrub/vscrub_bench_tree
work=${VSCRUB_BENCH_DIR:-/tmp/vscrub-bench}
runs=${RUNS:-11}
clam_runs=${CLAM_RUNS:-5}
for tool in "$vscrub" "$walker" "$make_tree"; do
  [[ -x $tool ]] || { echo "missing $tool: build with -DSUITE_ONLY=\"platform/dos;tests;vscrub;bench\"" >&2; exit 1; }
done

tree=$work/tree
if [[ ! -d $tree ]]; then
  mkdir -p "$work"
  "$make_tree" "$tree"
fi
echo "DH2.Bench:0:EOF-4000:$("$walker" --signature)" > "$work/dh2.ndb"

# Median wall time in seconds of "$@" over N runs (after one warm-up run), output discarded.
median() {
  local n=$1; shift
  "$@" > /dev/null 2>&1 || true
  local times=()
  for ((i = 0; i < n; i++)); do
    local t0 t1
    t0=$(date +%s.%N)
    "$@" > /dev/null 2>&1 || true
    t1=$(date +%s.%N)
    times+=("$(echo "$t1 - $t0" | bc -l)")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR]=$1} END {m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2; printf "%.4f\n", m}'
}

# The three must agree on what is infected.
found_vscrub=$("$vscrub" --report-only "$tree" | grep -c ' \.\.\. Infected' || true)
found_walker=$("$walker" "$tree" | grep -c '^/' || true)
echo "infected found: vscrub $found_vscrub, min_walker $found_walker"

t_walker=$(median "$runs" "$walker" "$tree")
t_vscrub=$(median "$runs" "$vscrub" --report-only "$tree")
echo "min_walker        median of $runs: ${t_walker} s"
echo "vscrub -n         median of $runs: ${t_vscrub} s"
ratio_walker=$(echo "$t_vscrub / $t_walker" | bc -l)
printf 'vscrub / min_walker = %.2f (target <= 1.3)\n' "$ratio_walker"

status=0
awk -v r="$ratio_walker" 'BEGIN { exit !(r <= 1.3) }' || status=1

if command -v clamscan > /dev/null; then
  clam=(clamscan --no-summary --infected --recursive --disable-cache -d "$work/dh2.ndb"
        --include='\.([cC][oO][mM]|[eE][xX][eE])$'
        --scan-archive=no --scan-pe=no --scan-elf=no --scan-ole2=no --scan-pdf=no --scan-swf=no
        --scan-html=no --scan-xmldocs=no --scan-hwp3=no --scan-onenote=no --scan-mail=no
        --scan-image=no --scan-image-fuzzy-hash=no --phishing-sigs=no --phishing-scan-urls=no
        --heuristic-alerts=no --bytecode=no --follow-dir-symlinks=0 --follow-file-symlinks=0)
  found_clam=$("${clam[@]}" "$tree" 2> /dev/null | grep -c 'FOUND$' || true)
  echo "infected found: clamscan $found_clam"
  t_clam=$(median "$clam_runs" "${clam[@]}" "$tree")
  echo "clamscan          median of $clam_runs: ${t_clam} s"
  ratio_clam=$(echo "$t_clam / $t_vscrub" | bc -l)
  printf 'clamscan / vscrub = %.1f (target >= 50)\n' "$ratio_clam"
  awk -v r="$ratio_clam" 'BEGIN { exit !(r >= 50) }' || status=1
else
  echo "clamscan not installed (bash scripts/setup.sh --bench): comparison (b) not run"
fi
exit $status
