#!/usr/bin/env bash
# Whether two builds of qz7-import write the same: each imports the bench's
# generated files, tests/installation/gedcom/*.ged and sample/sample.ged, with
# a few option sets, and every file written and the standard output are
# compared with cmp. Exit status 1 when any differs.
#   bench/import_same.sh REFERENCE-QZ7-IMPORT [BUILD-DIRECTORY]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: bench/import_same.sh REFERENCE-QZ7-IMPORT [BUILD-DIRECTORY]"; exit 2; }
reference=$(realpath "$1")
build=${2:-build-release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQZ7_TESTS=OFF >/dev/null
cmake --build "$build" -j 6 --target qz7-import qz7-bench-gedcom >/dev/null
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/qz7-import-same.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
"$build/qz7-bench-gedcom" 30000 "$work/in/latin.ged" >/dev/null
"$build/qz7-bench-gedcom" --scripts 30000 "$work/in/scripts.ged" >/dev/null
"$build/qz7-bench-gedcom" 100000 "$work/in/large.ged" >/dev/null
cp tests/installation/gedcom/*.ged sample/sample.ged "$work/in/"

differ=0 runs=0
# FILE OPTIONS...: both builds import FILE into the same relative path; each output is compared.
same() {
  local file=$1 name
  shift
  name=$(basename "$file" .ged)
  for side in ref new; do
    local program=$reference
    [ "$side" = new ] && program=$build/qz7-import
    rm -rf "$work/$side"
    mkdir "$work/$side"
    cp "$file" "$work/$side/"
    (cd "$work/$side" && "$program" "$@" "$name.ged" db/OUT >stdout.txt 2>stderr.txt; echo "$?" >status.txt)
  done
  runs=$((runs + 1))
  local files
  files=$(cd "$work/ref" && find . -type f ! -name OUT.lock | sort)
  if [ "$files" != "$(cd "$work/new" && find . -type f ! -name OUT.lock | sort)" ]; then
    echo "DIFFERENT files written: $name $*"
    differ=1
    return
  fi
  for f in $files; do
    cmp -s "$work/ref/$f" "$work/new/$f" || { echo "DIFFERENT: $name $* ${f#./}"; differ=1; }
  done
}
for file in "$work"/in/*.ged; do
  same "$file"
  same "$file" --verbose --date-format 3 --style LDS
done
same "$work/in/latin.ged" --date-format 2
same "$work/in/large.ged" --around @I50001@
same "$work/in/large.ged" --around @I7@ --generations 3
same "$work/in/sample.ged" --around @I1@ --generations 1
echo "$runs imports compared: $([ $differ = 0 ] && echo "all the same" || echo "some differ")"
exit $differ
