#!/usr/bin/env bash
# Compares two builds of horo on generated people (gen_people --all-options: both sheets,
# every option digit, traced solvers, rejected data): the printer file, the screen and the
# exit status must be the same byte for byte, and so must the one stream of both when the
# printer is standard output (HORO_PRINTER=-), which shows their interleaving.
#
#   bench/horo/compare.sh OLD_HORO NEW_HORO GEN_PEOPLE [PEOPLE] [SEED]   (default 20000 1)
set -euo pipefail
old=$(realpath "$1") new=$(realpath "$2") gen=$(realpath "$3")
people=${4:-20000} seed=${5:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$people" "$seed" --all-options > "$work/in.txt"

run() {  # run NAME HORO: printer on a file, and printer and screen on one stream
    local status
    set +e
    (cd "$work" && HORO_PRINTER="$work/$1.prn" "$2" < in.txt > "$1.screen" 2> "$1.err")
    status=$?
    (cd "$work" && HORO_PRINTER=- "$2" < in.txt > "$1.both" 2>> "$1.err")
    echo "$status $?" > "$work/$1.status"
    set -e
}
run old "$old"
run new "$new"
same=1
for f in prn screen both err status; do
  if cmp -s "$work/old.$f" "$work/new.$f"; then
    printf '%-7s same   %12d bytes\n' "$f" "$(stat -c %s "$work/new.$f")"
  else
    printf '%-7s DIFFERENT\n' "$f"
    cmp "$work/old.$f" "$work/new.$f" || true
    same=0
  fi
done
sheets=$(grep -c 'SARVASHTAGA VARGA CHART' "$work/new.prn" || true)
errors=$(grep -c 'DATA ERRORS' "$work/new.prn" || true)
traced=$(grep -c 'NOT CONVERGED\|^ *[1-9]  *[0-9]' "$work/new.screen" || true)
echo "$people people: $sheets second sheets, $errors rejected, $traced trace lines, status $(cat "$work/new.status")"
[[ $same -eq 1 ]]
