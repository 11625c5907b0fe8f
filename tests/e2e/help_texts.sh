#!/usr/bin/env bash
# --help of every program and tool: on standard output, status 0, and naming
# what a new user needs (where it runs, the ports, the finder, the batch
# options, the exit statuses).
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qz7-help.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failed=0

# program|texts its help must hold, separated by ;
modules='Where it runs;QZ7_LPT1;QZ7_LPT2;print/LPT1-N.pdf;QZ7_PAPER;name finder;--keys FILE;--headless;Exit status'
cases=(
  "QZ7PEDPR|$modules;PRINTPED.n"
  "QZ7GRPPR|$modules;PRINTGRP.n"
  "QZ7DESPR|$modules;PRINTDES.n"
  "QZ7MMENU|Where it runs;QZ7_LPT1;QZ7_LPT2;print/LPT1-N.pdf;name finder;--stamp;Exit status"
  "qz7-print|It runs anywhere;print/LPT1-N.pdf;--codes FILE;PTRCODE1.QZ7;Exit status"
  "qz7-import|It runs anywhere;--install DIR;--style TEXT;Exit status"
  "qz7-find|--dir DIR;the current folder;name finder;Exit status"
  "qz7-chart|--dir DIR;the current folder;name finder;--force;--poster;--dpi N;Exit status"
  "qz7-export|It runs anywhere;--gedcom VERSION;--force;NAME-export.txt;never changed;Exit status"
  "qz7-sample|It runs anywhere;Exit status"
)

# Run outside any installation: help needs none.
cd "$tmp" || exit 1
for entry in "${cases[@]}"; do
  program=${entry%%|*}
  "$build/$program" --help >"$tmp/out" 2>"$tmp/err"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $program --help ended with status $status"
    failed=1
  fi
  if [ -s "$tmp/err" ]; then
    echo "FAIL: $program --help wrote to standard error: $(head -n 3 "$tmp/err")"
    failed=1
  fi
  IFS=';' read -r -a texts <<<"${entry#*|}"
  for text in "${texts[@]}"; do
    if ! grep -qF -- "$text" "$tmp/out"; then
      echo "FAIL: $program --help does not say \"$text\""
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] || exit 1
echo "PASS: --help of ${#cases[@]} programs and tools"
