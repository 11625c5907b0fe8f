#!/usr/bin/env bash
# QZ7PEDPR printing through print commands on LPT1:. A command that logs its
# jobs gets each chart of the selection menu as a whole job of its own while
# the menu waits, each ending with the plain codes, and the exit sends it
# nothing more. A command that never reads
# (sleep) holds nothing up: the chart prints, the selection menu comes back,
# and leaving the module says that it waits for the command, until Esc.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"
log="$E2E_TMP/jobs.log"

# A 4-generation chart of PED number 35, from the main menu to the selection menu.
print_chart() {
  e2e_one_chart
  e2e_keys 35 Enter
  e2e_wait_for "MULTIPLE PEDIGREE CHART SELECTION MENU:" 9
}

start_chart_run() {
  e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
  e2e_keys 3
  e2e_wait_for "Select the printer codes to apply, if other than as shown below:"
  e2e_keys Enter
  e2e_wait_for "MULTIPLE PEDIGREE CHART SELECTION MENU:" 9
}

e2e_start 80 25 "$install" env QZ7_LPT1="|(cat; echo; echo END-OF-JOB) >> '$log'" "$build/QZ7PEDPR"
start_chart_run
print_chart
# The chart is a job of its own: the command has it while the menu waits.
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -q '^END-OF-JOB$' "$log" 2>/dev/null; do
  [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the chart did not reach the print command while the menu waits"
  sleep 0.1
done
print_chart
e2e_keys Escape
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
# A run with nothing printed starts no job.
e2e_keys 3
e2e_wait_for "Select the printer codes to apply, if other than as shown below:"
e2e_keys Enter
e2e_wait_for "MULTIPLE PEDIGREE CHART SELECTION MENU:" 9
e2e_keys Escape
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_keys Escape
e2e_wait_for "Save SAMPLE.ARR ? (<Enter>=No, Y=Yes)" 1
e2e_keys Enter
e2e_wait_for "Press <Enter> to Exit or <Esc> to Return to PP Module " 25
[ -f "$log" ] || e2e_fail "the print command got no job"
jobs=$(grep -c '^END-OF-JOB$' "$log")
[ "$jobs" = 2 ] || e2e_fail "$jobs jobs reached the print command, not 2"
ejects=$(tr -cd '\f' <"$log" | wc -c)
[ "$ejects" = 2 ] || e2e_fail "$ejects page ejects in the jobs, not 2"
# Each job ends with the plain codes: compressed off, mode 2 off, mode 3 off, 66 lines.
hex() { od -An -v -tx1 | tr -d ' \n'; }
ending=$(printf '\x12\x1bF\x1bx0\x1b2\x1bCB\nEND-OF-JOB\n' | hex)
[ "$(hex <"$log" | grep -o "$ending" | wc -l)" = 2 ] || e2e_fail "a job does not end with the plain codes"
[ "$(tail -c 23 "$log" | hex)" = "$ending" ] || e2e_fail "the last job does not end with the plain codes"
e2e_keys Enter
e2e_wait_for "Modules Menu"
e2e_stop

# A command that never reads its job; it notes its process number, so that
# the test can end it afterwards.
pidfile="$E2E_TMP/command.pid"
e2e_start 80 25 "$install" env QZ7_LPT1="|echo \$\$ > '$pidfile'; exec sleep 100" "$build/QZ7PEDPR"
start_chart_run
print_chart
e2e_keys Escape
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_keys Escape
e2e_wait_for "Waiting for the print command . . . Press <Esc> to leave it running" 25
e2e_keys Escape
e2e_wait_for "Save SAMPLE.ARR ? (<Enter>=No, Y=Yes)" 1
e2e_keys Enter
e2e_wait_for "Press <Enter> to Exit or <Esc> to Return to PP Module " 25
command_pid=$(cat "$pidfile" 2>/dev/null)
[ -n "$command_pid" ] && kill -0 "$command_pid" 2>/dev/null || e2e_fail "the print command did not run on"
kill "$command_pid"
e2e_keys Enter
e2e_wait_for "Modules Menu"
echo "PASS"
