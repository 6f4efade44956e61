#!/usr/bin/env bash
# Whole-sheet test: runs the real horo on one input file (the operator's typed lines, one
# or more persons) with the printer connected to a file in a fresh temporary directory,
# and compares the printed sheet line by line with its approved file.
#
#   sheet_test.sh HORO INPUT APPROVED
#
# Exit status 0 when horo ends normally and the sheet matches; otherwise 1 with a diff.
# The approved files are never written here: see regenerate.sh.
set -u
horo=$1 input=$2 approved=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/sheet1-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export LC_ALL=C TZ=UTC HORO_PRINTER="$work/sheet.prn"
"$horo" < "$input" > screen.txt 2> errors.txt
status=$?
if [ "$status" -ne 0 ]; then
  echo "horo ended with status $status on $input:"
  cat errors.txt
  exit 1
fi
if ! diff -u --label approved --label printed "$approved" "$HORO_PRINTER"; then
  echo "The printed sheet of $input differs from $approved."
  echo "If the change is intended, check it by hand and run regenerate.sh."
  exit 1
fi
