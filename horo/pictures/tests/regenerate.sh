#!/usr/bin/env bash
# Rewrites the approved pictures from the current code, for review: run it by hand after an
# intended change to the drawing or the typesetting, look at every changed picture, then
# commit. The tests never call this.
#
#   horo/pictures/tests/regenerate.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target approve_pictures >/dev/null
"$build/horo/pictures/tests/approve_pictures" "$here/approved"
