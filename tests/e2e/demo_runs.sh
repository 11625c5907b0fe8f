#!/usr/bin/env bash
# scripts/demo over several runs: demo/ is made afresh and the last one kept as
# demo.old/, while print/ (the user's PDFs) moves into each new demo/. The
# build and the programs are stand-ins here: only the script's own steps run.
# Arguments: the build directory and the source directory.
set -u
source=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qz7-demo.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
tree=$tmp/tree
mkdir -p "$tree/scripts" "$tree/build"
cp "$source/scripts/demo" "$tree/scripts/demo"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/setup-deps"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/lean-build"
# The sample installation: a folder with a mark of the run that made it.
printf '#!/bin/sh\nmkdir -p "$2" && date +%%s%%N >"$2/PROGINFO.QZ7"\n' >"$tree/build/qz7-sample"
printf '#!/bin/sh\nexit 0\n' >"$tree/build/QZ7MMENU"
chmod +x "$tree/scripts/"* "$tree/build/"*

run() { (cd "$tree" && bash scripts/demo >/dev/null 2>&1) || fail "scripts/demo failed in run $1"; }
run 1
[ -f "$tree/demo/PROGINFO.QZ7" ] || fail "the first run made no demo/"
mkdir -p "$tree/demo/print" && echo one >"$tree/demo/print/LPT1-1.pdf"
first=$(cat "$tree/demo/PROGINFO.QZ7")
run 2
[ "$(cat "$tree/demo.old/PROGINFO.QZ7")" = "$first" ] || fail "demo.old/ is not the demo/ of the run before"
[ "$(cat "$tree/demo/print/LPT1-1.pdf" 2>/dev/null)" = one ] || fail "the PDF of run 1 is not in demo/print/ after run 2"
echo two >"$tree/demo/print/LPT1-2.pdf"
run 3
[ "$(cat "$tree/demo/print/LPT1-1.pdf" 2>/dev/null)" = one ] || fail "the PDF of run 1 is gone after run 3"
[ "$(cat "$tree/demo/print/LPT1-2.pdf" 2>/dev/null)" = two ] || fail "the PDF of run 2 is gone after run 3"
[ ! -e "$tree/demo.old/print" ] || fail "demo.old/ still holds a print/"

# A run that stops before its demo/ is made leaves print/ in demo.old/; the
# next run still brings it along.
printf '#!/bin/sh\nexit 1\n' >"$tree/build/qz7-sample"
(cd "$tree" && bash scripts/demo >/dev/null 2>&1) && fail "a failed build of the sample went unnoticed"
[ -f "$tree/demo.old/print/LPT1-2.pdf" ] || fail "the stopped run lost print/"
printf '#!/bin/sh\nmkdir -p "$2" && date +%%s%%N >"$2/PROGINFO.QZ7"\n' >"$tree/build/qz7-sample"
run 5
[ "$(cat "$tree/demo/print/LPT1-2.pdf" 2>/dev/null)" = two ] || fail "print/ was lost after a stopped run"
echo "PASS"
