#!/usr/bin/env bash
# QZ7PEDPR in a window smaller than 80x25 says so instead of drawing its
# screens, and draws them once the window is large enough.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"

e2e_start 60 20 "$install" "$build/QZ7PEDPR"
e2e_wait_for "The screen must be at least 80 columns by 25 rows."
e2e_wait_for "This window has 60 columns and 20 rows."
# Give the program time to reach its main menu behind the message.
sleep 1
e2e_pane_dead && e2e_fail "QZ7PEDPR ended"
e2e_expect_absent "Pedigree Print Module"

e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_expect_absent "The screen must be at least"
echo "PASS"
