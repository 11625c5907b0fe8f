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
message="This terminal (TERM=dumb) cannot place the cursor; please use another one."
deadline=$((SECONDS + E2E_TIMEOUT))
until e2e_pane_dead; do
  [ "$SECONDS" -ge "$deadline" ] && e2e_fail "QZ7PEDPR did not end"
  sleep 0.1
done
# The message may have scrolled into the pane's history.
e2e_tmux capture-pane -p -S -100 -t "$E2E_SESSION" | grep -qxF "$message" || e2e_fail "no message \"$message\""
e2e_expect_absent "Pedigree Print Module"
echo "PASS"
