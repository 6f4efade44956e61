#!/usr/bin/env bash
# horo-web under load: 2,000 requests from 8 clients over loopback (see load.cpp).
#   bench/web/run.sh [BUILD_DIR] [REQUESTS] [CLIENTS]
# HORO names the horo program to run (default: the stand-in of web/tests/fake_horo until
# horo has --batch and --json).
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/../.." && pwd)
horo=${HORO:-$build/web/tests/fake_horo}
cmake --build "$build" --target web_load horo-web fake_horo -j6 >/dev/null
"$build/bench/web/web_load" "$build/web/horo-web" "$horo" "$here/data/OUTFLE" "${2:-2000}" "${3:-8}"
