#!/usr/bin/env bash
# What a user of the defaults sees: a chart printed with the ports unset
# becomes print/LPT1-1.pdf and the main menu names it on row 25 until the
# next key, and a batch run says it on standard error; a module or the
# Modules Menu started where no installation is
# says so on standard error once its screen is closed, with status 1; the
# demo script refuses a file that is not GEDCOM before doing anything; a
# module without a terminal says how to run it in a batch instead.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"

# The default printer 1: a PDF, named on row 25.
e2e_start 80 25 "$install" env -u QZ7_LPT1 -u QZ7_LPT2 -u QZ7_PAPER "$build/QZ7PEDPR"
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_keys 3
e2e_wait_for "PRINTER LPT1:"
e2e_keys Enter
e2e_one_chart
e2e_keys 35 Enter
e2e_wait_for "MULTIPLE PEDIGREE CHART SELECTION MENU:" 9
e2e_keys Escape
e2e_wait_for "Printed to print/LPT1-1.pdf (1 page)" 25
pdf="$install/print/LPT1-1.pdf"
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(head -c 4 "$pdf" 2>/dev/null)" = "%PDF" ]; do
  [ "$SECONDS" -ge "$deadline" ] && e2e_fail "no PDF in $pdf"
  sleep 0.1
done
# A refused key ends the line; the menu is as it was.
e2e_keys 9
e2e_wait_gone "Printed to print/LPT1-1.pdf"
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_stop

# e2e_wait_status N: the command in $E2E_TMP/empty ended with status N.
e2e_wait_status() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -s "$E2E_TMP/empty/status.txt" ]; do
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the program did not end"
    sleep 0.1
  done
  [ "$(cat "$E2E_TMP/empty/status.txt")" = "$1" ] || e2e_fail "status $(cat "$E2E_TMP/empty/status.txt"), not $1"
  rm "$E2E_TMP/empty/status.txt"
}

# A module where no installation is: the disk prompt, then, after Esc, the
# message on standard error and status 1.
mkdir "$E2E_TMP/empty"
e2e_start 80 25 "$E2E_TMP/empty" sh -c "'$build/QZ7PEDPR' 2>err.txt; echo \$? > status.txt"
e2e_wait_for "If Disk #1 is not inserted, reinsert and press <Enter>" 1
e2e_keys Escape
e2e_wait_status 1
[ "$(cat "$E2E_TMP/empty/err.txt")" = "QZ7PEDPR: no PROGINFO.QZ7 in $E2E_TMP/empty: start the suite from its \
installation folder (see README, Set-up)" ] || e2e_fail "standard error: $(cat "$E2E_TMP/empty/err.txt")"
e2e_stop

# The Modules Menu there: its menu, the last row, then standard error.
e2e_start 80 25 "$E2E_TMP/empty" sh -c "'$build/QZ7MMENU' 2>err.txt; echo \$? > status.txt"
e2e_wait_for "Not an installation folder (no PROGINFO.QZ7 here): see the README, Set-up" 25
e2e_wait_for "GP.....Group Print Module"
e2e_keys Escape
e2e_wait_status 1
grep -qF "QZ7MMENU: no PROGINFO.QZ7 in $E2E_TMP/empty: start the suite" "$E2E_TMP/empty/err.txt" ||
  e2e_fail "standard error: $(cat "$E2E_TMP/empty/err.txt")"
e2e_stop
# Its stamp without a terminal says the same.
(cd "$E2E_TMP/empty" && "$build/QZ7MMENU" --stamp 2>err.txt)
status=$?
[ $status -eq 1 ] || e2e_fail "QZ7MMENU --stamp outside an installation: status $status"
[ "$(cat "$E2E_TMP/empty/err.txt")" = "QZ7MMENU: no PROGINFO.QZ7 in $E2E_TMP/empty: start the suite from its \
installation folder (see README, Set-up)" ] || e2e_fail "QZ7MMENU --stamp said: $(cat "$E2E_TMP/empty/err.txt")"

# A batch run says where its job went on standard error (standard output
# carries the screen device).
printf '%s' '4' '5{Enter}' '1{Enter}{Enter}35{Enter}' '{Esc}' '{Esc}N{Enter}' '{Enter}' > "$E2E_TMP/chart.keys"
(cd "$install" && "$build/QZ7PEDPR" --keys "$E2E_TMP/chart.keys" --headless > "$E2E_TMP/out.txt" 2> "$E2E_TMP/err.txt")
status=$?
[ $status -eq 0 ] || e2e_fail "batch run: status $status: $(cat "$E2E_TMP/err.txt")"
[ "$(head -n 1 "$E2E_TMP/err.txt")" = "QZ7PEDPR: Printed to data/PRINTPED.1 (1 page)" ] ||
  e2e_fail "batch run said: $(cat "$E2E_TMP/err.txt")"

# scripts/demo: a file that is not GEDCOM is refused before anything else.
echo "not a family tree" > "$E2E_TMP/notes.txt"
said=$(bash "$source/scripts/demo" "$E2E_TMP/notes.txt" 2>&1)
[ $? -eq 1 ] || e2e_fail "scripts/demo took a file that is not GEDCOM"
[ "$said" = "scripts/demo: $E2E_TMP/notes.txt is not a GEDCOM file (it does not begin with 0 HEAD)" ] ||
  e2e_fail "scripts/demo said: $said"
# A GEDCOM file in the demo/ or demo.old/ that the run would replace is
# refused, and kept (a copy of the script in a tree of its own).
mkdir -p "$E2E_TMP/tree/scripts" "$E2E_TMP/tree/demo.old"
cp "$source/scripts/demo" "$E2E_TMP/tree/scripts/demo"
cp "$source/sample/sample.ged" "$E2E_TMP/tree/demo.old/mine.ged"
said=$(cd "$E2E_TMP/tree" && bash scripts/demo demo.old/mine.ged 2>&1)
[ $? -eq 1 ] || e2e_fail "scripts/demo took a GEDCOM file in demo.old/"
[ "$said" = "scripts/demo: demo.old/mine.ged is in demo/ or demo.old/, which this run replaces: copy it elsewhere \
first" ] || e2e_fail "scripts/demo said: $said"
[ -f "$E2E_TMP/tree/demo.old/mine.ged" ] || e2e_fail "scripts/demo removed the GEDCOM file in demo.old/"
# Started without a terminal, a module says what to do instead.
said=$(cd "$install" && "$build/QZ7PEDPR" </dev/null 2>&1 >/dev/null)
[ $? -eq 1 ] || e2e_fail "QZ7PEDPR without a terminal did not end with status 1"
[ "$said" = "This program must be run on a terminal or give --keys FILE --headless for a batch run (see --help)." ] ||
  e2e_fail "QZ7PEDPR without a terminal said: $said"
echo "PASS"
