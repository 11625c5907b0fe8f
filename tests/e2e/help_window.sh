#!/usr/bin/env bash
# F1 on the real terminal: the Modules Menu's help and a module's, each
# closed with Esc onto the screen as it was, and "F1 Help" on row 25 of the
# main menu; in a batch run {F1} in the key file opens the window as the key
# would, and the run prints as without it.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"

# The screen without the row of the blinking cursor, which may differ.
screen_but_row() {
  e2e_screen | sed "${1}d"
}

e2e_start 80 25 "$install" "$build/QZ7MMENU"
e2e_wait_for "Type a module code and press <Enter>:"
e2e_keys P
before=$(e2e_screen)
e2e_keys F1
e2e_wait_for "Esc or F1: back to the prompt" 23
e2e_wait_for "QZ7 Modules Menu" 3
e2e_wait_for "GP  Group Print" 
e2e_keys Escape
e2e_wait_gone "Esc or F1: back to the prompt"
[ "$(e2e_screen)" = "$before" ] || e2e_fail "the Modules Menu is not as it was before F1"
# The P typed before F1 is still there: P and Enter start Pedigree Print.
e2e_keys P Enter
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_row 25 | grep -qE '^ {72}F1 Help *$' || e2e_fail "row 25 does not end in \"F1 Help\""
row=$(e2e_screen | grep -nF "<-----Enter Your Selection" | cut -d: -f1)
before=$(screen_but_row "$row")
e2e_keys F1
e2e_wait_for "Pedigree Print Module Main Menu" 3
e2e_wait_for "Esc or F1: back to the prompt" 23
e2e_keys F1
e2e_wait_gone "Esc or F1: back to the prompt"
[ "$(screen_but_row "$row")" = "$before" ] || e2e_fail "the main menu is not as it was before F1"
e2e_keys Escape
e2e_wait_for "Press <Enter> to Exit or <Esc> to Return to PP Module " 25
e2e_stop

# Batch runs: the chart of the README with {F1} at its prompts prints the
# same file as without; keys that run out in the window show it.
cd "$install" || exit 1
"$build/QZ7MMENU" --stamp || e2e_fail "QZ7MMENU --stamp failed"
printf '%s' '4' '5{Enter}' '1{Enter}{Enter}35{Enter}' '{Esc}' '{Esc}N{Enter}' '{Enter}' > plain.keys
printf '%s' '{F1}{Esc}4' '{F1}{PgDn}{Esc}5{Enter}' '{F1}{Esc}1{F1}{Esc}{Enter}{F1}{F1}{Enter}35{Enter}' '{Esc}' \
  '{Esc}{F1}{Esc}N{Enter}' '{F1}{Esc}{Enter}' > help.keys
"$build/QZ7PEDPR" --keys plain.keys --headless > /dev/null 2>&1 < /dev/null || e2e_fail "the run without F1 failed"
mv data/PRINTPED.1 plain.prn
"$build/QZ7PEDPR" --keys help.keys --headless > /dev/null 2> err.txt < /dev/null
status=$?
[ $status -eq 0 ] || e2e_fail "the run with {F1} ended with status $status: $(cat err.txt)"
cmp -s data/PRINTPED.1 plain.prn || e2e_fail "the chart printed with {F1} in the keys differs"
printf '%s' '{F1}' > window.keys
"$build/QZ7PEDPR" --keys window.keys --headless > /dev/null 2> err.txt < /dev/null
status=$?
[ $status -eq 3 ] || e2e_fail "keys that ran out in the window: status $status, expected 3"
grep -qF "Esc or F1: back to the prompt" err.txt || e2e_fail "the last screen shows no help window: $(cat err.txt)"
echo "PASS"
