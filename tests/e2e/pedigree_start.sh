#!/usr/bin/env bash
# QZ7PEDPR on the sample installation: the banner and the main menu come up,
# Esc leads to the exit prompt, and Enter ends it by starting the Modules Menu.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init

e2e_sample_install "$build" "$source"

e2e_start 80 25 "$install" "$build/QZ7PEDPR"
e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
e2e_row 4 | grep -qF "Pedigree Print Module" || e2e_fail "no \"Pedigree Print Module\" on row 4"

e2e_keys Escape
e2e_wait_for "Press <Enter> to Exit or <Esc> to Return to PP Module " 25

e2e_keys Enter
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(e2e_pane_command)" = QZ7MMENU ]; do
  e2e_pane_dead && e2e_fail "QZ7PEDPR ended without starting QZ7MMENU"
  [ "$SECONDS" -ge "$deadline" ] && e2e_fail "QZ7MMENU was not started (running: $(e2e_pane_command))"
  sleep 0.1
done
e2e_wait_for "Modules Menu"
e2e_expect_absent "Pedigree Print Module Main Menu"
echo "PASS"
