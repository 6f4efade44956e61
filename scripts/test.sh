#!/usr/bin/env bash
# Builds everything twice (plain, and under AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both builds; then horo's threads under ThreadSanitizer; then builds
# the fuzz targets with clang and gives each a bounded run (20 s, all at once) that also
# replays its corpus of regression cases.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

run_build build
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build build-asan -DSUITE_SANITIZE=ON

# The threads of horo's batch runs under ThreadSanitizer (the charts computed ahead, the
# JSON lines, the printer written behind): horo alone, nothing else has threads; the tests
# of those parts and the batch runs of the real program.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_TSAN=ON \
  -DSUITE_ONLY="common;platform/console;fmtio;tests;horo" >/dev/null
cmake --build build-tsan -j "$jobs" --target horo horo_batch_tests
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" \
  -R '^(JsonWriter|JsonLines|Batches/JsonLinesWriting|Workers/ChartsAheadRun)[.]|^horo[.]batch_json$')

# The fuzz build needs no sanitizer options of ours: each target sets its own.
run_build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DSUITE_FUZZ=ON -DSUITE_TESTS=OFF
