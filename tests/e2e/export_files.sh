#!/usr/bin/env bash
# qz7-export's files: nothing that existed changes when any output fails; a
# record file that is there but cannot be read fails the export; a device, a
# FIFO and /dev/stdout are written to directly; a full disk names the user's
# file; a killed export's temporary files are removed by the next run, and
# a user's files of like names are not.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qz7-export-files.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export LC_ALL=C.UTF-8

"$build/qz7-sample" "$source/sample" "$tmp/sample" >/dev/null || fail "the sample installation could not be built"
db="$tmp/sample/data/SAMPLE"
out="$tmp/out"
mkdir "$out"
"$build/qz7-export" "$db" "$tmp/export.ged" >/dev/null 2>&1 || fail "the first export failed"
# The user's own tree.ged, which a failed export must leave as it is.
echo "0 HEAD of my own tree" > "$out/tree.ged"
cp "$out/tree.ged" "$tmp/tree.before"
no_parts() { ! ls "$1" | grep -q -e '\.part$' -e '\.new$' || fail "$2: a temporary file was left: $(ls "$1")"; }

# --- The report's name is a directory: the old GEDCOM file stays.
rm -f "$out/SAMPLE-export.txt"
mkdir "$out/SAMPLE-export.txt"
"$build/qz7-export" --force "$db" "$out/tree.ged" > "$tmp/dir.out" 2>&1
[ $? -eq 1 ] || fail "a report name that is a directory did not fail"
grep -q "cannot write $out/SAMPLE-export.txt: it is a directory" "$tmp/dir.out" || fail "no message: $(cat "$tmp/dir.out")"
cmp -s "$tmp/tree.before" "$out/tree.ged" || fail "the GEDCOM file was replaced although the report could not be written"
no_parts "$out" "the report a directory"
rmdir "$out/SAMPLE-export.txt"

# --- A GRP file that is there but cannot be read fails; a missing one is reported.
mkdir "$tmp/grp"
cp "$db.PED" "$db.ADR" "$db.DBI" "$tmp/grp/"
mkdir "$tmp/grp/SAMPLE.GRP"
"$build/qz7-export" "$tmp/grp/SAMPLE" > "$tmp/grp.out" 2>&1
[ $? -eq 1 ] || fail "an unreadable GRP file did not fail the export"
grep -q "SAMPLE.GRP cannot be read: it is a directory" "$tmp/grp.out" || fail "no reason named: $(cat "$tmp/grp.out")"
[ -e "$tmp/grp/SAMPLE.ged" ] && fail "an unreadable GRP file left a GEDCOM file"
rmdir "$tmp/grp/SAMPLE.GRP"
"$build/qz7-export" "$tmp/grp/SAMPLE" > "$tmp/nogrp.out" 2>&1 || fail "a missing GRP file failed the export"
grep -q "SAMPLE.GRP is missing; its fields are left out" "$tmp/grp/SAMPLE-export.txt" || fail "the missing GRP file is not reported"

# --- A device, a FIFO and standard output are written to, never replaced,
# and need no --force; the report then goes beside the database.
rm -f "$db-export.txt"
"$build/qz7-export" "$db" /dev/stdout > "$tmp/stdout.ged" 2> "$tmp/stdout.err" || fail "/dev/stdout: $(cat "$tmp/stdout.err")"
cmp -s "$tmp/export.ged" "$tmp/stdout.ged" || fail "standard output did not get the GEDCOM file"
grep -q "^Written: /dev/stdout and $db-export.txt" "$tmp/stdout.err" || fail "/dev/stdout: $(cat "$tmp/stdout.err")"
[ -L /dev/stdout ] || fail "/dev/stdout is no longer a link"
mkfifo "$tmp/fifo"
cat "$tmp/fifo" > "$tmp/fifo.ged" &
reader=$!
"$build/qz7-export" "$db" "$tmp/fifo" > "$tmp/fifo.out" 2>&1 || fail "the FIFO: $(cat "$tmp/fifo.out")"
wait "$reader"
[ -p "$tmp/fifo" ] || fail "the FIFO was replaced"
cmp -s "$tmp/export.ged" "$tmp/fifo.ged" || fail "the FIFO's reader did not get the GEDCOM file"
if mknod "$tmp/null" c 1 3 2>/dev/null; then
  "$build/qz7-export" --force "$db" "$tmp/null" > "$tmp/node.out" 2>&1 || fail "the device node: $(cat "$tmp/node.out")"
  [ -c "$tmp/null" ] || fail "a regular file was renamed over the device node"
fi
"$build/qz7-export" "$db" /dev/full > "$tmp/full.out" 2>&1
[ $? -eq 1 ] && grep -q "cannot write /dev/full: no space left on the device" "$tmp/full.out" \
  || fail "/dev/full: $(cat "$tmp/full.out")"
no_parts "$tmp" "the direct outputs"
no_parts "$tmp/sample/data" "the direct outputs"

# --- A write that fails (a file size limit, as a full disk) names the user's file.
(trap '' XFSZ; ulimit -f 8; exec "$build/qz7-export" --force "$db" "$out/tree.ged") > "$tmp/limit.out" 2>&1
[ $? -eq 1 ] || fail "a failed write did not end with status 1"
grep -q "^qz7-export: cannot write $out/tree.ged: " "$tmp/limit.out" || fail "the user's file is not named: $(cat "$tmp/limit.out")"
grep -q '\.part' "$tmp/limit.out" && fail "the message names a temporary file: $(cat "$tmp/limit.out")"
cmp -s "$tmp/tree.before" "$out/tree.ged" || fail "a failed write changed the GEDCOM file"
no_parts "$out" "a failed write"

# --- A killed export (the limit's signal ends it mid-write) leaves its
# temporary files; the next run removes them, and only them.
{ (ulimit -f 8; exec "$build/qz7-export" --force "$db" "$out/tree.ged") >/dev/null 2>&1; } 2>/dev/null
[ $? -gt 128 ] || fail "the export was not killed by the file size limit"
left=$(ls "$out" | grep -c '\.part$')
[ "$left" -eq 2 ] || fail "the killed export left $left temporary files: $(ls "$out")"
echo mine > "$out/tree.ged.1.part"
echo mine > "$out/SAMPLE-export.txt.99999999.part"
echo mine > "$tmp/linked"
ln "$tmp/linked" "$out/tree.ged.$(stat -c %i "$tmp/linked").part"  # a file of two names
"$build/qz7-export" --force "$db" "$out/tree.ged" > "$tmp/again.out" 2>&1 || fail "the next export: $(cat "$tmp/again.out")"
[ "$(grep -c '^removed 1 temporary file of an export to .* that was stopped$' "$tmp/again.out")" -eq 2 ] \
  || fail "the next export does not say what it removed: $(cat "$tmp/again.out")"
[ "$(ls "$out" | grep -c '\.part$')" -eq 3 ] || fail "not just the export's own were removed: $(ls "$out")"
for file in tree.ged.1.part SAMPLE-export.txt.99999999.part "tree.ged.$(stat -c %i "$tmp/linked").part"; do
  [ "$(cat "$out/$file")" = mine ] || fail "a user's $file was removed or changed"
done
cmp -s "$tmp/export.ged" "$out/tree.ged" || fail "the next export did not write the GEDCOM file"
echo "PASS"
