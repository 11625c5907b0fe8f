#!/usr/bin/env bash
# qz7-export read by a real genealogy program: Gramps imports the export of
# the sample (also turned LDS) and of a 2,000-person database (made by
# qz7-import, once in the LDS style) with no line of its import output
# naming a problem, and holds as many people, families and events as the
# export. Also the tool's own rules:
# an existing file only with --force, usage errors, a database never written.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qz7-gramps.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Gramps is a test dependency (scripts/setup-deps test): missing, the test fails.
command -v gramps >/dev/null 2>&1 || fail "gramps is not installed (scripts/setup-deps test installs it)"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Gramps keeps its trees and settings under HOME: a private one.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
export XDG_CACHE_HOME="$tmp/home/.cache"
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY

# check_in_gramps FILE.ged TREE: imports FILE.ged into a new tree and compares the counts.
check_in_gramps() {
  local ged=$1 tree=$2
  gramps -y -C "$tree" -i "$ged" > "$tmp/$tree.out" 2>&1 || fail "gramps could not import $ged: $(cat "$tmp/$tree.out")"
  # Progress figures end in carriage returns; GTK's complaints about the missing display are not the import's.
  tr '\r' '\n' < "$tmp/$tree.out" | sed 's/^\([0-9]*%\)*//' | grep -v '^$' \
    | grep -v '^(gramps:[0-9]*): Gtk-' | grep -v "fallback 'C' locale" > "$tmp/$tree.lines"
  grep -q 'GEDCOM import report: No errors detected' "$tmp/$tree.lines" \
    || fail "gramps reported problems with $ged: $(cat "$tmp/$tree.lines")"
  if sed 's/GEDCOM import report: No errors detected//' "$tmp/$tree.lines" \
      | grep -i -E 'warn|error|ignor|not supported|unsupported|invalid|unknown|problem|could not|skipp'; then
    fail "a line of gramps' import output names a problem ($ged)"
  fi
  gramps -y -O "$tree" -e "$tmp/$tree.gramps" > "$tmp/$tree.export" 2>&1 || fail "gramps could not export $tree"
  local xml people families events
  xml=$(gzip -dc "$tmp/$tree.gramps" 2>/dev/null || cat "$tmp/$tree.gramps")
  people=$(grep -c '<person handle=' <<< "$xml")
  families=$(grep -c '<family handle=' <<< "$xml")
  events=$(grep -c '<event handle=' <<< "$xml")
  local want_people want_families want_events
  want_people=$(grep -c '^0 @I[0-9]*@ INDI$' "$ged")
  want_families=$(grep -c '^0 @F[0-9]*@ FAM$' "$ged")
  want_events=$(grep -c -E '^1 (BIRT|CHR|DEAT|BURI|RESI|MARR)$' "$ged")
  [ "$people $families $events" = "$want_people $want_families $want_events" ] \
    || fail "$ged: gramps holds $people people, $families families, $events events; the export $want_people, $want_families, $want_events"
  echo "$ged: $people people, $families families, $events events"
}

# The export's own report gives the same counts as the file.
check_report() {
  local ged=$1 report=$2
  grep -q "^$(grep -c '^0 @I[0-9]*@ INDI$' "$ged") people, $(grep -c '^0 @F[0-9]*@ FAM$' "$ged") families, $(grep -c -E '^1 (BIRT|CHR|DEAT|BURI|RESI|MARR)$' "$ged") events" "$report" \
    || fail "the report $report does not give the counts of $ged"
}

# --- The sample.
"$build/qz7-sample" "$source/sample" "$tmp/sample" >/dev/null || fail "the sample installation could not be built"
db="$tmp/sample/data/SAMPLE"
(cd "$tmp/sample/data" && sha256sum SAMPLE.PED SAMPLE.GRP SAMPLE.ADR SAMPLE.DBI) > "$tmp/sums"
"$build/qz7-export" "$db" > "$tmp/export.out" 2>&1 || fail "qz7-export of the sample failed: $(cat "$tmp/export.out")"
[ -s "$db.ged" ] && [ -s "$tmp/sample/data/SAMPLE-export.txt" ] || fail "no SAMPLE.ged or SAMPLE-export.txt"
grep -q '^41 people, ' "$tmp/export.out" || fail "the summary does not name 41 people: $(cat "$tmp/export.out")"
check_report "$db.ged" "$tmp/sample/data/SAMPLE-export.txt"
check_in_gramps "$db.ged" Sample

# The sample in the LDS style: its free GRP fields become ordinances whose
# dates are partly texts and whose temples are place names, and a status.
cp -r "$source/sample" "$tmp/lds-source"
sed -i 's/^7 = CHR$/7 = LDS/' "$tmp/lds-source/dbi.txt"
sed -i '0,/^\[2 group\]$/s//[2 group]\nrelDate = CHILD/' "$tmp/lds-source/families.txt"
"$build/qz7-sample" "$tmp/lds-source" "$tmp/lds" >/dev/null || fail "the LDS sample could not be built"
"$build/qz7-export" "$tmp/lds/data/SAMPLE" >/dev/null 2>&1 || fail "qz7-export of the LDS sample failed"
for line in '1 BAPL' '2 STAT CHILD' '1 ENDL' '1 SLGC' '2 NOTE Temple: '; do
  grep -q "^$line" "$tmp/lds/data/SAMPLE.ged" || fail "the LDS sample's export holds no line \"$line\""
done
check_in_gramps "$tmp/lds/data/SAMPLE.ged" SampleLds

# An existing file only with --force; usage errors; an unreadable database.
"$build/qz7-export" "$db" > "$tmp/again.out" 2>&1
[ $? -eq 1 ] || fail "an existing SAMPLE.ged was replaced without --force"
grep -q -- '--force' "$tmp/again.out" || fail "no message names --force: $(cat "$tmp/again.out")"
"$build/qz7-export" --force --gedcom 7.0 "$db" "$tmp/seven.ged" >/dev/null 2>&1 || fail "the 7.0 export failed"
head -c 3 "$tmp/seven.ged" | grep -q $'\xef\xbb\xbf' && fail "the 7.0 export has a byte order mark"
head -3 "$tmp/seven.ged" | grep -q '^2 VERS 7.0' || fail "the 7.0 export does not say 7.0"
"$build/qz7-export" --gedcom 6 "$db" "$tmp/x.ged" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a bad --gedcom was not a usage error"
"$build/qz7-export" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no arguments was not a usage error"
"$build/qz7-export" "$tmp/nothing/HERE" "$tmp/y.ged" >/dev/null 2>&1
[ $? -eq 1 ] || fail "a missing database did not end with status 1"
[ -e "$tmp/y.ged" ] && fail "a missing database left a GEDCOM file"
"$build/qz7-export" "$tmp/nothing/HERE" > "$tmp/missing.out" 2>&1
grep -q "HERE.DBI cannot be read: there is no such file" "$tmp/missing.out" \
  || fail "a missing database was not named as such: $(cat "$tmp/missing.out")"
# The GEDCOM file may be neither the report nor a directory, even with --force.
cp "$tmp/sample/data/SAMPLE-export.txt" "$tmp/report.before"
"$build/qz7-export" --force "$db" "$tmp/sample/data/SAMPLE-export.txt" > "$tmp/clash.out" 2>&1
[ $? -eq 1 ] && grep -q "is the name of the report" "$tmp/clash.out" || fail "the report was taken as the GEDCOM file"
cmp -s "$tmp/report.before" "$tmp/sample/data/SAMPLE-export.txt" || fail "a refused export changed the report"
mkdir "$tmp/folder.ged"
"$build/qz7-export" --force "$db" "$tmp/folder.ged" > "$tmp/folder.out" 2>&1
[ $? -eq 1 ] && grep -q "folder.ged: it is a directory" "$tmp/folder.out" || fail "a directory as the GEDCOM file: $(cat "$tmp/folder.out")"
"$build/qz7-export" --force "$db" "$db.PED" >/dev/null 2>&1
[ $? -eq 1 ] || fail "the PED file was accepted as the GEDCOM file"
(cd "$tmp/sample/data" && sha256sum -c --quiet "$tmp/sums") || fail "the database was changed"
ls "$tmp/sample/data" | grep -q '\.part$' && fail "a temporary file was left behind"

# --- 2,000 people, imported from a GEDCOM file: families of a husband, a wife
# and three children, each husband a son of the family before.
awk -v lds="" 'BEGIN {
  print "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8"
  for (f = 0; f < 400; f++) {
    for (r = 0; r < 5; r++) {
      i = 5 * f + r + 1
      print "0 @I" i "@ INDI\n1 NAME Given" i " Middle /Surname" (i % 53) "/"
      print (r == 1 || r == 4) ? "1 SEX F" : "1 SEX M"
      print "1 BIRT\n2 DATE " (1 + i % 28) " MAR " (1700 + i % 200) "\n2 PLAC Town" (i % 31) ", County" (i % 7) ", Land"
      if (i % 3 == 0) print "1 CHR\n2 DATE " (1 + i % 27) " APR " (1700 + i % 200) "\n2 PLAC Town" (i % 31) ", , Land"
      if (i % 2 == 0) print "1 DEAT\n2 DATE ABT " (1760 + i % 200) "\n2 PLAC Town" (i % 17)
      if (i % 4 == 0) print "1 BURI\n2 DATE " (1770 + i % 200) "\n2 PLAC Churchyard" (i % 5) ", County" (i % 7) ", Land"
      if (i % 10 == 0) print "1 RESI\n2 ADDR " i " Elm Street\n3 CONT Town" (i % 31) "\n2 PHON 555-" (1000 + i)
      if (i % 6 == 0) print "1 REFN R-" i
      if (i % 5 == 0) print "1 BAPL\n2 DATE 3 JUN 1950\n2 TEMP SLAKE\n1 ENDL\n2 DATE 4 JUL 1951\n2 TEMP LOGAN"
      if (r < 2) print "1 FAMS @F" f "@"
      if (r >= 2) print "1 FAMC @F" f "@"
      if (r == 0 && f > 0) print "1 FAMC @F" (f - 1) "@"
    }
  }
  for (f = 0; f < 400; f++) {
    h = 5 * f + 1
    print "0 @F" f "@ FAM\n1 HUSB @I" h "@\n1 WIFE @I" (h + 1) "@"
    print "1 MARR\n2 DATE " (1 + f % 28) " JUN " (1725 + f % 200) "\n2 PLAC Town" (f % 31) ", County" (f % 7) ", Land"
    if (f % 4 == 0) print "1 SLGS\n2 DATE 5 AUG 1952\n2 TEMP MANTI"
    for (c = 2; c < 5; c++) print "1 CHIL @I" (h + c) "@"
    if (f + 1 < 400) print "1 CHIL @I" (h + 5) "@"
  }
  print "0 TRLR"
}' > "$tmp/people.ged"
for style in CHR LDS; do
  mkdir -p "$tmp/$style"
  "$build/qz7-import" --style "$style" "$tmp/people.ged" "$tmp/$style/PEOPLE" > "$tmp/import-$style.out" 2>&1 \
    || fail "qz7-import of the 2,000 people failed: $(cat "$tmp/import-$style.out")"
  "$build/qz7-export" "$tmp/$style/PEOPLE" > "$tmp/export-$style.out" 2>&1 \
    || fail "qz7-export of the 2,000 people failed: $(cat "$tmp/export-$style.out")"
  grep -q '^2000 people, ' "$tmp/export-$style.out" || fail "the $style export does not hold 2,000 people"
  check_report "$tmp/$style/PEOPLE.ged" "$tmp/$style/PEOPLE-export.txt"
  check_in_gramps "$tmp/$style/PEOPLE.ged" "People$style"
done
grep -q '^1 BAPL$' "$tmp/LDS/PEOPLE.ged" && grep -q '^1 SLGS$' "$tmp/LDS/PEOPLE.ged" || fail "the LDS export holds no ordinances"
echo "PASS"
