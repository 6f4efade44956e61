#!/usr/bin/env bash
# The pictures of the README's "Pictures" section, made by the built horo from
# examples/one_person.txt: the first page of its PDF (pdftoppm, 100 dpi) and the PNG of
# each drawn chart.
#
#   docs/pictures/make.sh [BUILD_DIR]     default: build
set -euo pipefail
cd "$(dirname "$0")/../.."
horo="$(pwd)/${1:-build}/horo/horo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && HORO_PRINTER=printer.prn "$horo" --pdf sheets.pdf --png png \
   < "$OLDPWD/examples/one_person.txt" > /dev/null)
pdftoppm -r 100 -png -f 1 -l 1 -singlefile "$work/sheets.pdf" docs/pictures/one_person-page1
cp "$work/png/0001-rasi.png" docs/pictures/one_person-rasi.png
cp "$work/png/0001-navamsa.png" docs/pictures/one_person-navamsa.png
