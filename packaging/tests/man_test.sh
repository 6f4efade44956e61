#!/usr/bin/env bash
# The manual pages: each program has one; mandoc -T lint finds nothing in it (not even a
# style message) and man renders it without a warning; it has the usual sections, names the
# environment variables and files the program uses, and documents every option that the
# program's --help mentions.
#
#   man_test.sh SOURCE_DIR PROGRAM=BUILT...
set -euo pipefail
src=$1; shift
source "$(dirname "$0")/installed_tree.sh"
export LC_ALL=C.UTF-8 MANWIDTH=80
scratch=$(mktemp -d "${TMPDIR:-/tmp}/man-test-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
for tool in mandoc man; do
  command -v $tool > /dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh)"; exit 77; }
done

sections=(NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES)
# What each page must name: "SECTION:WORD ...".
declare -A names=(
  [horo]="ENVIRONMENT:HORO_PRINTER FILES:LPT1.PRN"
  [ephem]="FILES:XYZ1.DAT FILES:XYZ2.DAT"
  [mkxyz1]="FILES:XYZ1.DAT"
  [birthform]="ENVIRONMENT:BIRTHFORM_CITIES FILES:OUTFLE FILES:SCREEN.DAT"
  [vscrub]="ENVIRONMENT:TEMP ENVIRONMENT:VSCRUB_MEMORY_IMAGE FILES:DH2.TMP"
)

# The source lines of one section of a page.
section_of() {
  awk -v want="$2" '/^\.SH / { sub(/^\.SH +"?/, ""); sub(/"$/, ""); inside = ($0 == want); next }
                    inside' "$1"
}

for pair in "$@"; do
  name=${pair%%=*} built=${pair#*=}
  page=$src/man/$name.1
  [[ -f $page ]] || fail "$name has no manual page man/$name.1"

  lint=$(mandoc -T lint -W style "$page" 2>&1) || true
  [[ -z $lint ]] || { echo "$lint"; fail "mandoc -T lint: $name.1 is not clean"; }
  man --warnings -E UTF-8 -l "$page" > "$scratch/$name.txt" 2> "$scratch/$name.err" ||
    fail "man -l $name.1 failed"
  [[ ! -s $scratch/$name.err ]] || { cat "$scratch/$name.err"; fail "man --warnings: $name.1"; }
  grep -q "^NAME" "$scratch/$name.txt" || fail "man -l $name.1 renders no NAME"

  for section in "${sections[@]}"; do
    grep -qE "^\.SH \"?$section\"?$" "$page" || fail "$name.1 has no $section section"
  done
  for entry in ${names[$name]:-}; do
    section_of "$page" "${entry%%:*}" | grep -qF "${entry#*:}" ||
      fail "$name.1 does not name ${entry#*:} under ${entry%%:*}"
  done

  # Options of the program's own usage text, as the page writes them (\- for each minus),
  # whole: --lat is not documented by --latitude.
  run_in "$scratch/help-$name" /dev/null "$built" --help > /dev/null
  options=$(grep -oE -- '(^|[][ |(,])--?[a-zA-Z][a-zA-Z0-9-]*' "$scratch/help-$name/output.txt" |
            sed 's/^[][ |(,]//' | sort -u) || true
  for option in $options; do
    section_of "$page" OPTIONS | grep -qP -- "\\Q${option//-/\\-}\\E(?![A-Za-z0-9]|\\\\-)" ||
      fail "$name.1 does not document $option (in $name --help) under OPTIONS"
  done
done
echo "manual pages checked: ${*%%=*}"
