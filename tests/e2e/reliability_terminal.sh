#!/usr/bin/env bash
# The terminal comes back as it was when a program is ended by SIGINT, SIGTERM,
# SIGHUP or a crash (SIGSEGV, SIGABRT) in the middle of a screen: in each
# program, `stty -a` after the program is the same as before it, and the
# program ended by that signal.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init
E2E_TIMEOUT=15

e2e_sample_install "$build" "$source"

e2e_stty_wrapper

# run PROGRAM SIGNAL KEYS-TO-A-SCREEN TEXT-OF-THAT-SCREEN
run() {
  local program=$1 signal=$2 keys=$3 text=$4
  local out="$E2E_TMP/$program-$signal"
  mkdir -p "$out"
  e2e_start 80 25 "$install" "$E2E_TMP/wrap.sh" "$out" "$build/$program"
  e2e_wait_for "Module Main Menu: (Current Database: " 9
  if [ -n "$keys" ]; then
    e2e_keys "$keys"
    e2e_wait_for "$text"
  fi
  kill "-$signal" "$(cat "$out/pid")"
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -s "$out/status" ]; do
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "$program, $signal: the program did not end"
    sleep 0.1
  done
  [ -s "$out/after" ] || e2e_fail "$program, $signal: no terminal settings after the program"
  if ! cmp -s "$out/before" "$out/after"; then
    diff "$out/before" "$out/after"
    e2e_fail "$program, $signal: the terminal settings were not restored"
  fi
  local expected
  expected=$((128 + $(kill -l "$signal")))
  [ "$(cat "$out/status")" = "$expected" ] || e2e_fail "$program, $signal: exit status $(cat "$out/status"), not $expected"
  e2e_stop
}

for signal in INT TERM HUP SEGV ABRT; do
  # Each program in the middle of its printer setup screen.
  run QZ7PEDPR "$signal" 3 "Select the printer codes to apply"
  run QZ7GRPPR "$signal" 4 "Select the printer codes to apply"
  run QZ7DESPR "$signal" 5 "Select the printer codes to apply"
done
echo "PASS"
