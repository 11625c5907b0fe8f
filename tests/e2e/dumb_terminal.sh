#!/usr/bin/env bash
# QZ7PEDPR on a terminal that cannot place the cursor (TERM=dumb) says so
# plainly and ends, instead of drawing its screens on one line.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"

e2e_start 80 25 "$install" env TERM=dumb "$build/QZ7PEDPR"
e2e_wait_for 'The terminal type "dumb" cannot place the cursor.'
deadline=$((SECONDS + E2E_TIMEOUT))
until e2e_pane_dead; do
  [ "$SECONDS" -ge "$deadline" ] && e2e_fail "QZ7PEDPR did not end"
  sleep 0.1
done
e2e_expect_absent "Pedigree Print Module"
echo "PASS"
