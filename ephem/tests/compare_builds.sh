#!/usr/bin/env bash
# Compares two builds of ephem and mkxyz1 byte for byte: the example input and COUNT
# generated instants of 1600-2400 (universal time or, one in three, Indian Standard Time, at
# places all over the globe). For each instant both mkxyz1 write XYZ1.DAT, the files must be
# equal, and both ephem run on it must write equal XYZ2.DAT files.
#
#   ephem/tests/compare_builds.sh OLD_BUILD NEW_BUILD [COUNT] [SEED]
#
# OLD_BUILD and NEW_BUILD are build trees (ephem/ephem and ephem/mkxyz1/mkxyz1 in each).
# Prints one line per difference and a summary; exit status 0 when nothing differs.
set -euo pipefail

old=$(cd "$1" && pwd) new=$(cd "$2" && pwd) count=${3:-1000} seed=${4:-1947}
here=$(cd "$(dirname "$0")" && pwd)
example=$here/../../examples/XYZ1.DAT
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/old" "$work/new"

differ=0
compare_result() {  # label: both ephem on $work/old/XYZ1.DAT
  cp "$work/old/XYZ1.DAT" "$work/new/XYZ1.DAT"
  (cd "$work/old" && "$old/ephem/ephem") || { echo "$1: old ephem failed"; differ=$((differ + 1)); }
  (cd "$work/new" && "$new/ephem/ephem") || { echo "$1: new ephem failed"; differ=$((differ + 1)); }
  cmp -s "$work/old/XYZ2.DAT" "$work/new/XYZ2.DAT" || { echo "$1: XYZ2.DAT differs"; differ=$((differ + 1)); }
}

cp "$example" "$work/old/XYZ1.DAT"
compare_result "examples/XYZ1.DAT"

# The instants: year, month, day, hour, minute, second, latitude, longitude, IST or not.
awk -v n="$count" -v seed="$seed" 'BEGIN {
  srand(seed)
  split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ")
  for (k = 0; k < n; ++k) {
    ist = (k % 3 == 2)
    y = (ist ? 1601 : 1600) + int(rand() * (ist ? 800 : 801))
    m = 1 + int(rand() * 12)
    leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0
    d = 1 + int(rand() * (days[m] + (m == 2 && leap)))
    printf "%04d-%02d-%02dT%02d:%02d", y, m, d, int(rand() * 24), int(rand() * 60)
    if (k % 4 == 1) printf ":%02d", int(rand() * 60)
    printf " %.2f %.2f %d\n", rand() * 178 - 89, rand() * 360 - 180, ist
  }
}' >"$work/instants"

made=0
while read -r when lat lon ist; do
  args=(--lat "$lat" --lon "$lon")
  [[ $ist == 1 ]] && args+=(--ist)
  (cd "$work/old" && "$old/ephem/mkxyz1/mkxyz1" "${args[@]}" "$when")
  (cd "$work/new" && "$new/ephem/mkxyz1/mkxyz1" "${args[@]}" "$when")
  cmp -s "$work/old/XYZ1.DAT" "$work/new/XYZ1.DAT" || { echo "$when: XYZ1.DAT differs"; differ=$((differ + 1)); }
  compare_result "$when ${args[*]}"
  made=$((made + 1))
done <"$work/instants"

echo "compared the example and $made generated instants: $differ differences"
[[ $differ -eq 0 ]]
