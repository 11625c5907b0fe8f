#!/usr/bin/env bash
# Whole runs of qz7-import on a generated GEDCOM file of 30,000 people (about
# 12 MB), with Latin names only and with every fifth person's name and places
# in Cyrillic, Greek or Chinese; and on one of 100,000 people (about 40 MB),
# more than a database holds, imported around its first person and around a
# person in its middle (--around): the best wall time of five runs and the
# peak resident memory (/usr/bin/time), beside the file's size.
#   bench/import_run.sh [BUILD-DIRECTORY]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
# QZ7_IMPORT=PATH measures another qz7-import (an older build) on the same files.
command -v /usr/bin/time >/dev/null 2>&1 || { echo "needs /usr/bin/time (apt-get install time)"; exit 1; }

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQZ7_TESTS=OFF >/dev/null
cmake --build "$build" -j 6 --target qz7-import qz7-bench-gedcom >/dev/null
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/qz7-import-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/qz7-bench-gedcom" 30000 "$work/latin.ged" >/dev/null
"$build/qz7-bench-gedcom" --scripts 30000 "$work/scripts.ged" >/dev/null
"$build/qz7-bench-gedcom" 100000 "$work/large.ged" >/dev/null

printf '%-16s %10s %9s %12s %7s\n' file bytes "best s" "peak KB" ratio
# NAME FILE [OPTIONS]: one line of the table.
measure() {
  local name=$1 file="$work/$2.ged"
  shift 2
  bytes=$(stat -c %s "$file")
  best="" peak=0
  for run in 1 2 3 4 5; do
    rm -rf "$work/db"
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "${QZ7_IMPORT:-$build/qz7-import}" "$@" "$file" "$work/db/BENCH" \
      >/dev/null
    read -r seconds kb <"$work/time.txt"
    if [ -z "$best" ] || awk "BEGIN{exit !($seconds < $best)}"; then best=$seconds; fi
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  printf '%-16s %10d %9s %12d %7.2f\n' "$name" "$bytes" "$best" "$peak" "$(awk "BEGIN{print $peak * 1024 / $bytes}")"
}
measure latin latin
measure scripts scripts
measure large large
measure large-around large --around @I50001@
