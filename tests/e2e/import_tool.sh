#!/usr/bin/env bash
# qz7-import as a user runs it: its messages and exit status for a folder as
# input, a database that exists, --force, the user's own files beside a
# database, the lock of one import at a time, and control characters of the
# file.
#   import_tool.sh BUILD-DIRECTORY SOURCE-DIRECTORY
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
tool="$build/qz7-import"
[ -x "$tool" ] || { echo "SKIP: $tool is not built"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qz7-import-tool.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS STDERR-TEXT COMMAND...: the status, and the text in standard error.
expect() {
  local status=$1 text=$2
  shift 2
  "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" -eq "$status" ] || fail "$* ended with $got, not $status: $(cat err.txt)"
  grep -qF -- "$text" err.txt || fail "$*: standard error lacks \"$text\": $(cat err.txt)"
}

mkdir folder
expect 1 "qz7-import: folder: cannot be read: it is a directory" "$tool" folder db/N
expect 1 "qz7-import: missing.ged: cannot be read: there is no such file" "$tool" missing.ged db/N
[ -e db/N.PED ] && fail "a failed run wrote a database"
# The installation's defaults are read before the database is written: a run
# that fails on them writes nothing. --defaults alone and a name that names no
# database are usage errors.
cp "$source_dir/sample/sample.ged" .
expect 1 "no-such-defaults/proginfo.txt" "$tool" --install inst --defaults no-such-defaults sample.ged db/N
[ -e db/N.PED ] && fail "a run that failed on its defaults wrote a database"
expect 2 "--defaults goes with --install" "$tool" --defaults "$source_dir/sample" sample.ged db/N
expect 2 "names no database" "$tool" sample.ged db/
: >afile
expect 1 "the database is written, but not the installation: cannot write afile/inst: a part of the path is not a directory" \
  "$tool" --install afile/inst sample.ged db/I
[ -e db/I.PED ] || fail "the database was not written before the installation"
[ -e db/N.PED ] && fail "a usage error wrote a database"

cp "$source_dir/sample/sample.ged" .
"$tool" sample.ged db/N >/dev/null 2>&1 || fail "the first import failed"
cp db/N.PED old.PED
expect 1 "exists: give --force" "$tool" sample.ged db/N

# The user's own NAME.PED.old and NAME.GRP.old are no set-aside database of
# the import's: runs with and without --force leave them as they are.
echo "my own PED" >db/N.PED.old
echo "my own GRP" >db/N.GRP.old
expect 1 "exists: give --force" "$tool" sample.ged db/N
"$tool" --force sample.ged db/N >/dev/null 2>err.txt || fail "--force failed: $(cat err.txt)"
[ "$(cat db/N.PED.old)" = "my own PED" ] && [ "$(cat db/N.GRP.old)" = "my own GRP" ] \
  || fail "the user's .old files were changed"
[ -s err.txt ] && fail "a run without a stopped one before it says: $(cat err.txt)"
ls db | grep -qE '\.(aside|part|import-journal)$' && fail "left behind: $(ls db)"
# A temporary name taken by a file of the user's: the run says so and touches nothing.
echo "mine" >db/N.GRP.part
expect 1 "db/N.GRP.part is in the way" "$tool" --force sample.ged db/N
[ "$(cat db/N.GRP.part)" = "mine" ] || fail "the user's .part file was changed"
cmp -s db/N.PED old.PED || fail "a refused run changed the database"
rm db/N.GRP.part

# One import of a database at a time: while another holds the lock, a run
# says so, ends with status 1 and touches no file.
rm -f locked
(exec 9<db/N.lock && flock 9 && touch locked && exec sleep 20) &
holder=$!  # the sleep itself, which holds the lock
for _ in $(seq 100); do [ -e locked ] && break; sleep 0.05; done
before=$(ls -l --time-style=full-iso db)
expect 1 "another import of db/N is running" "$tool" --force sample.ged db/N
[ "$(ls -l --time-style=full-iso db)" = "$before" ] || fail "a run that found the lock held touched the files"
kill "$holder"
wait "$holder" 2>/dev/null
# Two imports at once into one database: each ends whole or is refused, and
# the database is one import's, PED and GRP alike.
printf '0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Other /Person/\n0 TRLR\n' >other.ged
"$tool" other.ged ref/O >/dev/null 2>&1 || fail "the reference import failed"
for round in 1 2 3 4 5; do
  "$tool" --force sample.ged db/N >a.out 2>a.err &
  first=$!
  "$tool" --force other.ged db/N >b.out 2>b.err &
  second=$!
  wait "$first"; sa=$?
  wait "$second"; sb=$?
  for run in "a $sa" "b $sb"; do
    set -- $run
    [ "$2" -eq 0 ] || grep -qF "another import of db/N is running" "$1.err" || fail "round $round: run $1: $(cat "$1.err")"
  done
  { cmp -s db/N.PED old.PED && ! cmp -s db/N.GRP ref/O.GRP; } \
    || { cmp -s db/N.PED ref/O.PED && cmp -s db/N.GRP ref/O.GRP; } || fail "round $round: the database is mixed"
done
cp "$source_dir/sample/sample.ged" .
"$tool" --force sample.ged db/N >/dev/null 2>&1 || fail "the import after the race failed"

# Control characters of the file (ESC, BEL, NUL) are shown escaped in
# everything the import writes, never as they are.
printf '0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ev\033]0;owned\007il \033[2J/Sur\000name/\n1 BIRT\n2 DATE 1 JAN 1800 \033[31m\n0 TRLR\n' >controls.ged
"$tool" --verbose controls.ged ctl/C >ctl.out 2>ctl.err || fail "the import of controls.ged failed: $(cat ctl.err)"
for file in ctl.out ctl/C-import.txt ctl/C-names.txt; do
  controls=$(LC_ALL=C tr -d '\n\040-\176\200-\377' <"$file" | wc -c)
  [ "$controls" -eq 0 ] || fail "$file holds $controls control bytes"
done
grep -qF 'Ev\x1B]0;owned\x07il' ctl/C-names.txt || fail "the name index does not show the controls: $(cat ctl/C-names.txt)"
grep -qF '\x1B[31m' ctl/C-import.txt || fail "the report does not show the controls: $(cat ctl/C-import.txt)"

[ "$failures" -eq 0 ] && echo "PASS"
exit $((failures > 0))
