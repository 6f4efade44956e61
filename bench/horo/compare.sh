#!/usr/bin/env bash
# Compares two builds of horo byte for byte on generated people: the printer file, the
# screen (standard output), standard error and the exit status, for the batch input
# (both sheets, 132 columns) and the mixed input (every option, the trace switch on some,
# rejected persons), with the printer on a file and with HORO_PRINTER=- (printer and screen
# interleaved on standard output).
#
#   bench/horo/compare.sh OLD_HORO NEW_HORO GEN_PEOPLE [PEOPLE] [SEED]   default 20000 people, seed 5
set -euo pipefail
old=$(realpath "$1") new=$(realpath "$2") gen=$(realpath "$3")
n=${4:-20000} seed=${5:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for mode in batch mixed; do
  args=("$n" "$seed")
  [[ $mode == mixed ]] && args+=(--mixed)
  "$gen" "${args[@]}" > "$work/in.txt"
  for printer in file -; do
    for which in old new; do
      bin=$old
      [[ $which == new ]] && bin=$new
      mkdir -p "$work/$which"
      p="$work/$which/printer.prn"
      [[ $printer == - ]] && p=-
      rc=0
      (cd "$work/$which" && HORO_PRINTER=$p "$bin" < "$work/in.txt" > screen.txt 2> errors.txt) || rc=$?
      echo "$rc" > "$work/$which/status.txt"
      [[ $printer == - ]] && : > "$work/$which/printer.prn"
    done
    for f in printer.prn screen.txt errors.txt status.txt; do
      if ! cmp -s "$work/old/$f" "$work/new/$f"; then
        echo "compare.sh: $mode input, printer $printer: $f differs" >&2
        status=1
      fi
    done
    printf '%-6s printer %-4s: %8d printer bytes, %9d screen bytes, status %s: %s\n' "$mode" "$printer" \
      "$(stat -c %s "$work/new/printer.prn")" "$(stat -c %s "$work/new/screen.txt")" \
      "$(cat "$work/new/status.txt")" "$([[ $status == 0 ]] && echo identical || echo DIFFERENT)"
  done
done
exit $status
