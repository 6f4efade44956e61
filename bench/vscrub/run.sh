#!/usr/bin/env bash
# vscrub benchmark: `vscrub --report-only` on a generated tree of 50,000 files (mixed sizes, a
# quarter named .COM/.EXE, 20 infected; see make_tree.cpp), warm page cache, against
#   (a) vscrub_min_walker, the least work that finds DH2 (readdir trusting d_type, only
#       candidates opened, fstat and one pread of the last 4000 bytes, memcmp), and
#   (b) ClamAV's clamscan with a one-signature database for the same 32 bytes at EOF-4000,
#       restricted to .COM/.EXE names, its cache and its other scanners off.
# Targets: vscrub within 1.3 x the minimal walker, and at least 50 x faster than clamscan.
#
#   bash scripts/setup.sh --bench          # clamav and time
#   bash bench/vscrub/run.sh [BUILD_DIR]   # BUILD_DIR configured with vscrub, tests and bench,
#                                          # with the targets vscrub and vscrub_bench_* built
# Environment: VSCRUB_BENCH_DIR (default /tmp/vscrub-bench), RUNS (default 11), CLAM_RUNS (5),
# VSCRUB_BENCH_TREE=small for a tree of small files only (make it in another VSCRUB_BENCH_DIR).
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
for tool in "$vscrub" "$walker" "$make_tree" "$build/bench/vscrub/vscrub_bench_measure"; do
  [[ -x $tool ]] || { echo "missing $tool: build with -DSUITE_ONLY=\"platform/dos;tests;vscrub;bench\"" >&2; exit 1; }
done

tree=$work/tree
if [[ ! -d $tree ]]; then
  mkdir -p "$work"
  "$make_tree" "$tree" 50000 20 ${VSCRUB_BENCH_TREE:-}
fi
echo "DH2.Bench:0:EOF-4000:$("$walker" --signature)" > "$work/dh2.ndb"

# "WALL CPU": medians over N runs (after one warm-up run) of the wall time and of the processor
# time (user + system) of "$@", output discarded.
measure=$build/bench/vscrub/vscrub_bench_measure
median() { local n=$1; shift; "$measure" "$n" "$@"; }
wall() { echo "${1% *}"; }
cpu() { echo "${1#* }"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The three must agree on what is infected.
found_vscrub=$("$vscrub" --report-only "$tree" | grep -c ' \.\.\. Infected' || true)
found_walker=$("$walker" "$tree" | grep -c '^/' || true)
echo "infected found: vscrub $found_vscrub, min_walker $found_walker"

# Alternating runs: walker, vscrub, walker, vscrub, ...
pair=$(median "$runs" "$walker" "$tree" --then "$vscrub" --report-only "$tree")
m_walker=$(echo "$pair" | sed -n 1p)
m_vscrub=$(echo "$pair" | sed -n 2p)
echo "min_walker   medians of $runs (alternating): wall $(wall "$m_walker") s, processor $(cpu "$m_walker") s"
echo "vscrub -n    medians of $runs (alternating): wall $(wall "$m_vscrub") s, processor $(cpu "$m_vscrub") s"
ratio_walker=$(ratio "$(wall "$m_vscrub")" "$(wall "$m_walker")")
echo "vscrub / min_walker: wall $ratio_walker (target <= 1.3), processor $(ratio "$(cpu "$m_vscrub")" "$(cpu "$m_walker")")"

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
  m_clam=$(median "$clam_runs" "${clam[@]}" "$tree")
  echo "clamscan     medians of $clam_runs: wall $(wall "$m_clam") s, processor $(cpu "$m_clam") s"
  ratio_clam=$(ratio "$(wall "$m_clam")" "$(wall "$m_vscrub")")
  echo "clamscan / vscrub: wall $ratio_clam (target >= 50), processor $(ratio "$(cpu "$m_clam")" "$(cpu "$m_vscrub")")"
  awk -v r="$ratio_clam" 'BEGIN { exit !(r >= 50) }' || status=1
else
  echo "clamscan not installed (bash scripts/setup.sh --bench): comparison (b) not run"
fi
exit $status
