#!/usr/bin/env bash
# The Debian package: cpack -G DEB from the built tree, its control fields (every library the
# programs link declared), its contents unpacked with dpkg -x, the unpacked programs run
# against the built ones, and lintian (when installed) without an error.
#
#   package_test.sh CPACK SOURCE_DIR BUILD_DIR VERSION PROGRAM=BUILT...
set -euo pipefail
cpack=$1 src=$2 build=$3 version=$4; shift 4
source "$(dirname "$0")/installed_tree.sh"
export LC_ALL=C.UTF-8 TZ=UTC
scratch=$(mktemp -d "${TMPDIR:-/tmp}/package-test-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if ! command -v dpkg-shlibdeps > /dev/null; then
  echo "SKIP: dpkg-shlibdeps (dpkg-dev) is not installed: the package cannot be built"
  exit 77
fi
if ! (cd "$build" && "$cpack" -G DEB --config CPackConfig.cmake -B "$scratch/out") > "$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  fail "cpack -G DEB failed"
fi
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "cpack made ${#debs[@]} packages: ${debs[*]}"
deb=${debs[0]}
[[ ${deb##*/} == "horosuite_${version}_$(dpkg --print-architecture).deb" ]] ||
  fail "the package file is ${deb##*/}"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == horosuite ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), the project is $version"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\ ]+@[^@\ ]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
depends=$(field Depends)
echo "Depends: $depends"
declared=" $(tr ',|' '\n\n' <<< "$depends" | awk '{ print $1 }' | tr '\n' ' ') "

dpkg -x "$deb" "$scratch/root"
usr=$scratch/root/usr
# Nothing outside /usr.
[[ $(ls -A "$scratch/root") == usr ]] || fail "the package installs outside /usr: $(ls -A "$scratch/root")"
check_tree "$usr" "$src" "$@"

# Every library a program links (its NEEDED entries, found where the loader finds them)
# belongs to a package that Depends names. One dpkg -S for them all (each call reads the
# whole database); a merged /usr registers a library under /lib or /usr/lib, so ask for both.
declare -A linked_by=() owner_of=()
for pair in "$@"; do
  name=${pair%%=*}
  while read -r library; do
    path=$(ldd "$usr/bin/$name" | awk -v lib="$library" '$1 == lib && $2 == "=>" { print $3 }')
    [[ -n $path ]] || fail "$name: $library not found by the loader"
    linked_by[${path#/usr}]+="$name "
  done < <(objdump -p "$usr/bin/$name" | awk '$1 == "NEEDED" { print $2 }')
done
paths=()
for path in "${!linked_by[@]}"; do paths+=("$path" "/usr$path"); done
while IFS= read -r line; do
  owner_of[${line##*: }]=${line%: *}
done < <(dpkg -S "${paths[@]}" 2> /dev/null || true)
for path in "${!linked_by[@]}"; do
  owners=$(echo ${owner_of[$path]:-} ${owner_of[/usr$path]:-})
  users=${linked_by[$path]% }
  [[ -n $owners ]] || fail "$path (linked by $users): no package holds it"
  found=""
  for owner in ${owners//,/ }; do
    [[ $declared == *" ${owner%%:*} "* ]] && found=${owner%%:*}
  done
  [[ -n $found ]] || fail "$path (linked by $users) is of $owners, which Depends does not name"
done

# The change log's first entry is this version.
first=$(zcat "$usr/share/doc/horosuite/changelog.gz" | head -n 1)
[[ $first == "horosuite ($version) "* ]] ||
  fail "packaging/debian/changelog begins \"$first\": add an entry for $version"

check_help "$usr/bin" "$@"
check_runs "$usr/bin" "$usr/share/doc/horosuite" "$@"

if command -v lintian > /dev/null; then
  status=0
  lintian --fail-on error "$deb" > "$scratch/lintian.txt" 2>&1 || status=$?
  grep -v "running with root privileges" "$scratch/lintian.txt" || true
  [[ $status == 0 ]] || fail "lintian reports an error (status $status)"
else
  echo "lintian is not installed: the package was not checked by it"
fi
echo "package ${deb##*/}: contents, dependencies and programs checked"
