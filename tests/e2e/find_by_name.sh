#!/usr/bin/env bash
# QZ7PEDPR on the sample installation: at the 6-generation chart's record
# prompt a surname opens the name finder; the second match is chosen and its
# chart is printed to a print file.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"

e2e_start 80 25 "$install" "$build/QZ7PEDPR"
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_keys 4
e2e_wait_for "Select the printer codes to apply, if other than as shown below:"
e2e_keys 5
e2e_wait_for "PRINTPED.n file"
e2e_keys Enter
e2e_one_chart

# The surname as typed: the second letter opens the finder, the rest is its search.
e2e_keys Vantreece
e2e_wait_for "Search: Vantreece" 4
e2e_wait_for "Find a person" 3
e2e_wait_for "2 people match" 22
# A row: the PED number in 6 columns, the name in 39, the birth and death dates.
row() { printf '║ %6s  %-39s  %-10s  %-10s' "$1" "$2" "$3" "$4"; }
first=$(e2e_row 6) second=$(e2e_row 7)
[ "${first:1:73}" = "$(row 8 'VANTREECE, Jasper Holt' 04-04-1845 10-10-1910)" ] ||
  e2e_fail "the first match is not Jasper Holt Vantreece"
[ "${second:1:73}" = "$(row 40 'VANTREECE, Lucius Jasper' 07-07-1872 '')" ] ||
  e2e_fail "the second match is not Lucius Jasper Vantreece"
e2e_keys Down Enter
e2e_wait_for "MULTIPLE PEDIGREE CHART SELECTION MENU:" 9
e2e_expect_absent "Find a person"

file="$install/data/PRINTPED.1"
# The 6-generation chart's printer codes, its 83 lines and the page eject.
e2e_print_file "$file" "$(printf '\x0f\x1bF\x1bx0\x1b0\x1bCX')" 83
line() { tr -d '\r' <"$file" | sed -n "${1}p"; }
grep -qF "P E D I G R E E   O F    Lucius Vantreece" <(line 7) || e2e_fail "the chart's title is \"$(line 7)\""
case "$(line 48)" in
  "1  Lucius Vantreece       DATABASE: SAMPLE (40)"*) ;;
  *) e2e_fail "No. 1 on the chart is \"$(line 48)\"" ;;
esac
case "$(line 32)" in
  "                     2  Jasper Holt Vantreece"*) ;;
  *) e2e_fail "the father on the chart is \"$(line 32)\"" ;;
esac
echo "PASS"
