#!/usr/bin/env bash
# Rewrites the approved sheets from the current horo, for review: run it by hand after an
# intended change, then check every changed line with `git diff` (columns against the
# format texts, positions against swetest, dasa dates against dasa_reference.py) before
# committing. The tests never call this.
#
#   horo/tests/sheet1/regenerate.sh BUILD_DIR/horo/horo
set -euo pipefail
horo=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/sheet1-regen-XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C TZ=UTC
examples=$(cd "$here/../../.." && pwd)/examples
for input in "$here"/inputs/*.txt "$examples"/{one_person,three_people,nazhi_new_year,rejected_then_good}.txt; do
  name=$(basename "$input" .txt)
  case $input in "$examples"/*) name=example_$name ;; esac
  HORO_PRINTER="$work/$name.prn" "$horo" < "$input" > /dev/null
  cp "$work/$name.prn" "$here/approved/$name.prn"
  echo "wrote approved/$name.prn"
done
