#!/usr/bin/env bash
# QZ7PEDPR on the sample installation prints a 4-generation chart of PED
# number 35 to a print file; the file holds the printer codes, the 64 lines of
# the page and the page eject. Leaving the module saves the chart's people as
# SAMPLE.ARR.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"
today=$(date +%m-%d-%Y)

e2e_start 80 25 "$install" "$build/QZ7PEDPR"
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_keys 3
e2e_wait_for "Select the printer codes to apply, if other than as shown below:"
e2e_keys 5
e2e_wait_for "PRINTPED.n file"
e2e_keys Enter
e2e_one_chart
e2e_keys 35 Enter
e2e_wait_for "MULTIPLE PEDIGREE CHART SELECTION MENU:" 9

file="$install/data/PRINTPED.1"

# Compressed off, mode 2 off, mode 3 off, 66 lines: lines 3, 9, 7 and 5 of PTRCODE1.QZ7.
e2e_print_file "$file" "$(printf '\x12\x1bF\x1bx0\x1b2\x1bCB')" 64

line() { tr -d '\r' <"$file" | sed -n "${1}p"; }
expect_line() {
  [ "$(line "$1")" = "$2" ] || e2e_fail "print file line $1 is \"$(line "$1")\", not \"$2\""
}
name() { printf '%-38s' "$1"; }
expect_line 3 "         PEDIGREE of $(name 'Percival Orrin Quillfeather')    CHART: 1"
expect_line 5 "                 NUMBER 1 ON THIS CHART IS ______ ON CHART ______"
# Tree line 12: the father at column 7, the mother of ancestor 4 (ancestor 9) born at column 50.
expect_line 19 "      2  $(name 'Orrin Silas Quillfeather')  B:03-03-1872"
# Tree line 25: No. 1 at column 4.
expect_line 32 "   1  $(name 'Percival Orrin Quillfeather')     B: "
# Tree line 26: the spouse marker, the bar, No. 1's birth date and ancestor 11's death date.
expect_line 33 "$(printf '%-49s%s' '   .     | B:07-02-1948' 'D: ')"
expect_line 64 "$(printf '%68s' '')$today"

# Leaving the module: save the chart list, then the Modules Menu.
e2e_keys Escape
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_keys Escape
e2e_wait_for "Save SAMPLE.ARR ? (<Enter>=No, Y=Yes)" 1
e2e_keys Y
e2e_wait_for "Press <Enter> to Exit or <Esc> to Return to PP Module " 25
saved=$(od -An -v -td2 "$install/data/SAMPLE.ARR" | tr -s ' \n' ' ')
[ "$saved" = " 35 33 34 14 32 9 11 " ] || e2e_fail "SAMPLE.ARR holds$saved"
e2e_keys Enter
e2e_wait_for "Modules Menu"
echo "PASS"
