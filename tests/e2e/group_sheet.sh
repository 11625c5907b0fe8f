#!/usr/bin/env bash
# QZ7GRPPR on the sample installation prints the family group sheet of PED
# number 1 to a print file: the printer codes, the 80 lines of the sheet in
# IBM graphics characters and the page eject.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"
today=$(date +%m-%d-%Y)

e2e_start 80 25 "$install" "$build/QZ7GRPPR"
e2e_wait_for "Group Print Module Main Menu: (Current Database: " 9
e2e_keys 4
e2e_wait_for "Box Drawing Mode"
e2e_keys 5
e2e_wait_for "PRINTGRP.n file"
e2e_keys Enter
e2e_wait_for "Group Sheet Print Menu:" 9
e2e_wait_for "1.......To print a FAMILY GROUP SHEET (PSC form)" 11
e2e_keys 1
e2e_wait_for "<Enter>=Print Husb/Wife PED #, U=Print User #, N=No #" 24
e2e_keys Enter
e2e_wait_for "MULTIPLE FAMILY GROUP SHEET SELECTION MENU:" 9
e2e_keys 1
e2e_wait_for "How many copies? (Press <Enter> for 1 or enter 2-32)" 24
e2e_keys Enter
e2e_wait_for "Enter the PED record number to print as Husb (or Wife)"
e2e_keys 1 Enter
e2e_wait_for "Group Sheet Print Menu:" 9

file="$install/data/PRINTGRP.1"

# Compressed on, mode 2 off, mode 3 off, 88 lines: lines 2, 9, 7 and 4 of PTRCODE1.QZ7.
codes=$(printf '\x0f\x1bF\x1bx0\x1b0\x1bCX')
e2e_print_file "$file" "$codes" 80

# The lines as bytes (code page 437), without the codes in front of line 1.
line() { tail -c +$((${#codes} + 1)) "$file" | tr -d '\r' | LC_ALL=C sed -n "${1}p"; }
expect_line() {
  [ "$(line "$1")" = "$2" ] || e2e_fail "print file line $1 is \"$(line "$1" | cat -A)\", not \"$(printf "%s" "$2" | cat -A)\""
}
rep() { local i out=""; for ((i = 0; i < $2; i++)); do out+="$1"; done; printf '%s' "$out"; }
bar=$'\xb3'
h=$'\xc4'
expect_line 3 "$(printf '\x1bW1%14s' '')F A M I L Y    G R O U P    S H E E T  $(printf '\x1bW0') 1"
# Line 5: the compressed-on code again, then the top border of box 1.
expect_line 5 "$(printf '\x0f   \xda')$(rep "$h" 40)$(printf '\xc2')$(rep "$h" 36)$(printf '\xc2')$(rep "$h" 48)$(printf '\xbf')"
expect_line 8 "   ${bar}$(printf '%7s%-33s' '' 'Ambrose')${bar}$(printf '%10s%-26s' '' 'Thaddeus')${bar}$(printf '%10s%-38s' '' 'Quillfeather')${bar}"
# An event line: the label at column 6, the date at 19, "Place: " at 45, the place at 56.
event() {
  printf '   %s %-12s %-10s%16sPlace: %4s%-18s %-10s%8s%-14s%24s%s' "$bar" "$1" "$2" '' '' "$3" "$4" '' "$5" '' "$bar"
}
expect_line 10 "$(event 'Born:' 03-14-1822 Brackenford 'Tolbeck Co' Westmarch)"
expect_line 12 "$(event 'Christened:' 04-01-1822 Brackenford 'Tolbeck Co' Westmarch)"
expect_line 14 "$(event 'Married:' 05-18-1844 Ashcombe 'Tolbeck Co' Westmarch)"
expect_line 23 "$(printf '   \xc0')$(rep "$h" 126)$(printf '\xd9')"
expect_line 27 "   ${bar}$(printf '%7s%-33s' '' 'Philippa')${bar}$(printf '%10s%-26s' '' 'Mae')${bar}$(printf '%10s%-38s' '' 'Dunmore')${bar}"
# Two children of the family, then padding rows to twenty.
[ "$(line 44 | cut -c 8-10)" != "   " ] || e2e_fail "no first child on line 44"
[ "$(line 45 | cut -c 8-10)" != "   " ] || e2e_fail "no second child on line 45"
expect_line 63 "   ${bar} ${bar}$(printf '%25s' '')${bar}$(printf '%10s' '')${bar}$(printf '%35s' '')${bar}$(printf '%10s' '')${bar}$(printf '%29s' '')${bar}$(printf '%10s' '')${bar}"
[ "$(line 77 | cut -c 1-16)" = "   Prepared by: " ] || e2e_fail "no Prepared by: on line 77"
[ "$(line 77 | cut -c 107-131)" = "Date Printed:  $today" ] || e2e_fail "no print date on line 77"

e2e_keys Escape
e2e_wait_for "Group Print Module Main Menu: (Current Database: " 9
echo "PASS"
