#!/usr/bin/env bash
# QZ7DESPR on the sample installation prints the 12-generation chart of
# Ambrose (PED 1) to a print file: the printer codes, the heading, his
# descendants generation by generation, each generation five columns further
# in, and the page eject. The descendants go to SAMPLE.ARR as they print.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"
today=$(date +%m-%d-%Y)

e2e_start 80 25 "$install" "$build/QZ7DESPR"
e2e_wait_for "Descendant Print Module Main Menu: (Current Database: " 9
e2e_keys 5
e2e_wait_for "On/off switch to print to a file called PRINTDES.n"
e2e_keys 5
e2e_wait_for "PRINTDES.n file"
e2e_keys Enter
e2e_wait_for "Save Descendant PED numbers into .ARR File? <Enter>=No, Y=Yes" 24
e2e_keys Y
e2e_wait_for "MULTIPLE ANCESTOR SELECTION MENU:" 9
e2e_keys 1
e2e_wait_for "Enter the PEDIGREE record number of the ancestor to be SEARCHED"
e2e_keys 1 Enter
e2e_wait_for "CHART ROUTINE FOR DESCENDANTS OF NUMBER 1 " 1
e2e_keys Enter
e2e_wait_for "Descendant Print Module Main Menu: (Current Database: " 9

file="$install/data/PRINTDES.1"

# Compressed on, mode 2 off, mode 3 off, 66 lines: lines 2, 9, 7 and 5 of PTRCODE1.QZ7.
# Four heading lines and 30 descendants in five generations.
e2e_print_file "$file" "$(printf '\x0f\x1bF\x1bx0\x1b2\x1bCB')" 34

line() { tr -d '\r' <"$file" | sed -n "${1}p"; }
expect_line() {
  [ "$(line "$1")" = "$2" ] || e2e_fail "print file line $1 is \"$(line "$1")\", not \"$2\""
}
# Column, sex, number, first, middle and last name, father and mother.
person() { printf '%*s%s%5d %-12s %-10s %-14s%5d%5d' "$1" '' "$2" "$3" "$4" "$5" "$6" "$7" "$8"; }
heading=$(printf '%-121s%s' "Database: SAMPLE, as of $today, Descendants of $(printf '%-12s %-10s %-14s' Ambrose Thaddeus Quillfeather) Born: 03-14-1822" "Page: 1 ")
expect_line 3 "$heading"
expect_line 4 " "
# The first list, the root and his children, starts in column 1.
expect_line 5 "$(person 1 M 1 Ambrose Thaddeus Quillfeather 0 0)"
expect_line 7 "$(person 1 F 7 Cordelia Jane Quillfeather 1 2)"
# Grandchildren at column 5, great-grandchildren at 10, and so on.
expect_line 8 "$(person 5 M 9 Ezekiel Barnabas Quillfeather 3 4)"
expect_line 10 "$(person 5 M 40 Lucius Jasper Vantreece 8 7)"
expect_line 11 "$(person 10 F 12 Abigail Rose Quillfeather 9 11)"
expect_line 31 "$(person 10 F 38 Eudora Lavinia Blackwood 37 10)"
expect_line 32 "$(person 15 M 33 Orrin Silas Quillfeather 14 32)"
expect_line 34 "$(person 20 F 36 Winifred Ada Quillfeather 33 34)"

saved=$(od -An -v -td2 "$install/data/SAMPLE.ARR" | tr -s ' \n' ' ')
expected=" 1 3 7 9 10 40 $(seq -s ' ' 12 31) 38 33 35 36 "
[ "$saved" = "$expected" ] || e2e_fail "SAMPLE.ARR holds$saved"

e2e_keys Escape
e2e_wait_for "Press <Enter> to Exit or <Esc> to Return to DP Module " 25
e2e_keys Enter
e2e_wait_for "Modules Menu"
echo "PASS"
