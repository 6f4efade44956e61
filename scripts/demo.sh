#!/usr/bin/env bash
# Installs what is missing, builds the suite and prints one horoscope from the shipped
# example. The sheet goes to the printer file out/horoscope.prn (HORO_PRINTER).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# Every program and tool the README names: the five programs, and vscrub's test tool
# make_infected (build/vscrub/tests/make_infected).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target horo ephem mkxyz1 birthform vscrub make_infected >/dev/null

mkdir -p out
export HORO_PRINTER=out/horoscope.prn
build/horo/horo < examples/one_person.txt > out/screen.txt
echo "horo read examples/one_person.txt; its prompts are in out/screen.txt."
echo "The sheet was printed to $HORO_PRINTER:"
echo
cat "$HORO_PRINTER"
