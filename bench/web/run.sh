#!/usr/bin/env bash
# horo-web under load: 2,000 requests from 8 clients over loopback (see load.cpp).
#   bench/web/run.sh [BUILD_DIR] [REQUESTS] [CLIENTS]
# HORO names the horo program to run (default: the built horo; web/tests/fake_horo is the
# stand-in of the tests).
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/../.." && pwd)
horo=${HORO:-$build/horo/horo}
cmake --build "$build" --target web_load horo-web horo fake_horo -j6 >/dev/null
"$build/bench/web/web_load" "$build/web/horo-web" "$horo" "$here/data/OUTFLE" "${2:-2000}" "${3:-8}"
