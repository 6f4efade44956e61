#!/usr/bin/env bash
# The top README against the tree it describes:
#   1. every program or tool it names (a word that is the name of an executable the build
#      makes, test programs aside) is built by scripts/demo.sh, the README's first command;
#   2. every build/... file it names is there once the build has run (the package aside);
#   3. what it says the printer file holds: the approved sheets have no form feed and no
#      carriage return, and the README says so.
# Usage: readme_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
readme=$src/README.md
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

targets=$(grep -o -- '--target [a-z0-9_ ]*' "$src/scripts/demo.sh" | sed 's/--target//')
[[ -n $targets ]] || fail "scripts/demo.sh builds no named targets"

# The executables of the build, by name (test programs and CMake's own aside).
mapfile -t built < <(find "$build" -path "$build/CMakeFiles" -prune -o -type f -perm -u+x \
                       ! -name '*_tests' ! -name '*.so' ! -name '*.sh' -printf '%f\n' | sort -u)
for name in "${built[@]}"; do
  if grep -qw -- "$name" "$readme" && ! grep -qw -- "$name" <<< "$targets"; then
    fail "the README names $name, which scripts/demo.sh does not build"
  fi
done

# Names without a dot: the package (a .deb) is cpack's, not the build's.
while read -r path; do
  [[ -e $build/${path#build/} ]] || fail "the README names $path, which the build does not make"
done < <(grep -o '\(\.\./\)*build/[A-Za-z0-9_/.]*[A-Za-z0-9_]' "$readme" |
         sed 's|^\(\.\./\)*||' | grep -v '\.[^/]*$' | sort -u)

sheets=("$src"/horo/tests/sheet*/approved/*.prn)
if grep -lq $'[\f\r]' "${sheets[@]}"; then
  fail "an approved sheet holds a form feed or carriage return; the README says there is none"
fi
grep -q 'no form feeds and no carriage returns' "$readme" ||
  fail "the README does not say what the printer file holds"
exit $status
