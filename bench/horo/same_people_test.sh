#!/usr/bin/env bash
# The generator's two forms of the batch input give the same people: horo's printer file
# from the console dialogue (horo < input) and from the CSV (horo --batch) are byte for
# byte the same, every person printed with both sheets, no data errors.
#
#   same_people_test.sh HORO GEN_PEOPLE [PEOPLE] [SEED]      default 50 people, seed 1947
set -euo pipefail
horo=$(realpath "$1") gen=$(realpath "$2")
n=${3:-50} seed=${4:-1947}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$gen" "$n" "$seed" > in.txt
"$gen" "$n" "$seed" --csv > in.csv
HORO_PRINTER=dialogue.prn "$horo" < in.txt > /dev/null
rc=0
HORO_PRINTER=batch.prn "$horo" --batch in.csv > /dev/null 2> errors.txt || rc=$?
if [[ $rc -ne 0 || -s errors.txt ]]; then
  echo "horo --batch: status $rc" >&2
  head -n 5 errors.txt >&2
  exit 1
fi
sheets=$(grep -c 'SARVASHTAGA VARGA CHART' batch.prn || true)
if [[ $sheets -ne $n ]] || grep -q 'DATA ERRORS' batch.prn; then
  echo "$n people gave $sheets second sheets (or data errors)" >&2
  exit 1
fi
if ! cmp dialogue.prn batch.prn; then
  diff dialogue.prn batch.prn | head -n 20 >&2
  exit 1
fi
echo "$n people: the dialogue and the CSV print the same $(stat -c %s batch.prn) bytes"
