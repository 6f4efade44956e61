#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build and test; does nothing when all are present.
#   scripts/setup.sh           build and test dependencies
#   scripts/setup.sh --bench   also what the benchmarks compare against
set -euo pipefail

packages=(cmake make g++ libgtest-dev gfortran swetest libncurses-dev tmux
          nlohmann-json3-dev   # ephem --json
          python3 python3-jsonschema  # the schema check of ephem's JSON in the tests
          clang libclang-rt-dev  # clang and its runtime: libFuzzer for the fuzz targets
          man-db mandoc dpkg-dev lintian  # manual pages checked, the .deb built and checked
          libcairo2-dev libpng-dev fonts-dejavu-core  # horo's pictures: cairo, fontconfig, libpng, DejaVu
          # the pictures' tests read them back: pdftotext/pdftoppm, qpdf, rsvg-convert, libxml2
          poppler-utils qpdf librsvg2-bin libxml2-dev libxml2-utils)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(clamav time)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
