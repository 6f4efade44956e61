#!/usr/bin/env bash
# Builds (Release) and runs the record-cost benchmark of the formatted record engine.
#   bench/fmtio/run.sh [RECORDS]     default 2000000 records per line kind
#   BUILD_DIR=...                    build directory (default build-bench-fmtio)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build-bench-fmtio}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF \
  -DSUITE_ONLY="platform/console;fmtio;bench" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fmtio_bench >/dev/null
"$build/bench/fmtio/fmtio_bench" "$@"
