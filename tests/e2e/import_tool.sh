#!/usr/bin/env bash
# qz7-import as a user runs it: its messages and exit status for a folder as
# input, a database that exists, --force, and what a stopped import left.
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

# A run stopped between its renames: the old PED set aside, temporaries left. The next run puts
# the old database back and says so, even when it does not replace it.
mv db/N.PED db/N.PED.old
expect 1 "it is restored" "$tool" sample.ged db/N
cmp -s db/N.PED old.PED || fail "the old PED file is not back"
grep -qF "exists: give --force" err.txt || fail "the restored database is not kept: $(cat err.txt)"
mv db/N.PED db/N.PED.old
: >db/N.GRP.part
expect 0 "set aside" "$tool" --force sample.ged db/N
grep -qF "it is restored" err.txt || fail "the old database is not said to be restored: $(cat err.txt)"
grep -qF "removed 1 temporary file" err.txt || fail "the temporary file is not said to be removed: $(cat err.txt)"
cmp -s db/N.PED old.PED || fail "the PED file is not the import's"
ls db | grep -qE '\.(old|part)$' && fail "left behind: $(ls db)"

# Stopped after the new database stood whole but before its report and name
# index were in place: they go in place, not the old database's.
cp db/N-names.txt new-names.txt
cp db/N.PED db/N.PED.old
mv db/N-names.txt db/N-names.txt.part
echo "the old database's name index" >db/N-names.txt
expect 1 "its report and name index are put in place" "$tool" sample.ged db/N
cmp -s db/N-names.txt new-names.txt || fail "the name index is not the new database's"
ls db | grep -qE '\.(old|part)$' && fail "left behind: $(ls db)"

[ "$failures" -eq 0 ] && echo "PASS"
exit $((failures > 0))
