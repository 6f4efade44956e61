#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the tree holds the suite's files and nothing else,
# man finds the pages there, and the installed programs behave as the built ones.
#
#   install_test.sh CMAKE SOURCE_DIR BUILD_DIR PROGRAM=BUILT...
set -euo pipefail
cmake=$1 src=$2 build=$3; shift 3
source "$(dirname "$0")/installed_tree.sh"
export LC_ALL=C.UTF-8 TZ=UTC
scratch=$(mktemp -d "${TMPDIR:-/tmp}/install-test-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

prefix=$scratch/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  fail "cmake --install $build failed (is the tree built?)"
fi
check_tree "$prefix" "$src" "$@"

# `man NAME` with the prefix on MANPATH finds the installed page and renders it.
for pair in "$@"; do
  name=${pair%%=*}
  if command -v man > /dev/null; then
    found=$(MANPATH=$prefix/share/man man -w "$name")
    [[ $found == "$prefix/share/man/man1/$name.1.gz" ]] || fail "man -w $name gives $found"
    MANPATH=$prefix/share/man MANWIDTH=80 man "$name" 2>&1 | grep -q "^NAME" ||
      fail "man $name renders no NAME section from the installed page"
  fi
done

check_help "$prefix/bin" "$@"
check_runs "$prefix/bin" "$prefix/share/doc/horosuite" "$@"
echo "installed tree under $prefix: $(files_under "$prefix" | wc -l) files, all checked"
