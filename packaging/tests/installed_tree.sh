# Checks of an installed suite, sourced by install_test.sh (a `cmake --install` prefix) and
# package_test.sh (the /usr of an unpacked .deb). Each function prints what is wrong and
# returns 1; the callers run with `set -e`.
#
# A program is named PROGRAM=BUILT, BUILT being the program in the build tree: the installed
# copy must behave exactly as it does.

# Programs whose --help does not yet print a usage text with exit status 0; for these the
# installed copy need only behave as the built one. Every program gives its usage and 0 now.
help_pending=""

fail() {
  echo "FAIL: $*" >&2
  return 1
}

# The files under ROOT, relative to it, one per line, sorted.
files_under() {
  (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
}

# check_tree PREFIX SOURCE_DIR PROGRAM=BUILT...: PREFIX holds exactly the suite's files
# (programs, pages, city file, schemas, documents, examples) and nothing else, no test tool
# among them, each with the contents of its source.
check_tree() {
  local prefix=$1 src=$2; shift 2
  local doc=share/doc/horosuite data=share/horosuite pair name f
  {
    for pair in "$@"; do
      name=${pair%%=*}
      echo "bin/$name"
      echo "share/man/man1/$name.1.gz"
    done
    echo "$data/OUTFLE"
    for f in "$src"/schema/*.json; do
      if [[ -e $f ]]; then echo "$data/schema/${f##*/}"; fi
    done
    echo "$doc/copyright"
    echo "$doc/changelog.gz"
    files_under "$src/examples" | sed "s|^|$doc/examples/|"
  } | LC_ALL=C sort > "$scratch/expected-files"
  files_under "$prefix" > "$scratch/installed-files"
  if ! diff -u --label expected --label installed "$scratch/expected-files" "$scratch/installed-files"; then
    fail "the files installed under $prefix differ from the suite's (- missing, + not ours)"
  fi

  for pair in "$@"; do
    name=${pair%%=*}
    [[ -x $prefix/bin/$name ]] || fail "bin/$name is not executable"
    zcat "$prefix/share/man/man1/$name.1.gz" | cmp -s - "$src/man/$name.1" ||
      fail "share/man/man1/$name.1.gz is not man/$name.1"
  done
  cmp "$src/data/OUTFLE" "$prefix/$data/OUTFLE"
  for f in "$src"/schema/*.json; do
    if [[ -e $f ]]; then cmp "$f" "$prefix/$data/schema/${f##*/}"; fi
  done
  while read -r f; do
    cmp "$src/examples/$f" "$prefix/$doc/examples/$f"
  done < <(files_under "$src/examples")
  cmp "$src/packaging/debian/copyright" "$prefix/$doc/copyright"
  zcat "$prefix/$doc/changelog.gz" | cmp - "$src/packaging/debian/changelog"
}

# run_in DIR INPUT PROGRAM ARG...: runs PROGRAM in DIR (made if need be) with standard
# input from INPUT and standard output and error into DIR/output.txt; prints the exit status.
run_in() {
  local dir=$1 input=$2; shift 2
  mkdir -p "$dir"
  local status=0
  (cd "$dir" && exec timeout 20 "$@" < "$input" > output.txt 2>&1) || status=$?
  echo "$status"
}

# help_of DIR PROGRAM: the output of PROGRAM --help, run in DIR, with the program's own
# directory (as it is and resolved, and its parent resolved) written <exe dir>, so that a
# text naming files beside the program reads the same for the built and the installed copy.
help_of() {
  local dir=$1 program=$2 status text
  status=$(run_in "$dir" /dev/null "$program" --help)
  local here=${program%/*}
  local real_here real_parent
  real_here=$(cd "$here" && pwd -P)
  real_parent=$(cd "$here/.." && pwd -P)
  text=$(< "$dir/output.txt")
  text=${text//"$here"/<exe dir>}
  text=${text//"$real_here"/<exe dir>}
  text=${text//"$real_parent"/<exe dir>/..}
  printf '%s\n' "$text" > "$dir/help.txt"
  echo "$status"
}

# check_help BINDIR PROGRAM=BUILT...: each installed program's --help prints and exits as
# the built one's, in an empty directory; the programs not in help_pending exit 0 with a
# usage text naming them.
check_help() {
  local bindir=$1 pair name built installed built_status; shift
  for pair in "$@"; do
    name=${pair%%=*} built=${pair#*=}
    installed=$(help_of "$scratch/help-installed-$name" "$bindir/$name")
    built_status=$(help_of "$scratch/help-built-$name" "$built")
    local out=$scratch/help-installed-$name/help.txt
    if [[ $installed != "$built_status" ]] || ! cmp -s "$scratch/help-built-$name/help.txt" "$out"; then
      diff -u --label built --label installed "$scratch/help-built-$name/help.txt" "$out" >&2 || true
      fail "$name --help: installed status $installed, built status $built_status, outputs above"
    fi
    [[ -s $scratch/help-installed-$name/output.txt ]] || fail "$name --help printed nothing"
    if [[ $help_pending != *" $name "* ]]; then
      [[ $installed == 0 ]] || fail "$name --help: exit status $installed, not 0"
      grep -qi "usage.*$name" "$out" || fail "$name --help does not print a usage text naming $name"
    fi
  done
}

# check_runs BINDIR DOCDIR PROGRAM=BUILT...: the installed horo prints the shipped example
# (sheet and screen) exactly as the built one; the installed ephem turns the shipped XYZ1.DAT
# into the same XYZ2.DAT.
check_runs() {
  local bindir=$1 docdir=$2 pair name built status; shift 2
  for pair in "$@"; do
    name=${pair%%=*} built=${pair#*=}
    case $name in
      horo)
        export HORO_PRINTER=sheet.prn
        status=$(run_in "$scratch/horo-installed" "$docdir/examples/one_person.txt" "$bindir/horo")
        [[ $status == 0 ]] || fail "the installed horo on one_person.txt: exit status $status"
        status=$(run_in "$scratch/horo-built" "$docdir/examples/one_person.txt" "$built")
        [[ $status == 0 ]] || fail "the built horo on one_person.txt: exit status $status"
        unset HORO_PRINTER
        grep -q "HOROSCOPE OF RAMA KRISHNA" "$scratch/horo-installed/sheet.prn" ||
          fail "the installed horo printed no sheet for one_person.txt"
        cmp "$scratch/horo-built/sheet.prn" "$scratch/horo-installed/sheet.prn"
        cmp "$scratch/horo-built/output.txt" "$scratch/horo-installed/output.txt"
        ;;
      ephem)
        mkdir -p "$scratch/ephem-installed" "$scratch/ephem-built"
        cp "$docdir/examples/XYZ1.DAT" "$scratch/ephem-installed/"
        cp "$docdir/examples/XYZ1.DAT" "$scratch/ephem-built/"
        status=$(run_in "$scratch/ephem-installed" /dev/null "$bindir/ephem")
        [[ $status == 0 ]] || fail "the installed ephem on examples/XYZ1.DAT: exit status $status"
        status=$(run_in "$scratch/ephem-built" /dev/null "$built")
        [[ $status == 0 ]] || fail "the built ephem on examples/XYZ1.DAT: exit status $status"
        [[ $(wc -l < "$scratch/ephem-installed/XYZ2.DAT") == 59 ]] ||
          fail "the installed ephem's XYZ2.DAT has not 59 lines"
        cmp "$scratch/ephem-built/XYZ2.DAT" "$scratch/ephem-installed/XYZ2.DAT"
        ;;
    esac
  done
}
