#!/usr/bin/env bash
# Builds and runs the record-cost benchmark of the formatted record engine.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target fmtio_bench >/dev/null
build-bench/bench/fmtio/fmtio_bench "$@"
